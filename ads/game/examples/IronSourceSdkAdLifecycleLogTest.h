#pragma once
// The mediation adapter's test scene: the ad system over the mediation SDK, rewarded
// availability mode on, with a button for the mediation test menu. It initialises the ad
// system but does not set it up.

#include "ads/game/examples/AdLifecycleLogTestBase.h"
#include "ads/game/examples/ExampleMaxSdkAdSystemDelegate.h"

namespace game {

class IronSourceSdkAdLifecycleLogTest : public AdLifecycleLogTestBase<ExampleMaxSdkAdSystemDelegate> {
public:
    engine::Ref<engine::Button> _openTestMenu;

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
