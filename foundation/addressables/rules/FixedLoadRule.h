#pragma once
// A fixed number of requests at once, taken as given: 0 or less lets nothing start.

#include "foundation/addressables/rules/ILoadLimitRule.h"

namespace foundation {

class FixedLoadRule final : public ILoadLimitRule {
public:
    explicit FixedLoadRule(int maxConcurrentOperations) : _maxConcurrentOperations(maxConcurrentOperations) {}

    int MaxConcurrentOperations() const override { return _maxConcurrentOperations; }

private:
    int _maxConcurrentOperations = 0;
};

}  // namespace foundation
