#pragma once
// Marks a serialized object field as having to hold an object that implements a given
// interface. An authoring aid only: it does nothing at run time, and owners cast the assigned
// object to the interface themselves.

#include <typeindex>

namespace foundation {

struct InterfaceOutletAttribute {
    explicit InterfaceOutletAttribute(std::type_index type) : interfaceType(type) {}
    std::type_index interfaceType;
};

}  // namespace foundation
