#pragma once

#include "tessaly.h"

#include <atomic>
#include <memory>
#include <mutex>

namespace render
{

class C3DInteract;
class CBasicImageDrawer;
class CCharacterDrawer;
class CElementDrawer;
class CPresentNotify;
class CProfiledWindowDrawer;
class IRenderBase;

// The object behind a render handle: it chooses the back-end and owns everything built on it. The registry and each
// call in progress share it. Members are destroyed from the last up, so the render base outlives every drawer.
class CRenderFactory
{
public:
    // Leaves m_pRenderBase empty when no back-end can be built.
    explicit CRenderFactory(const RenderInitConfig_* pInitConfig);

    // Each makes its drawer unless it exists, taking that drawer's mutex. After a failure the next call tries again.
    uint32_t CreateElementDrawerObj(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);
    uint32_t CreateCharacterDrawerObj(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    // These three are settled before the handle is published.
    std::shared_ptr<IRenderBase> m_pRenderBase;
    std::shared_ptr<CBasicImageDrawer> m_pBasicImageDrawer;
    std::shared_ptr<C3DInteract> m_p3DInteract;

    std::shared_ptr<CElementDrawer> m_pElementDrawer;
    std::atomic<std::shared_ptr<CPresentNotify>> m_pPresentNotify; // a present reads it without the mutex
    std::mutex m_ElementMutex;

    std::shared_ptr<CCharacterDrawer> m_pCharacterDrawer;
    std::mutex m_CharacterMutex;

    std::shared_ptr<CProfiledWindowDrawer> m_pProfiledWindowDrawer; // empty unless the window has a mask
    std::mutex m_ProfiledWindowMutex;

    RenderInitConfig_ m_Configuration; // with the render type that was settled on

private:
    bool TryBackEnd();
    uint32_t InitRenderBaseObj(RENDER_TYPE type, HWND window, DEVICE_TYPE deviceType);
};

} // namespace render
