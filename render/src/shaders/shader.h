#pragma once

#include "base/renderrecords.h"

#include <memory>

namespace render
{

class IRegularDrawer;

// A set of programs, built on first use, of which one is bound; every other operation works on the bound one. It
// belongs to one pipeline and is used under that pipeline's mutex.
class IShader
{
public:
    virtual ~IShader() = default;

    virtual uint32_t GetVerticesSize() = 0;
    virtual uint32_t GetVerticesIndexSize() = 0;
    virtual uint32_t UploadVerAndTexCoords(const VerAndTexCoords& stVerAndTexCoords) = 0;
    virtual uint32_t SetConstData(const ShaderConstDataSet& stShaderConstDataSet) = 0;

    // For the drawer, which holds the back-end's context lock. BindVertexBuffers is true when there are indices.
    virtual bool BindVertexBuffers() = 0;
    virtual uint32_t UseShader() = 0;

    // Makes the program the bound one and hands this shader to the drawer.
    virtual uint32_t Bind(const std::weak_ptr<IRegularDrawer>& pDrawer, SHADER_NAME eShaderName) = 0;

protected:
    // Each logs a refusal.
    static bool CheckConstData(const ShaderConstDataSet& stShaderConstDataSet, bool isCountValid);
    static std::shared_ptr<IRegularDrawer> LockDrawer(const std::weak_ptr<IRegularDrawer>& pDrawer);
    static uint32_t RefuseShaderName(SHADER_NAME eShaderName);

    SHADER_NAME m_eBindedShaderName = SHADER_NAME::None;
};

} // namespace render
