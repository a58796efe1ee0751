#include "foundation/FoundationTypes.h"

#include "engine/types/TypeRegistry.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "foundation/addressables/loaders/AddressableAudioLoader.h"
#include "foundation/addressables/loaders/AddressableImageLoader.h"
#include "foundation/addressables/loaders/AddressableInstanceLoader.h"
#include "foundation/addressables/loaders/AddressableQueueBinding.h"
#include "foundation/addressables/loaders/AddressableTextureLoader.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "foundation/gameutils/FollowTransform.h"
#include "foundation/plugins/PluginListener.h"
#include "foundation/singleton/DontDestroyOnLoad.h"

namespace foundation {

void RegisterFoundationTypes() {
    using engine::TypeBuilder;
    TypeBuilder<DontDestroyOnLoad>("DontDestroyOnLoad");
    TypeBuilder<BackKeyListener>("BackKeyListener");
    TypeBuilder<PluginListener>("PluginListener");
    TypeBuilder<FollowTransform>("FollowTransform")
        .Field("_target", &FollowTransform::_target)
        .Field("_offset", &FollowTransform::_offset);

    TypeBuilder<AddressableQueueRunner>("AddressableQueueRunner");
    TypeBuilder<AddressableQueueBinding>("AddressableQueueBinding");
    TypeBuilder<AddressableAudioLoader>("AddressableAudioLoader").Field("_source", &AddressableAudioLoader::_source);
    TypeBuilder<AddressableImageLoader>("AddressableImageLoader").Field("_image", &AddressableImageLoader::_image);
    TypeBuilder<AddressableTextureLoader>("AddressableTextureLoader")
        .Field("_image", &AddressableTextureLoader::_image)
        .Field("_renderer", &AddressableTextureLoader::_renderer);
    TypeBuilder<AddressableInstanceLoader>("AddressableInstanceLoader")
        .Field("_localPosition", &AddressableInstanceLoader::_localPosition)
        .Field("_localRotation", &AddressableInstanceLoader::_localRotation);
}

}  // namespace foundation
