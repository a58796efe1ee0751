#pragma once
// Null-safe calls of callbacks: an empty callback is skipped, and an empty function yields
// its result type's default value.

#include <functional>
#include <type_traits>
#include <utility>

namespace foundation {

class ActionExtensions {
public:
    template <class... Params, class... Args>
        requires(sizeof...(Params) <= 5 && sizeof...(Params) == sizeof...(Args))
    static void Fire(const std::function<void(Params...)>& action, Args&&... args) {
        if (!action) {
            return;
        }
        action(std::forward<Args>(args)...);
    }

    template <class R>
        requires(!std::is_void_v<R>)
    static R Fire(const std::function<R()>& function) {
        if (!function) {
            return R{};
        }
        return function();
    }
};

}  // namespace foundation
