#pragma once

#include <cstdint>

namespace test
{

// Of the C library's heap, which the DLL shares with us.
int64_t HeapBytesInUse();

} // namespace test
