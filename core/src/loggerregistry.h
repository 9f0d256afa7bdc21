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
    // A logger with the name that keys it: the key views this copy, which stays where it is.
    struct Entry
    {
        std::string name;
        CLogger logger;
    };

    CLogger* AddLogger(const char* name);

    CCriticalSection m_mutex;
    // Keyed by views rather than strings, so that a look-up compares cached hash codes before names.
    std::unordered_map<std::string_view, std::unique_ptr<Entry>> m_loggers;
};

CLoggerRegistry& GetLoggerRegistry();

} // namespace Corvane
