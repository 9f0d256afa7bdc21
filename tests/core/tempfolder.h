#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace test
{

// An empty folder named after the running test, removed again as far as its files are closed. Names are UTF-8 and
// relative to it.
class CTempFolder
{
public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    std::string Path(const std::string& name) const;

    // "(missing)" when the file cannot be read.
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& content) const;

    // Sorted.
    std::vector<std::string> Names() const;

private:
    std::filesystem::path m_path;
};

} // namespace test
