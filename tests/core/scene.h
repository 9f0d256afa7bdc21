// Eight seconds of playback for a port, and what its overlay must make of them.
#pragma once

#include "core/corvanedll.h"
#include "support/testwindow.h"

namespace test
{

constexpr Rgb BACKDROP{18, 21, 26};
constexpr Rgb YELLOW{255, 209, 56};
constexpr Rgb CYAN{62, 255, 234};

// 200 rendering intervals of 40 ms. One, which differs from port to port, is a stall of 540 ms; an earlier one of
// 290 ms skips frames after a decoding error.
void PlayScene(const CCorvaneDll& dll, int port);

// The two lines of the scene's report.
std::string SceneDetails(int port);

// Waits for the port's curve and markers in the window, at its present size, and for whatever else is asked for.
CPicture ExpectScene(const CTestWindow& window, int port,
                     const std::function<bool(const CPicture&)>& alsoWaitFor = nullptr);

// Whether the colour is found at a point of the 1920 x 1080 design, give or take rounding.
bool HasColorAt(const CPicture& picture, int x, int y, const Rgb& color);

} // namespace test
