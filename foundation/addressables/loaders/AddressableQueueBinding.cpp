/*
 * Registers the binding by name, without fields; a subclass's Queue() supplies the queue.
 */
#include "foundation/addressables/loaders/AddressableQueueBinding.h"

#include "engine/types/TypeRegistry.h"

namespace foundation {

void AddressableQueueBinding::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AddressableQueueBinding>("AddressableQueueBinding");
}

}  // namespace foundation
