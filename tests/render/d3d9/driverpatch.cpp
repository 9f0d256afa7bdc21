// The C view of the interfaces names the slots of their method tables.
#define CINTERFACE
#include "render/d3d9/driverpatch.h"

#include "base/systemlibrary.h"

#include <d3d9.h>

#include <algorithm>

namespace test
{
namespace
{

// The replacements are plain functions with no room for state, so they find the living patch
// through this pointer and the real functions through the two copied tables.
CDriverPatch* g_pPatch;
IDirect3D9Vtbl g_RealDirect3D;
IDirect3DDevice9Vtbl g_RealDevice;

HRESULT WINAPI CheckConversion(IDirect3D9* direct3D, UINT adapter, D3DDEVTYPE type, D3DFORMAT from, D3DFORMAT to)
{
    // The source format alone decides, whatever the target is.
    if (std::ranges::count(g_pPatch->deniedFormats, static_cast<uint32_t>(from)))
        return D3DERR_NOTAVAILABLE;
    return g_RealDirect3D.CheckDeviceFormatConversion(direct3D, adapter, type, from, to);
}

HRESULT WINAPI Identify(IDirect3D9* direct3D, UINT adapter, DWORD flags, D3DADAPTER_IDENTIFIER9* identifier)
{
    const HRESULT result = g_RealDirect3D.GetAdapterIdentifier(direct3D, adapter, flags, identifier);
    // The real call has filled in the other fields. A name that is too long is cut and still ends
    // in a zero.
    if (!g_pPatch->description.empty())
        lstrcpynA(identifier->Description, g_pPatch->description.c_str(), sizeof identifier->Description);
    return result;
}

HRESULT WINAPI CreateSwapChain(IDirect3DDevice9* device, D3DPRESENT_PARAMETERS* parameters, IDirect3DSwapChain9** chain)
{
    // With a count of 1 the first call finds 1 and fails, and the next finds 0 and goes through.
    // The count then runs on below zero until a test sets it again.
    if (g_pPatch->swapChainFailures-- > 0)
        return D3DERR_OUTOFVIDEOMEMORY;
    g_pPatch->presentationIntervals.push_back(parameters->PresentationInterval);
    return g_RealDevice.CreateAdditionalSwapChain(device, parameters, chain);
}

} // namespace

// All objects of an interface share one table, which outlives them.
CDriverPatch::CDriverPatch()
{
    // The library is not freed, so its tables stay loaded after the object made here is released.
    const auto create = render::FindFunction<decltype(&Direct3DCreate9)>(LoadLibraryA("d3d9.dll"), "Direct3DCreate9");
    IDirect3D9* const direct3D = create(D3D_SDK_VERSION);
    g_pPatch = this;
    // Copied before the patches go in, or the replacements would call themselves.
    g_RealDirect3D = *direct3D->lpVtbl;
    m_patches.emplace_back(direct3D->lpVtbl->CheckDeviceFormatConversion, CheckConversion);
    m_patches.emplace_back(direct3D->lpVtbl->GetAdapterIdentifier, Identify);
    direct3D->lpVtbl->Release(direct3D);
}

void CDriverPatch::WatchDevice(void* device)
{
    const IDirect3DDevice9Vtbl* const table = static_cast<IDirect3DDevice9*>(device)->lpVtbl;
    // The same order holds here: copy first, then patch.
    g_RealDevice = *table;
    m_patches.emplace_back(table->CreateAdditionalSwapChain, CreateSwapChain);
}

} // namespace test
