// Whether a kernel writes its target with streaming stores, which go past the caches to memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace scaler
{

enum class STORES
{
    CACHED,
    STREAMED, // Past the caches, to places aligned for a whole register.
};

// A target this large, with the picture it is made from, outgrows what the caches keep for it: it is not in them when
// it is written, and ordinary stores would first read every line of it in from memory, for nothing. With a last cache
// of 8 MiB, streaming was faster from about 3 MiB on even for a target written just before, and up to three times
// slower below. A frame of 1920 x 1080 in yuyv422 takes 3.96 MiB.
constexpr size_t STREAMED_TARGET_SIZE = size_t{3} << 20;

// For rows of rowSize bytes, the first at first and each of the others stride bytes on. Streaming stores need every
// row to start on a multiple of alignment, a power of two.
inline bool StreamsTarget(const uint8_t* first, ptrdiff_t stride, size_t rowSize, int32_t rows, size_t alignment)
{
    const auto starts = reinterpret_cast<uintptr_t>(first) | static_cast<uintptr_t>(stride);
    return rows > 0 && rowSize * static_cast<size_t>(rows) >= STREAMED_TARGET_SIZE && starts % alignment == 0;
}

} // namespace scaler
