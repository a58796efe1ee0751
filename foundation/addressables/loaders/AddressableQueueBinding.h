#pragma once
// Names the load queue that the addressable loaders on the same object use. The game that
// uses loaders supplies a concrete binding.

#include "engine/scene/Component.h"

namespace foundation {

class AddressableLoadQueue;

class AddressableQueueBinding : public engine::Component {
public:
    // Null when the binding has no queue to offer.
    virtual AddressableLoadQueue* Queue() const = 0;

    // Registers the name and fields scene data uses.
    static void RegisterType();
};

}  // namespace foundation
