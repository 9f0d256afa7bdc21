#pragma once

#include "base/drawer/renderpipelinedrawer.h"
#include "base/interact3d.h"
#include "colorconstants.h"

namespace render
{

// The video-frame drawer of a handle, set up for frames like the given one. Making it is also the factory's test of
// a back-end: the constructor throws when the back-end's drawer or its first video shader cannot be had.
// The factory owns it; it has no lock of its own.
class CBasicImageDrawer : public I3DUIActionInterface
{
public:
    CBasicImageDrawer(const RenderImage_& stImage, std::weak_ptr<IRenderBase> renderBase,
                      const RenderInitConfig_& configuration);
    CBasicImageDrawer(const CBasicImageDrawer&) = delete;
    CBasicImageDrawer& operator=(const CBasicImageDrawer&) = delete;

    void OnViewChanged() override;
    void OnWindowSizeChanged() override {}

    // Frames are drawn through this.
    IDrawer& GetDrawer() const { return *m_pDrawer; }

private:
    uint32_t ResetDrawerAndShader(const RenderImage_& stImage);
    uint32_t ResetDrawerObj(const RenderHDRExtraInfo_* pHDRExtraInfo, const RenderColorFormat_* colorFormat,
                            uint32_t bits = 8);
    void FillColorConstData(const RenderColorFormat_& colorFormat, uint32_t displayPrimaries, uint32_t displayPeakNits,
                            uint32_t bits);
    void SendViewConstants();

    std::shared_ptr<IDrawer> m_pDrawer;
    RenderPipelineAttris m_stPipelineAttris; // names the video shader
    Mat4 m_ViewMatrix = IDENTITY_MAT4;
    ColorConstants m_ColorConstants{};
    ShaderConstDataSet m_ColorConstData; // describes m_ColorConstants; Direct3D 11 only
    const std::weak_ptr<IRenderBase> m_wpRenderBase;
    const RenderInitConfig_ m_Configuration;
};

} // namespace render
