/*
 * Carries out the RENDER_ calls, which name a renderer by an opaque handle. The handle is the
 * address of a CRenderFactory, and a map guarded by a global mutex holds a shared reference to it
 * from RENDER_Create until RENDER_Destroy. A drawing call checks its arguments, looks the factory
 * up and then works on the factory's element or character drawer under that drawer's own mutex.
 * RENDER_Present finishes the frame: it notifies, draws the mask and then has the back-end render.
 */
#include "tessaly.h"

#include "base/creation.h"
#include "base/presentnotify.h"
#include "base/renderbase/renderbase.h"
#include "basicimagedrawer.h"
#include "characterdraw/characterdrawer.h"
#include "elementdrawer/elementdrawer.h"
#include "profiledwindowdrawer/profiledwindowdrawer.h"
#include "renderfactory.h"

#include <cmath>
#include <unordered_map>

using namespace render;

namespace
{

constexpr uint32_t MIN_LINE_POINTS = 2;
// Three points are refused, unlike in RENDER_DrawLines, which accepts two.
constexpr uint32_t MIN_POLYGON_POINTS = 4;
constexpr float MIN_ARROW_RATE = 0.00001f;
constexpr float MAX_ARROW_RATE = 10.0f;
// Width and height of the rectangle given to text that has only a starting point. As a double it
// also moves the addition out of integer arithmetic, where a large coordinate could overflow.
constexpr double UNBOUNDED_TEXT_EXTENT = 10000;

// RENDER_Destroy may run a factory's destructor while holding this mutex. Being recursive, it lets
// the same thread enter again from there without blocking itself.
std::recursive_mutex RenderHandleMapLock;
std::unordered_map<void*, std::shared_ptr<CRenderFactory>> RenderHandleMap;

// The reference keeps the factory alive should another thread destroy the handle meanwhile.
std::shared_ptr<CRenderFactory> LookUp(void* pHandle)
{
    // The mutex covers the search alone, not the operation that follows, so a long draw on one
    // handle does not hold up look-ups of others.
    const std::lock_guard lock(RenderHandleMapLock);
    const auto found = RenderHandleMap.find(pHandle);
    if (found != RenderHandleMap.end())
        return found->second;

    RenderLogError("the pHandle:%p not exit!\n", pHandle);
    return nullptr;
}

// Runs the operation on the handle's factory and returns its code. The local reference lasts until
// the operation is over, so the raw pointer passed in must not be kept beyond it.
template <class Operation>
uint32_t WithFactory(void* pHandle, Operation operation)
{
    try
    {
        const auto factory = LookUp(pHandle);
        return factory ? operation(factory.get()) : RENDER_ERR_INVALID_HANDLE;
    }
    catch (...)
    {
        // The exception ends here as a plain error code, and what it said is neither logged nor
        // passed on.
        return RENDER_ERR_EXCEPTION;
    }
}

// Asks for the drawer before each operation, so the first shape drawn on a handle pays for
// creating it. The dereference relies on CreateElementDrawerObj leaving a drawer in place whenever
// it reports success.
template <class Operation>
uint32_t WithElementDrawer(void* pHandle, Operation operation)
{
    return WithFactory(pHandle, [&](CRenderFactory* pRenderFactory) {
        // The macro returns from the lambda, so a failure here becomes the result of WithFactory
        // and the operation does not run.
        RETURN_IF_ERROR(pRenderFactory->CreateElementDrawerObj(pRenderFactory->m_pRenderBase, pRenderFactory->m_Configuration.eRenderType));
        // Held until the operation returns, so threads sharing a handle take turns with the
        // element drawer and its settings.
        const std::lock_guard lock(pRenderFactory->m_ElementMutex);
        return operation(*pRenderFactory->m_pElementDrawer);
    });
}

// Follows the same steps as WithElementDrawer but under a separate mutex, so this function does
// not make text wait for shapes.
template <class Operation>
uint32_t WithCharacterDrawer(void* pHandle, Operation operation)
{
    return WithFactory(pHandle, [&](CRenderFactory* pRenderFactory) {
        RETURN_IF_ERROR(pRenderFactory->CreateCharacterDrawerObj(pRenderFactory->m_pRenderBase, pRenderFactory->m_Configuration.eRenderType));
        const std::lock_guard lock(pRenderFactory->m_CharacterMutex);
        return operation(*pRenderFactory->m_pCharacterDrawer);
    });
}

// The factory enters the map only once it is fully set up. If an earlier step throws, the local
// reference releases it and no handle to it has been given out.
void* CreateHandle(const RenderInitConfig_* pInitConfig)
{
    const auto factory = std::make_shared<CRenderFactory>(pInitConfig);
    factory->m_p3DInteract = std::make_shared<C3DInteract>(factory->m_pRenderBase); // throws without a back-end
    factory->m_p3DInteract->AddListener(factory->m_pBasicImageDrawer);

    const std::lock_guard lock(RenderHandleMapLock);
    // The key cannot be taken already: a factory in the map is still alive, so a new one has a
    // different address.
    RenderHandleMap.emplace(factory.get(), factory);
    RenderLogDebug("Create RenderHandle Success!,pRenderHandle:%p\n", factory.get());
    return factory.get();
}

// A factory without a profiled window has no mask to draw, which counts as success.
uint32_t DrawMask(CRenderFactory* factory)
{
    const std::lock_guard lock(factory->m_ProfiledWindowMutex);
    return factory->m_pProfiledWindowDrawer ? factory->m_pProfiledWindowDrawer->Draw() : RENDER_OK;
}

// The mask is drawn after the notification and just before rendering, so it comes after whatever
// the caller has drawn for this frame.
uint32_t Present(CRenderFactory* factory)
{
    // The pointer is loaded once, so the test and the call use the same object even if another
    // thread replaces it in between.
    if (const auto notify = factory->m_pPresentNotify.load())
        notify->NotifyAll();
    // Any nonzero result is treated as a failure, so this test depends on RENDER_OK being 0.
    if (const uint32_t result = DrawMask(factory))
    {
        // The frame is dropped, and the next must start afresh: with a clear and a look at the window's size.
        factory->m_pRenderBase->m_uDrawCount = 0;
        return result;
    }
    return factory->m_pRenderBase->Render();
}

} // namespace

void* RENDER_Create(const RenderInitConfig_* pInitConfig)
{
    RenderLogInfo("Tessaly Version:%d.%d.%d.%d\n", 2, 0, 0, 68896);
    if (!pInitConfig || !pInitConfig->pHWND)
    {
        RenderLogError("the pInitConfig:%p or pInitConfig->pHWND:%p is invalid!\n", pInitConfig, nullptr);
        return nullptr;
    }
    RenderLogInfo("Enter RENDER_Create.stInitConfig(0x%p):{RenderType:%d,pHWND:%p,Device type:%d}\n", pInitConfig,
                  pInitConfig->eRenderType, pInitConfig->pHWND, pInitConfig->eDeviceType);

    // Stays null unless CreateHandle runs to its end, so a failed creation gives the caller a null
    // handle.
    void* handle = nullptr;
    TryCreate("new CRenderFactory throw error, Msg:%s\n", "new CRenderFactory throw error!\n",
              [&] { handle = CreateHandle(pInitConfig); });
    return handle;
}

// Drops the map's reference, after which new calls with this handle are refused. A call already
// running on another thread has its own reference, and the factory is deleted when the last one
// goes. A second destroy finds nothing to erase and returns RENDER_ERR_INVALID_HANDLE.
uint32_t RENDER_Destroy(void* pHandle)
{
    RenderLogInfo("Enter RENDER_Destroy,pHandle:%p\n", pHandle);
    const std::lock_guard lock(RenderHandleMapLock);
    if (RenderHandleMap.erase(pHandle) == 0)
    {
        RenderLogError("The pHandle %p is not valid,Cannot Destroy it!\n", pHandle);
        return RENDER_ERR_INVALID_HANDLE;
    }
    RenderLogInfo("End RENDER_Destroy,pHandle:%p\n", pHandle);
    return RENDER_OK;
}

uint32_t RENDER_GetRenderType(void* pHandle)
{
    const auto factory = LookUp(pHandle);
    // The return value is a render type and not an error code, so an unknown handle is answered
    // with RENDER_TYPE_AUTO and a line in the log.
    return factory ? factory->m_Configuration.eRenderType : RENDER_TYPE_AUTO;
}

uint32_t RENDER_ClearScreen(void* pHandle, const RenderColor_* pColor)
{
    RenderLogInfo("Enter RENDER_ClearScreen. pHandle:%p,pColor:%p\n", pHandle, pColor);
    if (!pColor)
    {
        RenderLogError("pColor is NULL\n");
        return RENDER_ERR_INVALID_PARAM;
    }
    // One copy serves both the log and the clear, so they agree even if the caller's colour
    // changes during the call.
    const RenderColor_ color = *pColor;
    RenderLogDebug("pColor:r:%d,g:%d,b:%d,a:%d\n", color.r, color.g, color.b, color.a);
    return WithFactory(pHandle, [&](CRenderFactory* factory) { return factory->m_pRenderBase->CleanScreen(&color); });
}

uint32_t RENDER_Present(void* pHandle)
{
    RenderLogInfo("Enter RENDER_Present.pHandle:%p.\n", pHandle);
    return WithFactory(pHandle, Present);
}

uint32_t RENDER_SetElementInfo(void* pHandle, const RenderElementInfo_* pElementInfo)
{
    RenderLogInfo("Enter RENDER_SetElementInfo. pHandle:%p, pstElementInfo:%p\n", pHandle, pElementInfo);
    if (!pElementInfo)
    {
        RenderLogError("The pElementInfo is NULL!\n");
        return RENDER_ERR_NULL;
    }
    const RenderColor_& color = pElementInfo->stObjColor;
    RenderLogDebug("pElementInfo:uiSize:%d,stObjColor:(%d,%d,%d,%d),eLineType:%d,pDottedAttr:%p,pFillingColor:%p.\n",
                   pElementInfo->uiSize, color.r, color.g, color.b, color.a, pElementInfo->eLineType,
                   pElementInfo->pDottedAttr, pElementInfo->pFillingColor);
    return WithElementDrawer(pHandle, [&](CElementDrawer& drawer) { return drawer.SetElementInfo(*pElementInfo); });
}

uint32_t RENDER_DrawLines(void* pHandle, const RenderPoint2D_* pPoints, uint32_t uPointsNum)
{
    RenderLogInfo("Enter RENDER_DrawLines. pHandle:%p, pPoints:%p,uPointsNum:%d\n", pHandle, pPoints, uPointsNum);
    if (!pPoints || uPointsNum < MIN_LINE_POINTS)
    {
        RenderLogError("RENDER_DrawLines param invalid:pPoints:%p,uPointsNum:%d\n", pPoints, uPointsNum);
        return RENDER_ERR_INVALID_PARAM;
    }
    return WithElementDrawer(pHandle, [&](CElementDrawer& drawer) { return drawer.DrawLines(pPoints, uPointsNum); });
}

uint32_t RENDER_DrawPolygon(void* pHandle, const RenderPoint2D_* pPoints, uint32_t uPointsNum)
{
    RenderLogInfo("Enter RENDER_DrawPolygon. pHandle:%p, pPoints:%p,uPointsNum:%d\n", pHandle, pPoints, uPointsNum);
    if (!pPoints || uPointsNum < MIN_POLYGON_POINTS)
    {
        RenderLogError("RENDER_DrawPolygon param invalid:pPoints:%p,uPointsNum:%d\n", pPoints, uPointsNum);
        return RENDER_ERR_INVALID_PARAM;
    }
    return WithElementDrawer(pHandle, [&](CElementDrawer& drawer) { return drawer.DrawPolygon(pPoints, uPointsNum); });
}

uint32_t RENDER_DrawArrow(void* pHandle, int32_t eArrowType, const RenderPoint2D_* pPoints, uint32_t uPointNums,
                          float fRate)
{
    RenderLogInfo("Enter RENDER_DrawArrow. pHandle:%p\n", pHandle);
    // NaN fails both comparisons, so it is refused together with rates such as 0 and 10.5.
    const bool isRateValid = fRate >= MIN_ARROW_RATE && fRate <= MAX_ARROW_RATE;
    if (!pPoints || uPointNums < MIN_LINE_POINTS || eArrowType > ARROW_TYPE_FILLED || !isRateValid)
    {
        RenderLogError("RENDER_DrawArrow param invalid:pPoints:%p,uPointNums:%d,eArrowType:%d,fRate:%f\n", pPoints,
                       uPointNums, eArrowType, fRate);
        return RENDER_ERR_INVALID_PARAM;
    }
    return WithElementDrawer(
        pHandle, [&](CElementDrawer& drawer) { return drawer.DrawArrow(eArrowType, pPoints, uPointNums, fRate); });
}

uint32_t RENDER_DrawEllipse(void* pHandle, const RenderRect_* pCircumRect)
{
    RenderLogInfo("Enter RENDER_DrawEllipse. pHandle:%p\n", pHandle);
    if (!pCircumRect)
    {
        RenderLogError("pCircumRect is nullptr!\n");
        return RENDER_ERR_NULL;
    }
    const RenderRect_ rect = *pCircumRect;
    return WithElementDrawer(pHandle, [&](CElementDrawer& drawer) { return drawer.DrawEllipse(rect); });
}

uint32_t RENDER_SetFontInfo(void* pHandle, const RenderFontInfo_* pFontInfo)
{
    RenderLogInfo("Enter RENDER_SetFontInfo.pHandle:%p\n", pHandle);
    if (!pFontInfo)
    {
        RenderLogError("The pFontInfo is NULL!\n");
        return RENDER_ERR_NULL;
    }
    const RenderColor_& color = pFontInfo->stColor;
    RenderLogDebug("pFontInfo:FontType:%d,FontSize:%d,stColor:(%d,%d,%d,%d),FontWidth:%d,uFontHeight:%d.\n",
                   pFontInfo->FontType, pFontInfo->FontSize, color.r, color.g, color.b, color.a, pFontInfo->FontWidth,
                   pFontInfo->uFontHeight);
    return WithCharacterDrawer(pHandle, [&](CCharacterDrawer& drawer) { return drawer.SetFontInfo(*pFontInfo); });
}

// Draws from a point by making up a large rectangle with its top left corner there. The text
// itself is checked by RENDER_DrawCharactersByRect, so only the location is tested here.
uint32_t RENDER_DrawCharacters(void* pHandle, const char* pText, const RenderPoint2D_* pDrawLocation, float fAngle)
{
    RenderLogInfo("Enter RENDER_DrawCharacters, pHandle:%p\n", pHandle);
    if (!pDrawLocation)
    {
        RenderLogError("the pDrawLocation is NULL ,could not draw null characters!\n");
        return RENDER_ERR_NULL;
    }
    const auto [x, y] = *pDrawLocation;
    // A location of (100, 50) gives the rectangle {100, 50, 10100, 10050}.
    const RenderRect_ rect{x, y, Truncate(x + UNBOUNDED_TEXT_EXTENT), Truncate(y + UNBOUNDED_TEXT_EXTENT)};
    return RENDER_DrawCharactersByRect(pHandle, pText, &rect, fAngle, nullptr);
}

uint32_t RENDER_DrawCharactersByRect(void* pHandle, const char* pText, const RenderRect_* pDrawActionRect, float fAngle,
                                     RenderPoint2D_* pCornerPoints)
{
    RenderLogInfo("Enter RENDER_DrawCharactersByRect, pHandle:%p\n", pHandle);
    // This has to come before the log line below, which prints the text and reads the rectangle.
    if (!pText || !pDrawActionRect)
    {
        RenderLogError("the pText or pDrawActionRect is NULL ,could not draw null characters!\n");
        return RENDER_ERR_NULL;
    }
    const RenderRect_& rect = *pDrawActionRect;
    RenderLogDebug("RENDER_DrawCharacters Params: pText:%s,pDrawActionRect:{%d,%d,%d,%d}\n", pText, rect.left, rect.top,
                   rect.right, rect.bottom);
    if (!IsRectValid(rect))
    {
        RenderLogError("the Rect is invalid!\n");
        return RENDER_ERR_NULL;
    }
    // The glyph cache finds a glyph by its angle, and no angle compares equal to NaN.
    if (!std::isfinite(fAngle))
    {
        RenderLogError("RENDER_DrawCharactersByRect param invalid:fAngle:%f\n", fAngle);
        return RENDER_ERR_INVALID_PARAM;
    }
    // The corner points are optional: RENDER_DrawCharacters passes a null pointer for them, so the
    // drawer has to accept one.
    return WithCharacterDrawer(
        pHandle, [&](CCharacterDrawer& drawer) { return drawer.DrawCharacters(pText, rect, fAngle, pCornerPoints); });
}

RenderRect_ RENDER_GetCharactersOccupancy(void* pHandle, const char* pText)
{
    RenderLogInfo("Enter RENDER_GetCharactersOccupancy, pHandle:%p\n", pHandle);
    if (!pText)
    {
        RenderLogError("the pText is NULL ,could not draw null characters!\n");
        return {};
    }
    RenderLogDebug("RENDER_DrawCharacters Params: pText:%s\n", pText);

    // Starts out zeroed and is assigned only once the drawer has measured the text. The code from
    // WithCharacterDrawer is dropped, so a bad handle or a failed drawer looks to the caller just
    // like null text: an all-zero rectangle.
    RenderRect_ occupancy{};
    WithCharacterDrawer(pHandle, [&](CCharacterDrawer& drawer) {
        occupancy = drawer.GetCharactersOccupancy(pText);
        return RENDER_OK;
    });
    return occupancy;
}
