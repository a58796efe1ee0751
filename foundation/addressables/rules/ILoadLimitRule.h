#pragma once
// How many of a load queue's requests may run at once; read at the start of every pump.

namespace foundation {

class ILoadLimitRule {
public:
    virtual ~ILoadLimitRule() = default;

    virtual int MaxConcurrentOperations() const = 0;
};

}  // namespace foundation
