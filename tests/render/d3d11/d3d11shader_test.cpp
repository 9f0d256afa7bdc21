/*
 * Checks which vertices, indices and constants are in effect when a draw runs, after uploads that
 * differ in kind or fail. The code of each upload is compared first, and the picture shown
 * afterwards tells what the buffers really held.
 */
#include "render/d3d11/d3d11fixture.h"

using namespace render;
using namespace test;

TEST(D3D11Shader, DrawsAnUploadWithoutIndicesUnindexed)
{
    // The indices name the second triangle only.
    CD3D11Window window;
    std::vector<float> positions(UPPER_LEFT.begin(), UPPER_LEFT.end());
    positions.insert(positions.end(), LOWER_RIGHT.begin(), LOWER_RIGHT.end());
    const std::vector colors(6, Opaque(RED));
    const uint32_t indices[] = {3, 4, 5};

    const auto pipeline = window.Triangle(UPPER_LEFT, GREEN);
    // The order covers both changes, from indexed to plain and back. If the old indices stayed in
    // use in the second round, the upper left would remain black.
    for (const bool indexed : {true, false, true})
    {
        const VerAndTexCoords vertices{
            6, positions.data(), nullptr, colors.data(), indexed ? 3U : 0U, indexed ? indices : nullptr};
        ASSERT_EQ(pipeline->SetVerAndTexCoords(SHADER_NAME::Geometry, vertices), RENDER_OK);
        ASSERT_EQ(pipeline->DrawGeometry(), RENDER_OK);
        const CPicture picture = window.Show();
        EXPECT_EQ(AtQuadrant(picture, 0), indexed ? BLACK : RED);
        EXPECT_EQ(AtQuadrant(picture, 3), RED);
    }
}

TEST(D3D11Shader, ReportsABufferThatCannotBeMadeOrMappedAndKeepsWhatItHad)
{
    CD3D11Window window;
    IDrawer& drawer = window.FrameDrawer();
    const ColorConstants black{};
    const uint32_t sizes[] = {sizeof black.transform, sizeof black.scalars};
    // Enough for a hundred vertices at three floats each.
    const std::vector<float> zeros(300);
    {
        CMethodPatches patches;
        patches.Replace(window.Device(), &ID3D11Device::CreateBuffer, OUT_OF_MEMORY);
        patches.Replace(window.Context(), &ID3D11DeviceContext::Map, OUT_OF_MEMORY);
        EXPECT_EQ(drawer.SetConstData(SHADER_NAME::I420, {&black, sizes, 2}), RENDER_ERR_DRAW);

        // Three vertices fit the buffer that is there, and a hundred need a new one.
        for (const uint32_t count : {3, 100})
            EXPECT_EQ(drawer.SetVerAndTexCoords(SHADER_NAME::I420, {count, zeros.data(), zeros.data()}),
                      RENDER_ERR_DRAW);
    }
    // Had the zero positions been taken over, all corners would fall on one point and no picture
    // would appear.
    ExpectQuadrants(window.ShowFrame(CTestFrame(16, 16).image, drawer), QUADRANTS, 2);
}
