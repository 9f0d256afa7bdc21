#include "corvane.h"

#include "diagtable.h"
#include "filepath.h"
#include "loggerregistry.h"

using namespace Corvane;

namespace
{

// The loggers throw nothing.
template <typename Operation>
int WithLogger(const char* name, Operation operation)
{
    CLogger* const logger = GetLoggerRegistry().GetLogger(name);
    if (!logger)
        return DIAG_ERR_NO_LOGGER;
    operation(*logger);
    return DIAG_OK;
}

int Log(LOG_LEVEL level, const char* name, const char* file, int line, const char* format, va_list args)
{
    if (!name || !format)
        return DIAG_ERR_NULL;
    return WithLogger(name, [&](CLogger& logger) { logger.Write(level, file, line, name, format, args); });
}

// Calls one of the table's operations on a port, and gives onFailure in place of the table's own codes.
template <auto operation, DIAG_RESULT onFailure = DIAG_ERR_FAILED, typename... Arguments>
int CallTable(int port, Arguments... arguments)
{
    if (port < 0 || port >= CORVANE_PORT_COUNT)
        return DIAG_ERR_PARAM;

    try
    {
        CDiagTable* const table = GetDiagTable();
        if (!table)
            return DIAG_ERR_FAILED;
        return (table->*operation)(port, arguments...) == TABLE_OK ? DIAG_OK : onFailure;
    }
    catch (...)
    {
        return DIAG_ERR_FAILED;
    }
}

} // namespace

int CORVANE_SetPrintOptions(const char* name, const PrintOptions_* options)
{
    if (!name || !options)
        return DIAG_ERR_NULL;
    return WithLogger(name, [name, copy = *options](CLogger& logger) { logger.SetPrintOptions(name, copy); });
}

int CORVANE_SetPrintPort(const char* name, int port)
{
    if (name)
        return WithLogger(name, [&](CLogger& logger) { logger.SetPrintPort(port); });
    GetLoggerRegistry().SetPrintPortAll(port);
    return DIAG_OK;
}

int CORVANE_SetLogLevel(const char* name, int level)
{
    if (name)
        return WithLogger(name, [&](CLogger& logger) { logger.SetLevel(level); });
    GetLoggerRegistry().SetLevelAll(level);
    return DIAG_OK;
}

int CORVANE_LogDebug(const char* name, const char* file, int line, const char* format, va_list args)
{
    return Log(LOG_LEVEL_DEBUG, name, file, line, format, args);
}

int CORVANE_LogTrace(const char* name, const char* file, int line, const char* format, va_list args)
{
    return Log(LOG_LEVEL_TRACE, name, file, line, format, args);
}

int CORVANE_LogInfo(const char* name, const char* file, int line, const char* format, va_list args)
{
    return Log(LOG_LEVEL_INFO, name, file, line, format, args);
}

int CORVANE_LogWarn(const char* name, const char* file, int line, const char* format, va_list args)
{
    return Log(LOG_LEVEL_WARN, name, file, line, format, args);
}

int CORVANE_LogError(const char* name, const char* file, int line, const char* format, va_list args)
{
    return Log(LOG_LEVEL_ERROR, name, file, line, format, args);
}

int CORVANE_LogFatal(const char* name, const char* file, int line, const char* format, va_list args)
{
    return Log(LOG_LEVEL_FATAL, name, file, line, format, args);
}

int CORVANE_SetDiagHwnd(int port, HWND window)
{
    return CallTable<&CDiagTable::SetDiagHwnd>(port, window);
}

int CORVANE_SendStatisticMessage(int port, int type, long long a, long long b, const SYSTEMTIME* time)
{
    return CallTable<&CDiagTable::SendStatisticMessage, DIAG_ERR_NULL>(port, type, a, b, time);
}

int CORVANE_OpenDiag(int port)
{
    return CallTable<&CDiagTable::OpenDiag>(port);
}

int CORVANE_CloseDiag(int port)
{
    return CallTable<&CDiagTable::CloseDiag>(port);
}

int CORVANE_OverlayCurve(int port, int curveType)
{
    if (curveType < CURVE_TYPE_FRAME_TIME || curveType > CURVE_TYPE_RENDER_TIME)
        return DIAG_ERR_PARAM;
    return CallTable<&CDiagTable::OverlayCurve>(port, curveType);
}

int CORVANE_ExportReport(int port, const char* path)
{
    return CallTable<&CDiagTable::ExportReport>(port, path);
}

int CORVANE_SetParam(int port, int type, const char* value, int length)
{
    if ((type != DIAG_PARAM_EVENT_TIME_SUFFIX && type != DIAG_PARAM_START_TIME_SUFFIX) || !value || length == 0)
        return DIAG_ERR_PARAM;
    return CallTable<&CDiagTable::SetParam>(port, type, value);
}

int CORVANE_SetFileNameEncodeType(int type)
{
    g_nFileNameEncodeType = type;
    return DIAG_OK;
}
