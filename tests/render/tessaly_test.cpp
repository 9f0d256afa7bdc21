/*
 * Checks the codes that the RENDER_ functions return, what they draw and what they log. Most tests
 * open a window through CTestHandle and pass the object itself, which converts to the raw handle.
 * The first test uses a null handle instead, and the last compares plain records without a handle.
 * State set on a handle stays with it, so the order of calls within a test matters; between tests
 * nothing is shared but the constants below.
 */
#include "tessaly.h"

#include "render/support/logcapture.h"
#include "render/support/testhandle.h"

#include <cmath>
#include <thread>

using namespace test;
using testing::HasSubstr;

namespace
{

// The corners run down the left side first, so the first two points alone give a vertical line at
// x = 10 from y = 10 to y = 50. Functions that take a count use just that many points from the
// front.
constexpr RenderPoint2D_ SQUARE[] = {{10, 10}, {10, 50}, {50, 50}, {50, 10}};
constexpr RenderRect_ RECT_OK{10, 10, 50, 50};
constexpr RenderColor_ COLOR_OK{1, 2, 3, 4};
constexpr RenderElementInfo_ PEN_OK{1, COLOR_OK, LINE_TYPE_SOLID, nullptr, nullptr};
constexpr RenderFontInfo_ FONT_OK{0, 14, COLOR_OK, 0, 0, 0};

} // namespace

// The drawing calls get a null handle, and the expected codes are those for their other arguments.
TEST(Tessaly, RefusesBadArgumentsBeforeItLooksAtTheHandle)
{
    const RenderInitConfig_ noWindow{RENDER_TYPE_GDI, nullptr, DEVICE_TYPE_CPU};
    EXPECT_EQ(RENDER_Create(nullptr), nullptr);
    EXPECT_EQ(RENDER_Create(&noWindow), nullptr);

    const RenderRect_ flat{10, 10, 10, 50};
    const RenderPoint2D_ farOut{INT32_MAX, 0};
    // A point at INT32_MAX and a rectangle of zero width get the same code here as a null pointer.
    const uint32_t missing[] = {
        RENDER_SetElementInfo(nullptr, nullptr),
        RENDER_SetFontInfo(nullptr, nullptr),
        RENDER_DrawEllipse(nullptr, nullptr),
        RENDER_DrawCharacters(nullptr, "a", nullptr, 0),
        RENDER_DrawCharacters(nullptr, nullptr, SQUARE, 0),
        RENDER_DrawCharacters(nullptr, "a", &farOut, 0),
        RENDER_DrawCharactersByRect(nullptr, "a", nullptr, 0, nullptr),
        RENDER_DrawCharactersByRect(nullptr, "a", &flat, 0, nullptr),
    };
    EXPECT_THAT(missing, testing::Each(RENDER_ERR_NULL));

    // A null colour or null line points count as an invalid parameter, not as RENDER_ERR_NULL. The
    // sizes 10.0001 and 0.000009 lie just outside the arrow's range; the next test passes 10 and
    // 0.00001, which get as far as the handle check. NAN needs its own case because it compares
    // false with both limits, so a plain test for too small or too large would let it through.
    const uint32_t outOfRange[] = {
        RENDER_ClearScreen(nullptr, nullptr),
        RENDER_DrawLines(nullptr, nullptr, 2),
        RENDER_DrawLines(nullptr, SQUARE, 1),
        RENDER_DrawPolygon(nullptr, SQUARE, 3),
        RENDER_DrawArrow(nullptr, 3, SQUARE, 2, 1),
        RENDER_DrawArrow(nullptr, 0, SQUARE, 1, 1),
        RENDER_DrawArrow(nullptr, 0, SQUARE, 2, 10.0001f),
        RENDER_DrawArrow(nullptr, 0, SQUARE, 2, 0.000009f),
        RENDER_DrawArrow(nullptr, 0, SQUARE, 2, NAN),
        RENDER_DrawCharacters(nullptr, "a", SQUARE, NAN),
        RENDER_DrawCharacters(nullptr, "a", SQUARE, INFINITY),
        RENDER_DrawCharactersByRect(nullptr, "a", &RECT_OK, -INFINITY, nullptr),
    };
    EXPECT_THAT(outOfRange, testing::Each(RENDER_ERR_INVALID_PARAM));
}

TEST(Tessaly, ADestroyedHandleIsUnknownToEveryFunction)
{
    const CTestHandle handle(RENDER_TYPE_GDI, 100, 100);
    // The wrapper still holds the pointer after this and destroys it again when it goes out of
    // scope. That relies on a second RENDER_Destroy being refused, which the first result below
    // checks.
    ASSERT_EQ(RENDER_Destroy(handle), RENDER_OK);

    // The arguments are valid, some of them right at their limits, so the handle is the only
    // reason left for a refusal.
    const uint32_t results[] = {
        RENDER_Destroy(handle),
        RENDER_ClearScreen(handle, &COLOR_OK),
        RENDER_Present(handle),
        RENDER_SetElementInfo(handle, &PEN_OK),
        RENDER_DrawLines(handle, SQUARE, 2),
        RENDER_DrawPolygon(handle, SQUARE, 4),
        RENDER_DrawArrow(handle, -1, SQUARE, 2, 10.0f),
        RENDER_DrawArrow(handle, 2, SQUARE, 2, 0.00001f),
        RENDER_DrawEllipse(handle, &RECT_OK),
        RENDER_SetFontInfo(handle, &FONT_OK),
        RENDER_DrawCharacters(handle, "a", SQUARE, 0),
    };
    EXPECT_THAT(results, testing::Each(RENDER_ERR_INVALID_HANDLE));
    // These two return no result code, so an unknown handle shows as zeros.
    EXPECT_EQ(RENDER_GetCharactersOccupancy(handle, "a"), RenderRect_{});
    EXPECT_EQ(RENDER_GetRenderType(handle), 0U);
}

TEST(Tessaly, ChecksTheElementStateAndKeepsThePreviousOneOnARefusal)
{
    // The four records sit on both sides of the limits: 1.999 and 10000 pass, while 2, 10001 and a
    // dash of 0 are refused.
    const RenderDottedAttr_ longest{1.999f, 10000};
    const RenderDottedAttr_ tooLong{1, 10001};
    const RenderDottedAttr_ noDash{0, 10};
    const RenderDottedAttr_ tooMuchDash{2, 10};
    // The cases run in order on one handle. The third is the last to be accepted, so its red pen
    // of width 6 must survive the eight refusals after it. It also shows that a solid line ignores
    // its dotted attributes. The fourth has a bad width and a bad colour too, yet reports the
    // unsupported line type, so that is decided first.
    const struct
    {
        RenderElementInfo_ info;
        uint32_t result;
    } cases[] = {
        {{255, COLOR_OK, LINE_TYPE_DOTTED, &longest, nullptr}, RENDER_OK},
        {{1, COLOR_OK, LINE_TYPE_DOTTED, nullptr, nullptr}, RENDER_OK},
        {{6, Opaque(RED), LINE_TYPE_SOLID, &tooLong, nullptr}, RENDER_OK},
        {{0, {256, 0, 0, 0}, LINE_TYPE_HALF_DOTTED, nullptr, nullptr}, RENDER_ERR_UNSUPPORTED},
        {{0, COLOR_OK, LINE_TYPE_SOLID, nullptr, nullptr}, RENDER_ERR_INVALID_PARAM},
        {{256, COLOR_OK, LINE_TYPE_SOLID, nullptr, nullptr}, RENDER_ERR_INVALID_PARAM},
        {{1, {0, 0, 0, 256}, LINE_TYPE_SOLID, nullptr, nullptr}, RENDER_ERR_INVALID_PARAM},
        {{1, COLOR_OK, static_cast<LINE_TYPE>(3), nullptr, nullptr}, RENDER_ERR_INVALID_PARAM},
        {{1, COLOR_OK, LINE_TYPE_DOTTED, &tooLong, nullptr}, RENDER_ERR_INVALID_PARAM},
        {{1, COLOR_OK, LINE_TYPE_DOTTED, &noDash, nullptr}, RENDER_ERR_INVALID_PARAM},
        {{1, COLOR_OK, LINE_TYPE_DOTTED, &tooMuchDash, nullptr}, RENDER_ERR_INVALID_PARAM},
    };

    CTestHandle handle(RENDER_TYPE_GDI, 100, 100);
    for (const auto& state : cases)
        EXPECT_EQ(RENDER_SetElementInfo(handle, &state.info), state.result) << "case " << &state - cases;
    ASSERT_EQ(RENDER_DrawLines(handle, SQUARE, 2), RENDER_OK);
    // The strip is one pixel high and crosses the vertical line at y = 30, so the count of red
    // pixels equals the pen width, 6.
    EXPECT_EQ(handle.Show().Count({0, 30, 100, 31}, RED), 6);
}

TEST(Tessaly, ChecksTheFont)
{
    const CTestHandle handle(RENDER_TYPE_GDI, 100, 100);
    const auto setFont = [&](uint32_t size, const RenderColor_& color) {
        // The 99 in the first field is no ground for refusal, as the first call succeeds with it.
        const RenderFontInfo_ font{99, size, color, 0, 0, 0};
        return RENDER_SetFontInfo(handle, &font);
    };
    EXPECT_EQ(setFont(255, Opaque(WHITE)), RENDER_OK);
    EXPECT_EQ(setFont(0, COLOR_OK), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(setFont(256, COLOR_OK), RENDER_ERR_INVALID_PARAM);
    EXPECT_EQ(setFont(14, {0, 256, 0, 0}), RENDER_ERR_INVALID_PARAM);
}

TEST(Tessaly, LogsAFailingStepByItsText)
{
    const CTestHandle handle(RENDER_TYPE_GDI, 100, 100);
    CLogCapture log;
    // The GDI back-end draws no polygon, which a filled arrow needs, so the step inside fails and
    // its code is passed on.
    EXPECT_EQ(RENDER_DrawArrow(handle, ARROW_TYPE_FILLED, SQUARE, 2, 1), RENDER_ERR_UNSUPPORTED);
    // The message quotes the failing call as it is written in the library, so renaming a variable
    // in that call changes this text.
    EXPECT_THAT(
        log.Take(),
        HasSubstr("fun:m_pDrawerImp->DrawPolygon(CommonElementInfo, ArrowPoints, ARROW_POINT_SIZE) is unsupport!\n"));
}

TEST(Tessaly, ADrawThatRacesADestroyCompletesOrFindsTheHandleGone)
{
    for (int round = 0; round < 20; ++round)
    {
        const CTestHandle handle(RENDER_TYPE_D3D11, 100, 100);
        std::atomic<bool> drawing = false;
        // Declared after the handle and the flag, the thread is joined before either goes away.
        // The join returns only because RENDER_Destroy makes a later draw fail and so ends the
        // loop.
        const std::jthread drawer([&] {
            uint32_t result = RENDER_OK;
            // The flag is set after a draw has returned, so the destroy starts once the thread is
            // well into its loop.
            for (; result == RENDER_OK; drawing = true)
                result = RENDER_DrawCharacters(handle, "race", &SQUARE[1], 0);
            EXPECT_EQ(result, RENDER_ERR_INVALID_HANDLE);
        });
        EXPECT_TRUE(WaitUntil([&] { return drawing.load(); }));
        EXPECT_EQ(RENDER_Destroy(handle), RENDER_OK);
    }
}

TEST(Tessaly, RecordsCompareAsTheDrawersCachesNeed)
{
    EXPECT_FALSE((RenderColor_{1, 2, 3, 4} != RenderColor_{1, 2, 3, 200})) << "alpha is not compared";
    EXPECT_TRUE((RenderColor_{1, 2, 3, 4} != RenderColor_{1, 2, 4, 4}));
    EXPECT_FALSE((RenderDottedAttr_{1.5f, 10} != RenderDottedAttr_{1.5f, 10}));
    EXPECT_TRUE((RenderDottedAttr_{1.5f, 10} != RenderDottedAttr_{1.25f, 10}));
    EXPECT_TRUE((RenderDottedAttr_{1.5f, 10} != RenderDottedAttr_{1.5f, 11}));

    const RenderRect_ none{};
    const RenderRect_ pixel{0, 0, 1, 1};
    // A copy at another address, so the comparison has to look at the values and not at the
    // pointers.
    const RenderRect_ samePixel = pixel;
    EXPECT_FALSE(IsRectChanged(nullptr, nullptr));
    EXPECT_FALSE(IsRectChanged(nullptr, &none)) << "NULL stands for the all-zero rectangle";
    EXPECT_TRUE(IsRectChanged(&pixel, nullptr));
    EXPECT_FALSE(IsRectChanged(&pixel, &samePixel));

    // In a 20 x 20 window.
    const struct
    {
        RenderRect_ rect;
        // Needs right > left and bottom > top. The INT32_MIN to INT32_MAX case is valid although
        // its width does not fit in 32 bits, so the edges must be compared, not subtracted.
        bool valid;
        // Only right and bottom are held against the window size: 20 passes and 21 does not, while
        // a start at -100 is fine. An invalid rectangle is not in the window either.
        bool inWindow;
    } cases[] = {
        {{0, 0, 0, 10}, false, false}, {{0, 10, 10, 0}, false, false},
        {{-5, -5, 5, 5}, true, true},  {{-100, -100, 10, 10}, true, true},
        {{0, 0, 20, 20}, true, true},  {{0, 0, 21, 10}, true, false},
        {{0, 0, 10, 21}, true, false}, {{INT32_MIN, 0, INT32_MAX, 1}, true, false},
    };
    for (const auto& [rect, valid, inWindow] : cases)
    {
        EXPECT_EQ(IsRectValid(rect), valid) << rect.left << ',' << rect.top << ',' << rect.right << ',' << rect.bottom;
        EXPECT_EQ(IsRectInWindow(rect, 20, 20), inWindow)
            << rect.left << ',' << rect.top << ',' << rect.right << ',' << rect.bottom;
    }
}
