/*
 * Holds the screen-depth callback in a function-local static, built at first use whatever order
 * other files' static objects start in.
 */
#include "image/ScreenInfo.h"

#include <utility>

namespace zw {

namespace {

std::function<int()>& Provider() {
  static std::function<int()> provider;
  return provider;
}

}  // namespace

int ScreenBitsPerPixel() {
  const auto& provider = Provider();
  return provider ? provider() : 24;
}

void SetScreenBitsPerPixelProvider(std::function<int()> provider) {
  Provider() = std::move(provider);
}

}  // namespace zw
