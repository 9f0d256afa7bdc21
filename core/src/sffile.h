#pragma once

#include "uniquehandle.h"

#include <string_view>

namespace Corvane
{

// A file to write a report to, for one thread at a time.
class CSFFile
{
public:
    // Creates the file or empties it; the path is in the encoding of g_nFileNameEncodeType. After a failure the file
    // that was open stays open.
    bool Open(const char* path);

    // Failures are ignored.
    void Write(std::string_view bytes);

    void Close() { m_hFile.reset(); }

    bool IsOpen() const { return m_hFile != nullptr; }

private:
    UniqueHandle m_hFile;
};

} // namespace Corvane
