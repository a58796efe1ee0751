#pragma once
// An object that holds something to let go of explicitly (a subscription, a handle), apart
// from its destruction, for owners that release it when they drop it.

namespace foundation {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace foundation
