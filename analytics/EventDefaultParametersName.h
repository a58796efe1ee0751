/*
 * Holds the key texts under which DefaultParametersProvider stores its values. The texts, not the
 * C++ names, are what the map compares, so editing one changes the delivered key and also which
 * custom parameters collide with it.
 */
#pragma once
// The keys of the default parameters that go with every delivered event.

namespace analytics {

struct EventDefaultParametersName {
    static constexpr const char* DeviceType = "deviceType";
    static constexpr const char* CurrentScreen = "currentScreen";
    static constexpr const char* PreviousScreen = "previousScreen";
    static constexpr const char* SourceAppMarket = "sourceAppMarket";
    // Comes from the app record, so a custom parameter with this text takes its place.
    static constexpr const char* UserId = "userId";
    // Comes from the device record, which is written last, so a custom parameter with this text is
    // lost.
    static constexpr const char* DeviceId = "deviceId";
    static constexpr const char* CumulativePurchases = "cumulativePurchases";
    static constexpr const char* MediaNetwork = "mediaNetwork";
    static constexpr const char* ActiveSubscriptionSku = "activeSubscriptionSku";
    static constexpr const char* ActiveSubscriptionPeriod = "activeSubscriptionPeriod";
    static constexpr const char* AppVersion = "appVersion";
    static constexpr const char* Timezone = "timezone";
    static constexpr const char* Manufacturer = "manufacturer";
    static constexpr const char* SystemLocale = "systemLocale";
    static constexpr const char* Platform = "platform";
    // The text has "Os" where the identifier has "OS"; keys are case-sensitive, so "systemOSName"
    // would be a different parameter.
    static constexpr const char* SystemOSName = "systemOsName";
    static constexpr const char* SystemOSVersion = "systemOsVersion";
    static constexpr const char* InternetStatus = "internetStatus";
    static constexpr const char* AppLocale = "appLocale";
    static constexpr const char* IsLoggedIn = "isLoggedIn";
    static constexpr const char* CreatedAt = "createdAt";
    static constexpr const char* UserGroup = "userGroup";
    static constexpr const char* SubscriptionStatus = "subscriptionStatus";
    static constexpr const char* ProgressionLevel = "progressionLevel";
    static constexpr const char* NumberOfFriendsInRoom = "numberOfFriendsInRoom";
};

}  // namespace analytics
