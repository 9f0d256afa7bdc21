#pragma once

#include "base/presentnotify.h"
#include "elementdrawer/imp/elementdrawerregularimpbase.h"

#include <span>

namespace render
{

// A GPU element drawer that collects triangles and draws them all, in one call, when the frame is presented.
class CCollectingDrawerRegularImp : public IElementDrawerRegularImpBase, public IPresentNotifyInterfae
{
public:
    // Drawn or not, the collection ends with its frame.
    uint32_t Notify() override;

protected:
    // wideDrawText is how a failed draw with a line width is logged; each drawer words it its own way.
    CCollectingDrawerRegularImp(RENDER_TYPE type, const std::weak_ptr<IRenderBase>& renderBase,
                                const char* wideDrawText);

    // Logs when there are none.
    static bool HasPoints(const RenderPoint2D_* pPoints, uint32_t uPointNums);

    // The caller holds m_ListMutex.
    void Collect(std::span<const Vec3> triangles, const RenderColor_& color);

    // Guards the collection and m_ElementInfo, since a present may overlap a draw on another thread. Taken before
    // the pipeline's mutex.
    std::mutex m_ListMutex;

private:
    uint32_t DrawCollected();

    const char* const m_pWideDrawText;

    std::vector<Vec3> m_vertices;
    std::vector<RenderColor_> m_verticesColor;
};

} // namespace render
