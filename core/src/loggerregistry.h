#pragma once

#include "criticalsection.h"
#include "logger.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Corvane
{

// The loggers by name. They last until the module is unloaded, so a pointer to one stays good without the mutex. The
// mutex is taken before a logger's write mutex, and is not held while a line is written.
class CLoggerRegistry
{
public:
    // Makes the logger when there is none of that name; NULL when there is no memory for it. Finding one allocates
    // nothing.
    CLogger* GetLogger(const char* name);

    // Both leave the loggers that are made later as they start.
    void SetLevelAll(int level);
    void SetPrintPortAll(int port);

private:
    struct NameHash : std::hash<std::string_view>
    {
        using is_transparent = void;
    };

    CLogger* AddLogger(const char* name);

    CCriticalSection m_mutex;
    std::unordered_map<std::string, std::unique_ptr<CLogger>, NameHash, std::equal_to<>> m_loggers;
};

CLoggerRegistry& GetLoggerRegistry();

} // namespace Corvane
