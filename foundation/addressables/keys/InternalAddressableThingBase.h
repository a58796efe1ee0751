#pragma once
// Base of the key holders: whatever names an addressable asset, scene or label yields the key
// the addressable system looks it up by.

#include <string>

namespace foundation {

class InternalAddressableThingBase {
public:
    virtual ~InternalAddressableThingBase() = default;

    virtual std::string RuntimeKey() const = 0;
};

}  // namespace foundation
