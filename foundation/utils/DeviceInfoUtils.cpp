/*
 * Works out the screen's diagonal in inches from its pixel size and density, logs it, and calls
 * the device a tablet or a phone by that length. Nothing is kept between calls, so each
 * classification measures and logs again.
 */
#include "foundation/utils/DeviceInfoUtils.h"

#include <charconv>  // std::to_chars: the shortest text that reads back as the same float
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Platform.h"  // screen size and density

namespace foundation {
namespace {

std::string FloatText(float value) {
    char buffer[32] = {};
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // Falls back to the fixed six-decimal form if the buffer cannot hold the text.
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

float DeviceInfoUtils::DeviceDiagonalSizeInInches() {
    float dpi = engine::Screen::Dpi();
    float width = static_cast<float>(engine::Screen::Width()) / dpi;
    float height = static_cast<float>(engine::Screen::Height()) / dpi;
    float inches = std::sqrt(width * width + height * height);
    engine::Log::Info("Getting device inches: " + FloatText(inches));
    return inches;
}

DeviceInfoUtils::DeviceTypeEnum DeviceInfoUtils::GetDeviceType() {
    // The comparison is strict: exactly 6.5 inches is still a phone.
    return DeviceDiagonalSizeInInches() > TabletInches ? DeviceTypeEnum::Tablet : DeviceTypeEnum::Phone;
}

}  // namespace foundation
