#pragma once

#include <string>

namespace Corvane
{

// Converts text for the wide system calls.
class CSFStreamConvert
{
public:
    // The object owns the result until its next conversion.
    const wchar_t* Utf8ToWide(const char* text);

private:
    std::wstring m_strWide;
};

} // namespace Corvane
