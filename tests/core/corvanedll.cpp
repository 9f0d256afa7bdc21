/*
 * Lets tests load the DLL from a path of their choice and call it through its exports.
 * Constructing a CCorvaneDll loads the module and looks up each export, and the helpers then call
 * through those pointers. Those that drive a diagnosis check the results themselves, with
 * EXPECT_EQ, so a failed step is reported and the test goes on.
 */
#include "core/corvanedll.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace test
{

std::string BuiltDll()
{
    return CORVANE_DLL;
}

std::string InstallDll(const CTempFolder& folder)
{
    const std::string path = folder.Path("Corvane.dll");
    // Throws if the folder already holds a copy, so install once for each folder.
    std::filesystem::copy_file(BuiltDll(), path);
    return path;
}

bool IsDllLoaded()
{
    return GetModuleHandleA("Corvane.dll") != nullptr;
}

// A failed load shows up in the first lookup, which throws "cannot load CORVANE_SetPrintOptions".
// The handle must stay declared before the exports, whose initialisers use it.
CCorvaneDll::CCorvaneDll(const std::string& path) : m_hModule(LoadLibraryA(path.c_str())) {}

CCorvaneDll::~CCorvaneDll()
{
    // Gives back one reference only; the DLL stays loaded while others are held.
    FreeLibrary(m_hModule);
}

void* CCorvaneDll::FindExport(const char* name) const
{
    const FARPROC address = m_hModule ? GetProcAddress(m_hModule, name) : nullptr;
    if (!address)
        throw std::runtime_error(std::string("cannot load ") + name);
    return reinterpret_cast<void*>(address);
}

int CCorvaneDll::Log(LogFunction function, const char* name, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = function(name, "player.c", 7, format, args);
    va_end(args);
    return result;
}

void CCorvaneDll::LogToFile(const char* name, const std::string& base) const
{
    constexpr uint32_t NEVER_REACHED_KB = 1'000'000;
    const PrintOptions_ options{base.c_str(), NEVER_REACHED_KB, 0};
    SetPrintOptions(name, &options);
    SetLogLevel(name, LOG_LEVEL_DEBUG);
}

bool CCorvaneDll::IsOpen(int port) const
{
    constexpr int IGNORED_TYPE = 0;
    // The result alone answers the question; the message is of a type meant to leave no trace in
    // the diagnosis.
    return SendStatisticMessage(port, IGNORED_TYPE, 0, 0, nullptr) == DIAG_OK;
}

void CCorvaneDll::OpenOverlay(int port, HWND window) const
{
    EXPECT_EQ(SetDiagHwnd(port, window), DIAG_OK);
    EXPECT_EQ(OpenDiag(port), DIAG_OK);
    EXPECT_EQ(OverlayCurve(port, CURVE_TYPE_RENDER_INTERVAL), DIAG_OK);
}

void CCorvaneDll::Send(int port, STATISTIC_TYPE type, int milliseconds, int frame) const
{
    constexpr SYSTEMTIME TIME{2024, 3, 2, 5, 9, 7, 2, 45};
    // The long long factor keeps the product from overflowing an int; 500 ms is sent as 500,000.
    EXPECT_EQ(SendStatisticMessage(port, type, milliseconds * 1000LL, frame, &TIME), DIAG_OK);
}

} // namespace test
