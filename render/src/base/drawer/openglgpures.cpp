/*
 * Keeps the textures of one image in step with the images it is given. UpdateGPURes first lets
 * ResetRes compare the description with the last one and rebuild textures and units if it differs,
 * then uploads the planes of a CPU image or adopts the texture names of a GPU image. Pooled units
 * are taken in TakeUnits and go back in ReleaseRes, which also runs after a failed rebuild and on
 * destruction. The texture count, the ownership flag and the count of pooled units have to agree
 * with what was really obtained, since ReleaseRes frees by them.
 */
#include "base/drawer/openglgpures.h"

#include "base/renderbase/openglcalls.h"
#include "base/renderbase/openglrenderbase.h"
#include "base/yuvplanes.h"

namespace render
{
namespace
{

// Every upload and every draw binds its own textures first, so it does no harm that the pool hands this unit out too.
constexpr uint32_t SHARED_UNIT = 0;
constexpr uint32_t NO_UNIT = UINT32_MAX;

constexpr uint32_t I420_PLANES = 3;
constexpr uint32_t NV12_PLANES = 2;

struct TexelFormat
{
    GLenum name;
    uint32_t bytes;
};

constexpr TexelFormat ONE_BYTE{GL_LUMINANCE, 1};
// Luminance-alpha keeps the first byte of a pair in the colour channels and the second in alpha,
// so a shader can read both from one texel.
constexpr TexelFormat TWO_BYTES{GL_LUMINANCE_ALPHA, 2};
constexpr TexelFormat FOUR_BYTES{GL_RGBA, 4};

// 0 when the resource cannot hold such an image.
uint32_t TextureCount(const ImageCommonInfo& info)
{
    if (info.m_eDeviceType == DEVICE_TYPE_GPU)
        return info.m_eImageFormat == IMAGE_FORMAT_RGBA ? 1 : 0;

    switch (info.m_eImageFormat)
    {
    case IMAGE_FORMAT_I420:
        return I420_PLANES;
    case IMAGE_FORMAT_NV12:
        return NV12_PLANES;
    case IMAGE_FORMAT_RGBA:
    case IMAGE_FORMAT_BGRA:
    case IMAGE_FORMAT_GRAY8:
        return 1;
    default:
        return 0;
    }
}

// The uploads here specify level 0 alone, while the default minifying filter needs a full mip
// chain and would leave the texture incomplete; hence GL_LINEAR for both filters.
void SetSampling(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    for (const GLenum filter : {GL_TEXTURE_MAG_FILTER, GL_TEXTURE_MIN_FILTER})
        glTexParameteri(GL_TEXTURE_2D, filter, GL_LINEAR);
    for (const GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_2D, wrap, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Specifies the bound texture anew. The stride is in bytes.
void UploadPlane(TexelFormat format, uint32_t columns, uint32_t rows, const uint8_t* data, size_t stride)
{
    const auto width = static_cast<GLsizei>(columns);
    const auto height = static_cast<GLsizei>(rows);

    // OpenGL counts a row's length in texels, so any other stride has to go row by row.
    const bool isWholeTexels = stride % format.bytes == 0;
    // Rows may start at any byte, whereas the default alignment of 4 would make OpenGL round a
    // packed row of 5 bytes up to 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(stride / format.bytes));
    // With a null pointer this only allocates the storage, which the loop below then fills.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.name), width, height, 0, format.name, GL_UNSIGNED_BYTE,
                 isWholeTexels ? data : nullptr);
    // Two-byte texels with a stride of 1921 give a row length of 960, which is one byte short per
    // row; the loop instead starts row y at y * 1921. In a one-row upload the row length plays no
    // part.
    for (GLsizei y = 0; !isWholeTexels && y < height; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, 1, format.name, GL_UNSIGNED_BYTE, data + y * stride);
}

uint32_t UploadResult(LogText call)
{
    return LogGLError(call) ? RENDER_ERR_GL : RENDER_OK;
}

} // namespace

COpenGLGPURes::COpenGLGPURes(const std::weak_ptr<IRenderBase>& renderBase) : m_wpRenderBase(renderBase)
{
    const auto locked = renderBase.lock();
    if (!locked)
        LogAndThrow("The pRenderBase is invalid!");
    m_pGLWinSys = static_cast<CGLWinSys*>(locked->GetRenderEnv());
    if (!m_pGLWinSys)
        LogAndThrow("The m_pGLWinSys is invalid!");
}

COpenGLGPURes::~COpenGLGPURes()
{
    ReleaseRes();
}

uint32_t COpenGLGPURes::ResetRes(const ImageCommonInfo& stImageInfo)
{
    if (stImageInfo == m_stImageCommonInfo)
        return RENDER_OK;

    // For another kind of device only the description is recorded, and UpdateGPURes then answers
    // unsupported.
    const DEVICE_TYPE device = stImageInfo.m_eDeviceType;
    if (device == DEVICE_TYPE_CPU || device == DEVICE_TYPE_GPU)
    {
        // Counted before the release, so a refused format leaves the present textures untouched.
        const uint32_t count = TextureCount(stImageInfo);
        if (count == 0)
            return RENDER_ERR_UNSUPPORTED;

        ReleaseRes();
        const uint32_t result =
            device == DEVICE_TYPE_CPU ? CreateTextures(count, stImageInfo.m_eImageFormat) : CreateTextureSlots(count);
        if (result != RENDER_OK)
        {
            // Gives back what a half-finished creation obtained and clears the description, so the
            // next call tries again.
            ReleaseRes();
            return result;
        }
    }
    m_stImageCommonInfo = stImageInfo;
    return RENDER_OK;
}

uint32_t COpenGLGPURes::UpdateGPURes(const RenderImage_& stImage)
{
    return WithGLContext(*m_pGLWinSys, NOT_CURRENT, [&] {
        if (const uint32_t result = ResetRes(ImageCommonInfo::Of(stImage)))
        {
            RenderLogError("fun:%s failed, Errcode:%d\n", "ResetRes(stImage)", result);
            return result;
        }
        if (stImage.eDeviceType == DEVICE_TYPE_CPU)
            return LOG_IF_ERROR(UpdateTexturesByCPUDatas(stImage));
        if (stImage.eDeviceType == DEVICE_TYPE_GPU)
            return LOG_IF_ERROR(UpdateTexturesByGPUDatas(stImage));
        return RENDER_ERR_UNSUPPORTED;
    });
}

// What cannot be freed here goes with the context.
void COpenGLGPURes::ReleaseRes()
{
    WithGLContext(*m_pGLWinSys, NOT_CURRENT, [this] {
        if (m_bOwnsTextures)
            glDeleteTextures(static_cast<GLsizei>(m_uTextureNum), m_uTextures.data());
        // Once the render base has begun to be destroyed, the weak pointer yields nothing and the
        // units are simply forgotten.
        if (const auto renderBase = std::dynamic_pointer_cast<COpenGLRenderBase>(m_wpRenderBase.lock()))
            renderBase->FreeTextureUnits(m_nPooledUnits, m_uTexturesUnit.data());

        m_uTextures = {};
        m_uTextureNum = 0;
        m_nPooledUnits = 0;
        m_bOwnsTextures = false;
        m_stImageCommonInfo = {};
        return RENDER_OK;
    });
}

uint32_t COpenGLGPURes::CreateTextures(uint32_t count, IMAGE_FORMAT format)
{
    // Set before the names are made, so that ReleaseRes covers an early return; glDeleteTextures
    // ignores names that are still 0.
    m_uTextureNum = count;
    m_bOwnsTextures = true;
    glGenTextures(static_cast<GLsizei>(count), m_uTextures.data());
    if (LogGLError("glGenTextures(m_uTextureNum, m_uTextures)"))
        return RENDER_ERR_DRAW;
    std::for_each_n(m_uTextures.begin(), count, SetSampling);

    // m_nPooledUnits stays 0 here, so ReleaseRes returns nothing to the pool for a grey image.
    if (format == IMAGE_FORMAT_GRAY8)
        m_uTexturesUnit.fill(SHARED_UNIT);
    else if (const uint32_t result = TakeUnits())
        return result;
    return glGetError() == GL_NO_ERROR ? RENDER_OK : RENDER_ERR_GL;
}

// Takes units but makes no names: UpdateTexturesByGPUDatas fills those in, and m_bOwnsTextures
// stays false, so ReleaseRes does not delete them.
uint32_t COpenGLGPURes::CreateTextureSlots(uint32_t count)
{
    m_uTextureNum = count;
    return TakeUnits();
}

uint32_t COpenGLGPURes::TakeUnits()
{
    const auto renderBase = std::dynamic_pointer_cast<COpenGLRenderBase>(m_wpRenderBase.lock());
    if (!renderBase)
    {
        RenderLogError("The RenderBase is invalid!\n");
        return RENDER_ERR_ENV;
    }

    // A pool that runs out has still handed over the first few.
    m_uTexturesUnit.fill(NO_UNIT);
    const bool gotAll = renderBase->AllocTextureUnits(static_cast<int32_t>(m_uTextureNum), m_uTexturesUnit.data());
    // If three units are wanted and the pool yields just 4 and 5, the array reads 4, 5, NO_UNIT
    // and the count is 2. ReleaseRes then returns those two.
    m_nPooledUnits = static_cast<int32_t>(std::ranges::find(m_uTexturesUnit, NO_UNIT) - m_uTexturesUnit.begin());
    return gotAll ? RENDER_OK : RENDER_ERR_GL;
}

// ResetRes has refused every other format.
uint32_t COpenGLGPURes::UpdateTexturesByCPUDatas(const RenderImage_& stImage)
{
    if (stImage.eImageFormat == IMAGE_FORMAT_I420)
        return LOG_IF_ERROR(UpdateTexturesI420CPUData(stImage));
    if (stImage.eImageFormat == IMAGE_FORMAT_NV12)
        return LOG_IF_ERROR(UpdateTexturesNV12CPUData(stImage));
    return LOG_IF_ERROR(UpdateTexturesRGBACPUData(stImage));
}

uint32_t COpenGLGPURes::UpdateTexturesI420CPUData(const RenderImage_& stImage)
{
    if (const uint32_t result =
            CheckPlanes(stImage, I420_PLANES, "stImage.pData[0]:%p stImage.pData[1]:%p stImage.pData[2]:%p invalid.\n"))
        return result;

    // Ten-bit samples take two bytes, uploaded as luminance and alpha. Widths count samples but
    // strides count bytes: 1920 samples with a stride of 3840 give a row length of 1920.
    const bool isWide = stImage.BitDepth == BIT_DEPTH_10;
    for (size_t i = 0; i < I420_PLANES; ++i)
    {
        SelectTexture(i);
        UploadPlane(isWide ? TWO_BYTES : ONE_BYTE, stImage.uWidth[i], stImage.uHeight[i], stImage.pData[i],
                    stImage.uWidthStride[i]);
    }
    return UploadResult(isWide ? "glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, stImage.uWidth[2], "
                                 "stImage.uHeight[2], 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, stImage.pData[2])"
                               : "glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, stImage.uWidth[2], stImage.uHeight[2], "
                                 "0, GL_LUMINANCE, GL_UNSIGNED_BYTE, stImage.pData[2])");
}

uint32_t COpenGLGPURes::UpdateTexturesNV12CPUData(const RenderImage_& stImage)
{
    if (const uint32_t result = CheckPlanes(stImage, NV12_PLANES, "stImage.pData[0]:%p stImage.pData[1]:%p invalid.\n"))
        return result;

    SelectTexture(0);
    UploadPlane(ONE_BYTE, stImage.uWidth[0], stImage.uHeight[0], stImage.pData[0], stImage.uWidthStride[0]);
    SelectTexture(1);
    // The width of this plane counts bytes, two to a texel: 1920 becomes 960 columns.
    UploadPlane(TWO_BYTES, stImage.uWidth[1] / 2, stImage.uHeight[1], stImage.pData[1], stImage.uWidthStride[1]);
    return UploadResult("glTexImage2D");
}

// BGRA is stored as it comes; the bitmap program exchanges red and blue.
uint32_t COpenGLGPURes::UpdateTexturesRGBACPUData(const RenderImage_& stImage)
{
    if (const uint32_t result = CheckPlanes(stImage, 1, "stImage.pData[0]:%p invalid.\n"))
        return result;

    const bool isGray = stImage.eImageFormat == IMAGE_FORMAT_GRAY8;
    const TexelFormat format = isGray ? ONE_BYTE : FOUR_BYTES;
    // Other callers leave a row's padding out with their texture coordinates; the bitmap imp does not.
    const uint32_t stride = stImage.uWidthStride[0];
    // With a width of 100 and a stride of 128 texels, a BGRA texture gets 100 columns and skips 28
    // texels in each row, while RGBA and grey ones get all 128.
    const uint32_t columns = stImage.eImageFormat == IMAGE_FORMAT_BGRA ? stImage.uWidth[0] : stride;
    SelectTexture(0);
    UploadPlane(format, columns, stImage.uHeight[0], stImage.pData[0], size_t{stride} * format.bytes);
    return UploadResult(isGray ? "glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, stImage.uWidthStride[0], "
                                 "stImage.uHeight[0], 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, stImage.pData[0])"
                               : "glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, stImage.uWidthStride[0], stImage.uHeight[0], "
                                 "0, GL_RGBA, GL_UNSIGNED_BYTE, stImage.pData[0])");
}

// A GPU image carries its texture names in its plane pointers.
uint32_t COpenGLGPURes::UpdateTexturesByGPUDatas(const RenderImage_& stImage)
{
    // Runs for each image, even when ResetRes found nothing to change, because a different texture
    // can arrive with the same description.
    for (size_t i = 0; i < m_uTextureNum; ++i)
        m_uTextures[i] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(stImage.pData[i]));
    return RENDER_OK;
}

uint32_t COpenGLGPURes::CheckPlanes(const RenderImage_& stImage, uint32_t count, const char* invalid) const
{
    if (m_uTextureNum != count)
    {
        RenderLogError("the m_uTextureNum:%d is invalid!\n", m_uTextureNum);
        return RENDER_ERR_INVALID_PARAM;
    }

    // Only I420 is read in 16-bit samples.
    RenderImage_ asRead = stImage;
    if (stImage.eImageFormat != IMAGE_FORMAT_I420)
        asRead.BitDepth = BIT_DEPTH_8;
    if (ArePlanesReadable(asRead, count))
        return RENDER_OK;
    RenderLogError(invalid, stImage.pData[0], stImage.pData[1], stImage.pData[2]);
    return RENDER_ERR_NULL;
}

void COpenGLGPURes::SelectTexture(size_t plane) const
{
    // The unit has to be chosen first, since glBindTexture acts on the active one. The texture
    // stays bound for the upload that follows.
    glActiveTexture(GL_TEXTURE0 + m_uTexturesUnit[plane]);
    glBindTexture(GL_TEXTURE_2D, m_uTextures[plane]);
}

} // namespace render
