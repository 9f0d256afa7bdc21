#include "loggerregistry.h"

namespace Corvane
{
namespace
{

// Not a local static: the runtime guards those with per-thread state that it never frees at unload.
CLoggerRegistry g_LoggerRegistry;

} // namespace

CLogger* CLoggerRegistry::GetLogger(const char* name)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_loggers.find(std::string_view(name));
    return found != m_loggers.end() ? found->second.get() : AddLogger(name);
}

CLogger* CLoggerRegistry::AddLogger(const char* name)
{
    try
    {
        return m_loggers.emplace(name, std::make_unique<CLogger>()).first->second.get();
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void CLoggerRegistry::SetLevelAll(int level)
{
    const std::lock_guard lock(m_mutex);
    for (const auto& [name, logger] : m_loggers)
        logger->SetLevel(level);
}

void CLoggerRegistry::SetPrintPortAll(int port)
{
    const std::lock_guard lock(m_mutex);
    for (const auto& [name, logger] : m_loggers)
        logger->SetPrintPort(port);
}

CLoggerRegistry& GetLoggerRegistry()
{
    return g_LoggerRegistry;
}

} // namespace Corvane
