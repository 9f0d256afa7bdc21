// In megabytes.
#pragma once

namespace bench
{

// What the process has to itself, the graphics driver's part included.
double ProcessMemory();

double FreeMachineMemory();

} // namespace bench
