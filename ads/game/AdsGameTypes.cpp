/*
 * Gathers the registration of the game's ad components in one call, so start-up code needs none of
 * their headers.
 */
#include "ads/game/AdsGameTypes.h"

#include "ads/game/AdsManager.h"
#include "ads/game/examples/AdLifecycleLogTest.h"
#include "ads/game/examples/ExampleAdUIResponseActors.h"
#include "ads/game/examples/ExampleIoqAdSystemDelegate.h"
#include "ads/game/examples/ExampleMaxSdkAdSystemDelegate.h"
#include "ads/game/examples/IronSourceSdkAdLifecycleLogTest.h"
#include "ads/game/examples/OutputStack.h"

namespace game {

// Each class describes itself in its own RegisterType, as AdsManager does with its scene fields; a
// new ad component needs its line here.
void RegisterAdsGameTypes() {
    AdsManager::RegisterType();
    OutputStack::RegisterType();
    ExampleRewardedAdUIResponseActor::RegisterType();
    ExampleInterstitialAdUIResponseActor::RegisterType();
    ExampleIoqAdSystemDelegate::RegisterType();
    ExampleMaxSdkAdSystemDelegate::RegisterType();
    AdLifecycleLogTest::RegisterType();
    IronSourceSdkAdLifecycleLogTest::RegisterType();
}

}  // namespace game
