/*
 * Calls the static RegisterType of each listed class in one fixed sequence, so registration
 * happens when the function is called and not during static initialisation. It keeps no state of
 * its own and returns nothing. A new type needs both its header here and a call in the function.
 */
#include "foundation/FoundationTypes.h"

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
#include "foundation/ui/FilterSwipeAtUiElement.h"
#include "foundation/uiutils/RecycleHorizontalListView.h"
#include "foundation/uiutils/RecycleHorizontalListViewExampleController.h"
#include "foundation/uiutils/RecycleVerticalListView.h"
#include "foundation/uiutils/RecycleVerticalListViewExampleController.h"

namespace foundation {

// Nothing guards against a second call: each RegisterType would simply be invoked again. An
// exception from one of them leaves the calls after it unmade, so the types further down would
// stay unregistered by this function.
void RegisterFoundationTypes() {
    DontDestroyOnLoad::RegisterType();

    BackKeyListener::RegisterType();
    FollowTransform::RegisterType();
    FilterSwipeAtUiElementNoScroll::RegisterType();
    FilterSwipeAtUiElement::RegisterType();

    PluginListener::RegisterType();

    AddressableQueueRunner::RegisterType();

    AddressableQueueBinding::RegisterType();
    AddressableAudioLoader::RegisterType();
    AddressableImageLoader::RegisterType();
    AddressableTextureLoader::RegisterType();
    AddressableInstanceLoader::RegisterType();

    RecycleVerticalListView::RegisterType();
    RecycleHorizontalListView::RegisterType();
    RecycleVerticalListViewExampleController::RegisterType();
    RecycleHorizontalListViewExampleController::RegisterType();
}

}  // namespace foundation
