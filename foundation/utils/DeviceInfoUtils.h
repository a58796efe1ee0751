#pragma once
// Device classification of the core library (analytics reports it): a phone or a tablet by
// the screen's diagonal.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/utils/EnumNameTable.h"

namespace foundation {

class DeviceInfoUtils {
public:
    enum class DeviceTypeEnum : std::int32_t { Unknown = 0, Phone = 1, Tablet = 2, Desktop = 3 };

    static constexpr float TabletInches = 6.5F;

    // From the screen's pixel size and dots per inch; logged at information level. A screen
    // that reports 0 dpi has an infinite diagonal.
    static float DeviceDiagonalSizeInInches();
    // Tablet above TabletInches, else Phone; Unknown and Desktop are never answered.
    static DeviceTypeEnum GetDeviceType();
};

}  // namespace foundation

template <>
struct engine::EnumNames<foundation::DeviceInfoUtils::DeviceTypeEnum> {
    using E = foundation::DeviceInfoUtils::DeviceTypeEnum;
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{{
        {E::Unknown, "Unknown"},
        {E::Phone, "Phone"},
        {E::Tablet, "Tablet"},
        {E::Desktop, "Desktop"},
    }};
};
