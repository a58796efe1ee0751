#include "billing/BillingLogger.h"

#include "engine/core/Log.h"

namespace billing {
namespace {

// Tags arrive as "[Name] " (the singleton tag) or "[Name]"; the log prints the brackets itself.
std::string_view Bare(std::string_view tag) {
    while (!tag.empty() && tag.back() == ' ') {
        tag.remove_suffix(1);
    }
    if (tag.size() >= 2 && tag.front() == '[' && tag.back() == ']') {
        tag = tag.substr(1, tag.size() - 2);
    }
    return tag;
}

}  // namespace

void BillingLogger::Log(std::string_view tag, std::string_view message) {
    engine::Log::Info(message, Bare(tag));
}

void BillingLogger::Warning(std::string_view tag, std::string_view message) {
    engine::Log::Warning(message, Bare(tag));
}

}  // namespace billing
