// For the tests that work with loggers directly.
#pragma once

#include "logger.h"

#include <string>
#include <utility>
#include <vector>

namespace test
{

inline void WriteFrom(Corvane::CLogger& logger, int level, const char* file, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    logger.Write(level, file, 120, tag, format, args);
    va_end(args);
}

inline void Write(Corvane::CLogger& logger, const char* message, int level = LOG_LEVEL_INFO)
{
    WriteFrom(logger, level, "f", "T", "%s", message);
}

// Hears this process's debugger output, which Windows first raises as an exception.
class CDebugListener
{
public:
    ~CDebugListener() { RemoveVectoredExceptionHandler(m_pHandler); }

    // The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(s_lines, {}); }

    bool Hears(Corvane::CLogger& logger, const char* message, int level = LOG_LEVEL_INFO)
    {
        Write(logger, message, level);
        return !Take().empty();
    }

private:
    static LONG WINAPI OnException(EXCEPTION_POINTERS* exception)
    {
        if (exception->ExceptionRecord->ExceptionCode == DBG_PRINTEXCEPTION_C)
            s_lines.emplace_back(reinterpret_cast<const char*>(exception->ExceptionRecord->ExceptionInformation[1]));
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline std::vector<std::string> s_lines;
    void* const m_pHandler = AddVectoredExceptionHandler(1, OnException);
};

} // namespace test
