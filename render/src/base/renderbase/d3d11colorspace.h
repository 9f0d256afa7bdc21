// The colour spaces that a swap chain can be given, and the choice between them.
#pragma once

#include "base/renderrecords.h"

#include <dxgi1_6.h>

#include <functional>
#include <optional>
#include <span>

namespace render
{

struct DXGIColorSpaceEntry
{
    DXGI_COLOR_SPACE_TYPE eColorSpace;
    const char* pszName;
    bool bYCbCr;
    RENDER_COLOR_PRIMARIES ePrimaries;
    RENDER_TRANSFER eTransfer;
    RENDER_COLOR_MATRIX eMatrix;
    bool bFullRange;
};

// The first, full-range BT.709 RGB, is what a swap chain has until it is given another.
extern const std::span<const DXGIColorSpaceEntry> DXGI_COLOR_SPACES;

// The presentable entry that is most like the video, which may be NULL; for BT.2020 the display's own, when known.
const DXGIColorSpaceEntry& ChooseColorSpace(const RenderColorFormat_* video,
                                            const std::function<bool(DXGI_COLOR_SPACE_TYPE)>& canPresent,
                                            std::optional<DXGI_COLOR_SPACE_TYPE> display);

} // namespace render
