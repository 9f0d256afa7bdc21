#include "base/renderbase/d3d11colorspace.h"

#include "base/renderlog.h"

#include <algorithm>

namespace render
{
namespace
{

constexpr DXGIColorSpaceEntry ENTRIES[] = {
    {DXGI_COLOR_SPACE_RGB_FULL_G22_NONE_P709, "RGB Rec.709 gamma:22 range:FULL", false, COLOR_PRIMARIES_BT709,
     TRANSFER_SRGB, COLOR_MATRIX_BT709, true},
    {DXGI_COLOR_SPACE_YCBCR_STUDIO_G22_LEFT_P601, "YCBCR Rec.601 gamma:22 range:STUDIO", true,
     COLOR_PRIMARIES_BT601_525, TRANSFER_SRGB, COLOR_MATRIX_BT601, false},
    {DXGI_COLOR_SPACE_YCBCR_FULL_G22_LEFT_P601, "YCBCR Rec.601 gamma:22 range:FULL", true, COLOR_PRIMARIES_BT601_525,
     TRANSFER_SRGB, COLOR_MATRIX_BT601, true},
    {DXGI_COLOR_SPACE_RGB_FULL_G10_NONE_P709, "RGB Rec.709 gamma:10 range:FULL", false, COLOR_PRIMARIES_BT709,
     TRANSFER_LINEAR, COLOR_MATRIX_BT709, true},
    {DXGI_COLOR_SPACE_RGB_STUDIO_G22_NONE_P709, "RGB Rec.709 gamma:22 range:STUDIO", false, COLOR_PRIMARIES_BT709,
     TRANSFER_SRGB, COLOR_MATRIX_BT709, false},
    {DXGI_COLOR_SPACE_YCBCR_STUDIO_G22_LEFT_P709, "YCBCR Rec.709 gamma:22 range:STUDIO", true, COLOR_PRIMARIES_BT709,
     TRANSFER_SRGB, COLOR_MATRIX_BT709, false},
    {DXGI_COLOR_SPACE_YCBCR_FULL_G22_LEFT_P709, "YCBCR Rec.709 gamma:22 range:FULL", true, COLOR_PRIMARIES_BT709,
     TRANSFER_SRGB, COLOR_MATRIX_BT709, true},
    {DXGI_COLOR_SPACE_RGB_STUDIO_G22_NONE_P2020, "RGB Rec.2020 gamma:22 range:STUDIO", false, COLOR_PRIMARIES_BT2020,
     TRANSFER_SRGB, COLOR_MATRIX_BT2020, false},
    {DXGI_COLOR_SPACE_YCBCR_STUDIO_G22_LEFT_P2020, "YCBCR Rec.2020 gamma:22 range:STUDIO", true, COLOR_PRIMARIES_BT2020,
     TRANSFER_SRGB, COLOR_MATRIX_BT2020, false},
    {DXGI_COLOR_SPACE_YCBCR_FULL_G22_LEFT_P2020, "YCBCR Rec.2020 gamma:22 range:FULL", true, COLOR_PRIMARIES_BT2020,
     TRANSFER_SRGB, COLOR_MATRIX_BT2020, true},
    {DXGI_COLOR_SPACE_YCBCR_STUDIO_G22_TOPLEFT_P2020, "YCBCR Rec.2020 gamma:22 range:STUDIO", true,
     COLOR_PRIMARIES_BT2020, TRANSFER_SRGB, COLOR_MATRIX_BT2020, false},
    {DXGI_COLOR_SPACE_RGB_FULL_G22_NONE_P2020, "RGB Rec.2020 gamma:22 range:FULL", false, COLOR_PRIMARIES_BT2020,
     TRANSFER_SRGB, COLOR_MATRIX_BT2020, true},
    {DXGI_COLOR_SPACE_RGB_FULL_G2084_NONE_P2020, "RGB Rec.2020 gamma:2084 range:FULL", false, COLOR_PRIMARIES_BT2020,
     TRANSFER_ST2084, COLOR_MATRIX_BT2020, true},
    {DXGI_COLOR_SPACE_YCBCR_STUDIO_G2084_LEFT_P2020, "YCBCR Rec.2020 gamma:2084 range:STUDIO", true,
     COLOR_PRIMARIES_BT2020, TRANSFER_ST2084, COLOR_MATRIX_BT2020, false},
    {DXGI_COLOR_SPACE_RGB_STUDIO_G2084_NONE_P2020, "RGB Rec.2020 gamma:2084 range:STUDIO", false,
     COLOR_PRIMARIES_BT2020, TRANSFER_ST2084, COLOR_MATRIX_BT2020, false},
    {DXGI_COLOR_SPACE_YCBCR_STUDIO_G2084_TOPLEFT_P2020, "YCBCR Rec.2020 gamma:2084 range:STUDIO", true,
     COLOR_PRIMARIES_BT2020, TRANSFER_ST2084, COLOR_MATRIX_BT2020, false},
};

int IndexOf(const DXGIColorSpaceEntry& entry)
{
    return static_cast<int>(&entry - ENTRIES);
}

int Score(const DXGIColorSpaceEntry& entry, const RenderColorFormat_& video)
{
    // No entry has HLG, which the shader converts to ST 2084.
    const bool transferFits =
        entry.eTransfer == video.transfer || (entry.eTransfer == TRANSFER_ST2084 && video.transfer == TRANSFER_HLG);
    return (entry.ePrimaries == video.primaries ? 1 : 0) + (entry.eMatrix == video.matrix ? 2 : 0) +
           (transferFits ? 1 : 0);
}

// NULL when no presentable entry has anything in common with the video.
const DXGIColorSpaceEntry* FindBestMatch(const RenderColorFormat_& video,
                                         const std::function<bool(DXGI_COLOR_SPACE_TYPE)>& canPresent)
{
    const DXGIColorSpaceEntry* best = nullptr;
    int bestScore = 0;
    for (const DXGIColorSpaceEntry& entry : ENTRIES)
    {
        const int score = canPresent(entry.eColorSpace) ? Score(entry, video) : 0;
        if (score <= bestScore)
            continue;
        RenderLogDebug("score:%d,best_score:%d,i:%d\n", score, bestScore, IndexOf(entry));
        best = &entry;
        bestScore = score;
    }
    return best;
}

} // namespace

constinit const std::span<const DXGIColorSpaceEntry> DXGI_COLOR_SPACES = ENTRIES;

const DXGIColorSpaceEntry& ChooseColorSpace(const RenderColorFormat_* video,
                                            const std::function<bool(DXGI_COLOR_SPACE_TYPE)>& canPresent,
                                            std::optional<DXGI_COLOR_SPACE_TYPE> display)
{
    const DXGIColorSpaceEntry* chosen = video ? FindBestMatch(*video, canPresent) : nullptr;
    if (!chosen)
    {
        chosen = &ENTRIES[0];
        RenderLogDebug("no matching colorspace found force %s\n", chosen->pszName);
    }
    if (!display)
        return *chosen;

    const auto* screen = std::ranges::find(ENTRIES, *display, &DXGIColorSpaceEntry::eColorSpace);
    if (screen == std::end(ENTRIES))
        return *chosen;
    if (screen == chosen || chosen->ePrimaries == COLOR_PRIMARIES_BT2020)
        return *screen;

    RenderLogWarn("Can't handle conversion to screen format %s,%d,%d,%d,%d\n", screen->pszName, chosen->ePrimaries,
                  screen->eTransfer, IndexOf(*chosen), IndexOf(*screen));
    return *chosen;
}

} // namespace render
