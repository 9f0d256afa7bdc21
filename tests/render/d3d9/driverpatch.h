#pragma once

#include "render/support/slotpatch.h"

#include <cstdint>
#include <list>
#include <string>
#include <vector>

namespace test
{

// While this exists, the real Direct3D object and its device answer as the drivers of other machines do. One at a time.
class CDriverPatch
{
public:
    CDriverPatch();

    // From now on; takes an IDirect3DDevice9.
    void WatchDevice(void* device);

    std::vector<uint32_t> deniedFormats; // that cannot be converted into the display's
    std::string description;             // of the adapter, in place of Wine's
    int swapChainFailures = 0;           // of the next ones

    std::vector<uint32_t> presentationIntervals; // of the swap chains that were made

private:
    std::list<CSlotPatch> m_patches;
};

} // namespace test
