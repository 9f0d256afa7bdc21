// Taking paths apart, and preparing the path of a report.
#pragma once

#include <atomic>
#include <string_view>

namespace Corvane
{

constexpr std::string_view PATH_SEPARATORS = "\\/";

// The FILE_NAME_ENCODE_TYPE of report paths. Log paths and the configuration's path are always ANSI.
extern std::atomic<int> g_nFileNameEncodeType;

bool PathsAreUtf8();

// What follows the last separator; everything when there is none.
std::string_view FileNameOf(std::string_view path);

// The rest of the path, with its closing separator.
std::string_view DirectoryOf(std::string_view path);

// The path is in the encoding of g_nFileNameEncodeType.
bool PathExists(const char* path);

// Makes the missing directories of a file's path, which is in the encoding of g_nFileNameEncodeType. False for a path
// that is too long, has no drive or names a missing one. Nothing is made for a network path, and a directory that
// cannot be made is no failure here.
bool CreatePathDirectories(const char* path);

} // namespace Corvane
