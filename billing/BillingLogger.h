#pragma once
// The billing library's log. Log writes the line at Info level with the caller's tag. Purchase
// ids, order ids, tokens and the store's records go to SensitiveLog, which writes nothing, so
// they never reach the plain log.

#include <string_view>

namespace billing {

class BillingLogger {
public:
    static void Log(std::string_view tag, std::string_view message);
    static void Warning(std::string_view tag, std::string_view message);
    static void SensitiveLog(std::string_view /*tag*/, std::string_view /*message*/) {}
};

}  // namespace billing
