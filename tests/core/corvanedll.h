#pragma once

#include "core/tempfolder.h"
#include "corvane.h"

#include <string>

namespace test
{

// The path of the DLL of this build.
std::string BuiltDll();

// Copies that DLL into the folder, where it can have a configuration file of its own, and gives the copy's path.
std::string InstallDll(const CTempFolder& folder);

bool IsDllLoaded();

// The DLL as a player meets it: loaded for the life of this object, with its exports found by name.
class CCorvaneDll
{
    HMODULE m_hModule;

    template <typename Function>
    Function* Find(const char* name) const
    {
        return reinterpret_cast<Function*>(FindExport(name));
    }

    void* FindExport(const char* name) const;

public:
    using LogFunction = decltype(&CORVANE_LogInfo);

    explicit CCorvaneDll(const std::string& path = BuiltDll());
    ~CCorvaneDll();
    CCorvaneDll(const CCorvaneDll&) = delete;
    CCorvaneDll& operator=(const CCorvaneDll&) = delete;

    // Calls a log export as line 7 of "player.c".
    static int Log(LogFunction function, const char* name, const char* format, ...);

#define DLL_EXPORT(name) decltype(&CORVANE_##name) const name = Find<decltype(CORVANE_##name)>("CORVANE_" #name)
    DLL_EXPORT(SetPrintOptions);
    DLL_EXPORT(SetPrintPort);
    DLL_EXPORT(SetLogLevel);
    DLL_EXPORT(LogDebug);
    DLL_EXPORT(LogTrace);
    DLL_EXPORT(LogInfo);
    DLL_EXPORT(LogWarn);
    DLL_EXPORT(LogError);
    DLL_EXPORT(LogFatal);
    DLL_EXPORT(SetDiagHwnd);
    DLL_EXPORT(SendStatisticMessage);
    DLL_EXPORT(OpenDiag);
    DLL_EXPORT(CloseDiag);
    DLL_EXPORT(OverlayCurve);
    DLL_EXPORT(ExportReport);
    DLL_EXPORT(SetParam);
    DLL_EXPORT(SetFileNameEncodeType);
#undef DLL_EXPORT

    // Sends every line of the logger to base + ".log".
    void LogToFile(const char* name, const std::string& base) const;

    bool IsOpen(int port) const;

    // Opens a diagnosis in the window that draws the rendering intervals.
    void OpenOverlay(int port, HWND window) const;

    // Sends a duration or an event, with the same time always.
    void Send(int port, STATISTIC_TYPE type, int milliseconds, int frame = 0) const;
};

} // namespace test
