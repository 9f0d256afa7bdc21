#include "filepath.h"

#include "corvane.h"
#include "sfstreamconvert.h"

#include <io.h>

#include <cstring>
#include <cwchar>
#include <string>

namespace Corvane
{
namespace
{

constexpr size_t MAX_REPORT_PATH_LENGTH = 1023;

size_t CharacterCount(const char* path)
{
    return PathsAreUtf8() ? std::wcslen(CSFStreamConvert().Utf8ToWide(path)) : std::strlen(path);
}

void MakeDirectory(const char* path)
{
    if (PathsAreUtf8())
        CreateDirectoryW(CSFStreamConvert().Utf8ToWide(path), nullptr);
    else
        CreateDirectoryA(path, nullptr);
}

} // namespace

std::atomic<int> g_nFileNameEncodeType = FILE_NAME_ENCODE_UTF8;

bool PathsAreUtf8()
{
    return g_nFileNameEncodeType == FILE_NAME_ENCODE_UTF8;
}

std::string_view FileNameOf(std::string_view path)
{
    return path.substr(DirectoryOf(path).size());
}

std::string_view DirectoryOf(std::string_view path)
{
    const size_t separator = path.find_last_of(PATH_SEPARATORS);
    return path.substr(0, separator == path.npos ? 0 : separator + 1);
}

bool PathExists(const char* path)
{
    return (PathsAreUtf8() ? _waccess(CSFStreamConvert().Utf8ToWide(path), 0) : _access(path, 0)) != -1;
}

bool CreatePathDirectories(const char* path)
{
    if (!path || CharacterCount(path) > MAX_REPORT_PATH_LENGTH)
        return false;

    const std::string whole = path;
    if (whole.starts_with("\\\\"))
        return true;

    const std::string drive = whole.substr(0, 2);
    if (drive.size() < 2 || drive[1] != ':' || !PathExists(drive.c_str()))
        return false;

    for (size_t end = 0; (end = whole.find_first_of(PATH_SEPARATORS, end + 1)) != whole.npos;)
    {
        const std::string directory = whole.substr(0, end);
        if (!PathExists(directory.c_str()))
            MakeDirectory(directory.c_str());
    }
    return true;
}

} // namespace Corvane
