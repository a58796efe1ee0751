#pragma once
// The game's optional load: TryLoad never fails. Any failure, a cancellation or a holder
// without a key included, is logged as the warning "Failed to load addressable, but it was not
// required: <error>" and yields no value. A value it yields belongs to the caller.

#include <exception>
#include <optional>
#include <utility>

#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "foundation/addressables/AddressableExtensions.h"

namespace foundation {
namespace detail {

void WarnNotRequired(std::exception_ptr error);

// Internal linkage: clang's function sanitizer cannot build a coroutine that is an inline
// (COMDAT) function.
namespace {

template <class V>
engine::Task<std::optional<LoadedValue<V>>> LoadedOrNothing(engine::Task<LoadedValue<V>> load) {
    std::exception_ptr failure;
    try {
        LoadedValue<V> value = co_await load;
        co_return std::optional<LoadedValue<V>>(std::move(value));
    } catch (...) {
        failure = std::current_exception();
    }
    WarnNotRequired(failure);
    co_return std::nullopt;
}

template <class V>
engine::Task<std::optional<LoadedValue<V>>> Nothing() {
    co_return std::nullopt;
}

}  // namespace
}  // namespace detail

class EnumerableExtensions {
public:
    template <class T>
    static engine::Task<std::optional<LoadedValue<AddressableValue<T>>>> TryLoad(AddressableLoadQueue& queue,
                                                                                 const void* petitioner,
                                                                                 const AddressableAsset<T>& asset,
                                                                                 engine::CancellationToken token = {}) {
        using Value = AddressableValue<T>;
        try {
            return detail::LoadedOrNothing<Value>(AddressableExtensions::Load(queue, petitioner, asset, std::move(token)));
        } catch (...) {
            detail::WarnNotRequired(std::current_exception());
            return detail::Nothing<Value>();
        }
    }
};

}  // namespace foundation
