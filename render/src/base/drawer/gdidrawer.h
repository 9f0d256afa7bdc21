#pragma once

#include "base/drawer/drawer.h"
#include "base/drawer/scaleadapter.h"
#include "base/monitormanager.h"

#include <mutex>
#include <vector>

namespace render
{

// Draws 4:2:0 frames with GDI: crops each, scales it into a 24-bit bitmap of the client size and copies that to the
// window. The basic image drawer owns it, and one thread draws with it at a time.
class CGDIDrawer : public IDrawer
{
public:
    explicit CGDIDrawer(std::weak_ptr<IRenderBase> renderBase);

    // The destination rectangle has no effect: a frame always fills the window.
    uint32_t SetSrcDstRect(const RenderRect_* pSrcRect, const RenderRect_* pDstRect) override;

    // A frame of odd size is refused unless it is cropped.
    uint32_t DrawImage(const RenderImage_& stImage) override;

private:
    uint32_t GDIRender(const RenderImage_& image, const RenderRect_* pSrcRect, const RenderRect_* pDstRect);
    SIZE GetClientSize() const;
    uint32_t PrepareScaling(const RenderImage_& source, uint32_t width, uint32_t height);
    uint32_t DIBStride() const;
    bool ClipYUV(const RenderImage_& image, const RenderRect_& rect);
    void CreateClippedYUV(uint32_t width, uint32_t height);
    uint32_t ShowDIB();

    const HWND m_hWnd;
    const RenderRect_* m_pSrcRect = nullptr;
    const RenderRect_* m_pDstRect = nullptr;
    CMonitorManager m_MonitorManager;
    std::mutex m_CallbackMutex; // held while the user's callback runs

    std::unique_ptr<uint8_t[]> m_pDIBBuffer; // blue, green, red; top row first
    uint32_t m_uDIBWidth = 0;
    uint32_t m_uDIBHeight = 0;

    OwnedScaleHandle m_pScaleHandle; // from the size below to the size of the DIB
    uint32_t m_uSrcWidth = 0;
    uint32_t m_uSrcHeight = 0;

    RenderImage_ m_ClippedImage;
    std::vector<uint8_t> m_ClippedPlanes;
};

} // namespace render
