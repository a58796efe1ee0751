#pragma once
// A callback that names its target. It runs on an owner held weakly, so a callback whose
// owner is gone is skipped instead of calling into freed memory. Its key says which callback
// it is: two callbacks bound to the same method of the same owner have the same key, as two
// delegates of one method on one object are equal; a callback made from a bare function has
// a key of its own, never equal to another.

#include <atomic>
#include <cstdint>
#include <cstring>  // std::memcpy of the member pointer into the key
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace ads {

struct CallbackKey {
    std::weak_ptr<const void> owner;
    std::string method;

    friend bool operator<(const CallbackKey& a, const CallbackKey& b) {
        if (a.owner.owner_before(b.owner)) {
            return true;
        }
        if (b.owner.owner_before(a.owner)) {
            return false;
        }
        return a.method < b.method;
    }
    friend bool operator==(const CallbackKey& a, const CallbackKey& b) { return !(a < b) && !(b < a); }
};

template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class O, class M>
    static Callback Bind(const std::shared_ptr<O>& owner, M method) {
        Callback callback;
        if (owner == nullptr) {
            return callback;
        }
        O* target = owner.get();
        callback._key.owner = std::shared_ptr<const void>(owner, static_cast<const void*>(target));
        callback._key.method = std::string(typeid(M).name()) + "#" + MethodBytes(method);
        callback._call = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        return callback;
    }

    // Lives as long as a copy of it does; equal only to its own copies.
    static Callback FromFunction(std::function<void(Args...)> function) {
        Callback callback;
        if (!function) {
            return callback;
        }
        callback._keepAlive = std::make_shared<int>(0);
        callback._key.owner = callback._keepAlive;
        callback._key.method = "function";
        callback._call = std::move(function);
        return callback;
    }

    // Lives as long as `owner`; equal only to its own copies.
    static Callback Tied(std::weak_ptr<const void> owner, std::function<void(Args...)> function) {
        Callback callback;
        if (!function) {
            return callback;
        }
        static std::atomic<std::uint64_t> s_lastId{0};
        callback._key.owner = std::move(owner);
        callback._key.method = "tied#" + std::to_string(++s_lastId);
        callback._call = std::move(function);
        return callback;
    }

    explicit operator bool() const { return static_cast<bool>(_call); }
    bool IsAlive() const { return _call && !_key.owner.expired(); }
    const CallbackKey& Key() const { return _key; }

    // False, without a call, when the owner is gone.
    bool Invoke(Args... args) const {
        std::shared_ptr<const void> owner = _key.owner.lock();
        if (owner == nullptr || !_call) {
            return false;
        }
        _call(std::forward<Args>(args)...);
        return true;
    }

private:
    template <class M>
    static std::string MethodBytes(M method) {
        std::string bytes(sizeof(M), '\0');
        std::memcpy(bytes.data(), &method, sizeof(M));
        return bytes;
    }

    CallbackKey _key;
    std::function<void(Args...)> _call;
    std::shared_ptr<int> _keepAlive;
};

}  // namespace ads
