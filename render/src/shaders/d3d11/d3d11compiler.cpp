/*
 * Compiles HLSL into bytecode with D3DCompile, which is looked up at run time in
 * d3dcompiler_47.dll. CompileHLSL gets the function from the singleton and runs the vertex stage,
 * then the pixel stage. A missing compiler and a source that does not compile give different error
 * codes.
 */
#include "shaders/d3d11/d3d11compiler.h"

#include "base/renderlog.h"
#include "base/singleton.h"
#include "base/systemlibrary.h"

#include <d3dcompiler.h>

namespace render
{
namespace
{

using CompileFunction = decltype(&D3DCompile);

class LoadD3DcomplieSingleton : public Singleton<LoadD3DcomplieSingleton>
{
public:
    // NULL when the library or its function is missing.
    CompileFunction GetCompileFunction()
    {
        // Held over both the check and the load, so threads that arrive together load the library
        // once.
        const std::lock_guard lock(m_Mutex);
        if (m_pCompile)
            return m_pCompile;

        m_hModule.reset(LoadLibraryA("d3dcompiler_47.dll"));
        m_pCompile = FindFunction<CompileFunction>(m_hModule.get(), "D3DCompile");
        if (!m_pCompile)
            RenderLogError(m_hModule ? "Load D3DCompile interface failed.\n" : "Load d3dcompiler_47 library failed.\n");
        return m_pCompile;
    }

private:
    std::mutex m_Mutex;
    // Has to stay loaded while m_pCompile is in use, since the function's code lives in the
    // library.
    Library m_hModule;
    CompileFunction m_pCompile = nullptr;
};

bool CompileStage(CompileFunction compile, std::string_view source, const char* entry, const char* target,
                  LogText failure, ComPtr<ID3DBlob>& code)
{
    ComPtr<ID3DBlob> messages;
    // Messages that come with a success, such as warnings, are dropped.
    if (SUCCEEDED(compile(source.data(), source.size(), nullptr, nullptr, nullptr, entry, target,
                          D3DCOMPILE_ENABLE_STRICTNESS, 0, &code, &messages)))
        return true;

    if (messages)
    {
        // The copy takes its length from the blob, and c_str() guarantees the closing null that %s
        // needs.
        const std::string text(static_cast<const char*>(messages->GetBufferPointer()), messages->GetBufferSize());
        RenderLogError(failure, text.c_str());
    }
    return false;
}

} // namespace

uint32_t CompileHLSL(std::string_view source, ComPtr<ID3DBlob>& pVSBlob, ComPtr<ID3DBlob>& pPSBlob)
{
    const CompileFunction compile = LoadD3DcomplieSingleton::GetInstance().GetCompileFunction();
    if (!compile)
    {
        RenderLogError("Failed to get LoadD3DcomplieSingleton\n");
        return RENDER_ERR_NO_COMPILER;
    }

    // The pixel stage is skipped when the vertex stage fails. When only the pixel stage fails,
    // pVSBlob is already filled, so callers must go by the result and not by the blobs.
    const bool compiled = CompileStage(compile, source, "VS", "vs_5_0", "D3D11 VS Compile Error Msg:%s\n", pVSBlob) &&
                          CompileStage(compile, source, "PS", "ps_5_0", "D3D11 PS Compile Error Msg:%s\n", pPSBlob);
    return compiled ? RENDER_OK : RENDER_ERR_SHADER;
}

} // namespace render
