/*
 * Defines the "ad_error" event with its name, revision and parameter keys, and the names used to
 * write its error type as text. The constructor takes the values, and the overrides tell the
 * analytics base what to send and where.
 */
#pragma once
// "ad_error": an ad failed to load or to show. Sent to every logger, revision 0.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "analytics/BaseAnalyticsEvent.h"

namespace game {

// A new value also needs a pair in the EnumNames table at the end of this header.
enum class AdErrorType { Load = 0, Show = 1, AdError = 2, AdInit = 3 };

class AdErrorEvent : public analytics::BaseAnalyticsEvent {
public:
    static constexpr const char* EVENT_NAME = "ad_error";
    static constexpr int EVENT_REVISION = 0;
    static constexpr const char* LOCATION_KEY = "location";
    static constexpr const char* ERROR_TYPE_KEY = "errorType";
    static constexpr const char* RETRIES_KEY = "retries";
    static constexpr const char* ERROR_CODE_KEY = "errorCode";
    static constexpr const char* ERROR_MESSAGE_KEY = "errorMessage";
    static constexpr const char* LATENCY_MILLIS_KEY = "latencyMillis";
    static constexpr const char* CREATIVE_ID_KEY = "creativeId";

    AdErrorEvent(const std::string& location, AdErrorType errorType, std::int32_t retries, const std::string& errorCode,
                 const std::string& errorMessage, std::int64_t latencyMillis, const std::string& creativeId);

    int Flags() const override;
    std::string Name() const override { return EVENT_NAME; }
    int Revision() const override { return EVENT_REVISION; }
};

}  // namespace game

namespace engine {
// Declared without a body, so using it for an enum that has no specialisation fails to compile.
template <class E>
struct EnumNames;

template <>
struct EnumNames<game::AdErrorType> {
    using E = game::AdErrorType;
    // The size must equal the number of pairs. With size 5 and four pairs, the last entry would be
    // value 0, which is Load, with an empty name.
    static constexpr std::array<std::pair<E, std::string_view>, 4> values{
        {{E::Load, "Load"}, {E::Show, "Show"}, {E::AdError, "AdError"}, {E::AdInit, "AdInit"}}};
};
}  // namespace engine
