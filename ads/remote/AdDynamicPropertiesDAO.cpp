/*
 * Keeps a location's show cap in two preference entries, a window start and a count. Reading first
 * asks whether the window has elapsed; if so, the stored count is ignored but not cleared, and the
 * next recorded show rewrites both entries. Nothing is cached, so each call depends on the
 * preferences and the clock at that moment.
 */
#include "ads/remote/AdDynamicPropertiesDAO.h"

#include <charconv>  // reading the stored milliseconds
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/io/Preferences.h"

namespace ads {

namespace {

// The location name is part of the key, so renaming a location leaves its old counters behind.
std::string Key(std::string_view prefix, const AdsData& config) { return std::string(prefix) + config.Name(); }

std::int64_t NowMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::UtcNow().time_since_epoch()).count();
}

std::optional<std::int64_t> StoredStart(const AdsData& config) {
    std::string key = Key(AdDynamicPropertiesDAO::DateTimeAdStartedCountingKey, config);
    if (!engine::Preferences::HasKey(key)) {
        return std::nullopt;
    }
    std::string text = engine::Preferences::GetString(key);
    std::int64_t millis = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), millis);
    // from_chars stops quietly at the first character that is not a digit, so only the end check
    // turns down "123abc". Empty text fails through the error code.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return millis;
}

}  // namespace

std::chrono::milliseconds AdDynamicPropertiesDAO::GetTimeSpanAdStartedCounting(const AdsData& config) {
    std::optional<std::int64_t> start = StoredStart(config);
    if (!start) {
        // Longer than any cap in minutes, so a missing or unreadable start takes the elapsed path
        // without a case of its own.
        return std::chrono::milliseconds(std::numeric_limits<std::int64_t>::max());
    }
    // Negative when the start lies ahead of the clock, which counts as a window still open.
    return std::chrono::milliseconds(NowMillis() - *start);
}

bool AdDynamicPropertiesDAO::WindowElapsed(const AdsData& config) {
    // The bound is inclusive: with a cap of 30, the window is open at 29 min 59 s and elapsed at
    // 30 min.
    return GetTimeSpanAdStartedCounting(config) >= std::chrono::minutes(config.FrequencyCap());
}

int AdDynamicPropertiesDAO::GetAvailableAdWatchCount(const AdsData& config) {
    if (WindowElapsed(config)) {
        return config.MaxShowInFrequencyCapInterval();
    }
    // A maximum of 3 with 2 counted leaves 1. The result goes below zero if the maximum is lowered
    // under the stored count.
    return config.MaxShowInFrequencyCapInterval() - engine::Preferences::GetInt(Key(SessionCountInFrequencyCapKey, config));
}

void AdDynamicPropertiesDAO::UpdateAdDynamicProperties(const AdsData& config) {
    // Must be asked before the start is rewritten, since a fresh start would make the window look
    // open.
    if (WindowElapsed(config)) {
        SetDateTimeStartedCounting(config);
        ResetFrequencyCapSessionCount(config);
        return;
    }
    UpdateFrequencyCapSessionCount(config);
}

// Moves the start only. Called alone, it opens a window that still carries the old count.
void AdDynamicPropertiesDAO::SetDateTimeStartedCounting(const AdsData& config) {
    engine::Preferences::SetString(Key(DateTimeAdStartedCountingKey, config), std::to_string(NowMillis()));
    engine::Preferences::Save();
}

// The show that opens the window is its first.
void AdDynamicPropertiesDAO::ResetFrequencyCapSessionCount(const AdsData& config) {
    engine::Preferences::SetInt(Key(SessionCountInFrequencyCapKey, config), 1);
    engine::Preferences::Save();
}

// Does not look at the window, so the caller must know that it is still open.
void AdDynamicPropertiesDAO::UpdateFrequencyCapSessionCount(const AdsData& config) {
    std::string key = Key(SessionCountInFrequencyCapKey, config);
    engine::Preferences::SetInt(key, engine::Preferences::GetInt(key) + 1);
    engine::Preferences::Save();
}

}  // namespace ads
