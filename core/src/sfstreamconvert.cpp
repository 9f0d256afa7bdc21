/*
 * Converts UTF-8 to UTF-16 in two passes, one to measure and one to write.
 */
#include "sfstreamconvert.h"

#include <windows.h>

#include <cstring>

namespace Corvane
{

const wchar_t* CSFStreamConvert::Utf8ToWide(const char* text)
{
    const int bytes = static_cast<int>(std::strlen(text));
    // The byte count leaves out the NUL, so units does too.
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, bytes, nullptr, 0);
    m_strWide.assign(units, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, bytes, m_strWide.data(), units);
    return m_strWide.c_str();
}

} // namespace Corvane
