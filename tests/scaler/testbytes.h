// Bytes for the scaler's tests: those it is given and those it prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace test
{

using Bytes = std::vector<uint8_t>;

// A quarter of the bytes are 0 or 255, where sums overflow and limits apply.
inline Bytes RandomBytes(size_t size)
{
    static std::mt19937 generator;
    Bytes bytes(size);
    for (uint8_t& byte : bytes)
    {
        const auto bits = generator();
        byte = static_cast<uint8_t>(bits % 8 == 0 ? 0 : bits % 8 == 1 ? 255 : bits >> 8);
    }
    return bytes;
}

// Where in bytes an address skew bytes past a multiple of alignment begins, within the first 2 x alignment.
inline size_t AlignedIndex(const Bytes& bytes, size_t alignment, size_t skew)
{
    const auto address = reinterpret_cast<uintptr_t>(bytes.data());
    return (alignment - address % alignment) % alignment + skew;
}

template <typename Action>
std::string PrintedBy(Action action)
{
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
}

} // namespace test
