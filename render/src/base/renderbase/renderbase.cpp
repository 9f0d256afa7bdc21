/*
 * Holds what the back-ends share: window size and view port, the count of draws, and the
 * screenshot handshake, with plain defaults for optional features. A screenshot crosses threads:
 * ScreenShot raises m_bScreenShot and waits, ServeScreenShot copies the next frame's picture, and
 * SignalScreenShot wakes the waiter once that frame is presented. m_ScreenShotMutex keeps the
 * image from being returned while it is being filled. Size changes take effect only in
 * IsWindowSizeChanged, which compares the wanted size with the stored one.
 */
#include "base/renderbase/renderbase.h"

#include "base/creation.h"
#include "base/gdihandles.h"
#include "base/yuvplanes.h"

namespace render
{
namespace
{

constexpr uint32_t SCREEN_SHOT_TIMEOUT_MS = 2000;

// A window that is gone measures 0 x 0.
SIZE ClientSize(HWND window)
{
    // Stays zero when GetClientRect fails, which gives the 0 x 0.
    RECT rect{};
    GetClientRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

size_t PlaneBytes(const RenderImage_& image, size_t plane)
{
    // Widened before the multiplication, so that a 64-bit build doesn't wrap at 32 bits. One byte
    // per sample is assumed, as in the 8-bit screenshot.
    return static_cast<size_t>(image.uWidth[plane]) * image.uHeight[plane];
}

} // namespace

RenderViewPort_ FitRatio(RenderViewPort_ area, int32_t ratioWidth, int32_t ratioHeight)
{
    if (ratioWidth <= 0 || ratioHeight <= 0)
        return area;

    // Tries the full width first. An area of 1920 x 1080 at 4:3 would need a height of 1440, so
    // the height is kept instead: the width becomes 1440 and LeftX moves by 240. The products are
    // 64-bit because two int32_t factors can overflow.
    const int64_t height = int64_t{area.Width} * ratioHeight / ratioWidth;
    if (height > area.Height)
    {
        const int64_t width = int64_t{area.Height} * ratioWidth / ratioHeight;
        area.LeftX = static_cast<int32_t>(area.LeftX + (area.Width - width) / 2);
        area.Width = static_cast<int32_t>(width);
    }
    else
    {
        area.LeftY = static_cast<int32_t>(area.LeftY + (area.Height - height) / 2);
        area.Height = static_cast<int32_t>(height);
    }
    RenderLogDebug("GetViewPort LeftX:%d, LeftY:%d, Width:%d, Height:%d\n", area.LeftX, area.LeftY, area.Width,
                   area.Height);
    return area;
}

IRenderBase::IRenderBase(HWND window) : m_pHWND(window)
{
    const SIZE size = ClientSize(window);
    m_nWindowWidth = size.cx;
    m_nWindowHeight = size.cy;
    // Starts unsignalled and resets itself, so one Set releases one wait.
    m_ScreenShotEvent.Create(false, false);
}

IRenderBase::~IRenderBase() = default;

uint32_t IRenderBase::CheckWindows(bool& bWinChanged)
{
    bWinChanged = IsWindowSizeChanged();
    return RENDER_OK;
}

uint32_t IRenderBase::CleanScreen(const RenderColor_* /*pColor*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

uint32_t IRenderBase::SetVerticalSync(bool /*bEnable*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

RenderImage_* IRenderBase::ScreenShot()
{
    RenderLogInfo("Enter IRenderBase ScreenShot\n");
    // Must come before the flag is raised; afterwards it could wipe out the answer to this very
    // request.
    m_ScreenShotEvent.Reset(); // a frame may have answered the previous request just after that gave up
    m_bScreenShot = true;
    m_ScreenShotEvent.Wait(SCREEN_SHOT_TIMEOUT_MS);

    // Waits for a copy that is still running, and withdraws the request under the same lock, so no
    // later frame answers a caller that has given up.
    const std::lock_guard lock(m_ScreenShotMutex);
    m_bScreenShot = false;
    return m_pCatchedImage.get();
}

uint32_t IRenderBase::SetAntiling(bool /*bEnable*/)
{
    return RENDER_ERR_UNSUPPORTED;
}

uint32_t IRenderBase::CommitDataToRenderTarget()
{
    return RENDER_ERR_UNSUPPORTED;
}

HDC IRenderBase::GetHDC()
{
    return nullptr;
}

void* IRenderBase::GetRenderEnv()
{
    return nullptr;
}

uint32_t IRenderBase::SetFixedWindowSize(uint32_t width, uint32_t height)
{
    m_uFixedWidth = width;
    m_uFixedHeight = height;
    return RENDER_OK;
}

uint32_t IRenderBase::SetDisplayRatio(int32_t width, int32_t height)
{
    // Zero or a negative value turns the fitting off, because FitRatio then returns the area as it
    // is.
    m_nRatioWidth = width;
    m_nRatioHeight = height;
    return RENDER_OK;
}

uint32_t IRenderBase::SetViewPort(const RenderViewPort_& stViewPort)
{
    // The sum is 64-bit so it can't overflow. In a window 800 wide, a start of 700 with a length
    // of 200 ends at 900 and is refused; a start of 800 is refused even with no length.
    const auto fits = [](int64_t start, int64_t length, int32_t limit) {
        return start < limit && start + length <= limit;
    };
    if (!fits(stViewPort.LeftX, stViewPort.Width, m_nWindowWidth) ||
        !fits(stViewPort.LeftY, stViewPort.Height, m_nWindowHeight))
    {
        RenderLogError("stViewPort invalid in SetViewPort!\n");
        return RENDER_ERR_INVALID_PARAM;
    }
    m_stViewPort = stViewPort;
    return RENDER_OK;
}

uint32_t IRenderBase::GetWindowWidth()
{
    return m_nWindowWidth;
}

uint32_t IRenderBase::GetWindowHeight()
{
    return m_nWindowHeight;
}

std::shared_ptr<IGPURes> IRenderBase::GetOffScreenRes()
{
    return nullptr;
}

uint32_t IRenderBase::SetColorSpace(const RenderColorFormat_* /*pColorFormat*/)
{
    // Reports success though nothing is done, unlike the defaults that answer
    // RENDER_ERR_UNSUPPORTED.
    return RENDER_OK;
}

void IRenderBase::SetHDRMetadata(const RenderHDRMetadata_* /*pMetadata*/) {}

uint32_t IRenderBase::GetColorPrimaries()
{
    return COLOR_PRIMARIES_NONE;
}

uint32_t IRenderBase::GetDisplayLuminancePeek()
{
    return 0;
}

uint32_t IRenderBase::GetViewPort(RenderViewPort_& stViewPort) const
{
    const RenderViewPort_ window{0, 0, m_nWindowWidth, m_nWindowHeight};
    // A view port of all zeros, the initial value, stands for the whole window.
    stViewPort = FitRatio(m_stViewPort == RenderViewPort_{} ? window : m_stViewPort, m_nRatioWidth, m_nRatioHeight);
    return RENDER_OK;
}

void IRenderBase::GetWindowSize(HWND window, uint32_t& width, uint32_t& height) const
{
    width = m_uFixedWidth;
    height = m_uFixedHeight;
    // Both sides must be set: a fixed size of 1280 x 0 falls back to the client rectangle.
    if (width != 0 && height != 0)
        return;

    const SIZE size = ClientSize(window);
    width = size.cx;
    height = size.cy;
}

WindowSpace IRenderBase::GetWindowSpace()
{
    return {static_cast<float>(GetWindowWidth()), static_cast<float>(GetWindowHeight())};
}

bool IRenderBase::IsWindowSizeChanged()
{
    uint32_t width = 0;
    uint32_t height = 0;
    GetWindowSize(m_pHWND, width, height);
    const uint32_t oldWidth = m_nWindowWidth;
    const uint32_t oldHeight = m_nWindowHeight;
    if (width == oldWidth && height == oldHeight)
        return false;

    RenderLogNotice("Window Size Changed! m_pHWND:%p, nWidth:%d, m_nWindowWidth:%d, nHeight:%d, m_nWindowHeight:%d\n",
                    m_pHWND, width, oldWidth, height, oldHeight);
    if (m_WindowSizeCallback)
        m_WindowSizeCallback(width, height);
    m_nWindowWidth = static_cast<int32_t>(width);
    m_nWindowHeight = static_cast<int32_t>(height);
    return true;
}

void IRenderBase::ServeScreenShot(const RenderImage_& image)
{
    const std::lock_guard lock(m_ScreenShotMutex);
    // Remembers for SignalScreenShot whether this frame's picture came before the request.
    m_bFrameMissed = !m_bScreenShot;
    if (m_bFrameMissed)
        return;

    // Both copies run with m_ScreenShotMutex held, so a hook must not call ScreenShot or
    // ServeScreenShot, which lock it again.
    if (image.eDeviceType == DEVICE_TYPE_CPU)
        DrawImageSnapshot(image);
    else if (image.eDeviceType == DEVICE_TYPE_GPU)
        m_SnapshotByGPUHook(image);
}

bool IRenderBase::TakeDraws()
{
    // Reads and resets in one step, so a draw counted meanwhile on another thread falls into this
    // frame or the next but is never lost.
    if (m_uDrawCount.exchange(0) != 0)
        return true;
    RenderLogDebug("Draw Nothing, Do not present!\n");
    return false;
}

void IRenderBase::SignalScreenShot()
{
    // A request that came between the picture and the present waits for the next frame, which will be copied.
    if (!m_bFrameMissed.exchange(false) && m_bScreenShot.exchange(false))
        m_ScreenShotEvent.Set();
}

bool IRenderBase::DrawImageSnapshot(const RenderImage_& image)
{
    if (image.eImageFormat != IMAGE_FORMAT_I420)
    {
        RenderLogError("DrawImage Snapshot format:%d not support.\n", image.eImageFormat);
        return false;
    }
    if (PlaneBytes(image, 0) == 0 || !ArePlanesReadable(image, MAX_PLANES))
    {
        RenderLogError("The imageSizeRGBA is 0, offscreen may be invalid!\n");
        return false;
    }
    if (!ResetCatchedImage(image, "new m_pCatchedImage Failed!\n", "new m_DataPtr Failed!\n"))
        return false;

    // The screenshot is always 8-bit, so ten-bit samples are narrowed on the way. The target's
    // stride equals its width because its planes are packed.
    const auto copy = image.BitDepth == BIT_DEPTH_10 ? NarrowPlane : CopyPlane;
    for (size_t i = 0; i < MAX_PLANES; ++i)
    {
        copy(m_pCatchedImage->pData[i], image.uWidth[i], image.pData[i], image.uWidthStride[i], image.uWidth[i],
             image.uHeight[i]);
    }
    return true;
}

bool IRenderBase::StoreNV12Snapshot(const RenderImage_& image, const uint8_t* bits, size_t pitch)
{
    const uint32_t width = image.uWidth[0];
    const uint32_t height = image.uHeight[0];
    const size_t sampleBytes = BytesPerSample(image.BitDepth);
    // Otherwise the loops below would read past a row, or run from the luma rows into the chroma.
    if (width * sampleBytes > pitch || height > image.uHeightStride[0])
        return false;

    RenderImage_ description = image;
    // I420 chroma has half the size in both directions, rounded down: a width of 5 gives 2.
    description.uWidth = {width, width / 2, width / 2};
    description.uHeight = {height, height / 2, height / 2};
    if (!ResetCatchedImage(description, "new RenderImage Error!\n", "Create Mem Failed!\n"))
        return false;

    // P010 keeps its ten bits at the top of each word, so the last byte of a sample is the one to take.
    const auto gather = [&](size_t plane, const uint8_t* first, size_t step) {
        // The target planes have no padding, so the pointer just moves on across row ends.
        uint8_t* target = m_pCatchedImage->pData[plane];
        for (size_t y = 0; y < description.uHeight[plane]; ++y)
            for (size_t x = 0; x < description.uWidth[plane]; ++x)
                *target++ = first[y * pitch + x * step + sampleBytes - 1];
    };
    // Padding rows count too: with a pitch of 2048 and 1088 rows, chroma starts at byte 2228224
    // even if only 1080 rows are visible.
    const uint8_t* chroma = bits + image.uHeightStride[0] * pitch;
    gather(0, bits, sampleBytes);
    // U and V alternate, so each plane steps over two samples and V starts one sample later. With
    // one-byte samples, x = 3 reads byte 6 for U and byte 7 for V.
    gather(1, chroma, 2 * sampleBytes);
    gather(2, chroma + sampleBytes, 2 * sampleBytes);
    return true;
}

// Makes the screenshot image packed 8-bit I420 with the plane sizes of the description. A failure leaves it as it was.
bool IRenderBase::ResetCatchedImage(RenderImage_ description, LogText noRecord, LogText noBuffer)
{
    // Made only the first time and kept aside until the buffer is ready, so a failure below
    // doesn't leave a half-filled image behind.
    std::unique_ptr<RenderImage_> record(m_pCatchedImage ? nullptr : new (std::nothrow) RenderImage_);
    if (!m_pCatchedImage && !record)
    {
        RenderLogError(noRecord);
        return false;
    }
    // For 1920 x 1080 this is 2073600 + 518400 + 518400 = 3110400 bytes.
    if (!TryResize(m_DataPtr, PlaneBytes(description, 0) + PlaneBytes(description, 1) + PlaneBytes(description, 2)))
    {
        RenderLogError(noBuffer);
        return false;
    }

    description.eDeviceType = DEVICE_TYPE_CPU;
    description.eImageFormat = IMAGE_FORMAT_I420;
    description.BitDepth = BIT_DEPTH_8;
    description.uWidthStride = description.uWidth;
    description.uHeightStride = description.uHeight;
    description.pHDRExtraInfo = nullptr; // the frame's own record will not outlive the frame
    // Set only after the resize, which may move the buffer.
    description.pData[0] = m_DataPtr.data();
    description.pData[1] = description.pData[0] + PlaneBytes(description, 0);
    description.pData[2] = description.pData[1] + PlaneBytes(description, 1);

    // Later screenshots overwrite the same record, so a pointer returned by ScreenShot stays valid
    // but its contents change.
    if (record)
        m_pCatchedImage = std::move(record);
    *m_pCatchedImage = description;
    return true;
}

void IRenderBase::CountGDIDraw(HDC context)
{
    // A draw counts even without a context; only the painting is skipped.
    if (++m_uDrawCount == 1 && context)
        FillWithColor(context, {0, 0, m_nWindowWidth, m_nWindowHeight}, {});
}

bool IRenderBase::IsTooLargeForAntiAlias() const
{
    const SIZE desktop = ClientSize(GetDesktopWindow());
    // On a 1920 x 1080 desktop, 961 x 541 is too large, while 1200 x 500 is not, as only its width
    // exceeds half.
    return m_nWindowWidth > desktop.cx / 2 && m_nWindowHeight > desktop.cy / 2;
}

uint32_t BorrowDC(const std::weak_ptr<IRenderBase>& renderBase, HDC& context)
{
    const auto locked = renderBase.lock();
    if (!locked)
    {
        RenderLogError("the renderbase ptr is invalid!\n");
        return RENDER_ERR_NULL;
    }
    // The lock ends with this function, so the caller must see to it that the render base outlives
    // its use of the context.
    context = locked->GetHDC();
    return context ? RENDER_OK : RENDER_ERR_DRAW;
}

} // namespace render
