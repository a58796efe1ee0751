#pragma once
// Posts a callback, with its arguments as they are now, to the ads dispatcher.

#include <functional>
#include <tuple>
#include <utility>

namespace ads {

class AdsMainThreadHelper {
public:
    // An empty action posts nothing.
    static void FireInMainThread(std::function<void()> action);

    template <class... Params, class... Args>
        requires(sizeof...(Params) >= 1 && sizeof...(Params) <= 3 && sizeof...(Params) == sizeof...(Args))
    static void FireInMainThread(std::function<void(Params...)> action, Args&&... args) {
        if (!action) {
            return;
        }
        FireInMainThread(std::function<void()>(
            [action = std::move(action), values = std::tuple<std::decay_t<Params>...>(std::forward<Args>(args)...)] {
                std::apply(action, values);
            }));
    }
};

}  // namespace ads
