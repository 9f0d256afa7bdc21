#pragma once

#include "base/drawer/renderpipelinedrawer.h"
#include "base/matrix.h"
#include "characterdraw/imp/characterdrawimp.h"
#include "characterdraw/imp/ftcharacterengine.h"

#include <unordered_map>

namespace render
{

// Draws text on the GPU, at once, as one textured quad for each glyph that FreeType has rendered.
class CCharacterDrawerRegularImp : public ICharacterDrawImpInterfaec
{
public:
    CCharacterDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type);

    uint32_t DrawCharacters(const RenderFontInfo_& font, const wchar_t* line, RenderPoint2D_ start,
                            float angle) override;
    CharactersOccupancy GetCharactersOccupancy(const RenderFontInfo_& font, const wchar_t* line) override;

private:
    struct CharData
    {
        uint32_t fontSize;
        float angle;
        GlyphBitmap glyph;
        struct
        {
            std::shared_ptr<IGPURes> pGPURes; // empty for the space
        } fontData;
    };

    struct CharQuad
    {
        std::array<Vec3, TWO_TRIANGLES_VERTICES> positions;
        std::shared_ptr<IGPURes> pGPURes;
    };

    // Fills m_CharQuads.
    uint32_t CreateCharData(const RenderFontInfo_& font, const wchar_t* line, RenderPoint2D_ start, float angle);
    uint32_t RenderCharData(wchar_t character, const RenderFontInfo_& font, CharData& charData);
    std::shared_ptr<IGPURes> CreateCharacterGPURes();

    // Completes charData, whose size and angle say what is wanted.
    bool FindCharData(wchar_t character, CharData& charData);
    bool CacheCharData(wchar_t character, const CharData& charData);

    // Makes sure that m_Measures knows the whole line; false without a font.
    bool MeasureGlyphs(uint32_t fontSize, std::wstring_view line);

    const std::shared_ptr<IRenderBase> m_pRenderBase;
    const std::shared_ptr<CRenderPipelineDrawer> m_pDrawer;
    const RENDER_TYPE m_eRenderType;
    std::vector<CharQuad> m_CharQuads; // of the line being drawn
    std::unordered_map<wchar_t, std::vector<CharData>> m_CharDataCache;
    std::mutex m_CacheMutex; // guards m_CharDataCache

    // By font size and character, under g_FTEngineMutex. Every line is measured before it is drawn, and opening the
    // font for that would cost more than the rest of the frame.
    std::unordered_map<uint64_t, GlyphMeasure> m_Measures;
};

} // namespace render
