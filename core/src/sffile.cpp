/*
 * Creates a file and writes bytes to it unbuffered by this class, choosing the wide or the ANSI
 * system call by the encoding of paths.
 */
#include "sffile.h"

#include "filepath.h"
#include "sfstreamconvert.h"

namespace Corvane
{

bool CSFFile::Open(const char* path)
{
    const auto create = [](auto createFile, const auto* name) {
        return NullIfInvalid(createFile(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    };
    // The converter is a temporary that owns the wide path; it lasts until this statement ends,
    // after the file is created.
    const HANDLE file =
        PathsAreUtf8() ? create(CreateFileW, CSFStreamConvert().Utf8ToWide(path)) : create(CreateFileA, path);
    if (!file)
        return false;

    m_hFile.reset(file);
    return true;
}

void CSFFile::Write(std::string_view bytes)
{
    DWORD written = 0;
    WriteFile(m_hFile.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

} // namespace Corvane
