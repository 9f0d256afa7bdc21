// Owners of GDI objects and device contexts.
#pragma once

#include "tessaly.h"

#include <memory>

namespace render
{

struct GdiObjectDeleter
{
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};

struct MemoryDCDeleter
{
    void operator()(HDC context) const { DeleteDC(context); }
};

struct WindowDCDeleter
{
    HWND window = nullptr;

    void operator()(HDC context) const { ReleaseDC(window, context); }
};

// A pen, brush, font or bitmap.
template <class Handle>
using GdiObject = std::unique_ptr<std::remove_pointer_t<Handle>, GdiObjectDeleter>;

using MemoryDC = std::unique_ptr<std::remove_pointer_t<HDC>, MemoryDCDeleter>;
using WindowDC = std::unique_ptr<std::remove_pointer_t<HDC>, WindowDCDeleter>;

inline WindowDC GetWindowClientDC(HWND window)
{
    return {GetDC(window), WindowDCDeleter{window}};
}

// The device context of a Direct3D 9 or DirectDraw surface, which must outlive it.
template <class Surface>
struct SurfaceDCDeleter
{
    Surface* surface = nullptr;

    void operator()(HDC context) const { surface->ReleaseDC(context); }
};

template <class Surface>
using SurfaceDC = std::unique_ptr<std::remove_pointer_t<HDC>, SurfaceDCDeleter<Surface>>;

// Empty on failure.
template <class Surface>
SurfaceDC<Surface> GetSurfaceDC(Surface* surface)
{
    HDC context = nullptr;
    return {SUCCEEDED(surface->GetDC(&context)) ? context : nullptr, SurfaceDCDeleter<Surface>{surface}};
}

// Keeps an object selected for a scope. Declare it after the object's owner: a selected object cannot be deleted.
class CSelectedObject
{
public:
    CSelectedObject(HDC context, HGDIOBJ object) : m_hDC(context), m_hPrevious(SelectObject(context, object)) {}
    ~CSelectedObject() { SelectObject(m_hDC, m_hPrevious); }
    CSelectedObject(const CSelectedObject&) = delete;
    CSelectedObject& operator=(const CSelectedObject&) = delete;

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
};

// Keeps a background mode for a scope. TRANSPARENT leaves what lies beneath the gaps of a dashed pen, and of text.
class CBackgroundMode
{
public:
    CBackgroundMode(HDC context, int mode) : m_hDC(context), m_iPrevious(SetBkMode(context, mode)) {}
    ~CBackgroundMode()
    {
        if (m_iPrevious != 0)
            SetBkMode(m_hDC, m_iPrevious);
    }
    CBackgroundMode(const CBackgroundMode&) = delete;
    CBackgroundMode& operator=(const CBackgroundMode&) = delete;

private:
    HDC m_hDC;
    int m_iPrevious; // 0 when the mode could not be set
};

// GDI has no alpha.
constexpr COLORREF ToColorRef(const RenderColor_& color)
{
    return RGB(color.r, color.g, color.b);
}

inline void FillWithColor(HDC context, const RECT& rect, const RenderColor_& color)
{
    const GdiObject<HBRUSH> brush(CreateSolidBrush(ToColorRef(color)));
    FillRect(context, &rect, brush.get());
}

} // namespace render
