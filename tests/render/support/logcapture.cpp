#include "render/support/logcapture.h"

#include "base/renderlog.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <utility>

namespace test
{
namespace
{

std::mutex g_Mutex;
std::string g_Lines;

void Collect(const char* /*module*/, const char* /*file*/, uint32_t /*line*/, const char* format, va_list args)
{
    char line[4096];
    std::vsnprintf(line, sizeof line, format, args);
    const std::lock_guard lock(g_Mutex);
    g_Lines += line;
}

} // namespace

CLogCapture::CLogCapture()
{
    Take();
    std::fill(std::begin(render::RenderLogHooks), std::end(render::RenderLogHooks), Collect);
}

CLogCapture::~CLogCapture()
{
    std::fill(std::begin(render::RenderLogHooks), std::end(render::RenderLogHooks), nullptr);
}

std::string CLogCapture::Take()
{
    const std::lock_guard lock(g_Mutex);
    return std::exchange(g_Lines, {});
}

} // namespace test
