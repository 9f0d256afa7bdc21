#include "groups.h"
#include "memoryuse.h"
#include "playback.h"
#include <deque>
#include <cstdio>
namespace bench
{
void BenchPorts(CTable& table)
{
    std::deque<CWindow> windows;
    std::deque<CPort> ports;
    const int n = atoi(getenv("N"));
    const bool draw = getenv("DRAW");
    DWORD t = GetTickCount();
    for (int i = 0; i < n && ProcessMemory() < 3000; ++i)
    {
        ports.emplace_back(i, windows.emplace_back(SIZE{320,180}, i), 1000000);
        if (draw) ports.back().ShowCurve();
        if ((i & (i+1)) == 0) { if (draw) printf("%d ", windows.back().ComesToShow(PICTURE::FullOverlay)); printf("%d ports %.1f MB free %.0f %lu ms\n", i+1, ProcessMemory(), FreeMachineMemory(), GetTickCount()-t); fflush(stdout);}
    }
    if (getenv("HOLD")) Sleep(15000);
    ports.clear();
    printf("closed %.1f MB %lu ms\n", ProcessMemory(), GetTickCount()-t);
    table.Add("x",0,0);
}
}
