/*
 * Loads sprites through the main queue and puts them on images, keeping them loaded until Cancel.
 * Each Load starts a detached Show task that shares the State, so a task still running when the
 * loader is destroyed finds valid memory and a cancelled token.
 */
#include "game/ui/ImageSpriteLoader.h"

#include <optional>
#include <utility>

#include "foundation/addressables/AddressableQueueRunner.h"
#include "foundation/addressables/EnumerableExtensions.h"

namespace game {

void ImageSpriteLoader::Load(const void* petitioner, engine::Ref<engine::Image> image,
                             const foundation::AddressableAsset<engine::Sprite>& sprite) {
    Show(_state, petitioner, std::move(image), sprite).Forget();
}

void ImageSpriteLoader::Cancel() {
    // Cancellation is permanent: the token source is not renewed, so a later Load sets no sprite.
    if (!_state->cancelled.IsCancellationRequested()) {
        _state->cancelled.Cancel();
    }
    _state->loaded.clear();
}

engine::Task<void> ImageSpriteLoader::Show(std::shared_ptr<State> state, const void* petitioner,
                                           engine::Ref<engine::Image> image,
                                           foundation::AddressableAsset<engine::Sprite> sprite) {
    foundation::AddressableLoadQueue& queue = foundation::AddressableQueueRunner::EnsureInstance().Main();
    std::optional<foundation::LoadedValue<std::shared_ptr<engine::Sprite>>> loaded =
        co_await foundation::EnumerableExtensions::TryLoad(queue, petitioner, sprite, state->cancelled.Token());
    // The screen or the image may have gone during the wait, so both are tested again before the
    // image is touched.
    if (state->cancelled.IsCancellationRequested() || !image) {
        co_return;
    }
    if (!loaded) {
        image->SetSprite(nullptr);
        co_return;
    }
    image->SetSprite(loaded->Value());
    // Keeping the loaded value in the shared state is what keeps the sprite loaded after this task
    // ends.
    state->loaded.push_back(std::move(*loaded));
}

}  // namespace game
