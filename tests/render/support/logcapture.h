#pragma once

#include <string>

namespace test
{

// Collects the render library's log lines, of every level, while it exists. One at a time.
class CLogCapture
{
public:
    CLogCapture();
    ~CLogCapture();
    CLogCapture(const CLogCapture&) = delete;
    CLogCapture& operator=(const CLogCapture&) = delete;

    // Everything logged since the last call.
    std::string Take();
};

} // namespace test
