// Formatting into a text of known room, which no width or precision can make costly.
#pragma once

#include <cstdarg>

namespace Corvane
{

// What std::vsnprintf(text, size, format, args) writes, and its result while that is below size. The C runtime's
// formatter takes a buffer as long as an integer's width or precision on the stack, pads a width a character at a
// time, and its count overflows past 2 GB. So a width or precision far past the room is first brought down to just
// past it, which leaves every byte that fits as it was. size is at least 1.
int FormatBounded(char* text, int size, const char* format, va_list args);

} // namespace Corvane
