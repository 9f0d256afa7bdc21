// The groups of rows. Each has a file of its own and a line in main.cpp.
#pragma once

#include "table.h"

namespace bench
{

void BenchScaler(CTable& table);

} // namespace bench
