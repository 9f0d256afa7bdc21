#pragma once

#include "base/coordinates.h"
#include "base/renderbase/sfevent.h"
#include "base/renderlog.h"
#include "base/renderrecords.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace render
{

class CGLWinSys;
class IGPURes;

// Where the drawing of the current frame went last.
enum TARGET_STATE : uint32_t
{
    TARGET_STATE_NONE = 0,
    TARGET_STATE_OFF_SCREEN = 1,
    TARGET_STATE_BACK_BUFFER = 2,
};

// The largest part of the area that has the ratio, centred in it. A ratio that is not positive leaves the area.
RenderViewPort_ FitRatio(RenderViewPort_ area, int32_t ratioWidth, int32_t ratioHeight);

// The render target of one window; each back-end derives its own. The factory owns it and destroys it after all of
// its drawers. What other threads may set is atomic; the rest is reached by the thread that draws.
class IRenderBase
{
public:
    explicit IRenderBase(HWND window);
    virtual ~IRenderBase();

    // Adapts the back-end's buffers when the window's size has changed.
    virtual uint32_t CheckWindows(bool& bWinChanged);

    // Binds the target (empty: the window), counts a draw, and clears at the first draw of a frame.
    virtual uint32_t SetRenderTarget(const std::shared_ptr<IGPURes>& pTarget) = 0;

    // Presents the frame.
    virtual uint32_t Render() = 0;

    virtual uint32_t CleanScreen(const RenderColor_* pColor);
    virtual uint32_t SetVerticalSync(bool bEnable);

    // Waits up to two seconds for the next video frame, so never call it on the thread that draws. The result is
    // 8-bit I420, owned by this object and overwritten by the next screenshot. When no frame came it is the previous
    // screenshot, or NULL.
    virtual RenderImage_* ScreenShot();

    virtual uint32_t SetAntiling(bool bEnable);

    // Copies the off-screen target to the back buffer.
    virtual uint32_t CommitDataToRenderTarget();

    // The device context for the current frame, still owned by this object; NULL when the back-end has none.
    virtual HDC GetHDC();

    // The back-end's own environment record, if it has one.
    virtual void* GetRenderEnv();

    // A size to use in place of the client rectangle; 0 means none.
    virtual uint32_t SetFixedWindowSize(uint32_t width, uint32_t height);

    virtual uint32_t SetDisplayRatio(int32_t width, int32_t height);
    virtual uint32_t SetViewPort(const RenderViewPort_& stViewPort);
    virtual uint32_t GetWindowWidth();
    virtual uint32_t GetWindowHeight();
    virtual std::shared_ptr<IGPURes> GetOffScreenRes();
    virtual uint32_t SetColorSpace(const RenderColorFormat_* pColorFormat);
    virtual void SetHDRMetadata(const RenderHDRMetadata_* pMetadata);
    virtual uint32_t GetColorPrimaries();

    // In nits.
    virtual uint32_t GetDisplayLuminancePeek();

    // The area of the window that a frame is drawn into.
    uint32_t GetViewPort(RenderViewPort_& stViewPort) const;

    void GetWindowSize(HWND window, uint32_t& width, uint32_t& height) const;
    WindowSpace GetWindowSpace();

    // Stores the new size when there is one.
    bool IsWindowSizeChanged();

    // For the frame drawers, after each frame and with no context lock held: copies the frame when a screenshot
    // is wanted.
    void ServeScreenShot(const RenderImage_& image);

    // Copies an I420 frame from system memory into the screenshot image.
    bool DrawImageSnapshot(const RenderImage_& image);

    const HWND m_pHWND;
    std::atomic<bool> m_bScreenShot = false;
    std::atomic<bool> m_bEnableAntiAlias = false;
    std::atomic<uint32_t> m_uDrawCount = 0; // draws since the last present

    // Called with the new size, before it is stored.
    std::function<void(uint32_t width, uint32_t height)> m_WindowSizeCallback;

    UserDrawCallback m_pUserDrawCallback = nullptr;
    void* m_pUserData1 = nullptr;
    void* m_pUserData2 = nullptr;

protected:
    // For Render(): starts the next frame's count of draws. False, and logged, when this frame had none.
    bool TakeDraws();

    // For Render(), once the frame is on the screen: wakes a waiting ScreenShot().
    void SignalScreenShot();

    // For the snapshot hooks: splits a locked NV12 or P010 surface, whose chroma starts at row uHeightStride[0], into
    // the screenshot image.
    bool StoreNV12Snapshot(const RenderImage_& image, const uint8_t* bits, size_t pitch);

    // For GetHDC(): counts a draw, and paints the window black when it is the frame's first.
    void CountGDIDraw(HDC context);

    // Anti-aliasing costs too much in a window larger than half the desktop in both directions.
    bool IsTooLargeForAntiAlias() const;

    // Copies a frame that lies in GPU memory into the screenshot image.
    std::function<bool(const RenderImage_&)> m_SnapshotByGPUHook = [](const RenderImage_&) { return true; };

    std::shared_ptr<CGLWinSys> m_pGLWinSys; // OpenGL only
    std::atomic<int32_t> m_nWindowWidth = 0;
    std::atomic<int32_t> m_nWindowHeight = 0;
    std::atomic<TARGET_STATE> m_uTargetState = TARGET_STATE_NONE;

private:
    bool ResetCatchedImage(RenderImage_ description, LogText noRecord, LogText noBuffer);

    std::atomic<uint32_t> m_uFixedWidth = 0;
    std::atomic<uint32_t> m_uFixedHeight = 0;
    std::atomic<int32_t> m_nRatioWidth = 0;
    std::atomic<int32_t> m_nRatioHeight = 0;
    RenderViewPort_ m_stViewPort{};

    std::mutex m_ScreenShotMutex; // held while the image is filled; taken before the back-end's context lock
    std::unique_ptr<RenderImage_> m_pCatchedImage;
    std::vector<uint8_t> m_DataPtr;           // its planes
    std::atomic<bool> m_bFrameMissed = false; // this frame's picture was drawn before a screenshot was wanted
    CSFEvent m_ScreenShotEvent;
};

// For the GDI imps: the device context of the current frame, or the code that says why there is none.
uint32_t BorrowDC(const std::weak_ptr<IRenderBase>& renderBase, HDC& context);

} // namespace render
