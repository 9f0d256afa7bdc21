/*
 * Turns a draw request into OpenGL calls inside the context bracket of the render base. Both
 * public draws end in DrawWithProgram, which sets the target, the program and, for Draw, the
 * textures, and then hands over to DrawVertices. The shader in m_pShader must be bound beforehand,
 * as it supplies both the program and the vertices. A failing step ends the draw with an error
 * code.
 */
#include "base/drawer/opengldrawer.h"

#include "base/creation.h"
#include "base/drawer/gpures.h"
#include "base/renderbase/openglcalls.h"
#include "shaders/opengl/openglshader.h"

namespace render
{
namespace
{

constexpr struct
{
    constexpr GLenum operator[](DRAWER_GEOMETRY_TYPE type) const
    {
        switch (type)
        {
        case GEOMETRY_LINES:
            return GL_LINES;
        case GEOMETRY_LINE_STRIP:
            return GL_LINE_LOOP;
        case GEOMETRY_TRIANGLE_STRIP:
            return GL_TRIANGLE_STRIP;
        case GEOMETRY_TRIANGLES:
            return GL_TRIANGLES;
        // A type without a case of its own is drawn as points.
        default:
            return GL_POINTS;
        }
    }
} mapOpenGLGeometryType;

// A deleter that deletes nothing: m_pShader keeps the ownership, and only the program is unbound
// when the pointer goes out of scope.
struct ProgramUnbinder
{
    void operator()(COpenGLShader* shader) const { shader->UnbindProgram(); }
};

} // namespace

COpenGLDrawer::COpenGLDrawer(const std::weak_ptr<IRenderBase>& renderBase) : IRegularDrawer(renderBase)
{
    // GetRenderEnv must already give a non-null result here. The throw below is a plain string,
    // which a handler for std::exception does not catch.
    if (!LockOrThrow(renderBase, "The pRenderBase is invalid!")->GetRenderEnv())
        throw "The m_pGLWinSys is invalid!";
}

// Waits for the OpenGL work of other threads.
COpenGLDrawer::~COpenGLDrawer()
{
    WithGLContext(m_wpRenderBase, "Make Current Failed!\n", [](IRenderBase&) { return RENDER_OK; });
}

uint32_t COpenGLDrawer::DrawGeometry(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                                     uint32_t width)
{
    RenderLogInfo("Enter OpenGL DrawGeometry.\n");
    return WithGLContext(m_wpRenderBase, NOT_CURRENT, [&](IRenderBase& renderBase) {
        const bool isLines = eDrawerGeometryType == GEOMETRY_LINES || eDrawerGeometryType == GEOMETRY_LINE_STRIP;
        // A width of 0 keeps the line width that the context already has.
        if (isLines && width != 0)
            RETURN_IF_GL_ERROR(glLineWidth((GLfloat)width), RENDER_ERR_GL);
        RenderLogDebug("pTarget:%p\n", pTarget.get());
        return DrawWithProgram(&renderBase, pTarget, eDrawerGeometryType, nullptr);
    });
}

uint32_t COpenGLDrawer::Draw(const std::shared_ptr<IGPURes>& pTarget, DRAWER_GEOMETRY_TYPE eDrawerGeometryType,
                             const std::shared_ptr<IGPURes>& pGPUData)
{
    RenderLogInfo("Enter OpenGL Drawer.\n");
    if (!pGPUData)
        return RENDER_ERR_NULL;
    return WithGLContext(m_wpRenderBase, NOT_CURRENT, [&](IRenderBase& renderBase) {
        return DrawWithProgram(&renderBase, pTarget, eDrawerGeometryType, pGPUData.get());
    });
}

uint32_t COpenGLDrawer::DrawWithProgram(IRenderBase* pRenderBase, const std::shared_ptr<IGPURes>& pTarget,
                                        DRAWER_GEOMETRY_TYPE eDrawerGeometryType, IGPURes* pGPUData)
{
    // Unbinds the program on every way out, errors included. With another kind of shader the cast
    // gives null, and then the deleter does not run.
    const std::unique_ptr<COpenGLShader, ProgramUnbinder> pOpenGLShader(dynamic_cast<COpenGLShader*>(m_pShader.get()));
    if (!pOpenGLShader)
        return RENDER_ERR_NULL;

    RETURN_IF_ERROR(pRenderBase->SetRenderTarget(pTarget));
    RETURN_IF_ERROR(m_pShader->UseShader());
    if (pGPUData)
        RETURN_IF_ERROR(pOpenGLShader->BindTextures2Program(pGPUData->GetResourceID(), pGPUData->GetResourceUnit(), pGPUData->GetResourceNum()));
    return DrawVertices(eDrawerGeometryType);
}

uint32_t COpenGLDrawer::DrawVertices(DRAWER_GEOMETRY_TYPE eDrawerGeometryType)
{
    // A true result selects indexed drawing: the 0 passed to glDrawElements is then an offset into
    // the bound index buffer, not a pointer to indices.
    if (m_pShader->BindVertexBuffers())
        RETURN_IF_GL_ERROR(glDrawElements(mapOpenGLGeometryType[eDrawerGeometryType], m_pShader->GetVerticesIndexSize(), GL_UNSIGNED_INT, 0), RENDER_ERR_GL);
    else
        RETURN_IF_GL_ERROR(glDrawArrays(mapOpenGLGeometryType[eDrawerGeometryType], 0, m_pShader->GetVerticesSize()), RENDER_ERR_GL);
    return RENDER_OK;
}

} // namespace render
