/*
 * Chooses a back-end by trying render types in turn, and makes the drawers that are built on it.
 * The constructor calls TryBackEnd until one type yields both a render base and an image drawer.
 * The element and character drawers come later, on request, each under its own mutex. Creation
 * runs in lambdas passed to TryCreate or TryReplace, whose result codes tell whether it worked.
 */
#include "renderfactory.h"

#include "backends.h"
#include "base/creation.h"
#include "base/presentnotify.h"
#include "basicimagedrawer.h"
#include "characterdraw/characterdrawer.h"
#include "elementdrawer/elementdrawer.h"
#include "rendercaps.h"

namespace render
{

CRenderFactory::CRenderFactory(const RenderInitConfig_* pInitConfig) : m_Configuration(*pInitConfig)
{
    for (const RENDER_TYPE type : TrialOrder(CRenderCaps::GetInstance().GetSupportedTypes(), pInitConfig->eRenderType))
    {
        // Stored before the attempt, because TryBackEnd reads the type from the configuration and
        // hands the whole configuration to the image drawer. If every type fails, the last one
        // tried stays here.
        m_Configuration.eRenderType = type;
        if (TryBackEnd())
            break;
        // The render base may have been made before the image drawer failed, and a base left here
        // would look like a working back-end.
        m_pRenderBase.reset();
    }
    RenderLogNotice("The final renderType:%d\n", m_Configuration.eRenderType);
}

uint32_t CRenderFactory::CreateElementDrawerObj(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
{
    const std::lock_guard lock(m_ElementMutex);
    // Checked under the lock, so two threads that ask at once cannot both make a drawer.
    if (m_pElementDrawer)
        return RENDER_OK;

    RenderLogDebug("Enter CreateElementDrawerObj\n");
    const auto create = [&] {
        auto drawer = std::make_shared<CElementDrawer>(renderBase, type);
        m_pPresentNotify = std::make_shared<CPresentNotify>();
        drawer->SetPresentNotify(m_pPresentNotify);
        // Assigned last, because this pointer marks the work as done. If an earlier step throws,
        // it stays empty, and the next call makes both the drawer and its notifier anew.
        m_pElementDrawer = std::move(drawer);
    };
    return TryCreate("Create CPointsDrawer Failed,Msg:%s\n",
                     "Create CPointsDrawer Failed!, maybe no enough system resources!\n", create);
}

uint32_t CRenderFactory::CreateCharacterDrawerObj(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
{
    const std::lock_guard lock(m_CharacterMutex);
    if (m_pCharacterDrawer)
        return RENDER_OK;

    const auto create = [&] { m_pCharacterDrawer = std::make_shared<CCharacterDrawer>(renderBase, type); };
    return TryCreate("Create RenderType:%d CharacterDrawer Failed, Msg:%s\n",
                     "Create RenderType:%d CharacterDrawer Failed!, maybe no enough system resources!\n", create, type);
}

bool CRenderFactory::TryBackEnd()
{
    const RENDER_TYPE type = m_Configuration.eRenderType;
    if (InitRenderBaseObj(type, m_Configuration.pHWND, m_Configuration.eDeviceType) != RENDER_OK)
    {
        RenderLogWarn("InitRenderBaseObj RenderType:%d Failed!\n", type);
        return false;
    }

    const auto create = [&] {
        // There is no picture yet, so only the device type is filled in and the other fields keep
        // their defaults.
        const RenderImage_ firstImage{.eDeviceType = m_Configuration.eDeviceType};
        m_pBasicImageDrawer = std::make_shared<CBasicImageDrawer>(firstImage, m_pRenderBase, m_Configuration);
    };
    return TryCreate("Try Create basicimagedrawer failed.rendertype:%d,Msg:%s\n",
                     "Try Create basicimagedrawer failed!\n", create, type) == RENDER_OK;
}

uint32_t CRenderFactory::InitRenderBaseObj(RENDER_TYPE type, HWND window, DEVICE_TYPE /*deviceType*/)
{
    return TryReplace(m_pRenderBase, "InitRenderBaseObj Failed,Msg:%s\n", "InitRenderBaseObj Failed!\n",
                      [&] { return MakeRenderBase(type, window); });
}

} // namespace render
