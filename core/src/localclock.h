// The local time for what the player does not stamp itself.
#pragma once

#include <windows.h>

namespace Corvane
{

// The system clock in local time, to the second, as the C runtime's time() and localtime_s() give it: day of week and
// milliseconds 0, and every field 0 when the conversion fails. Converting is dear on some systems, so it is done once
// for each second of the clock, by the first thread that asks, and shared with the others. Callable from any thread
// once the module has loaded. It takes a lock of its own for a comparison and at most one conversion, and inside it no
// other lock of ours, nor the loader lock: the clock and the C runtime's conversion are found at load.
SYSTEMTIME LocalTimeNow();

} // namespace Corvane
