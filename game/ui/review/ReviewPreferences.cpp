/*
 * Reads and writes the review answers as plain integers and strings, and applies the yearly limit
 * to native prompts. Missing or malformed dates and out-of-range answers are read as fallback
 * values and do not throw. The prompt history is one record that is read, changed and saved whole:
 * CanShowSkStoreKitReviewPopup prunes and tests it, and RegisterSkStoreReviewPopupShown adds the
 * current time and version to it.
 */
#include "game/ui/review/ReviewPreferences.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "game/ui/review/SkStoreReviewDateTime.h"

namespace game {
namespace {

using namespace std::chrono;

// 365 days in 100-nanosecond units: 31536000 seconds times 10000000. The LL on the first factor
// keeps the product in 64 bits.
constexpr std::int64_t kYearOfFileTime = 365LL * 24 * 3600 * 10000000;

// The whole text must be the number: "3a" fails because reading stops before the end, and empty
// text fails too.
bool ReadNumber(std::string_view text, int& value) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::int64_t NowFileTime() {
    auto since = duration_cast<milliseconds>(engine::Time::UtcNow().time_since_epoch()).count();
    return SkStoreReviewDateTime::ToFileTimeUtc(since);
}

}  // namespace

// sys_days counts from 1970-01-01, so this date has the count -719162.
ReviewPreferences::Date ReviewPreferences::MinimumDate() {
    return sys_days(year_month_day(year(1), month(1), day(1)));
}

ReviewPreferences::Date ReviewPreferences::Today() {
    return floor<days>(engine::Time::LocalNow());
}

std::string ReviewPreferences::FormatDate(Date date) {
    year_month_day ymd(date);
    char text[16] = {};
    std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(ymd.day()),
                  static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
    return text;
}

ReviewPreferences::Date ReviewPreferences::ParseDate(const std::string& text) {
    int d = 0;
    int m = 0;
    int y = 0;
    // The length test comes first, so the indexing and the substrings stay inside the text.
    if (text.size() != 10 || text[2] != '-' || text[5] != '-' || !ReadNumber(std::string_view(text).substr(0, 2), d) ||
        !ReadNumber(std::string_view(text).substr(3, 2), m) || !ReadNumber(std::string_view(text).substr(6, 4), y)) {
        return MinimumDate();
    }
    year_month_day ymd(year(y), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d)));
    // chrono accepts year 0, so the year is tested as well; without that, "01-01-0000" would give
    // a date below the minimum.
    return ymd.ok() && y >= 1 ? sys_days(ymd) : MinimumDate();
}

ReviewPreferences::LastReviewOption ReviewPreferences::LastReviewOptionChosen() {
    int stored = engine::Preferences::GetInt(LastReviewChosenKey, static_cast<int>(LastReviewOption::Unknown));
    // Keeps the cast within the named options: a stored 9 becomes 3, Unknown.
    return static_cast<LastReviewOption>(std::clamp(stored, 0, 3));
}

void ReviewPreferences::SetLastReviewOptionChosen(LastReviewOption option) {
    engine::Preferences::SetInt(LastReviewChosenKey, static_cast<int>(option));
    engine::Preferences::Save();
}

ReviewPreferences::Date ReviewPreferences::LastTimeShowed() {
    if (!engine::Preferences::HasKey(LastShowTimeDateKey)) {
        return MinimumDate();
    }
    return ParseDate(engine::Preferences::GetString(LastShowTimeDateKey));
}

void ReviewPreferences::SetLastTimeShowed(Date date) {
    engine::Preferences::SetString(LastShowTimeDateKey, FormatDate(date));
    engine::Preferences::Save();
}

std::string ReviewPreferences::LastVersionShowed() {
    return engine::Preferences::GetString(LastVersionShowKey, engine::Application::Version());
}

void ReviewPreferences::SetLastVersionShowed(const std::string& version) {
    engine::Preferences::SetString(LastVersionShowKey, version);
    engine::Preferences::Save();
}

bool ReviewPreferences::HasShownReview() {
    // The key's presence is the answer; its value is not read.
    return engine::Preferences::HasKey(HasShownReviewKey);
}

void ReviewPreferences::SetHasShownReview() {
    engine::Preferences::SetInt(HasShownReviewKey, 1);
    engine::Preferences::Save();
}

bool ReviewPreferences::CanShowSkStoreKitReviewPopup() {
    SkStoreReviewDateTime record = SkStoreReviewDateTime::Read();
    std::int64_t yearAgo = NowFileTime() - kYearOfFileTime;
    // An entry exactly 365 days old stays and still counts.
    std::erase_if(record._list, [yearAgo](std::int64_t shown) { return shown < yearAgo; });
    record.Save();
    return record._list.size() < SkStoreReviewDateTime::MaxSkStoreReviewPopupShownOnYearPeriod &&
           CompareVersions(engine::Application::Version(), record._lastAppVersionShown) > 0;
}

void ReviewPreferences::RegisterSkStoreReviewPopupShown() {
    SkStoreReviewDateTime record = SkStoreReviewDateTime::Read();
    record._list.push_back(NowFileTime());
    // New times go to the end, so the first entry is the oldest and the one to leave.
    if (record._list.size() > SkStoreReviewDateTime::MaxSkStoreReviewPopupShownOnYearPeriod) {
        record._list.erase(record._list.begin());
    }
    record._lastAppVersionShown = engine::Application::Version();
    record.Save();
}

}  // namespace game
