/*
 * Checks how the converter refuses work, by return code and by printed text. Creation answers -3
 * for a format or pair it cannot convert, and processing answers -1 for a null handle or a source
 * of the wrong size.
 */
#include "converthandle.h"

#include "testbytes.h"

using namespace scaler;
using namespace test;

TEST(ConvertHandle, NamesTheFormatsItRefusesAndLeavesAHandleToDestroy)
{
    const struct
    {
        int32_t from;
        int32_t to;
        const char* text;
    } cases[] = {
        {11, -2, "[Error: Palette as the source format is not supported]\n"},
        {27, 0, "[Error: Unknown format as the source format is not supported]\n"},
        {0, 17, "[Error: uyvy422 as the destation format is not supported]\n"},
        {CONVERT_FMT_RGB555, CONVERT_FMT_RGB555, "[Error: rgb555 convert to rgb555 is not supported]\n"},
        {CONVERT_FMT_RGBA, CONVERT_FMT_RGB24, "[Error: Unknown format convert to rgb is not supported]\n"},
    };
    for (const auto& refused : cases)
    {
        const ConvertParam param{2, 2, refused.from, refused.to};
        // Starts as null so that the check below proves creation stored a handle despite failing.
        // The caller has to destroy it even then.
        ConvertHandle* handle = nullptr;
        EXPECT_EQ(PrintedBy([&] { EXPECT_EQ(ConvertCreate(&handle, &param), -3); }), refused.text);
        EXPECT_NE(handle, nullptr);
        EXPECT_EQ(ConvertDestroy(handle), 0);
    }
    // Destroying null counts as success, so cleanup needs no check of its own.
    EXPECT_EQ(ConvertDestroy(nullptr), 0);
}

TEST(ConvertHandle, RefusesASourceOfAnotherSize)
{
    const ConvertParam param{4, 2, CONVERT_FMT_ARGB, CONVERT_FMT_BGRA};
    ConvertHandle* handle = nullptr;
    ASSERT_EQ(ConvertCreate(&handle, &param), 0);

    // The images have no planes, so converting them would crash.
    const auto refusal = [](ConvertHandle* converter, int32_t width, int32_t height) {
        const ConvertImage image{{}, {width}, {height}, {}, 0};
        return PrintedBy([&] { EXPECT_EQ(ConvertProcess(converter, &image, &image), -1); });
    };
    EXPECT_EQ(refusal(nullptr, 4, 2), "[Error: Convert handle is empty]\n");
    // Both dimensions differ here, yet only the width is reported, so it is checked first. The
    // height needs a call with the right width.
    EXPECT_EQ(refusal(handle, 2, 4), "[Error: Buffer Width is not equal init configuration]");
    EXPECT_EQ(refusal(handle, 4, 4), "[Error: Buffer Height is not equal init configuration]");
    ConvertDestroy(handle);
}
