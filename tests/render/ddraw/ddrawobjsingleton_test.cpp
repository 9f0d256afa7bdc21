#include "base/renderbase/ddrawobjsingleton.h"

#include "render/support/logcapture.h"

#include <gtest/gtest.h>

using namespace render;

TEST(DDrawPool, LeavesAnObjectToItsCallerWhenItIsFull)
{
    Microsoft::WRL::ComPtr<IDirectDraw7> device;
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(device.GetAddressOf()), IID_IDirectDraw7, nullptr),
              DD_OK);
    const auto monitor = [](uintptr_t number) { return reinterpret_cast<HMONITOR>(number); };
    test::CLogCapture log;
    CDDrawObjSingleton pool;
    for (uintptr_t i = 1; i <= 2049; ++i)
        pool.Add(device, monitor(i));
    EXPECT_EQ(log.Take(), "ddraw obj num 2048 is too large.\n");

    pool.Return(device.Get());
    EXPECT_EQ(pool.Take(monitor(2048)), device.Get());
    EXPECT_EQ(pool.Take(monitor(2049)), nullptr);
    EXPECT_EQ(device.Reset(), 2048u);
}
