/*
 * Lists the render types that the Windows version allows and works out in which order to try them
 * for a request.
 */
#include "rendercaps.h"

#include "base/renderlog.h"

#include <versionhelpers.h>

#include <algorithm>

namespace render
{

CRenderCaps::CRenderCaps()
{
    InitSupportedTypes();
}

void CRenderCaps::InitSupportedTypes()
{
    m_vecTypes = {RENDER_TYPE_OPENGL, RENDER_TYPE_GDI, RENDER_TYPE_DDRAW, RENDER_TYPE_D3D9};
    if (!IsWindows7OrGreater())
    {
        RenderLogNotice("windows old version: < windows7!\n");
        return;
    }
    m_vecTypes.push_back(RENDER_TYPE_D3D11);
    RenderLogNotice("windows version: >= windows7.\n");
}

std::vector<RENDER_TYPE> TrialOrder(std::span<const RENDER_TYPE> supported, RENDER_TYPE requested)
{
    // Walks the list backwards, from the requested type to the most basic: D3D9 gives D3D9, DDRAW,
    // GDI, OPENGL. The list must not be empty, because an unlisted request reads its last entry.
    auto first = std::find(supported.rbegin(), supported.rend(), requested);
    if (first == supported.rend())
        first = supported.rbegin() + (supported.back() == RENDER_TYPE_D3D11 ? 1 : 0);
    return {first, supported.rend()};
}

} // namespace render
