#include "ads/utils/AdsMainThreadHelper.h"

#include <memory>

#include "ads/utils/AdsMainThreadDispatcher.h"

namespace ads {

void AdsMainThreadHelper::FireInMainThread(std::function<void()> action) {
    if (!action) {
        return;
    }
    if (std::shared_ptr<AdsActionQueue> queue = AdsMainThreadDispatcher::PublishedQueue()) {
        queue->Enqueue(std::move(action));
        return;
    }
    // No dispatcher yet: only the main thread gets here, since the framework creates the
    // dispatcher on the main thread before anything can report from another one.
    AdsMainThreadDispatcher::Instance().Execute(std::move(action));
}

}  // namespace ads
