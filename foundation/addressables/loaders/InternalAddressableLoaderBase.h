#pragma once
// The untyped base of every addressable loader, for code that looks for "a loader" on an object.

#include "engine/Component.h"

namespace foundation {

class InternalAddressableLoaderBase : public engine::Component {};

}  // namespace foundation
