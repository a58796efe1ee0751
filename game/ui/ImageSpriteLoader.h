#pragma once
// Shows addressable sprites on images once the main load queue has loaded them, for a screen
// that owns the loads: cancelling (the owner's destruction) stops the loads still in flight
// and releases what was loaded. Until then every loaded sprite stays loaded with its owner.
// A load that yields nothing leaves its image without a sprite (the optional load logs why).

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "foundation/addressables/keys/AddressableAsset.h"
#include "foundation/addressables/requests/LoadedValue.h"

namespace game {

class ImageSpriteLoader {
public:
    ImageSpriteLoader() = default;
    ImageSpriteLoader(const ImageSpriteLoader&) = delete;
    ImageSpriteLoader& operator=(const ImageSpriteLoader&) = delete;
    ~ImageSpriteLoader() { Cancel(); }

    // The image keeps what it shows until the load ends.
    void Load(const void* petitioner, engine::Ref<engine::Image> image,
              const foundation::AddressableAsset<engine::Sprite>& sprite);
    void Cancel();

private:
    struct State {
        engine::CancellationTokenSource cancelled;
        std::vector<foundation::LoadedValue<std::shared_ptr<engine::Sprite>>> loaded;
    };

    static engine::Task<void> Show(std::shared_ptr<State> state, const void* petitioner,
                                   engine::Ref<engine::Image> image,
                                   foundation::AddressableAsset<engine::Sprite> sprite);

    std::shared_ptr<State> _state = std::make_shared<State>();
};

}  // namespace game
