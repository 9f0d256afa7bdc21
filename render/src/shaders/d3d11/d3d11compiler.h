// The HLSL compiler, loaded on first use and kept until the module is unloaded. Any thread may compile.
#pragma once

#include "base/renderbase/d3d11renderenv.h"

#include <string_view>

namespace render
{

// Compiles the entry points VS and PS. A compiler that could not be loaded is tried again by the next call.
uint32_t CompileHLSL(std::string_view source, ComPtr<ID3DBlob>& pVSBlob, ComPtr<ID3DBlob>& pPSBlob);

} // namespace render
