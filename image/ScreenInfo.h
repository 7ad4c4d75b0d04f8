#pragma once

#include <functional>

namespace zw {

// Bits per pixel of the screen, asked afresh on every draw of a true-colour picture (the
// user may switch the display depth while the program runs). The core cannot ask the
// window system itself: the Qt side installs a provider that reads the primary screen's
// depth, tests install 8 to play a palette screen. Without a provider the answer is 24.
int ScreenBitsPerPixel();

// Installs `provider`; an empty function restores the default.
void SetScreenBitsPerPixelProvider(std::function<int()> provider);

}  // namespace zw
