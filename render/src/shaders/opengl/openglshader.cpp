/*
 * Builds, fills and binds OpenGL programs, keeping one OpenGLShaderData for each shader name. Bind
 * selects a name, building its program on first use from the description that FindOpenGLProgram
 * returns, and the other calls act on that selection. Uploads, constants and builds run inside
 * WithGLContext, whereas BindVertexBuffers, UseShader, BindTextures2Program and UnbindProgram call
 * GL directly and need the context to be current already. In a draw UseShader must precede
 * BindTextures2Program, since sampler uniforms go to the program in use, and UnbindProgram comes
 * last.
 */
#include "shaders/opengl/openglshader.h"

#include "base/drawer/regulardrawer.h"
#include "base/renderbase/openglcalls.h"

namespace render
{
namespace
{

constexpr GLsizei MAX_INFO_LOG = 1024;
constexpr const char* CAMERA_MATRICES[] = {"model", "view", "projection"};
constexpr const char* ADJUSTMENTS[] = {"Brightness", "Contrast", "Saturation", "Hue"};
constexpr char WRONG_BLOCK_COUNT[] = "the consData input to shader num :%d is invalid!\n";

bool CompileAndAttach(GLuint program, GLuint shader, const GLSLSource& source, LogText failure)
{
    // GL compiles the two strings as if they were joined. No lengths are passed, so both must end
    // in a null character.
    const char* texts[] = {source.prelude, source.body};
    glShaderSource(shader, std::size(texts), texts, nullptr);
    glCompileShader(shader);

    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled)
    {
        // GL cuts a longer log to fit and terminates it, so it can be printed as it is.
        char log[MAX_INFO_LOG]{};
        glGetShaderInfoLog(shader, MAX_INFO_LOG, nullptr, log);
        RenderLogError(failure, log);
        return false;
    }
    glAttachShader(program, shader);
    return true;
}

// Filling a buffer anew gives it fresh storage, so one buffer serves every upload.
template <class T>
void FillBuffer(GLenum target, GLuint& buffer, std::span<const T> data)
{
    // GL never hands out the name 0 for a buffer, so 0 can mean that none was created yet.
    if (buffer == 0)
        glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(data.size_bytes()), data.data(), GL_STATIC_DRAW);
}

// The linker drops an attribute that the program does not use.
template <class Action>
void ForEachAttribute(const OpenGLShaderData& data, Action action)
{
    for (const VertexAttribDesc& attribute : data.layout.attributes)
    {
        // BindVertexBuffers and UnbindProgram both go through this loop, so the arrays that one
        // enables are those that the other disables.
        if (const GLint location = glGetAttribLocation(data.uProgram, attribute.strAttribName); location >= 0)
            action(static_cast<GLuint>(location), attribute);
    }
}

// The location is looked up in the given program, but the value goes to the program in use, so the
// two must be the same. A name that the program lacks gives location -1, which GL ignores.
// GL_FALSE means that the matrix is already stored column by column.
void SetMatrix(GLuint program, const char* name, const void* matrix)
{
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, static_cast<const GLfloat*>(matrix));
}

uint32_t RefuseBlockCount(const ShaderConstDataSet& constants)
{
    RenderLogError(WRONG_BLOCK_COUNT, constants.ConstDataNum);
    return RENDER_ERR_INVALID_PARAM;
}

uint32_t SetVideoUniforms(GLuint program, const ShaderConstDataSet& constants)
{
    // A wrong count is only logged, and the program keeps the matrix it had. The camera and
    // fisheye setters return an error instead.
    if (constants.ConstDataNum == 1)
        SetMatrix(program, "vMVPMatrix", constants.pConstData);
    else
        RenderLogWarn(WRONG_BLOCK_COUNT, constants.ConstDataNum);
    return RENDER_OK;
}

uint32_t SetColorAdjustUniforms(GLuint program, const ShaderConstDataSet& constants)
{
    // The count tells the two kinds of data apart: one block is the matrix, four are the
    // adjustments.
    if (constants.ConstDataNum == 1)
        return SetVideoUniforms(program, constants);
    if (constants.ConstDataNum != std::size(ADJUSTMENTS))
        return RefuseBlockCount(constants);

    const auto* value = static_cast<const float*>(constants.pConstData);
    // The values are consecutive floats in the order of ADJUSTMENTS, so from {0.1, 1.2, 1.0, 0.0}
    // Contrast receives 1.2.
    for (const char* name : ADJUSTMENTS)
        glUniform1f(glGetUniformLocation(program, name), *value++);
    return RENDER_OK;
}

uint32_t SetCameraUniforms(GLuint program, const ShaderConstDataSet& constants)
{
    if (constants.ConstDataNum != std::size(CAMERA_MATRICES))
        return RefuseBlockCount(constants);

    // The data is an array of three pointers to matrices, in the order of CAMERA_MATRICES, and not
    // the matrices themselves.
    const auto* matrix = static_cast<const void* const*>(constants.pConstData);
    for (const char* name : CAMERA_MATRICES)
        SetMatrix(program, name, *matrix++);
    return RENDER_OK;
}

uint32_t SetFisheyeUniforms(GLuint program, const ShaderConstDataSet& constants)
{
    if (constants.ConstDataNum != 1)
        return RefuseBlockCount(constants);

    // All values arrive in one struct, so the block count is 1. Each glUniform call has to fit the
    // type that the GLSL text declares, or GL raises an error and leaves the uniform unchanged.
    const auto& lens = *static_cast<const FisheyeConstData*>(constants.pConstData);
    SetMatrix(program, "model", &lens.model);
    SetMatrix(program, "view", &lens.view);
    SetMatrix(program, "projection", &lens.projection);
    glUniform1i(glGetUniformLocation(program, "videoWidth"), lens.videoWidth);
    glUniform1i(glGetUniformLocation(program, "videoHeight"), lens.videoHeight);
    glUniform1f(glGetUniformLocation(program, "videoAngle"), lens.videoAngle);
    glUniform1i(glGetUniformLocation(program, "videoU0"), lens.videoU0);
    glUniform1i(glGetUniformLocation(program, "videoV0"), lens.videoV0);
    glUniform1i(glGetUniformLocation(program, "videoR"), lens.videoR);
    return RENDER_OK;
}

uint32_t SetUniforms(SHADER_NAME name, GLuint program, const ShaderConstDataSet& constants)
{
    switch (name)
    {
    case SHADER_NAME::I420:
    case SHADER_NAME::NV12:
    case SHADER_NAME::RGB:
        return SetVideoUniforms(program, constants);
    case SHADER_NAME::ColorAdjust:
        return SetColorAdjustUniforms(program, constants);
    case SHADER_NAME::Cube:
    case SHADER_NAME::Point3D:
        return SetCameraUniforms(program, constants);
    case SHADER_NAME::Fisheye:
    case SHADER_NAME::FisheyeStereographic:
    case SHADER_NAME::CubeVec3:
        return SetFisheyeUniforms(program, constants);
    default:
        return RENDER_ERR_UNSUPPORTED;
    }
}

} // namespace

// The GL context that owns these objects must be current here. Names that are 0 are skipped, so
// data from a build that stopped halfway can be destroyed too. GL keeps an attached shader until
// its program is deleted, so the shaders may go first.
OpenGLShaderData::~OpenGLShaderData()
{
    for (const GLuint shader : {uVertexShader, uFragmentShader})
    {
        if (shader != 0)
            glDeleteShader(shader);
    }
    if (uProgram != 0)
        glDeleteProgram(uProgram);
    for (const GLuint buffer : {uVertexBuffer, uIndexBuffer})
    {
        if (buffer != 0)
            glDeleteBuffers(1, &buffer);
    }
}

// LogAndThrow must not return, since the second check dereferences the pointer that the first one
// tested.
COpenGLShader::COpenGLShader(const std::weak_ptr<IRenderBase>& renderBase) : m_wpRenderBase(renderBase)
{
    const auto locked = renderBase.lock();
    if (!locked)
        LogAndThrow("the pOpenGLRenderBase invalid!");
    if (!locked->GetRenderEnv())
        LogAndThrow("the m_pGLWinSys is invalid!");
}

COpenGLShader::~COpenGLShader()
{
    // Clearing the map runs the destructors of its entries, which delete GL objects, so it has to
    // happen inside the context.
    const auto deletePrograms = [this](IRenderBase&) {
        m_mapOpenGLShaderData.clear();
        return RENDER_OK;
    };
    if (m_wpRenderBase.expired())
        RenderLogError("m_wpRenderBase invalid!\n");
    else
        WithGLContext(m_wpRenderBase, NOT_CURRENT, deletePrograms);

    // Any that are left could not be reached. Deleting them now might hit a context of the host's.
    for (auto& [name, data] : m_mapOpenGLShaderData)
        data.Abandon();
}

uint32_t COpenGLShader::GetVerticesSize()
{
    return Bound().uVertexCount;
}

uint32_t COpenGLShader::GetVerticesIndexSize()
{
    return Bound().uIndexCount;
}

uint32_t COpenGLShader::UploadVerAndTexCoords(const VerAndTexCoords& stVerAndTexCoords)
{
    if (stVerAndTexCoords.uVerNum == 0)
    {
        RenderLogError("uVerNum is zero invalid!\n");
        return RENDER_ERR_NULL;
    }

    return WithGLContext(m_wpRenderBase, NOT_CURRENT, [&](IRenderBase&) {
        OpenGLShaderData& data = Bound();
        // The counts are zeroed first and set only after their buffer is filled, so a failed
        // upload leaves nothing to draw instead of old counts over new data.
        data.uVertexCount = data.uIndexCount = 0;
        if (!ResetVerAndTexCoordsBuffer(stVerAndTexCoords))
            return RENDER_ERR_DRAW;

        // Without indices the old index buffer is kept, but its count stays 0.
        if (stVerAndTexCoords.pIndex && stVerAndTexCoords.uIndexNum != 0)
        {
            FillBuffer(GL_ELEMENT_ARRAY_BUFFER, data.uIndexBuffer,
                       std::span(stVerAndTexCoords.pIndex, stVerAndTexCoords.uIndexNum));
            if (LogGLError(
                    "glBufferData(GL_ELEMENT_ARRAY_BUFFER, uIndexSize * sizeof(unsigned int), pIndex, GL_STATIC_DRAW)"))
                return RENDER_ERR_DRAW;
            data.uIndexCount = stVerAndTexCoords.uIndexNum;
        }
        data.uVertexCount = stVerAndTexCoords.uVerNum;
        return RENDER_OK;
    });
}

uint32_t COpenGLShader::SetConstData(const ShaderConstDataSet& stShaderConstDataSet)
{
    if (!CheckConstData(stShaderConstDataSet, stShaderConstDataSet.ConstDataNum != 0))
        return RENDER_ERR_NULL;

    return WithGLContext(m_wpRenderBase, "makecurrentContext failed!\n", [&](IRenderBase&) {
        // glUniform calls act on the program in use. The values belong to the program, so they
        // outlast the glUseProgram(0) below and are there when UseShader selects it again.
        glUseProgram(Bound().uProgram);
        const uint32_t result = SetUniforms(m_eBindedShaderName, Bound().uProgram, stShaderConstDataSet);
        glUseProgram(0);
        // A GL error is only logged. The result says whether the name and the block count were
        // accepted.
        if (const GLenum error = glGetError())
            RenderLogWarn("SetColor glError:0x%x\n", error);
        return result;
    });
}

bool COpenGLShader::BindVertexBuffers()
{
    const OpenGLShaderData& data = Bound();
    // Every field is stored as floats, interleaved per vertex: five floats, for example, make a
    // stride of 20 bytes.
    const auto stride = static_cast<GLsizei>(FloatsPerVertex(data.layout.fields) * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, data.uVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, data.uIndexBuffer);
    ForEachAttribute(data, [stride](GLuint location, const VertexAttribDesc& attribute) {
        glEnableVertexAttribArray(location);
        // The pointer is a byte offset into the buffer bound to GL_ARRAY_BUFFER, and GL records
        // that buffer in this call. The vertex buffer must therefore be bound before the loop.
        glVertexAttribPointer(location, attribute.nSize, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(intptr_t{attribute.nOffset}));
    });
    // Tells the caller whether to draw with indices.
    return data.uIndexCount != 0;
}

uint32_t COpenGLShader::UseShader()
{
    RETURN_IF_GL_ERROR(glUseProgram(m_mapOpenGLShaderData[m_eBindedShaderName].uProgram), RENDER_ERR_GL);
    return RENDER_OK;
}

uint32_t COpenGLShader::Bind(const std::weak_ptr<IRegularDrawer>& pDrawer, SHADER_NAME eShaderName)
{
    const auto drawer = LockDrawer(pDrawer);
    if (!drawer)
        return RENDER_ERR_NULL;
    const OpenGLProgramDesc* program = FindOpenGLProgram(eShaderName);
    if (!program)
        return RefuseShaderName(eShaderName);

    if (const uint32_t result = m_mapOpenGLShaderData.contains(eShaderName) ? RENDER_OK : AddProgram(*program))
    {
        RenderLogError("Shader Init Failed.ShaderName:%d\n", eShaderName);
        return result;
    }
    // Reached only with a built program, so a failed Bind leaves the earlier selection and the
    // drawer's shader as they were.
    m_eBindedShaderName = eShaderName;
    drawer->m_pShader = shared_from_this();
    return RENDER_OK;
}

uint32_t COpenGLShader::BindTextures2Program(const uint32_t* TextureIds, const uint32_t* TextureUnit,
                                             uint32_t TextureNums)
{
    if (!TextureIds || !TextureUnit || TextureNums == 0)
    {
        RenderLogError("the Textures is invalid, TextureIds:%p, TextureUnit:%p, TextureNums:%d\n", TextureIds,
                       TextureUnit, TextureNums);
        return RENDER_ERR_NULL;
    }
    const OpenGLShaderData& data = Bound();
    // Entry i of both arrays belongs to sampler i of the program's description, so the counts must
    // agree or the loop would run past the samplers.
    if (TextureNums != data.pTextureDesc.size())
    {
        RenderLogError("invalid Texture layout!\n");
        return RENDER_ERR_TEXTURE_LAYOUT;
    }

    for (size_t i = 0; i < TextureNums; ++i)
    {
        glActiveTexture(GL_TEXTURE0 + TextureUnit[i]);
        glBindTexture(GL_TEXTURE_2D, TextureIds[i]);
        // A sampler uniform takes the number of a texture unit, not a texture name. With units {0,
        // 1}, the second texture is bound at GL_TEXTURE0 + 1 and the second sampler is set to 1.
        glUniform1i(glGetUniformLocation(data.uProgram, data.pTextureDesc[i].strTextureName),
                    static_cast<GLint>(TextureUnit[i]));
        if (LogGLError("glUniform1i(glGetUniformLocation(stOpenGLShaderData.uProgram, "
                       "stOpenGLShaderData.pTextureDesc[i].strTextureName.c_str()), TextureUnit[i])"))
            return RENDER_ERR_GL;
    }
    return RENDER_OK;
}

uint32_t COpenGLShader::UnbindProgram()
{
    // Enabled arrays are not part of the program and would stay on for whatever is drawn next. The
    // attributes come from the selected program, so this must run before another one is bound.
    ForEachAttribute(Bound(), [](GLuint location, const VertexAttribDesc&) { glDisableVertexAttribArray(location); });
    RETURN_IF_GL_ERROR(glUseProgram(0), RENDER_ERR_GL);
    return RENDER_OK;
}

uint32_t COpenGLShader::BuildProgram(const GLSLSource& vertex, const GLSLSource& fragment, OpenGLShaderData& data)
{
    if (!vertex.body || !fragment.body)
    {
        RenderLogError("vertex or fragment source Error!\n");
        return RENDER_ERR_NULL;
    }
    // Each new name goes straight into data, so after an early return the destructor of data can
    // delete what exists so far.
    data.uProgram = glCreateProgram();
    if (data.uProgram == 0)
    {
        RenderLogError("gl Create Program Error!\n");
        return RENDER_ERR_LINK;
    }

    data.uVertexShader = glCreateShader(GL_VERTEX_SHADER);
    if (!CompileAndAttach(data.uProgram, data.uVertexShader, vertex, "compile vertexShader failed. Err info:%s\n"))
        return RENDER_ERR_LINK;
    data.uFragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
    if (!CompileAndAttach(data.uProgram, data.uFragmentShader, fragment,
                          "compile fragmentShader failed, Err info:%s\n"))
        return RENDER_ERR_LINK;

    GLint isLinked = GL_FALSE;
    glLinkProgram(data.uProgram);
    // glLinkProgram returns nothing, so its outcome has to be queried.
    glGetProgramiv(data.uProgram, GL_LINK_STATUS, &isLinked);
    if (!isLinked)
    {
        RenderLogError("link shader failed.\n");
        return RENDER_ERR_LINK;
    }
    return RENDER_OK;
}

// A failed build leaves no entry, so the next Bind tries again.
uint32_t COpenGLShader::AddProgram(const OpenGLProgramDesc& program)
{
    return WithGLContext(m_wpRenderBase, "makecurrentContext failed!\n", [&](IRenderBase&) {
        // The entry is built in place inside the map. On failure the erase runs its destructor
        // while the context is still current, and data must not be used after that.
        OpenGLShaderData& data = m_mapOpenGLShaderData[program.name];
        data.layout = program.layout;
        data.pTextureDesc = program.samplers;
        const uint32_t result = BuildProgram(program.vertex, program.fragment, data);
        if (result != RENDER_OK)
            m_mapOpenGLShaderData.erase(program.name);
        return result;
    });
}

bool COpenGLShader::ResetVerAndTexCoordsBuffer(const VerAndTexCoords& stVerAndTexCoords)
{
    const OpenGLVertexLayout& layout = Bound().layout;
    // A layout without fields marks a program that takes no vertex upload through this class.
    if (layout.fields.empty())
    {
        RenderLogError("type:%d is not support in SetVerAndTexCoords.\n", m_eBindedShaderName);
        return false;
    }
    if (!HasVertexFields(stVerAndTexCoords, layout.fields))
    {
        RenderLogError(layout.missingArray);
        return false;
    }
    // m_Interleaved is a member, so its memory can be used again by the next upload.
    if (!InterleaveVertices(m_Interleaved, stVerAndTexCoords, layout.fields))
    {
        RenderLogError("new VerticesLayout failed!\n");
        return false;
    }
    return CreateVerticesBuffer();
}

bool COpenGLShader::CreateVerticesBuffer()
{
    FillBuffer<float>(GL_ARRAY_BUFFER, Bound().uVertexBuffer, m_Interleaved);
    // glBufferData returns nothing, so a failure such as lack of memory shows only in GL's error
    // flag.
    return !LogPendingError("GL Create Vertices Buffer Failed!,errcode:0x%x\n");
}

} // namespace render
