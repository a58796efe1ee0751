#pragma once
// LoadedValue<V>: a loaded value together with the load that keeps it loaded. It is the only
// owner of that load: it moves but does not copy, and releases the load once, when disposed
// or destroyed, whichever comes first. The value stays readable after, but no longer keeps
// anything loaded.

#include <utility>

#include "engine/assets/AddressableHandle.h"
#include "engine/assets/Addressables.h"
#include "foundation/IDisposable.h"

namespace foundation {

template <class V>
class LoadedValue final : public IDisposable {
public:
    LoadedValue() = default;
    LoadedValue(engine::AddressableHandle handle, V value) : _value(std::move(value)), _handle(std::move(handle)) {}
    LoadedValue(LoadedValue&& other) noexcept : _value(std::move(other._value)), _handle(std::exchange(other._handle, {})) {}
    LoadedValue& operator=(LoadedValue&& other) noexcept {
        if (this != &other) {
            Dispose();
            _value = std::move(other._value);
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    LoadedValue(const LoadedValue&) = delete;
    LoadedValue& operator=(const LoadedValue&) = delete;
    ~LoadedValue() override { Dispose(); }

    const V& Value() const { return _value; }
    // Still holds its load.
    bool HoldsLoad() const { return static_cast<bool>(_handle); }

    void Dispose() override {
        if (_handle) {
            engine::Addressables::Release(std::exchange(_handle, {}));
        }
    }

private:
    V _value{};
    engine::AddressableHandle _handle;
};

}  // namespace foundation
