/*
 * Draws a grey mask as a textured quad over the whole target, with a blend mode that is requested
 * for this one draw. The constructor stores the mask and sets up the pipeline. Each Draw then
 * makes a resource, uploads the mask into it, sets the quad and draws, and an error in one step
 * skips those after it. The render base is held weakly, so this object does not keep it alive.
 */
#include "profiledwindowdrawer/profiledwindowdrawer.h"

#include "backends.h"
#include "base/creation.h"
#include "base/drawer/gpures.h"
#include "base/renderbase/d3d11renderbase.h"

namespace render
{
namespace
{

// Two triangles that cover the target.
constexpr float QUAD_POSITIONS[] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0, -1, -1, 0, 1, 1, 0};
// The mask's pixel shader reads no vertex colour, so these zeros do not reach the picture.
constexpr RenderColor_ QUAD_COLORS[TWO_TRIANGLES_VERTICES]{};

constexpr auto UploadMaskImageData = UploadGrayImage;

// Does nothing when the render base is gone or is not the Direct3D 11 one, because the cast then
// gives null.
void RequestBlendMode(const std::weak_ptr<IRenderBase>& renderBase, BLEND_MODE mode)
{
    if (const auto d3d11 = std::dynamic_pointer_cast<CD3D11RenderBase>(renderBase.lock()))
        d3d11->m_uBlendMode = mode;
}

} // namespace

CProfiledWindowDrawer::CProfiledWindowDrawer(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type,
                                             std::vector<uint8_t> mask, uint32_t width, uint32_t height)
    : m_Mask(std::move(mask)), m_uWidth(width), m_uHeight(height), m_wpRenderBase(renderBase),
      m_pDrawer(std::make_shared<CRenderPipelineDrawer>(renderBase, type)), m_eRenderType(type)
{
    // A refused pipeline shows in the first draw.
    m_pDrawer->SetPipeline(
        {.bCreateInputRes = false, .eShaderName = SHADER_NAME::Mask, .eDrawerGeometryType = GEOMETRY_TRIANGLES});
}

uint32_t CProfiledWindowDrawer::Draw()
{
    // Widening to size_t comes before the product: in 32 bits, 65536 x 65536 would wrap to 0 and
    // any mask would pass. A mask that is too short is handed on as null, so that nobody reads
    // past its end.
    const bool isWhole = m_Mask.size() >= size_t{m_uWidth} * m_uHeight;
    const RenderImage_ maskImage = MakeGrayImage(isWhole ? m_Mask.data() : nullptr, m_uWidth, m_uHeight);
    pGPURes = CreateProfiledWindowGPURes();
    RETURN_IF_ERROR(UploadMaskImageData(maskImage, pGPURes));

    const VerAndTexCoords stVerAndTexCoords{TWO_TRIANGLES_VERTICES, QUAD_POSITIONS, TWO_TRIANGLES_TEX_COORDS,
                                            QUAD_COLORS};
    RETURN_IF_ERROR(m_pDrawer->SetVerAndTexCoords(SHADER_NAME::Mask, stVerAndTexCoords));

    // A draw that fails early has not used the request up, and the next glyph must not get it.
    RequestBlendMode(m_wpRenderBase, BLEND_MODE_MASK);
    const uint32_t result = LOG_IF_ERROR(m_pDrawer->DrawImage(pGPURes));
    RequestBlendMode(m_wpRenderBase, BLEND_MODE_ALPHA);
    return result;
}

std::shared_ptr<IGPURes> CProfiledWindowDrawer::CreateProfiledWindowGPURes() const
{
    std::shared_ptr<IGPURes> resource;
    // For any other render type the result stays empty and nothing is logged here.
    if (m_eRenderType == RENDER_TYPE_D3D11)
    {
        TryCreate("Create CreateProfiledWindowGPURes Failed,Msg:%s\n", "Create CreateProfiledWindowGPURes Failed!\n",
                  [&] { resource = MakeGPURes(m_eRenderType, m_wpRenderBase); });
    }
    return resource;
}

} // namespace render
