#pragma once

#include "base/matrix.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace render
{

class IRenderBase;

struct ViewBlock
{
    Vec3 offset{};
    Mat4 view = IDENTITY_MAT4;
};

// A listener of a handle's view state.
class I3DUIActionInterface
{
public:
    virtual ~I3DUIActionInterface() = default;

    virtual void Reserved0() {}
    virtual void OnViewChanged() = 0;
    virtual void OnWindowSizeChanged() = 0;
    virtual void Reserved3() {}

    // Set by the C3DInteract that the listener is added to, and owned by it.
    const ViewBlock* m_pViewBlock = nullptr;
};

// The view state of a handle: a view matrix, a yaw-and-pitch camera, and the listeners that hear of changes of the
// window's size. Owned by the factory. It has no lock: listeners are added before the handle is published.
class C3DInteract
{
public:
    // The render base calls this object back without owning it, so nothing may be drawn once it is gone.
    explicit C3DInteract(const std::weak_ptr<IRenderBase>& renderBase);
    C3DInteract(const C3DInteract&) = delete;
    C3DInteract& operator=(const C3DInteract&) = delete;

    uint32_t AddListener(std::shared_ptr<I3DUIActionInterface> listener);
    void OnWindowSizeChanged(uint32_t width, uint32_t height);
    void UpdateCameraVectors();

private:
    std::vector<std::shared_ptr<I3DUIActionInterface>> m_vecListeners;
    std::weak_ptr<IRenderBase> m_wpRenderBase;
    ViewBlock m_ViewBlock;
    Vec3 m_vecCameraPos{};
    Vec3 m_vecFront{};
    Vec3 m_vecUp{};
    Vec3 m_vecRight{};
    Vec3 m_vecWorldUp{0, 1, 0};
    float m_fYaw = -90; // degrees
    float m_fPitch = 0;
    float m_fMovementSpeed = 1.0f;
    float m_fSensitivity = 0.25f;
    float m_fZoom = 45.0f;
};

} // namespace render
