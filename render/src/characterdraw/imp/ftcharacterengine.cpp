/*
 * Opens a font through FreeType, renders single glyphs to coverage bitmaps and measures them.
 * CScopedFace sets the order: Init opens library and face, then size and rotation are applied,
 * then glyphs can be had, and the destructor closes everything. Size and rotation belong to the
 * face and are lost with it, so each scope sets them anew. The engine is shared, so scopes must
 * not nest: the inner one would replace and then close the outer one's face.
 */
#include "characterdraw/imp/ftcharacterengine.h"

#include "base/coordinates.h"
#include "base/renderlog.h"

#include <freetype/freetype.h>
#include <freetype/ftbitmap.h>
#include <freetype/ftglyph.h>

namespace render
{
namespace
{

constexpr const char* DEFAULT_FONT_PATH = R"(C:\Windows\Fonts\simhei.ttf)";
constexpr const char* FALLBACK_FONT_PATHS[] = {R"(C:\Windows\Fonts\msyh.ttc)"};

constexpr FT_Int32 RENDER_FLAGS = FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT | FT_LOAD_ADVANCE_ONLY;
constexpr FT_Pos UNITS_PER_PIXEL = 64; // 26.6 fixed point
constexpr float MATRIX_ONE = 65536;    // 16.16 fixed point

float ToPixels(FT_Pos value)
{
    return static_cast<float>(value) / UNITS_PER_PIXEL;
}

} // namespace

std::mutex g_FTEngineMutex;

void CFTCharacterEngine::Closer::operator()(FT_Library library) const
{
    FT_Done_FreeType(library);
}

void CFTCharacterEngine::Closer::operator()(FT_Face face) const
{
    FT_Done_Face(face);
}

uint32_t CFTCharacterEngine::Init(const std::string& fontFile)
{
    // Lets Init be called again on an open engine, as the fallback loop may do.
    Close();
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != FT_Err_Ok)
    {
        RenderLogError("FT_Init_FreeType Failed!\n");
        return RENDER_ERR_FT_INIT;
    }
    // Owned from here on, so that the Close on a failed face releases the library as well.
    m_Library.reset(library);

    const char* path = fontFile.empty() ? DEFAULT_FONT_PATH : fontFile.c_str();
    RenderLogDebug(fontFile.empty() ? "DEFAULT_FONT_PATH:%s\n" : "pcFontFile:%s\n", path);
    FT_Face face = nullptr;
    if (FT_New_Face(library, path, 0, &face) != FT_Err_Ok)
    {
        RenderLogError("FT_New_Face Failed!!!!\n");
        Close();
        return RENDER_ERR_INIT;
    }
    m_Face.reset(face);

    FT_Int major = 0;
    FT_Int minor = 0;
    FT_Int patch = 0;
    FT_Library_Version(library, &major, &minor, &patch);
    RenderLogNotice("FT Version:%d.%d.%d\n", major, minor, patch);
    return RENDER_OK;
}

void CFTCharacterEngine::Close()
{
    // The face has to go first: FT_Done_FreeType also destroys the library's faces, and
    // FT_Done_Face would then work on freed memory.
    m_Face.reset();
    m_Library.reset();
}

void CFTCharacterEngine::SetPixelSize(uint32_t size)
{
    // A width of 0 tells FreeType to use the height for both.
    if (!IsOpen() || FT_Set_Pixel_Sizes(m_Face.get(), 0, size) != FT_Err_Ok)
        RenderLogError("FT_Set_Pixel_Sizes Failed!!!\n");
}

int32_t CFTCharacterEngine::SetTransform(float angle)
{
    if (!IsOpen())
        return -1;

    // At 90 degrees the cosine is 0 and the sine 65536, so the matrix takes a step to the right
    // into a step upwards.
    const FT_Fixed cosine = Truncate(std::cos(ToRadians(angle)) * MATRIX_ONE);
    const FT_Fixed sine = Truncate(std::sin(ToRadians(angle)) * MATRIX_ONE);
    FT_Matrix rotation{cosine, -sine, sine, cosine};
    // FreeType copies the matrix, so a local one will do.
    FT_Set_Transform(m_Face.get(), &rotation, nullptr);
    return 0;
}

GlyphBitmap CFTCharacterEngine::Render(wchar_t character)
{
    // Needs an open face; RenderCharData asks IsOpen before it calls.
    if (const FT_Error error = FT_Load_Char(m_Face.get(), character, RENDER_FLAGS))
    {
        RenderLogError("FT_Load_Char ERROR,Err:%d!\n", error);
        return {};
    }

    FT_GlyphSlotRec& slot = *m_Face->glyph;
    if (character != L' ')
    {
        // Asks for half a pixel, 32 units, of extra weight sideways and none in height. The size
        // is read only afterwards because the bitmap may have grown; the advance is not changed by
        // this.
        if (const FT_Error error = FT_Bitmap_Embolden(m_Library.get(), &slot.bitmap, UNITS_PER_PIXEL / 2, 0))
        {
            RenderLogError("FT_Bitmap_Embolden ERROR,Err:%d!\n", error);
            return {};
        }
    }
    return {.width = slot.bitmap.width,
            .rows = slot.bitmap.rows,
            .advanceX = ToPixels(slot.advance.x),
            .advanceY = ToPixels(slot.advance.y),
            .left = slot.bitmap_left,
            .top = slot.bitmap_top,
            .buffer = slot.bitmap.buffer};
}

GlyphMeasure CFTCharacterEngine::Measure(wchar_t character)
{
    FT_Glyph glyph = nullptr;
    if (FT_Load_Glyph(m_Face.get(), FT_Get_Char_Index(m_Face.get(), character), FT_LOAD_DEFAULT) != FT_Err_Ok ||
        FT_Get_Glyph(m_Face->glyph, &glyph) != FT_Err_Ok)
        return {};

    // FT_Get_Glyph hands out a copy that the caller must release, here on each way out.
    const std::unique_ptr<FT_GlyphRec, decltype(&FT_Done_Glyph)> owner(glyph, FT_Done_Glyph);
    FT_BBox box{};
    FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_SUBPIXELS, &box);
    // The box is in 64ths of a pixel and the division drops the rest: a height of 1000 units gives
    // 15 pixels.
    return {ToPixels(m_Face->glyph->advance.x), static_cast<int32_t>((box.yMax - box.yMin) / UNITS_PER_PIXEL)};
}

CScopedFace::CScopedFace(uint32_t size, float angle)
{
    uint32_t result = m_Engine.Init(DEFAULT_FONT_PATH);
    for (const char* path : FALLBACK_FONT_PATHS)
    {
        // Another file is tried only when the face failed to open; a library that does not start
        // would not be helped by it.
        if (result == RENDER_ERR_INIT)
            result = m_Engine.Init(path);
    }
    // Without a font both calls fail, yet the object is still constructed, so its user must ask
    // IsOpen before taking glyphs.
    m_Engine.SetPixelSize(size);
    m_Engine.SetTransform(angle);
}

} // namespace render
