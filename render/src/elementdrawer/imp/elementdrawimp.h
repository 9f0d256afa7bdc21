#pragma once

#include "base/renderlog.h"
#include "base/renderrecords.h"

#include <memory>

namespace render
{

class CPresentNotify;
class IRenderBase;

// Draws the elements of one family of back-ends. The element drawer owns it and calls it under the element mutex.
class IElementDrawImpInterface
{
public:
    virtual ~IElementDrawImpInterface() = default;

    virtual uint32_t DrawLines(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                               uint32_t uPointNums) = 0;
    virtual uint32_t DrawEllipse(const RenderElementInfo_& stElementInfo, const RenderRect_& stCircumRect) = 0;

    // Stretches a BGRA image, whose first row is its bottom row, into the destination.
    virtual uint32_t DrawBitmap(const RenderElementInfo_& stElementInfo, const RenderImage_& BitmapImage,
                                const RenderRect_* pSrcRect, const RenderRect_& stDestRect) = 0;

    virtual uint32_t DrawPolygon(const RenderElementInfo_& stElementInfo, const RenderPoint2D_* pPoints,
                                 uint32_t uPointNums) = 0;

    std::shared_ptr<CPresentNotify> m_pPresentNotify; // set before the first draw

protected:
    // Logs when there are none.
    static bool HasPoints(const RenderPoint2D_* pPoints, uint32_t uPointNums)
    {
        if (pPoints && uPointNums > 0)
            return true;
        RenderLogError("Invalid Params.pPoints:%p,uPointNums:%d\n", pPoints, uPointNums);
        return false;
    }
};

} // namespace render
