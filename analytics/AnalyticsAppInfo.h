/*
 * Keeps one mutable set of user, screen, purchase and subscription values, read through getters
 * and changed field by field. Lower-casing happens in the constructor alone; the setters do not
 * repeat it. The setters for the subscription's sku and period consult the subscribed flag, so a
 * refresh must set that flag first. Nothing is locked, so use from several threads needs
 * synchronisation outside.
 */
#pragma once
// The app side of the default parameters: who the user is and what the app is doing. Its
// provider refreshes it in place before each delivery.

#include <cstdint>
#include <map>
#include <string>

namespace analytics {

class AnalyticsAppInfo {
public:
    // The numbers are explicit, so reordering the names does not change what a passed number
    // means.
    enum class MarketType : std::int32_t { Unknown = 0, GooglePlay = 1, AppleStore = 2 };

    // The texts are stored lower-cased, except userGroup and subscriptionStatus. The sku and
    // the period count only while subscribed (else "" and -1). createdAt is taken from the
    // clock, whatever the argument says.
    AnalyticsAppInfo(const std::string& currentScreen, const std::string& previousScreen, MarketType market,
                     const std::string& userId, int cumulativePurchases, const std::string& mediaNetwork,
                     bool isSubscribed, const std::string& activeSubscriptionSku, int activeSubscriptionPeriod,
                     const std::string& appVersion, const std::string& appLocale, bool isLoggedIn,
                     const std::string& createdAt, std::string userGroup, std::string subscriptionStatus,
                     int progressionLevel, int numberOfFriendsInRoom);

    // "unknown", "googleplay", "applestore".
    static std::string MarketName(MarketType market);

    // The text getters return references into the record: one kept across a setter call shows the
    // new value, so copy the text to keep the old one.
    const std::string& CurrentScreen() const { return _currentScreen; }
    // Stored as given: "Menu" stays "Menu" here, while the constructor would make it "menu".
    void SetCurrentScreen(std::string v) { _currentScreen = std::move(v); }
    const std::string& PreviousScreen() const { return _previousScreen; }
    void SetPreviousScreen(std::string v) { _previousScreen = std::move(v); }
    const std::string& SourceAppMarket() const { return _sourceAppMarket; }
    // Accepts free text, which is not checked against the names MarketName gives.
    void SetSourceAppMarket(std::string v) { _sourceAppMarket = std::move(v); }
    const std::string& UserId() const { return _userId; }
    void SetUserId(std::string v) { _userId = std::move(v); }
    int CumulativePurchases() const { return _cumulativePurchases; }
    void SetCumulativePurchases(int v) { _cumulativePurchases = v; }
    const std::string& MediaNetwork() const { return _mediaNetwork; }
    void SetMediaNetwork(std::string v) { _mediaNetwork = std::move(v); }
    const std::string& ActiveSubscriptionSku() const { return _activeSubscriptionSku; }
    // Kept only while subscribed; otherwise "" is stored.
    void SetActiveSubscriptionSku(std::string v) { _activeSubscriptionSku = _isSubscribed ? std::move(v) : ""; }
    int ActiveSubscriptionPeriod() const { return _activeSubscriptionPeriod; }
    // Kept only while subscribed; otherwise -1 is stored.
    void SetActiveSubscriptionPeriod(int v) { _activeSubscriptionPeriod = _isSubscribed ? v : -1; }
    bool IsSubscribed() const { return _isSubscribed; }
    // Changes the flag alone. Set it before the sku and period: while it is still false,
    // SetActiveSubscriptionPeriod(30) stores -1. Turning it off leaves both values stored until
    // their setters run again.
    void SetIsSubscribed(bool v) { _isSubscribed = v; }
    const std::string& AppVersion() const { return _appVersion; }
    void SetAppVersion(std::string v) { _appVersion = std::move(v); }
    const std::string& AppLocale() const { return _appLocale; }
    void SetAppLocale(std::string v) { _appLocale = std::move(v); }
    bool IsLoggedIn() const { return _isLoggedIn; }
    void SetIsLoggedIn(bool v) { _isLoggedIn = v; }
    const std::string& CreatedAt() const { return _createdAt; }
    // Replaces the time stamped at construction; the format is not checked.
    void SetCreatedAt(std::string v) { _createdAt = std::move(v); }
    const std::string& UserGroup() const { return _userGroup; }
    void SetUserGroup(std::string v) { _userGroup = std::move(v); }
    const std::map<std::string, std::string>& CustomDefaultParameters() const { return _customDefaultParameters; }
    // Hands out the map itself, so callers can add or replace entries in place.
    std::map<std::string, std::string>& CustomDefaultParameters() { return _customDefaultParameters; }
    // Replaces the whole map; earlier entries are not merged in.
    void SetCustomDefaultParameters(std::map<std::string, std::string> v) { _customDefaultParameters = std::move(v); }
    const std::string& SubscriptionStatus() const { return _subscriptionStatus; }
    void SetSubscriptionStatus(std::string v) { _subscriptionStatus = std::move(v); }
    int ProgressionLevel() const { return _progressionLevel; }
    void SetProgressionLevel(int v) { _progressionLevel = v; }
    int NumberOfFriendsInRoom() const { return _numberOfFriendsInRoom; }
    void SetNumberOfFriendsInRoom(int v) { _numberOfFriendsInRoom = v; }

private:
    std::string _currentScreen;
    std::string _previousScreen;
    std::string _sourceAppMarket;
    std::string _userId;
    int _cumulativePurchases = 0;
    std::string _mediaNetwork;
    std::string _activeSubscriptionSku;
    // -1 stands for no subscription, which keeps that case apart from a period of 0.
    int _activeSubscriptionPeriod = -1;
    // Declared after the sku and period, hence initialised after them; their initialisers must not
    // read it.
    bool _isSubscribed = false;
    std::string _appVersion;
    std::string _appLocale;
    bool _isLoggedIn = false;
    std::string _createdAt;
    std::string _userGroup;
    std::map<std::string, std::string> _customDefaultParameters;
    std::string _subscriptionStatus;
    int _progressionLevel = 0;
    int _numberOfFriendsInRoom = 0;
};

}  // namespace analytics
