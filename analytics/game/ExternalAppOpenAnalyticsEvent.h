#pragma once
// "external_app_open": the game tried to open another app of the maker. The opener sets how it
// went ("app", or "store" when the store page opened instead) and calls Finish before logging.
// Sent to every logger, revision 0.

#include <optional>
#include <string>

#include "analytics/BaseAnalyticsEvent.h"

namespace game {

class ExternalAppOpenAnalyticsEvent : public analytics::BaseAnalyticsEvent {
public:
    static constexpr const char* EVENT_NAME = "external_app_open";
    static constexpr int EVENT_REVISION = 0;
    static constexpr const char* OPEN_TYPE_KEY = "openType";
    static constexpr const char* ORIGIN_KEY = "origin";
    static constexpr const char* EXTERNAL_APP_KEY = "externalAppName";

    ExternalAppOpenAnalyticsEvent(std::string origin, std::string app)
        : _externalApp(std::move(app)), _origin(std::move(origin)) {}

    void SetOpenType(std::string openType) { _openType = std::move(openType); }
    // Writes the three parameters; an open type never set is sent as null.
    void Finish();

    int Flags() const override;
    std::string Name() const override { return EVENT_NAME; }
    int Revision() const override { return EVENT_REVISION; }

private:
    std::optional<std::string> _externalApp;
    std::optional<std::string> _openType;
    std::optional<std::string> _origin;
};

}  // namespace game
