#include "core/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace test
{
namespace
{

std::filesystem::path FromUtf8(const std::string& name)
{
    return std::u8string(name.begin(), name.end());
}

} // namespace

CTempFolder::CTempFolder()
{
    const testing::TestInfo& running = *testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() / (std::string(running.test_suite_name()) + "." + running.name());
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directory(m_path);
}

CTempFolder::~CTempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CTempFolder::Path(const std::string& name) const
{
    return (m_path / FromUtf8(name)).string();
}

std::string CTempFolder::Read(const std::string& name) const
{
    std::ifstream file(m_path / FromUtf8(name), std::ios::binary);
    return file ? std::string(std::istreambuf_iterator<char>(file), {}) : "(missing)";
}

void CTempFolder::Write(const std::string& name, const std::string& content) const
{
    EXPECT_TRUE(std::ofstream(m_path / FromUtf8(name), std::ios::binary) << content) << name;
}

std::vector<std::string> CTempFolder::Names() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_path))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

} // namespace test
