// The groups of rows. Each has a file of its own and a line in main.cpp.
#pragma once

#include "table.h"

namespace bench
{

void BenchGrowth(CTable& table);
void BenchScaler(CTable& table);
void BenchLog(CTable& table);
void BenchStatistics(CTable& table);
void BenchOverlay(CTable& table);
void BenchPorts(CTable& table);

} // namespace bench
