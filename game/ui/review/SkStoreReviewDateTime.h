#pragma once
// SkStoreReviewDateTime: the history of native review prompts, kept as JSON in the
// preferences: the times of the last prompts (UTC file times, oldest first, at most 3) and the
// application version of the last one.

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class SkStoreReviewDateTime {
public:
    static constexpr const char* PrefsKey = "SkStoreReviewDateTimeKey";
    static constexpr std::size_t MaxSkStoreReviewPopupShownOnYearPeriod = 3;

    std::vector<std::int64_t> _list;
    std::string _lastAppVersionShown = "0.0.0";

    // A new record when the key is absent or its JSON cannot be read.
    static SkStoreReviewDateTime Read();
    void Save() const;

    // 100-nanosecond intervals since 1601-01-01 UTC.
    static std::int64_t ToFileTimeUtc(std::int64_t unixMilliseconds);
};

// Dotted numeric versions: major, minor, build, revision; a missing part is lower than any
// present one. Throws std::invalid_argument for a part that is not a number.
int CompareVersions(const std::string& a, const std::string& b);
// The text before the first "." as a signed 16-bit number; throws std::invalid_argument when
// there is no "." or it is not one.
std::int16_t MajorVersion(const std::string& version);

}  // namespace game
