#pragma once

#include "render/support/slotpatch.h"

#include <ddraw.h>

#include <list>
#include <vector>

namespace test
{

// Wine's DirectDraw blits YUV surfaces but does not say so. While this exists, the real objects' GetCaps does, and the
// members below cause what Wine cannot: refusals, lost surfaces and a second monitor. One at a time, and it
// must outlive the handles.
class CDriverPatch
{
public:
    CDriverPatch();
    CDriverPatch(const CDriverPatch&) = delete;
    CDriverPatch& operator=(const CDriverPatch&) = delete;

    std::vector<DWORD> refusedFourCCs; // 0 stands for RGB off-screen surfaces
    std::vector<HRESULT> lockFailures; // for the next locks, one each
    std::vector<HRESULT> bltFailures;
    HMONITOR windowMonitor = nullptr; // in place of the real one

    std::vector<IDirectDraw7*> setUps; // the object of each set-up that got as far as GetCaps
    std::vector<DDSURFACEDESC2> yuvSurfaces;
    int restores = 0;

private:
    std::list<CSlotPatch> m_patches;
};

} // namespace test
