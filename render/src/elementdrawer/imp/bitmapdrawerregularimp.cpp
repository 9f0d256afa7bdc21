/*
 * Draws a BGRA image as a textured quad of four corners. Each draw recomputes the quad from the
 * window, the image and the rectangles, uploads it if it differs from the last one or the last
 * upload failed, and then draws the image in any case, since its pixels may be new. The pipeline
 * is set by the first upload that succeeds in doing so, not by the constructor.
 */
#include "elementdrawer/imp/bitmapdrawerregularimp.h"

namespace render
{

CBitmapDrawerRegularImp::CBitmapDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : IElementDrawerRegularImpBase(type, renderBase)
{
    m_stPipelineAttris.eShaderName = SHADER_NAME::Bitmap_BGRA8;
}

uint32_t CBitmapDrawerRegularImp::Draw(const RenderElementInfo_& /*stElementInfo*/, const RenderImage_& BitmapImage,
                                       const RenderRect_* pSrcRect, const RenderRect_& stDestRect)
{
    const RenderImage_& stImage = BitmapImage;
    if (stImage.eImageFormat != IMAGE_FORMAT_BGRA)
    {
        RenderLogError("stImage.eImageFormat not support in bitmap Drawer!\n");
        return RENDER_ERR_UNSUPPORTED;
    }
    // Checked before the corners are mapped, since an empty window has no size to scale them by.
    if (m_pRenderBase->GetWindowSpace().IsEmpty())
        return RENDER_ERR_NO_IMP;

    // UpdateVertices must stay on the left of the ||, because it also stores the new quad; on the
    // right it would be skipped whenever the cache is invalid, and Upload would send old corners.
    if (UpdateVertices(stImage, pSrcRect, stDestRect) || !m_bCacheValid)
    {
        const uint32_t result = Upload();
        // After a failure the flag stays false, so the next draw uploads again even if the quad
        // has not changed.
        m_bCacheValid = result == RENDER_OK;
        if (!m_bCacheValid)
            return result;
    }
    return LOG_IF_ERROR(m_pDrawer->DrawImage(stImage));
}

// Compares the quad and not the rectangles, because it also depends on the sizes of the window and the image.
bool CBitmapDrawerRegularImp::UpdateVertices(const RenderImage_& BitmapImage, const RenderRect_* pSrcRect,
                                             const RenderRect_& stDestRect)
{
    const auto previous = std::pair(m_vertices, m_texCoords);
    const WindowSpace window = m_pRenderBase->GetWindowSpace();
    const auto [left, top, right, bottom] = stDestRect;
    m_vertices = {window.ToDevice({right, top}), window.ToDevice({right, bottom}), window.ToDevice({left, top}),
                  window.ToDevice({left, bottom})};

    // IsRectChanged also guards the dereference of pSrcRect below, and the size tests guard the
    // divisions.
    if (IsRectChanged(pSrcRect, nullptr) && BitmapImage.uWidth[0] != 0 && BitmapImage.uHeight[0] != 0)
    {
        const auto u = [&](int32_t x) { return static_cast<float>(x) / static_cast<float>(BitmapImage.uWidth[0]); };
        const auto v = [&](int32_t y) { return static_cast<float>(y) / static_cast<float>(BitmapImage.uHeight[0]); };
        const RenderRect_& source = *pSrcRect;
        // The image's first row is its bottom row, so the top corners take v from source.bottom.
        // For a 200 by 100 image and the source {50, 0, 150, 50}, the top right corner gets (0.75,
        // 0.5). These fractions are what later draws without a source reuse, so a 400 pixel wide
        // image would then show columns 100 to 300.
        m_texCoords = {u(source.right), v(source.bottom), u(source.right), v(source.top),
                       u(source.left),  v(source.bottom), u(source.left),  v(source.top)};
    }
    return previous != std::pair(m_vertices, m_texCoords);
}

uint32_t CBitmapDrawerRegularImp::Upload()
{
    // Setting the pipeline a second time would take it off the anti-alias target.
    m_bPipelineSet = m_bPipelineSet || m_pDrawer->SetPipeline(m_stPipelineAttris) == RENDER_OK;
    if (!m_bPipelineSet)
    {
        RenderLogError("CBitmapDrawerRegularImp Bind Soft Shader Failed!\n");
        return RENDER_ERR_SHADER;
    }

    const std::array<RenderColor_, CORNERS> colors{};
    const VerAndTexCoords stVerAndTexCoords{CORNERS, AsFloats(m_vertices), m_texCoords.data(), colors.data()};
    return LOG_IF_ERROR(m_pDrawer->SetVerAndTexCoords(SHADER_NAME::Bitmap_BGRA8, stVerAndTexCoords));
}

} // namespace render
