// Splitting, decoding and wrapping text, as functions of plain values.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace render
{

// Bytes of UTF-8 that are read from one line, and characters that an imp takes from it.
constexpr int32_t MAX_LINE_LENGTH = 500;

// The text after the last delimiter is a piece too, even when it is empty.
void SplitString(std::string_view text, std::string_view delimiter, std::vector<std::string_view>& pieces);

// Decodes sequences of one to three bytes; one that the text ends in is cut off, as is the one that reaches the byte
// limit. Returns the characters read, counting the end of the text as one.
int32_t Utf8ToWString(std::wstring& out, std::string_view in, int32_t limit);

// Breaks a line wherever the next character would pass the width, appends the pieces and returns the widest. A
// character wider than the whole width is dropped.
int32_t WrapLine(std::wstring_view line, std::span<const int32_t> advances, int32_t width,
                 std::vector<std::wstring>& pieces);

} // namespace render
