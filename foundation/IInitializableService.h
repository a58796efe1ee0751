#pragma once
// A service that becomes usable some time after it was registered.

namespace foundation {

class IInitializableService {
public:
    virtual ~IInitializableService() = default;
    virtual bool IsInitialized() const = 0;
};

}  // namespace foundation
