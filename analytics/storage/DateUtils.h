#pragma once
// The timestamp texts and millisecond counts of the analytics records.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace analytics {

// A calendar date and time as its fields say, with whether those fields are UTC or the
// device's local time.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool utc = true;

    static DateTime LocalNow();
    static DateTime UtcNow();
};

class DateUtils {
public:
    // "yyyy-MM-ddTHH:mm:ssZ" from the date-time's own fields: a local time is not converted,
    // and the Z is a literal. Absent for an absent date-time.
    static std::optional<std::string> Format(const std::optional<DateTime>& dateTime);
    // A local date-time counts as the device's local time.
    static std::int64_t DateTimeToMillis(const DateTime& dateTime);
    static std::int64_t GetCurrentTimeMillis();
    // days * 86400000 in 32-bit arithmetic: valid up to 24 days; above, it wraps as the
    // receivers expect it to.
    static std::int32_t DaysToMillis(std::int32_t days);
};

}  // namespace analytics
