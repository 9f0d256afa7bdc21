// The library's only way to a scale handle. A handle belongs to the drawer that made it.
#pragma once

#include "base/renderrecords.h"
#include "scaler.h"

#include <memory>

namespace render
{

void DestroyScaleHandle(void* handle);

struct ScaleHandleDeleter
{
    void operator()(void* handle) const { DestroyScaleHandle(handle); }
};

using OwnedScaleHandle = std::unique_ptr<void, ScaleHandleDeleter>;

// Replaces *ppHandle with a new handle, or with none when the scaler refuses. Formats are ScalePixelFormat values.
void InitScaleHandle(uint32_t srcWidth, uint32_t srcHeight, uint32_t srcStride, uint32_t dstWidth, uint32_t dstHeight,
                     uint32_t dstStride, uint32_t srcFormat, uint32_t dstFormat, OwnedScaleHandle* ppHandle,
                     bool bQuality);

// False when the scaler refused the picture.
bool ScaleImage(void* handle, const ScalePicture* target, const RenderImage_* source);

} // namespace render
