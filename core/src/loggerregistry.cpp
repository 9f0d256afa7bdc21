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
    const auto found = m_loggers.find(name);
    return found != m_loggers.end() ? &found->second->logger : AddLogger(name);
}

CLogger* CLoggerRegistry::AddLogger(const char* name)
{
    try
    {
        auto entry = std::make_unique<Entry>();
        entry->name = name;
        const std::string_view key = entry->name;
        return &m_loggers.emplace(key, std::move(entry)).first->second->logger;
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void CLoggerRegistry::SetLevelAll(int level)
{
    const std::lock_guard lock(m_mutex);
    for (const auto& [name, entry] : m_loggers)
        entry->logger.SetLevel(level);
}

void CLoggerRegistry::SetPrintPortAll(int port)
{
    const std::lock_guard lock(m_mutex);
    for (const auto& [name, entry] : m_loggers)
        entry->logger.SetPrintPort(port);
}

CLoggerRegistry& GetLoggerRegistry()
{
    return g_LoggerRegistry;
}

} // namespace Corvane
