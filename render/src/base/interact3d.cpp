#include "base/interact3d.h"

#include "base/creation.h"
#include "base/renderbase/renderbase.h"

#include <cmath>
#include <numbers>

namespace render
{

C3DInteract::C3DInteract(const std::weak_ptr<IRenderBase>& renderBase) : m_wpRenderBase(renderBase)
{
    UpdateCameraVectors();
    LockOrThrow(renderBase, "the pRenderBase invalid")->m_WindowSizeCallback = [this](uint32_t width, uint32_t height) {
        OnWindowSizeChanged(width, height);
    };
}

uint32_t C3DInteract::AddListener(std::shared_ptr<I3DUIActionInterface> listener)
{
    listener->m_pViewBlock = &m_ViewBlock;
    m_vecListeners.push_back(std::move(listener));
    return RENDER_OK;
}

void C3DInteract::OnWindowSizeChanged(uint32_t /*width*/, uint32_t /*height*/)
{
    for (const auto& listener : m_vecListeners)
        listener->OnWindowSizeChanged();
}

void C3DInteract::UpdateCameraVectors()
{
    constexpr auto RADIANS_PER_DEGREE = static_cast<float>(std::numbers::pi / 180);
    const float yaw = m_fYaw * RADIANS_PER_DEGREE;
    const float pitch = m_fPitch * RADIANS_PER_DEGREE;

    m_vecFront = Normalize({std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)});
    m_vecRight = Normalize(Cross(m_vecFront, m_vecWorldUp));
    m_vecUp = Normalize(Cross(m_vecRight, m_vecFront));
}

} // namespace render
