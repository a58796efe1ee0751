#pragma once
// ReviewPreferences: what the review module remembers, in the engine's key-value preferences:
// the player's last answer to the prompt, when and on which application version the prompt
// was last answered or shown, and the history of native review prompts. Every setter saves the
// preferences at once.

#include <chrono>
#include <cstdint>
#include <string>

namespace game {

class ReviewPreferences {
public:
    enum class LastReviewOption : std::int32_t { Yes = 0, No = 1, Later = 2, Unknown = 3 };

    static constexpr const char* DateFormat = "dd-MM-yyyy";
    static constexpr int DaysToWaitWhenChoosingLater = 3;
    static constexpr int DaysToWaitWhenChoosingNo = 30;
    static constexpr int ReviewPopupMinimumAndroidVersion = 21;

    static constexpr const char* LastReviewChosenKey = "LastReviewChosenKey";
    static constexpr const char* LastShowTimeDateKey = "LastShowTimeDate";
    static constexpr const char* LastVersionShowKey = "LastVersionShowKey";
    static constexpr const char* HasShownReviewKey = "HasShownReviewKey";

    // A date without a time: days since 0001-01-01 (the minimum date is day 0).
    using Date = std::chrono::sys_days;

    static LastReviewOption LastReviewOptionChosen();
    static void SetLastReviewOptionChosen(LastReviewOption option);
    // The minimum date when absent or unreadable.
    static Date LastTimeShowed();
    static void SetLastTimeShowed(Date date);
    // The current application version when absent.
    static std::string LastVersionShowed();
    static void SetLastVersionShowed(const std::string& version);
    static bool HasShownReview();
    static void SetHasShownReview();

    // The history of native prompts allows another one now: fewer than 3 in the last 365 days
    // and a newer application version than the last prompt's. Drops entries older than a year.
    static bool CanShowSkStoreKitReviewPopup();
    static void RegisterSkStoreReviewPopupShown();

    static Date MinimumDate();
    static Date Today();
    // "dd-MM-yyyy"; nullopt-like minimum date for anything else.
    static std::string FormatDate(Date date);
    static Date ParseDate(const std::string& text);
};

}  // namespace game
