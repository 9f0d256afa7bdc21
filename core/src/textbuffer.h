#pragma once

#include "boundedformat.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstring>
#include <string_view>

namespace Corvane
{

// A text of at most MAX_LENGTH bytes that allocates nothing. What does not fit is cut.
template <size_t MAX_LENGTH>
class CTextBuffer
{
public:
    CTextBuffer() { m_szText[0] = '\0'; }
    explicit CTextBuffer(std::string_view text) { Append(text); }

    const char* Text() const { return m_szText.data(); }
    size_t Length() const { return m_uLength; }
    std::string_view View() const { return {m_szText.data(), m_uLength}; }

    CTextBuffer& Append(std::string_view text)
    {
        m_uLength += text.copy(&m_szText[m_uLength], MAX_LENGTH - m_uLength);
        m_szText[m_uLength] = '\0';
        return *this;
    }

    [[gnu::format(gnu_printf, 2, 3)]] CTextBuffer& Format(const char* format, ...)
    {
        va_list args;
        va_start(args, format);
        FormatList(format, args);
        va_end(args);
        return *this;
    }

    // False when the text had to be cut to fit.
    bool FormatList(const char* format, va_list args)
    {
        bool fits = true;
        AppendWith([&](char* end, int size) { fits = FormatBounded(end, size, format, args) < size; });
        return fits;
    }

    // Cuts the text where it must, so that it ends with the ending and still fits.
    CTextBuffer& EndWith(std::string_view ending)
    {
        m_uLength = std::min(m_uLength, MAX_LENGTH - std::min(ending.size(), MAX_LENGTH));
        m_szText[m_uLength] = '\0';
        return Append(ending);
    }

    // Calls print(end, size), which may put a text of size bytes, its NUL included, at the end.
    template <typename Print>
    CTextBuffer& AppendWith(Print print)
    {
        char* const end = &m_szText[m_uLength];
        print(end, static_cast<int>(m_szText.size() - m_uLength));
        m_uLength += std::strlen(end);
        return *this;
    }

private:
    std::array<char, MAX_LENGTH + 1> m_szText;
    size_t m_uLength = 0;
};

// A line of a log or a report.
using LineText = CTextBuffer<4093>;

// A text of the overlay, or an error record in words.
using ShortText = CTextBuffer<1023>;

} // namespace Corvane
