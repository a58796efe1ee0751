/*
 * Builds the app record of the default analytics parameters. The constructor lower-cases most of
 * its texts, turns the market into a name and blanks the subscription fields of a user who is not
 * subscribed. It stamps the record from the engine's clock, so fixing that clock makes the
 * creation time predictable.
 */
#include "analytics/AnalyticsAppInfo.h"

#include <chrono>
#include <cstdio>  // std::snprintf

#include "analytics/InvariantText.h"
#include "engine/core/Time.h"

namespace analytics {
namespace {

// MM/dd/yyyy HH:mm:ss, the invariant culture's general date and time.
std::string LocalTimeText() {
    using namespace std::chrono;
    // LocalNow already gives local time, so the calendar split below needs no zone conversion.
    // Fractions of a second are dropped.
    sys_seconds now = floor<seconds>(engine::Time::LocalNow());
    year_month_day date{floor<days>(now)};
    // Taking off the whole days leaves the time since midnight: 36307 seconds become 10:05:07.
    hh_mm_ss time{now - floor<days>(now)};
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%02u/%02u/%04d %02d:%02d:%02d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

}  // namespace

// The sku and period test the isSubscribed argument, not the member: _isSubscribed is declared
// after both and is not initialised yet. The custom parameters are not among the arguments and
// start empty.
AnalyticsAppInfo::AnalyticsAppInfo(const std::string& currentScreen, const std::string& previousScreen,
                                   MarketType market, const std::string& userId, int cumulativePurchases,
                                   const std::string& mediaNetwork, bool isSubscribed,
                                   const std::string& activeSubscriptionSku, int activeSubscriptionPeriod,
                                   const std::string& appVersion, const std::string& appLocale, bool isLoggedIn,
                                   const std::string& /*createdAt*/, std::string userGroup,
                                   std::string subscriptionStatus, int progressionLevel, int numberOfFriendsInRoom)
    : _currentScreen(InvariantText::ToLower(currentScreen)),
      _previousScreen(InvariantText::ToLower(previousScreen)),
      _sourceAppMarket(MarketName(market)),
      _userId(InvariantText::ToLower(userId)),
      _cumulativePurchases(cumulativePurchases),
      _mediaNetwork(InvariantText::ToLower(mediaNetwork)),
      _activeSubscriptionSku(isSubscribed ? InvariantText::ToLower(activeSubscriptionSku) : ""),
      _activeSubscriptionPeriod(isSubscribed ? activeSubscriptionPeriod : -1),
      _isSubscribed(isSubscribed),
      _appVersion(InvariantText::ToLower(appVersion)),
      _appLocale(InvariantText::ToLower(appLocale)),
      _isLoggedIn(isLoggedIn),
      _createdAt(LocalTimeText()),
      _userGroup(std::move(userGroup)),
      _subscriptionStatus(std::move(subscriptionStatus)),
      _progressionLevel(progressionLevel),
      _numberOfFriendsInRoom(numberOfFriendsInRoom) {}

std::string AnalyticsAppInfo::MarketName(MarketType market) {
    switch (market) {
        case MarketType::GooglePlay:
            return "googleplay";
        case MarketType::AppleStore:
            return "applestore";
        // There is no default case, so a compiler can warn about a new enumerator. Numbers outside
        // the enumeration end in "unknown" as well.
        case MarketType::Unknown:
            break;
    }
    return "unknown";
}

}  // namespace analytics
