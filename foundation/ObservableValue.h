#pragma once
// A value that tells its listeners when a write changes it: `Changed` first, with the new
// value, then `ChangedWithPrevious` with the old and the new value. Listeners always find the
// new value already stored when they run.

#include <concepts>  // std::equality_comparable
#include <utility>

#include "engine/core/Event.h"

namespace foundation {

template <std::equality_comparable T>
class ObservableValue {
public:
    ObservableValue() = default;
    explicit ObservableValue(T initialValue) : _value(std::move(initialValue)) {}
    // A copy would share the listeners of the original or silently lose them.
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    const T& Value() const { return _value; }

    // A listener that throws stops the write there: the new value stays stored, later
    // listeners are skipped and the failure reaches the writer.
    void SetValue(T value) {
        T old = std::exchange(_value, std::move(value));
        if (old == _value) {
            return;
        }
        if (!_changed.Empty()) {
            // A listener may write again; the listeners after it still hear of this write.
            T written = _value;
            _changed.Invoke(written);
        }
        if (!_changedWithPrevious.Empty()) {
            // After a nested write this pairs the old value with the latest one.
            T current = _value;
            _changedWithPrevious.Invoke(old, current);
        }
    }

    engine::Event<const T&>& Changed() { return _changed; }
    engine::Event<const T&, const T&>& ChangedWithPrevious() { return _changedWithPrevious; }

private:
    engine::Event<const T&, const T&> _changedWithPrevious;
    engine::Event<const T&> _changed;
    T _value{};
};

}  // namespace foundation
