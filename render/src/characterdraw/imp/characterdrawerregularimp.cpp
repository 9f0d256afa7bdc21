/*
 * Draws a line of text as textured quads, one draw call for each visible glyph, and measures lines
 * for layout. Drawing runs in two passes: CreateCharData walks the line, takes glyphs from a cache
 * or renders and uploads them, and gathers placed quads in m_CharQuads; only then are the quads
 * drawn. Measuring goes its own way through MeasureGlyphs and m_Measures and makes no textures.
 * Both paths hold g_FTEngineMutex while they use the font, and m_CacheMutex is taken inside it.
 * m_CharQuads has no lock, so draws on one object must not overlap.
 */
#include "characterdraw/imp/characterdrawerregularimp.h"

#include "backends.h"
#include "base/creation.h"
#include "base/drawer/gpures.h"
#include "base/renderbase/renderbase.h"
#include "characterdraw/textlayout.h"

#include <utility>

namespace render
{
namespace
{

constexpr size_t MAX_CACHED_CHARACTERS = 500;
constexpr size_t MAX_CACHED_MEASURES = 2000;
constexpr int32_t LINE_PADDING = 2;

constexpr auto UploadCharacterImageData = UploadGrayImage;

std::shared_ptr<IRenderBase> LockRenderBase(const std::weak_ptr<IRenderBase>& renderBase)
{
    if (renderBase.expired())
        RenderLogError("The pRenderBase is invalid!\n");
    return LockOrThrow(renderBase, "The pRenderBase is invalid!");
}

std::wstring_view Limited(const wchar_t* line)
{
    // The view is built by searching for the terminator, so the line must not be null; both
    // callers test that first.
    return std::wstring_view(line).substr(0, MAX_LINE_LENGTH);
}

uint64_t MeasureKey(uint32_t fontSize, wchar_t character)
{
    // The size takes the upper half, so it cannot collide with the character: size 16 and 'A'
    // (0x41) give 0x1000000041.
    return uint64_t{fontSize} << 32 | character;
}

// The far corner is reached from the near one in device units, so that every glyph of a size spans the same width.
auto GlyphQuad(const GlyphBitmap& glyph, float penX, float penY, const WindowSpace& window)
{
    // The pen is in window pixels with y growing downwards, while the glyph's top counts upwards
    // from the baseline, hence the subtraction.
    const Vec3 topLeft = window.ToDevice(static_cast<float>(glyph.left) + penX, penY - static_cast<float>(glyph.top));
    // Device space is 2 wide, so a glyph of 20 pixels in a window of 800 spans 20 / 800 * 2 =
    // 0.05.
    const float right = static_cast<float>(glyph.width) / window.width * 2 + topLeft.x;
    const float bottom = topLeft.y - static_cast<float>(glyph.rows) / window.height * 2;
    const Vec3 topRight{right, topLeft.y, 0};
    const Vec3 bottomLeft{topLeft.x, bottom, 0};
    // DrawCharacters pairs these six corners by index with TWO_TRIANGLES_TEX_COORDS, so a new
    // order here needs the same change there.
    return std::array{topLeft, topRight, bottomLeft, Vec3{right, bottom, 0}, bottomLeft, topRight};
}

} // namespace

CCharacterDrawerRegularImp::CCharacterDrawerRegularImp(const std::weak_ptr<IRenderBase>& renderBase, RENDER_TYPE type)
    : m_pRenderBase(LockRenderBase(renderBase)), m_pDrawer(std::make_shared<CRenderPipelineDrawer>(renderBase, type)),
      m_eRenderType(type)
{
    // The failure is thrown as a string literal, so a handler has to catch const char*.
    if (m_pDrawer->SetPipeline({.eShaderName = SHADER_NAME::Text, .eDrawerGeometryType = GEOMETRY_TRIANGLES}) !=
        RENDER_OK)
        throw "Create Shader or Drawer Failed!";
}

uint32_t CCharacterDrawerRegularImp::DrawCharacters(const RenderFontInfo_& font, const wchar_t* line,
                                                    RenderPoint2D_ start, float angle)
{
    if (font.FontSize == 0)
    {
        RenderLogError("The FontSize is 0 in Character Regular draw\n");
        return RENDER_ERR_INVALID_PARAM;
    }
    // The quads of the last line, and their shares in the textures, live until here. Without the
    // clear they would be drawn again.
    m_CharQuads.clear();
    if (CreateCharData(font, line, start, angle) != RENDER_OK)
    {
        RenderLogError("CreateCharData Failed!\n");
        return RENDER_ERR_DRAW;
    }

    // The colour travels with the vertices and is no part of the cached glyph, so the cache need
    // not tell colours apart.
    std::array<RenderColor_, TWO_TRIANGLES_VERTICES> colors;
    colors.fill(font.stColor);
    for (const CharQuad& i : m_CharQuads)
    {
        const VerAndTexCoords stVerAndTexCoords{TWO_TRIANGLES_VERTICES, AsFloats(i.positions), TWO_TRIANGLES_TEX_COORDS,
                                                colors.data()};
        RETURN_IF_ERROR(m_pDrawer->SetVerAndTexCoords(SHADER_NAME::Text, stVerAndTexCoords));
        RETURN_IF_ERROR(m_pDrawer->DrawImage(i.pGPURes));
    }
    return RENDER_OK;
}

CharactersOccupancy CCharacterDrawerRegularImp::GetCharactersOccupancy(const RenderFontInfo_& font, const wchar_t* line)
{
    // Has to be held until the loop is done, because m_Measures is read there and MeasureGlyphs
    // may clear it.
    const std::lock_guard lock(g_FTEngineMutex);
    if (!line || !MeasureGlyphs(font.FontSize, Limited(line)))
        return {};

    CharactersOccupancy occupancy;
    float width = 0;
    int32_t height = 0;
    for (const wchar_t character : Limited(line))
    {
        const GlyphMeasure& measure = m_Measures[MeasureKey(font.FontSize, character)];
        // Each advance is rounded up alone, but the width only as a sum: three advances of 7.25
        // are reported as 8, 8 and 8, with a width of 22 and not 24.
        occupancy.vecAdvances.push_back(Truncate(std::ceil(measure.advance)));
        width += measure.advance;
        height = std::max(height, measure.height);
    }
    // With a font, an empty line still gets a height of LINE_PADDING and a width of 0.
    occupancy.stRect = {0, 0, Truncate(std::ceil(width)), height + LINE_PADDING};
    return occupancy;
}

uint32_t CCharacterDrawerRegularImp::CreateCharData(const RenderFontInfo_& font, const wchar_t* line,
                                                    RenderPoint2D_ start, float angle)
{
    if (!line)
        return RENDER_ERR_NULL;

    // The baseline lies one line advance below the start, along the turned downward direction.
    const float down = ToRadians(angle - 90);
    const auto lineAdvance = static_cast<float>(font.uFontHeight);
    // At angle 0 the direction is -90 degrees, so the pen starts at (x, y + lineAdvance); at 90
    // degrees it starts at (x + lineAdvance, y).
    float penX = static_cast<float>(start.x) + lineAdvance * std::cos(down);
    float penY = static_cast<float>(start.y) - lineAdvance * std::sin(down);
    const WindowSpace window = m_pRenderBase->GetWindowSpace();

    const std::lock_guard lock(g_FTEngineMutex);
    for (const wchar_t character : Limited(line))
    {
        // Size and angle serve as the search key; a hit overwrites the whole record, a miss leaves
        // it for RenderCharData to fill.
        CharData charData{font.FontSize, angle, {}, {}};
        if (!FindCharData(character, charData))
        {
            // One failed glyph gives up the line: DrawCharacters returns before it draws the quads
            // gathered so far.
            if (const uint32_t result = RenderCharData(character, font, charData))
                return result;
            CacheCharData(character, charData);
        }

        // A space has no texture and adds no quad, but it still moves the pen below.
        if (charData.fontData.pGPURes)
            m_CharQuads.push_back({GlyphQuad(charData.glyph, penX, penY, window), charData.fontData.pGPURes});
        penX += charData.glyph.advanceX;
        // FreeType's y points up and the window's down. For turned text both advances matter, as
        // the pen then follows a slanted baseline.
        penY -= charData.glyph.advanceY;
    }
    return RENDER_OK;
}

uint32_t CCharacterDrawerRegularImp::RenderCharData(wchar_t character, const RenderFontInfo_& font, CharData& charData)
{
    // The font is opened and closed again for this one character. The angle goes to the engine, so
    // the bitmap comes out already turned and its quad stays upright.
    const CScopedFace face(charData.fontSize, charData.angle);
    if (face->IsOpen())
        charData.glyph = face->Render(character);
    else
        RenderLogError("the m_Face %p or pFontInfo %p is invalid!\n", nullptr, &font);

    // The pixels go with the face.
    uint8_t* pixels = std::exchange(charData.glyph.buffer, nullptr);
    // Leaves the texture empty but keeps the advance, so that the space can be cached like other
    // characters.
    if (character == L' ')
        return RENDER_OK;

    // The pixels belong to the face, so the upload has to finish before the scope of face ends.
    const RenderImage_ charImage = MakeGrayImage(pixels, charData.glyph.width, charData.glyph.rows);
    charData.fontData.pGPURes = CreateCharacterGPURes();
    // After an error the caller does not cache the record, so the next draw tries this glyph
    // again.
    return LOG_IF_ERROR(UploadCharacterImageData(charImage, charData.fontData.pGPURes));
}

std::shared_ptr<IGPURes> CCharacterDrawerRegularImp::CreateCharacterGPURes()
{
    std::shared_ptr<IGPURes> resource;
    TryCreate("Create CreateCharacterGPURes Failed,Msg:%s\n", "Create CreateCharacterGPURes Failed!\n",
              [&] { resource = MakeGPURes(m_eRenderType, m_pRenderBase); });
    return resource;
}

bool CCharacterDrawerRegularImp::FindCharData(wchar_t character, CharData& charData)
{
    const std::lock_guard lock(m_CacheMutex);
    const auto entries = m_CharDataCache.find(character);
    if (entries == m_CharDataCache.end())
        return false;

    // The angle is compared exactly, so text at 30 and at 30.001 degrees gets separate entries and
    // textures.
    const auto match = std::ranges::find_if(entries->second, [&](const CharData& entry) {
        return entry.fontSize == charData.fontSize && entry.angle == charData.angle;
    });
    if (match == entries->second.end())
        return false;
    charData = *match;
    return true;
}

bool CCharacterDrawerRegularImp::CacheCharData(wchar_t character, const CharData& charData)
{
    const std::lock_guard lock(m_CacheMutex);
    // The limit counts different characters, not their sizes and angles. Once it is passed, new
    // variants of known characters are refused too; they are still drawn, but rendered anew each
    // time.
    if (m_CharDataCache.size() > MAX_CACHED_CHARACTERS)
        return false;
    m_CharDataCache[character].push_back(charData);
    return true;
}

bool CCharacterDrawerRegularImp::MeasureGlyphs(uint32_t fontSize, std::wstring_view line)
{
    const auto isKnown = [&](wchar_t character) { return m_Measures.contains(MeasureKey(fontSize, character)); };
    // An empty line would pass all_of, so it is sent on to open the font; the result then still
    // tells whether there is one.
    if (!line.empty() && std::ranges::all_of(line, isKnown))
        return true;

    const CScopedFace face(fontSize, 0);
    if (!face->IsOpen())
        return false;

    // Clearing must come before the loop, which measures the whole line again, known characters
    // included. With lines of at most 500 characters the map stays within 2500 entries.
    if (m_Measures.size() > MAX_CACHED_MEASURES)
        m_Measures.clear();
    for (const wchar_t character : line)
        m_Measures[MeasureKey(fontSize, character)] = face->Measure(character);
    return true;
}

} // namespace render
