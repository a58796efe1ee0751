/*
 * Builds the main queue with a fixed limit, finds or creates the one runner that holds it, and
 * registers the type by name.
 */
#include "foundation/addressables/AddressableQueueRunner.h"

#include <memory>

#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/addressables/rules/FixedLoadRule.h"

namespace foundation {

AddressableQueueRunner::AddressableQueueRunner() : _main(std::make_shared<FixedLoadRule>(kMainConcurrency)) {}

AddressableQueueRunner& AddressableQueueRunner::EnsureInstance() {
    // A recorded runner is returned as it is, so repeated calls share one queue and its waiting
    // requests.
    if (AddressableQueueRunner* runner = Instance()) {
        return *runner;
    }
    // Waking records it as the instance and moves it into the persistent scene.
    return engine::SceneObject::Create("AddressableQueueRunner").AddComponent<AddressableQueueRunner>();
}

void AddressableQueueRunner::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<AddressableQueueRunner>("AddressableQueueRunner");
}

}  // namespace foundation
