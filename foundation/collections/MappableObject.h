#pragma once
// An element of a keyed list: it names its own id. MappableObject<> has a text id.

#include <string>

namespace foundation {

template <class TId = void>
class MappableObject {
public:
    virtual ~MappableObject() = default;
    virtual TId Id() const = 0;
};

template <>
class MappableObject<void> : public MappableObject<std::string> {};

}  // namespace foundation
