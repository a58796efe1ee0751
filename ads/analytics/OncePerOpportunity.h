#pragma once
// Remembers the opportunity id of the last logged event of one kind, so that a repeated
// event of the same opportunity is logged once. Absent ids are equal to each other.

#include <optional>
#include <string>

namespace ads {

class OncePerOpportunity {
public:
    // True, and remembered, when the id differs from the last one.
    bool TryTake(const std::optional<std::string>& opportunityId) {
        if (opportunityId == _last) {
            return false;
        }
        _last = opportunityId;
        return true;
    }

private:
    std::optional<std::string> _last;
};

}  // namespace ads
