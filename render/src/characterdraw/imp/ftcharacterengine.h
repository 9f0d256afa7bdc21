#pragma once

#include "base/singleton.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace render
{

// Guards every use of the engine. Taken after a handle's character mutex, before a glyph cache or context lock.
extern std::mutex g_FTEngineMutex;

// A rendered glyph, in pixels, with y pointing up.
struct GlyphBitmap
{
    uint32_t width = 0;
    uint32_t rows = 0;
    float advanceX = 0;
    float advanceY = 0;
    int32_t left = 0;
    int32_t top = 0;
    uint8_t* buffer = nullptr; // coverage; valid until the engine is used again or closed
};

struct GlyphMeasure
{
    float advance = 0;
    int32_t height = 0;
};

// The process's FreeType library and font face. Both are open only while a CScopedFace exists.
class CFTCharacterEngine : public Singleton<CFTCharacterEngine>
{
public:
    // An empty name means the default font. RENDER_OK, RENDER_ERR_FT_INIT, or RENDER_ERR_INIT for the face.
    uint32_t Init(const std::string& fontFile);
    void Close();
    bool IsOpen() const { return m_Face != nullptr; }

    void SetPixelSize(uint32_t size);

    // Later glyphs are turned counter-clockwise by the angle in degrees. 0, or -1 without a face.
    int32_t SetTransform(float angle);

    // All zero when the glyph cannot be had.
    GlyphBitmap Render(wchar_t character);
    GlyphMeasure Measure(wchar_t character);

private:
    struct Closer
    {
        void operator()(FT_LibraryRec_* library) const;
        void operator()(FT_FaceRec_* face) const;
    };

    std::unique_ptr<FT_LibraryRec_, Closer> m_Library;
    std::unique_ptr<FT_FaceRec_, Closer> m_Face;
};

// Opens the engine on the first font file that works, for one scope. The caller holds g_FTEngineMutex.
class CScopedFace
{
public:
    CScopedFace(uint32_t size, float angle);
    ~CScopedFace() { m_Engine.Close(); }
    CScopedFace(const CScopedFace&) = delete;
    CScopedFace& operator=(const CScopedFace&) = delete;

    CFTCharacterEngine* operator->() const { return &m_Engine; }

private:
    CFTCharacterEngine& m_Engine = CFTCharacterEngine::GetInstance();
};

} // namespace render
