#pragma once
// The untyped base of every addressable loader, for code that looks for "a loader" on an object.

#include "engine/scene/Component.h"

namespace foundation {

class InternalAddressableLoaderBase : public engine::Component {};

}  // namespace foundation
