/*
 * Filters ad log lines by the current level, fills the shared template and hands the result to the
 * engine log, with the type choosing colour and severity.
 */
#include "ads/utils/OQAdLogger.h"

#include <stdexcept>

#include "engine/core/Log.h"

namespace ads {

namespace {
constexpr std::string_view kEngineTag = "OQCore - Ads";
}

std::string OQAdLogger::Format(std::string_view tag, std::string_view color, std::string_view message) {
    std::string line(LogTemplate);
    auto replace = [&line](std::string_view token, std::string_view value) {
        std::size_t at = line.find(token);
        line.replace(at, token.size(), value);
    };
    replace("{0}", tag);
    replace("{1}", color);
    // The message goes in last, so a token such as {0} inside it stays as written.
    replace("{2}", message);
    return line;
}

void OQAdLogger::LogAd(OQAdLogType type, std::string_view message, std::string_view tag) {
    // Read once, so a change from another thread cannot split the decisions of one call.
    OQAdLogLevel level = CurrentLevel();
    if (level == OQAdLogLevel::None) {
        return;
    }
    if (level == OQAdLogLevel::Exception) {
        if (type == OQAdLogType::Exception) {
            engine::Log::Error(Format(tag, ExceptionColor, message), kEngineTag);
        }
        return;
    }
    switch (type) {
        case OQAdLogType::Warning:
            engine::Log::Warning(Format(tag, WarningColor, message), kEngineTag);
            return;
        case OQAdLogType::Exception:
            engine::Log::Error(Format(tag, ExceptionColor, message), kEngineTag);
            return;
        case OQAdLogType::Info:
            engine::Log::Info(Format(tag, InfoColor, message), kEngineTag);
            return;
        // Test lines share the severity of Info; only their colour differs.
        case OQAdLogType::Test:
            engine::Log::Info(Format(tag, TestColor, message), kEngineTag);
            return;
    }
    // Reached at Verbose for a value outside the enumeration, such as a number cast to it.
    throw std::out_of_range("type");
}

}  // namespace ads
