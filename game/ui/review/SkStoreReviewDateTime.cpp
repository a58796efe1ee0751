/*
 * Stores the native prompt history as a JSON text and compares dotted versions. Read and Save
 * handle the record as a whole, so a caller reads it, changes it and saves it back. An unreadable
 * record is logged and replaced by an empty one, while an unreadable version throws
 * std::invalid_argument, which callers must be ready to catch.
 */
#include "game/ui/review/SkStoreReviewDateTime.h"

#include <charconv>
#include <stdexcept>

#include <nlohmann/json.hpp>  // the stored record

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"

namespace game {
namespace {

// File time of the Unix epoch.
constexpr std::int64_t kEpochFileTime = 116444736000000000LL;

std::vector<int> VersionParts(const std::string& version) {
    std::vector<int> parts;
    std::size_t start = 0;
    // The <= lets a start just past the last character through, so "2.4." and empty text give an
    // empty part and are refused below.
    while (start <= version.size()) {
        std::size_t dot = version.find('.', start);
        std::string_view part(version.data() + start, (dot == std::string::npos ? version.size() : dot) - start);
        int value = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars accepts a minus sign, so negatives are refused here; CompareVersions uses -1
        // for a missing part.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) {
            throw std::invalid_argument("'" + version + "' is not a dotted numeric version");
        }
        parts.push_back(value);
        if (dot == std::string::npos) {
            break;
        }
        start = dot + 1;
    }
    if (parts.size() > 4) {
        throw std::invalid_argument("'" + version + "' has more than four parts");
    }
    return parts;
}

}  // namespace

// Compares numbers, not text, so 2.10 is above 2.9. For "2.4" and "2.4.0" the third pair is -1 and
// 0, giving -1.
int CompareVersions(const std::string& a, const std::string& b) {
    std::vector<int> left = VersionParts(a);
    std::vector<int> right = VersionParts(b);
    for (std::size_t i = 0; i < 4; ++i) {
        int l = i < left.size() ? left[i] : -1;
        int r = i < right.size() ? right[i] : -1;
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
    return 0;
}

// Text after the first dot is not checked, so "2.x" gives 2; "40000.1" does not fit 16 bits and
// throws.
std::int16_t MajorVersion(const std::string& version) {
    std::size_t dot = version.find('.');
    if (dot == std::string::npos) {
        throw std::invalid_argument("'" + version + "' has no '.'");
    }
    std::int16_t major = 0;
    auto [end, error] = std::from_chars(version.data(), version.data() + dot, major);
    if (dot == 0 || error != std::errc() || end != version.data() + dot) {
        throw std::invalid_argument("'" + version + "' has no numeric major version");
    }
    return major;
}

// A millisecond is 10000 units of 100 nanoseconds.
std::int64_t SkStoreReviewDateTime::ToFileTimeUtc(std::int64_t unixMilliseconds) {
    return kEpochFileTime + unixMilliseconds * 10000;
}

SkStoreReviewDateTime SkStoreReviewDateTime::Read() {
    SkStoreReviewDateTime record;
    if (!engine::Preferences::HasKey(PrefsKey)) {
        return record;
    }
    try {
        nlohmann::json stored = nlohmann::json::parse(engine::Preferences::GetString(PrefsKey));
        record._list = stored.at("_list").get<std::vector<std::int64_t>>();
        record._lastAppVersionShown = stored.at("_lastAppVersionShown").get<std::string>();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The native prompt history cannot be read; starting a new one: ") + e.what(),
                             "ReviewPreferences");
        // Returns a fresh record because _list may already be filled when the version turns out to
        // be missing.
        return SkStoreReviewDateTime{};
    }
    return record;
}

void SkStoreReviewDateTime::Save() const {
    nlohmann::json stored = {{"_list", _list}, {"_lastAppVersionShown", _lastAppVersionShown}};
    engine::Preferences::SetString(PrefsKey, stored.dump());
    engine::Preferences::Save();
}

}  // namespace game
