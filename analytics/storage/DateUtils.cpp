/*
 * Converts between the C library's broken-down time, the DateTime fields and millisecond counts
 * since 1970. LocalNow and UtcNow read the system clock in whole seconds through one helper. The
 * utc flag they set later decides which C conversion DateTimeToMillis uses.
 */
#include "analytics/storage/DateUtils.h"

#include <cstdio>
#include <ctime>


namespace analytics {
namespace {

DateTime FromTm(const std::tm& tm, bool utc) {
    // std::tm counts years from 1900 and months from 0, so 124 and 2 become 2024 and 3.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, utc};
}

std::time_t Now() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

}  // namespace

DateTime DateTime::LocalNow() {
    std::time_t now = Now();
    std::tm tm{};
    localtime_r(&now, &tm);
    return FromTm(tm, false);
}

DateTime DateTime::UtcNow() {
    std::time_t now = Now();
    std::tm tm{};
    gmtime_r(&now, &tm);
    return FromTm(tm, true);
}

std::optional<std::string> DateUtils::Format(const std::optional<DateTime>& dateTime) {
    if (!dateTime) {
        return std::nullopt;
    }
    char text[32] = {};
    std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02dZ", dateTime->year, dateTime->month,
                  dateTime->day, dateTime->hour, dateTime->minute, dateTime->second);
    return std::string(text);
}

std::int64_t DateUtils::DateTimeToMillis(const DateTime& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = d.hour;
    tm.tm_min = d.minute;
    tm.tm_sec = d.second;
    // A negative value lets mktime work out whether daylight saving applies at that local time.
    tm.tm_isdst = -1;
    std::time_t seconds = d.utc ? timegm(&tm) : mktime(&tm);
    return static_cast<std::int64_t>(seconds) * 1000;
}

std::int64_t DateUtils::GetCurrentTimeMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int32_t DateUtils::DaysToMillis(std::int32_t days) {
    // Multiplying as unsigned gives the wrap a defined result; signed overflow would be undefined
    // behaviour.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(days) * 86400000U);
}

}  // namespace analytics
