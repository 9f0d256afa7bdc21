/*
 * Builds the drawer for one kind of frame and gives it the state it needs before the first
 * picture. Construction runs straight through: the back-end's drawer is made, the GDI family stops
 * after its rectangles, and the others get a pipeline, a quad over the whole target, the view
 * matrix and, on Direct3D 11, colour constants. A later change of view only sends the matrix
 * again. The render base is held weakly and locked just while a drawer is being made.
 */
#include "basicimagedrawer.h"

#include "backends.h"
#include "base/creation.h"
#include "base/renderbase/renderbase.h"

namespace render
{
namespace
{

constexpr uint32_t VIEW_BLOCK_SIZES[] = {sizeof(Mat4)};
constexpr uint32_t COLOR_BLOCK_SIZES[] = {sizeof(PS_COLOR_TRANSFORM), sizeof(PS_CONSTANT_BUFFER)};

// Device and bit depth decide, not eImageFormat: a 10-bit frame gets P010 on the GPU and
// I420_10Bit in system memory.
SHADER_NAME VideoShaderFor(const RenderImage_& image)
{
    if (image.eDeviceType == DEVICE_TYPE_GPU)
        return image.BitDepth == BIT_DEPTH_10 ? SHADER_NAME::P010 : SHADER_NAME::NV12;
    return image.BitDepth == BIT_DEPTH_10 ? SHADER_NAME::I420_10Bit : SHADER_NAME::I420;
}

} // namespace

CBasicImageDrawer::CBasicImageDrawer(const RenderImage_& stImage, std::weak_ptr<IRenderBase> renderBase,
                                     const RenderInitConfig_& configuration)
    : m_wpRenderBase(std::move(renderBase)), m_Configuration(configuration)
{
    // What is thrown is a string literal, so a handler has to catch const char* and not
    // std::exception.
    if (ResetDrawerAndShader(stImage) != RENDER_OK)
        throw "ResetDrawerObj or ResetShaderObj failed!";
}

void CBasicImageDrawer::OnViewChanged()
{
    // Without a view block the matrix last used, at first the identity, is sent again.
    if (m_pViewBlock)
        m_ViewMatrix = m_pViewBlock->view;
    SendViewConstants();
}

uint32_t CBasicImageDrawer::ResetDrawerAndShader(const RenderImage_& stImage)
{
    RETURN_IF_ERROR(ResetDrawerObj(stImage.pHDRExtraInfo, &stImage.colorFormat));
    if (IsGDIFamily(m_Configuration.eRenderType))
        return m_pDrawer->SetSrcDstRect(nullptr, nullptr);

    const auto pipeline = std::dynamic_pointer_cast<CRenderPipelineDrawer>(m_pDrawer);
    if (!pipeline)
    {
        RenderLogError("the CRenderPipelineDrawer is invalid!\n");
        return RENDER_ERR_NULL;
    }

    // A refused pipeline shows in the upload, which also compiles the shader.
    const SHADER_NAME shader = m_stPipelineAttris.eShaderName = VideoShaderFor(stImage);
    pipeline->SetPipeline(m_stPipelineAttris, &stImage.colorFormat, stImage.pHDRExtraInfo);
    const uint32_t result = pipeline->SetVerAndTexCoords(shader, FULL_QUAD);
    // This reads the shader name from m_stPipelineAttris, so the name has to be stored before the
    // constants are sent.
    SendViewConstants();
    // Set by FillColorConstData alone, so it stays null except on Direct3D 11.
    if (m_ColorConstData.pConstData)
        pipeline->SetConstData(shader, m_ColorConstData);
    return result;
}

uint32_t CBasicImageDrawer::ResetDrawerObj(const RenderHDRExtraInfo_* /*pHDRExtraInfo*/,
                                           const RenderColorFormat_* colorFormat, uint32_t bits)
{
    const auto renderBase = m_wpRenderBase.lock();
    if (!renderBase)
    {
        RenderLogError("The pRenderBase is invalid!\n");
        return RENDER_ERR_NULL;
    }

    if (m_Configuration.eRenderType == RENDER_TYPE_D3D11)
        FillColorConstData(*colorFormat, renderBase->GetColorPrimaries(), renderBase->GetDisplayLuminancePeek(), bits);
    return TryReplace(m_pDrawer, "Create Drawer Failed,Msg:%s\n", "Create Drawer Failed, Maybe No Enough Mem!\n",
                      [&] { return MakeFrameDrawer(m_Configuration.eRenderType, m_wpRenderBase); });
}

void CBasicImageDrawer::FillColorConstData(const RenderColorFormat_& colorFormat, uint32_t displayPrimaries,
                                           uint32_t displayPeakNits, uint32_t bits)
{
    m_ColorConstants = MakeColorConstants(colorFormat, displayPrimaries, displayPeakNits, bits);
    // The record points into this object and stays valid because the class cannot be copied. The
    // sizes must keep the order of the blocks in m_ColorConstants.
    m_ColorConstData = {&m_ColorConstants, COLOR_BLOCK_SIZES, std::size(COLOR_BLOCK_SIZES)};
}

// Only the OpenGL programs take a view matrix; the others refuse it, which is of no consequence.
void CBasicImageDrawer::SendViewConstants()
{
    m_pDrawer->SetConstData(m_stPipelineAttris.eShaderName, {&m_ViewMatrix, VIEW_BLOCK_SIZES, 1});
}

} // namespace render
