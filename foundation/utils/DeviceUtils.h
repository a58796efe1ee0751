#pragma once
// Screen-shape classification of the start-up code: the aspect family of the screen, and
// tablet and desktop flags measured once, on first use.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "foundation/utils/EnumNameTable.h"

namespace foundation {

class DeviceUtils {
public:
    enum class ScreenAspect : std::int32_t {
        iPad = 0,
        iPhoneX = 1,
        iPhone = 2,
        ThreeOnTwo = 3,
        TwoOnThree = 4,
        NineOnSixteen = 5,
    };

    // The first family (in the table's order) within 0.15 of width / height; ThreeOnTwo when
    // none is.
    static ScreenAspect GetAspectRatio();
    // 7 inches of diagonal or more; at 0 dpi, the tablet-shaped aspect families.
    static bool IsTablet();
    static bool IsDesktop();
    static bool AspectRationWiderThan2();

    // Tests only: measure the screen again on the next use.
    static void Reset();

private:
    static constexpr std::array<std::pair<float, ScreenAspect>, 6> _aspectRatioList{{
        {0.56F, ScreenAspect::NineOnSixteen},
        {0.67F, ScreenAspect::TwoOnThree},
        {1.33F, ScreenAspect::iPad},
        {1.5F, ScreenAspect::ThreeOnTwo},
        {1.77F, ScreenAspect::iPhone},
        {2.16F, ScreenAspect::iPhoneX},
    }};

    struct Flags {
        bool _isTablet = false;
        bool _isDesktop = false;
    };
    static const Flags& Measured();
    static std::optional<Flags>& Cache();
};

}  // namespace foundation

template <>
struct engine::EnumNames<foundation::DeviceUtils::ScreenAspect> {
    using E = foundation::DeviceUtils::ScreenAspect;
    static constexpr std::array<std::pair<E, std::string_view>, 6> values{{
        {E::iPad, "iPad"},
        {E::iPhoneX, "iPhoneX"},
        {E::iPhone, "iPhone"},
        {E::ThreeOnTwo, "ThreeOnTwo"},
        {E::TwoOnThree, "TwoOnThree"},
        {E::NineOnSixteen, "NineOnSixteen"},
    }};
};
