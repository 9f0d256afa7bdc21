/*
 * Checks through COM reference counts and the log that the pool holds a reference for each object
 * it accepts, refuses one beyond its limit, and drops its references when it is destroyed.
 */
#include "base/renderbase/ddrawobjsingleton.h"

#include "render/support/logcapture.h"

#include <gtest/gtest.h>

using namespace render;
using Microsoft::WRL::ComPtr;

namespace
{

ComPtr<IDirectDraw7> CreateDevice()
{
    ComPtr<IDirectDraw7> device;
    EXPECT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(device.GetAddressOf()), IID_IDirectDraw7, nullptr),
              DD_OK);
    return device;
}

HMONITOR Monitor(uintptr_t number)
{
    return reinterpret_cast<HMONITOR>(number);
}

} // namespace

TEST(DDrawPool, LeavesAnObjectToItsCallerWhenItIsFull)
{
    ComPtr<IDirectDraw7> device = CreateDevice();
    ASSERT_TRUE(device);
    test::CLogCapture log;
    CDDrawObjSingleton pool;
    for (uintptr_t i = 1; i <= 2049; ++i)
        pool.Add(device, Monitor(i));
    EXPECT_EQ(log.Take(), "ddraw obj num 2048 is too large.\n");

    pool.Return(device.Get());
    EXPECT_EQ(pool.Take(Monitor(2048)), device.Get());
    EXPECT_EQ(pool.Take(Monitor(2049)), nullptr);
    // The test's own reference and the pool's 2048 make 2049, so releasing the first leaves 2048.
    // A reference kept for the refused object would make it 2049.
    EXPECT_EQ(device.Reset(), 2048u);
}

// Each object costs a thread and some megabytes, which an unload must give back.
TEST(DDrawPool, LetsGoOfItsObjectsWhenItEnds)
{
    ComPtr<IDirectDraw7> lent = CreateDevice();
    ComPtr<IDirectDraw7> idle = CreateDevice();
    ASSERT_TRUE(lent && idle);
    {
        CDDrawObjSingleton pool;
        pool.Add(lent, Monitor(1));
        pool.Add(idle, Monitor(2));
        pool.Return(idle.Get());
    }
    // Reset returns the count that remains, so 0 means the pool kept neither the lent object nor
    // the returned one.
    EXPECT_EQ(lent.Reset(), 0u);
    EXPECT_EQ(idle.Reset(), 0u);
}
