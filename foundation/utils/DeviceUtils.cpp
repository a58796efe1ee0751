/*
 * Sorts the screen into an aspect family and decides whether the device is a tablet. The flags are
 * measured on first use and kept until `Reset`, while the aspect questions read the current screen
 * size on each call.
 */
#include "foundation/utils/DeviceUtils.h"

#include <cmath>

#include "engine/core/Platform.h"  // screen size and density

namespace foundation {
namespace {

constexpr float AspectTolerance = 0.15F;
constexpr float TabletDiagonalInches = 7.0F;
constexpr float WideAspect = 1.85F;

}  // namespace

// An empty optional means not measured yet. The returned reference lets `Measured` fill it and
// `Reset` empty it.
std::optional<DeviceUtils::Flags>& DeviceUtils::Cache() {
    static std::optional<Flags> flags;
    return flags;
}

const DeviceUtils::Flags& DeviceUtils::Measured() {
    std::optional<Flags>& cache = Cache();
    if (cache) {
        return *cache;
    }
    Flags flags;
    float dpi = engine::Screen::Dpi();
    if (dpi != 0.0F) {
        auto width = static_cast<float>(engine::Screen::Width());
        auto height = static_cast<float>(engine::Screen::Height());
        flags._isTablet = std::sqrt(width * width + height * height) / dpi >= TabletDiagonalInches;
    } else {
        // Without a density there is no diagonal, so the shape decides. A ratio that fits no
        // family, such as 2.0, comes back as `ThreeOnTwo` and so counts as a tablet.
        ScreenAspect aspect = GetAspectRatio();
        flags._isTablet = aspect == ScreenAspect::iPad || aspect == ScreenAspect::TwoOnThree ||
                          aspect == ScreenAspect::NineOnSixteen || aspect == ScreenAspect::ThreeOnTwo;
    }
    cache = flags;
    return *cache;
}

// A screen without height gives an infinite or undefined ratio, which matches no family.
DeviceUtils::ScreenAspect DeviceUtils::GetAspectRatio() {
    auto width = static_cast<float>(engine::Screen::Width());
    auto height = static_cast<float>(engine::Screen::Height());
    // Hundredths, an exact half to the even neighbour (the default rounding mode).
    float ratio = std::nearbyint(width / height * 100.0F);
    // The first match wins, not the nearest: 1.64 gives `ThreeOnTwo` (0.14 away from 1.5), though
    // 1.77 is only 0.13 away.
    for (const auto& [candidate, aspect] : _aspectRatioList) {
        if (std::fabs(ratio / 100.0F - candidate) <= AspectTolerance) {
            return aspect;
        }
    }
    return ScreenAspect::ThreeOnTwo;
}

bool DeviceUtils::IsTablet() {
    return Measured()._isTablet;
}

bool DeviceUtils::IsDesktop() {
    return Measured()._isDesktop;
}

bool DeviceUtils::AspectRationWiderThan2() {
    // The limit is 1.85, not 2: 1920x1080 (1.78) fails and 2340x1080 (2.17) passes.
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height()) >= WideAspect;
}

void DeviceUtils::Reset() {
    Cache().reset();
}

}  // namespace foundation
