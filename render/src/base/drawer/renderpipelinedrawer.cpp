/*
 * Runs a drawing pipeline of one layer, or of two when anti-aliasing needs a GPU frame scaled in a
 * second pass. SetPipeline must come first, since it makes the shader and the input textures;
 * SetVerAndTexCoords and SetConstData then feed the shader, and the draw methods follow. A draw
 * checks that records and layer images match, lets AddAntiAliasLayer adjust them, and then binds
 * the shader and calls m_pDrawer. m_RenderPipelineAttris and m_PipelineLayerImage run in parallel:
 * entry i of both describes the same layer. m_Mutex is held while the shader is bound and while
 * layers are drawn.
 */
#include "base/drawer/renderpipelinedrawer.h"

#include "backends.h"
#include "base/creation.h"
#include "base/drawer/gpures.h"
#include "base/drawer/regulardrawer.h"
#include "base/renderbase/renderbase.h"
#include "shaders/shader.h"

#include <utility>

namespace render
{

CRenderPipelineDrawer::CRenderPipelineDrawer(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : IDrawer(renderBase), m_eRenderType(type)
{
    if (ResetDrawerObjects() != RENDER_OK)
        throw "Create REnderPipelineDrawer Failed!";
}

uint32_t CRenderPipelineDrawer::SetPipeline(const RenderPipelineAttris& stRenderPipelineAttris,
                                            const RenderColorFormat_* pColorInfo,
                                            const RenderHDRExtraInfo_* pHDRExtraInfo)
{
    if (stRenderPipelineAttris.uLayerIndex != 0)
    {
        RenderLogError("the stRenderPipelineAttris's layerindex must 0 in SetPipeline! \n");
        return RENDER_ERR_INVALID_PARAM;
    }
    // Repeating the present settings keeps the textures and layers as they are, a scaling layer
    // included.
    if (stRenderPipelineAttris == m_RenderPipelineAttris.front())
        return RENDER_OK;

    // Drops a scaling layer left by AppendScalingLayer, whose input is also the output of the old
    // first layer.
    m_RenderPipelineAttris.resize(1);
    RenderLogNotice("SetPipeline stRenderPipelineAttris.eShaderName:%d\n", stRenderPipelineAttris.eShaderName);
    if (!m_pShader || m_RenderPipelineAttris.front().eShaderName != stRenderPipelineAttris.eShaderName)
        RETURN_IF_ERROR(ResetShaderObjects(stRenderPipelineAttris.eShaderName, pColorInfo,pHDRExtraInfo));

    // Stored only once the shader exists: after a failure the old record remains, so the same call
    // is not mistaken for a repeat.
    m_RenderPipelineAttris.front() = stRenderPipelineAttris;
    m_PipelineLayerImage.resize(1);
    PipelineLayerImage& layer = m_PipelineLayerImage.front();
    layer.Out.reset();
    // A change of settings gives the layer fresh input textures, except that Soft keeps those it
    // has. Otherwise, without bCreateInputRes, the input is left empty and the image overload of
    // DrawImage refuses to run.
    if (stRenderPipelineAttris.eShaderName != SHADER_NAME::Soft || !layer.In)
        layer.In = stRenderPipelineAttris.bCreateInputRes ? CreateGPURes() : nullptr;
    return RENDER_OK;
}

uint32_t CRenderPipelineDrawer::SetVerAndTexCoords(SHADER_NAME eShaderName, const VerAndTexCoords& stVerAndTexCoords)
{
    if (!HasLayerFor(eShaderName))
    {
        RenderLogWarn("the eShaderName :%d invalid in SetVerAndTexCoords.\n", eShaderName);
        return RENDER_ERR_SHADER;
    }

    const std::lock_guard lock(m_Mutex);
    if (const uint32_t result = BindShader(eShaderName))
        return result;
    return LOG_IF_ERROR(m_pShader->UploadVerAndTexCoords(stVerAndTexCoords));
}

uint32_t CRenderPipelineDrawer::SetConstData(SHADER_NAME eShaderName, const ShaderConstDataSet& stShaderConstDataSet)
{
    if (!HasLayerFor(eShaderName))
    {
        RenderLogDebug("the eShaderName :%d invalid in SetConstData.\n", eShaderName);
        return RENDER_ERR_SHADER;
    }

    const std::lock_guard lock(m_Mutex);
    if (const uint32_t result = BindShader(eShaderName))
        return result;
    return LOG_IF_ERROR(m_pShader->SetConstData(stShaderConstDataSet));
}

uint32_t CRenderPipelineDrawer::DrawGeometry(uint32_t width)
{
    if (const uint32_t result = CheckReadyToDraw())
        return result;
    // Geometry has no image, so null asks for no mip levels and no scaling layer.
    AddAntiAliasLayer(nullptr);

    const std::lock_guard lock(m_Mutex);
    for (size_t i = 0; i < m_PipelineLayerImage.size(); ++i)
    {
        const RenderPipelineAttris& attris = m_RenderPipelineAttris[i];
        if (const uint32_t result = BindShader(attris.eShaderName))
            return result;
        if (const uint32_t result =
                m_pDrawer->DrawGeometry(m_PipelineLayerImage[i].Out, attris.eDrawerGeometryType, width))
            return result;
    }
    return RENDER_OK;
}

uint32_t CRenderPipelineDrawer::DrawImage(const std::shared_ptr<IGPURes>& pGPURes)
{
    if (const uint32_t result = CheckReadyToDraw())
        return result;
    AddAntiAliasLayer(nullptr);
    // The caller's textures can feed just the first layer; a second one samples what the first has
    // drawn. Two layers can be left over from an earlier GPU frame.
    if (m_RenderPipelineAttris.size() > 1)
    {
        RenderLogError("GPUData Pipeline in is not support multi render!\n");
        return RENDER_ERR_UNSUPPORTED;
    }

    const std::lock_guard lock(m_Mutex);
    const RenderPipelineAttris& attris = m_RenderPipelineAttris.front();
    if (const uint32_t result = BindShader(attris.eShaderName))
        return result;
    return m_pDrawer->Draw(m_PipelineLayerImage.front().Out, attris.eDrawerGeometryType, pGPURes);
}

uint32_t CRenderPipelineDrawer::DrawImage(const RenderImage_& stImage)
{
    if (const uint32_t result = CheckReadyToDraw())
        return result;
    // Ten-bit planes get no mip chain and no second layer, but they must still go where the rest of the picture goes:
    // the present would cover a frame drawn beside the anti-alias target.
    AddAntiAliasLayer(stImage.BitDepth == BIT_DEPTH_8 ? &stImage : nullptr);
    // Empty when bCreateInputRes was false or CreateGPURes failed.
    if (!m_PipelineLayerImage[0].In)
    {
        RenderLogError("The m_PipelineLayerImage[0].In is nullptr!\n");
        return RENDER_ERR_NULL;
    }
    RETURN_IF_ERROR(m_PipelineLayerImage[0].In->UpdateGPURes(stImage));

    // A frame that could not be drawn is still the frame of a screenshot; one whose target could not be made is not.
    const std::lock_guard lock(m_Mutex);
    // Comes after the upload above, because it takes the size of the target from the input's
    // description.
    if (const uint32_t result = ResetIntermediateTarget())
        return result;
    const uint32_t result = DrawImageLayers();

    // A bitmap is an element drawn over the frame; it must not take the frame's place in a screenshot.
    const auto renderBase = m_wpRenderBase.lock();
    if (renderBase && m_RenderPipelineAttris.front().eShaderName != SHADER_NAME::Bitmap_BGRA8)
        renderBase->ServeScreenShot(stImage);
    return result;
}

std::shared_ptr<IGPURes> CRenderPipelineDrawer::CreateGPURes()
{
    std::shared_ptr<IGPURes> resource;
    TryCreate("Create CreateGPURes Failed,Msg:%s\n", "Create CreateGPURes Failed!\n",
              [&] { resource = MakeGPURes(m_eRenderType, m_wpRenderBase); });
    return resource;
}

uint32_t CRenderPipelineDrawer::ResetDrawerObjects()
{
    return TryReplace(m_pDrawer, "Create ResetDrawerObjets failed in CRenderPipelineDrawer,Msg:%s\n",
                      "Create ResetDrawerObjets failed in CRenderPipelineDrawer, Maybe not enough Mem!\n",
                      [&] { return MakeRegularDrawer(m_eRenderType, m_wpRenderBase); });
}

uint32_t CRenderPipelineDrawer::ResetShaderObjects(SHADER_NAME eShaderName, const RenderColorFormat_* pColorInfo,
                                                   const RenderHDRExtraInfo_* pHDRExtraInfo)
{
    RenderLogInfo("ResetShaderObjects ShaderName:%d pHDRExtraInfo:%p,pColorInfo:%p\n", eShaderName, pHDRExtraInfo,
                  pColorInfo);
    // The ten-bit shaders need both records. For other shaders either pointer may be null and is
    // passed on as it is.
    const bool isHDR = eShaderName == SHADER_NAME::I420_10Bit || eShaderName == SHADER_NAME::P010;
    if (isHDR && (!pColorInfo || !pHDRExtraInfo))
    {
        RenderLogError("the pHDRExtraInfo is nullptr when Create hdr m_pShader!\n");
        return RENDER_ERR_NULL;
    }
    return TryReplace(m_pShader, "ResetShaderObjects Failed,Msg:%s\n", "ResetShaderObjects Failed!\n", [&] {
        return MakeShader(m_eRenderType, m_wpRenderBase, eShaderName, pColorInfo, pHDRExtraInfo);
    });
}

bool CRenderPipelineDrawer::DrawsIntoTexture(const RenderPipelineAttris& attris)
{
    return attris.bOutputToTexture == LAYER_OUTPUT_TEXTURE && attris.eShaderName != SHADER_NAME::Bitmap_BGRA8;
}

bool CRenderPipelineDrawer::HasLayerFor(SHADER_NAME eShaderName) const
{
    return std::ranges::count(m_RenderPipelineAttris, eShaderName, &RenderPipelineAttris::eShaderName) > 0;
}

uint32_t CRenderPipelineDrawer::CheckReadyToDraw() const
{
    // The counts can part when SetPipeline cuts the records from two to one and then fails to make
    // the shader, leaving two layer images.
    if (m_PipelineLayerImage.size() != m_RenderPipelineAttris.size())
    {
        RenderLogError("m_PipelineLayerImage size:%d or m_RenderPipelineAttris size:%d\n",
                       static_cast<int>(m_PipelineLayerImage.size()), static_cast<int>(m_RenderPipelineAttris.size()));
        return RENDER_ERR_PIPELINE_MISMATCH;
    }
    if (!m_pShader || !m_pDrawer)
    {
        RenderLogError("the Shader or Drawer is empty!\n");
        return RENDER_ERR_NULL;
    }
    return RENDER_OK;
}

// One shader object serves all layers, so it is bound under the layer's shader name before each
// upload or draw. Bind also gets m_pDrawer, whose m_pShader it sets.
uint32_t CRenderPipelineDrawer::BindShader(SHADER_NAME eShaderName)
{
    if (!m_pShader)
    {
        RenderLogError("the Shader is empty!\n");
        return RENDER_ERR_NULL;
    }
    return LOG_IF_ERROR(m_pShader->Bind(m_pDrawer, eShaderName));
}

// Only the first layer ever draws into a texture. One that has none to draw into is refused by DrawImageLayers.
uint32_t CRenderPipelineDrawer::ResetIntermediateTarget()
{
    if (!DrawsIntoTexture(m_RenderPipelineAttris.front()) || !m_PipelineLayerImage[0].Out)
        return RENDER_OK;

    // A 1920x1080 frame gets a 1920x1080 target whatever the window size; scaling is left to the
    // second layer.
    const ImageCommonInfo& input = m_PipelineLayerImage[0].In->m_stImageCommonInfo;
    const auto ImageMidInfo = ImageCommonInfo::RenderTarget(input.m_uWidth, input.m_uHeight);
    return LOG_IF_ERROR(m_PipelineLayerImage[0].Out->ResetRes(ImageMidInfo));
}

uint32_t CRenderPipelineDrawer::DrawImageLayers()
{
    for (size_t i = 0; i < m_PipelineLayerImage.size(); ++i)
    {
        const RenderPipelineAttris& attris = m_RenderPipelineAttris[i];
        const PipelineLayerImage& layer = m_PipelineLayerImage[i];

        // The layer's output is the input of the next. A caller's own record can ask for it without there being one.
        if (DrawsIntoTexture(attris) && !layer.Out)
        {
            // Going on would draw to the window, because an empty target stands for it, and leave
            // the next layer without input.
            RenderLogError("m_PipelineLayerImage[i].In is nullptr!\n");
            return RENDER_ERR_NULL;
        }
        if (const uint32_t result = BindShader(attris.eShaderName))
            return result;
        if (const uint32_t result = m_pDrawer->Draw(layer.Out, attris.eDrawerGeometryType, layer.In))
            return result;
    }
    return RENDER_OK;
}

// Brings the layers into line with the anti-alias switch. They are rearranged at the first draw
// after a change; m_bAntiAliasApplied remembers the last state, so later draws skip that work.
void CRenderPipelineDrawer::AddAntiAliasLayer(const RenderImage_* pImage)
{
    const auto renderBase = m_wpRenderBase.lock();
    if (!renderBase)
    {
        RenderLogError("The RenderBase is invalid\n");
        return;
    }
    if (!renderBase->m_bEnableAntiAlias)
    {
        // The changed output makes SetPipeline cut back to one layer and replace the input, which
        // also drops its mip-map mode, except that Soft keeps its input.
        if (std::exchange(m_bAntiAliasApplied, false))
            SetFirstLayerOutput(LAYER_OUTPUT_DIRECT);
        return;
    }

    if (!std::exchange(m_bAntiAliasApplied, true))
    {
        // A decoder's textures have no mip levels, so such a frame is first drawn into a texture that has.
        const bool isGPUFrame = pImage && pImage->eDeviceType == DEVICE_TYPE_GPU;
        SetFirstLayerOutput(isGPUFrame ? LAYER_OUTPUT_TEXTURE : LAYER_OUTPUT_OFF_SCREEN);
        if (isGPUFrame)
            AppendScalingLayer();
        // Must follow the steps above: SetPipeline may have replaced the input, and back() is now
        // the scaling layer for a GPU frame but the first layer for a CPU frame.
        if (pImage && m_PipelineLayerImage.back().In)
            m_PipelineLayerImage.back().In->m_eResMode = RES_MODE_MIPMAPPED;
    }

    // Asked for at every draw: switching anti-aliasing off and on again replaces the target.
    if (m_RenderPipelineAttris.back().bOutputToTexture == LAYER_OUTPUT_OFF_SCREEN)
        m_PipelineLayerImage.back().Out = renderBase->GetOffScreenRes();
}

void CRenderPipelineDrawer::SetFirstLayerOutput(LAYER_OUTPUT output)
{
    // Edited in a copy, because SetPipeline compares its argument with the stored record and would
    // return at once if that had been changed in place. The shader name stays the same, so the
    // shader is kept.
    RenderPipelineAttris attris = m_RenderPipelineAttris.front();
    attris.bOutputToTexture = output;
    SetPipeline(attris);
}

void CRenderPipelineDrawer::AppendScalingLayer()
{
    m_RenderPipelineAttris.push_back(
        {.uLayerIndex = 1, .bOutputToTexture = LAYER_OUTPUT_OFF_SCREEN, .eShaderName = SHADER_NAME::RGB});
    // The record above must be in place first, or HasLayerFor refuses RGB. This call takes m_Mutex
    // itself, so the draw methods lock it only after AddAntiAliasLayer.
    SetVerAndTexCoords(SHADER_NAME::RGB, FULL_QUAD);
    m_PipelineLayerImage.push_back({CreateGPURes(), nullptr});
    // Shared, so that the second layer samples what the first has drawn. If CreateGPURes failed,
    // both are empty and DrawImageLayers refuses the frame.
    m_PipelineLayerImage.front().Out = m_PipelineLayerImage.back().In;
}

} // namespace render
