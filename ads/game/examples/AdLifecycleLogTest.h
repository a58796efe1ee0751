#pragma once
// The ad framework's test scene: started with the mock mediator adapter and no-op providers,
// rewarded availability mode off.

#include "ads/game/examples/AdLifecycleLogTestBase.h"
#include "ads/game/examples/ExampleIoqAdSystemDelegate.h"

namespace game {

class AdLifecycleLogTest : public AdLifecycleLogTestBase<ExampleIoqAdSystemDelegate> {
public:
    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace game
