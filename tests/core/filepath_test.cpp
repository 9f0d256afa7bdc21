/*
 * Checks which report paths are accepted, how long they may be, and that folders and files get the
 * names meant under each file name encoding.
 */
#include "filepath.h"

#include "core/tempfolder.h"
#include "corvane.h"
#include "sffile.h"

#include <gmock/gmock.h>

using namespace Corvane;
using namespace test;
using namespace testing;

namespace
{

TEST(ReportPath, NeedsADriveThatExistsOrANetworkName)
{
    for (const char* refused :
         {static_cast<const char*>(nullptr), "", "C", "reports\\x.txt", "\\x.txt", "Q:\\a\\x.txt"})
        EXPECT_FALSE(CreatePathDirectories(refused)) << PrintToString(refused);
    EXPECT_FALSE(PathExists("reports"));
    EXPECT_TRUE(CreatePathDirectories("\\\\server\\share\\x.txt"));
}

TEST(ReportPath, HasAtMost1023Characters)
{
    // Three characters and 1020 more make 1023. In UTF-8 that is 2043 bytes, so the limit counts
    // characters, not bytes.
    std::string path = "C:\\";
    for (int character = 3; character < 1023; ++character)
        path += "\u00e9";
    EXPECT_TRUE(CreatePathDirectories(path.c_str()));
    EXPECT_FALSE(CreatePathDirectories((path + "x").c_str()));
}

TEST(ReportPath, IsMadeInTheChosenEncoding)
{
    const CTempFolder folder;
    const auto create = [&](const char* name) {
        const std::string path = folder.Path("") + name;
        CSFFile file;
        EXPECT_TRUE(CreatePathDirectories(path.c_str()) && file.Open(path.c_str()));
        file.Write("text");
    };

    create("\u62a5\u544a/a\\\u00e9.txt");
    EXPECT_EQ(folder.Read("\u62a5\u544a/a/\u00e9.txt"), "text");

    ASSERT_EQ(GetACP(), 1252u);
    g_nFileNameEncodeType = 7;
    create("\xe9/\xe8.txt");
    // The encoding is a global that later tests share, so it is set back. The assertion above
    // stands before the change and cannot skip this.
    g_nFileNameEncodeType = FILE_NAME_ENCODE_UTF8;
    EXPECT_EQ(folder.Read("\u00e9/\u00e8.txt"), "text");
}

} // namespace
