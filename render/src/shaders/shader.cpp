/*
 * Logs the refusals that shaders have in common: unusable constant data, a drawer that is gone and
 * a program name that cannot be served.
 */
#include "shaders/shader.h"

#include "base/renderlog.h"

namespace render
{

bool IShader::CheckConstData(const ShaderConstDataSet& stShaderConstDataSet, bool isCountValid)
{
    const auto& [blocks, sizes, count] = stShaderConstDataSet;
    if (blocks && sizes && isCountValid)
        return true;
    RenderLogError("the pConstData:%p is nullptr or pConstSize:%p is nullptr or ConstDataNum:%d is invalid\n", blocks,
                   sizes, count);
    return false;
}

std::shared_ptr<IRegularDrawer> IShader::LockDrawer(const std::weak_ptr<IRegularDrawer>& pDrawer)
{
    // Locking tests the drawer and also keeps it alive for as long as the caller holds the result.
    auto drawer = pDrawer.lock();
    if (!drawer)
        RenderLogError("pDrawer is null!\n");
    return drawer;
}

uint32_t IShader::RefuseShaderName(SHADER_NAME eShaderName)
{
    RenderLogError("Shader:%d Not Initial!\n", eShaderName);
    return RENDER_ERR_SHADER;
}

} // namespace render
