#pragma once

#include "base/drawer/drawer.h"

#include <mutex>

namespace render
{

class IGPURes;
class IRegularDrawer;
class IShader;

enum LAYER_OUTPUT : uint32_t
{
    LAYER_OUTPUT_DIRECT = 0,     // into Out as it is; an empty Out is the window
    LAYER_OUTPUT_TEXTURE = 1,    // into Out, reset to the size of the input before each image
    LAYER_OUTPUT_OFF_SCREEN = 2, // into the render base's anti-alias target
};

struct RenderPipelineAttris
{
    uint32_t uLayerIndex = 0;
    bool bCreateInputRes = true;
    LAYER_OUTPUT bOutputToTexture = LAYER_OUTPUT_DIRECT;
    SHADER_NAME eShaderName = SHADER_NAME::None;
    DRAWER_GEOMETRY_TYPE eDrawerGeometryType = GEOMETRY_TRIANGLE_STRIP;

    bool operator==(const RenderPipelineAttris&) const = default;
};

struct PipelineLayerImage
{
    std::shared_ptr<IGPURes> In;
    std::shared_ptr<IGPURes> Out;
};

// The drawer of both GPU back-ends: one shader, one GPU drawer and one layer, or two for an anti-aliased GPU frame.
// Every user owns its own, calls SetPipeline, uploads vertices and constants, and then draws.
//
// Its mutex covers binding, uploading and drawing, and is taken before the back-end's context lock. The owner keeps
// SetPipeline apart from draws.
class CRenderPipelineDrawer : public IDrawer
{
public:
    CRenderPipelineDrawer(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    // The two records are needed by the 10-bit shaders.
    uint32_t SetPipeline(const RenderPipelineAttris& stRenderPipelineAttris,
                         const RenderColorFormat_* pColorInfo = nullptr,
                         const RenderHDRExtraInfo_* pHDRExtraInfo = nullptr);

    uint32_t SetVerAndTexCoords(SHADER_NAME eShaderName, const VerAndTexCoords& stVerAndTexCoords) override;
    uint32_t SetConstData(SHADER_NAME eShaderName, const ShaderConstDataSet& stShaderConstDataSet) override;

    // A line width of 0 means none.
    uint32_t DrawGeometry(uint32_t width = 0);
    uint32_t DrawImage(const std::shared_ptr<IGPURes>& pGPURes);
    uint32_t DrawImage(const RenderImage_& stImage) override;

    // Empty on failure.
    std::shared_ptr<IGPURes> CreateGPURes();

private:
    uint32_t ResetDrawerObjects();
    uint32_t ResetShaderObjects(SHADER_NAME eShaderName, const RenderColorFormat_* pColorInfo,
                                const RenderHDRExtraInfo_* pHDRExtraInfo);
    static bool DrawsIntoTexture(const RenderPipelineAttris& attris);
    bool HasLayerFor(SHADER_NAME eShaderName) const;
    uint32_t CheckReadyToDraw() const;
    uint32_t BindShader(SHADER_NAME eShaderName);
    uint32_t ResetIntermediateTarget();
    uint32_t DrawImageLayers();

    // The image is NULL for geometry and for a caller's own resource.
    void AddAntiAliasLayer(const RenderImage_* pImage);
    void SetFirstLayerOutput(LAYER_OUTPUT output);
    void AppendScalingLayer();

    std::shared_ptr<IRegularDrawer> m_pDrawer;
    std::shared_ptr<IShader> m_pShader;
    std::vector<PipelineLayerImage> m_PipelineLayerImage;
    std::vector<RenderPipelineAttris> m_RenderPipelineAttris{1}; // one for each layer, and never empty
    const RENDER_TYPE m_eRenderType;
    bool m_bAntiAliasApplied = false;
    std::mutex m_Mutex;
};

} // namespace render
