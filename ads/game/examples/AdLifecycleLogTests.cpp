/*
 * Starts the two ad test scenes. In Start, each passes its host's shared delegate to the ad
 * system, or does nothing if the host is gone. The first scene goes on to Setup; the second stops
 * after Init and wires a button to the mediation test menu.
 */
#include "ads/game/examples/AdLifecycleLogTest.h"
#include "ads/game/examples/IronSourceSdkAdLifecycleLogTest.h"

namespace game {

void AdLifecycleLogTest::Start() {
    if (ExampleIoqAdSystemDelegate* host = _systemDelegate.Get()) {
        ads::OQAdSystem::Init(host->Delegate(), false);
        // Follows Init, which has just received the delegate.
        ads::OQAdSystem::Setup();
    }
}

void AdLifecycleLogTest::RegisterType() {
    engine::TypeBuilder<AdLifecycleLogTest> type("AdLifecycleLogTest");
    Fields(type);
}

void IronSourceSdkAdLifecycleLogTest::Awake() {
    AdLifecycleLogTestBase::Awake();
    Wire(_openTestMenu, [] { ads::OQAdSystem::OpenMediationTestMenu(); });
}

void IronSourceSdkAdLifecycleLogTest::Start() {
    if (ExampleMaxSdkAdSystemDelegate* host = _systemDelegate.Get()) {
        ads::OQAdSystem::Init(host->Delegate(), true);
    }
}

void IronSourceSdkAdLifecycleLogTest::RegisterType() {
    engine::TypeBuilder<IronSourceSdkAdLifecycleLogTest> type("IronSourceSdkAdLifecycleLogTest");
    Fields(type).Field("_openTestMenu", &IronSourceSdkAdLifecycleLogTest::_openTestMenu);
}

}  // namespace game
