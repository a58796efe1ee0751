/*
 * Checks the tracking plugins through their common interface: each request is started as a task
 * and must be finished without a frame being stepped.
 */
#include "game/flow/startup/UserTrackingPermissionRequestPlugin.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/tasks/TaskHandle.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

using TrackingPluginTest = testsupport::EngineTest;

// Every platform variant answers on the spot, authorised, with its own status; the factory
// hands out a fresh Android one each time.
TEST_F(TrackingPluginTest, EachVariantAnswersAtOnceAndAuthorises) {
    struct Case {
        std::unique_ptr<IUserTrackingPermissionRequestPlugin> plugin;
        const char* status;
    };
    Case cases[] = {{UserTrackingPermissionRequestPluginFactory::CreateTrackingPermissionPlugin(), "android"},
                    {std::make_unique<UserTrackingPermissionRequestPluginEditor>(), "editor"}};
    for (Case& c : cases) {
        engine::TaskHandle<UserTrackingResponse> answer = engine::Start(c.plugin->RequestTracking());
        // An assertion that stops the test, because the lines below read the result and need a
        // finished task.
        ASSERT_TRUE(answer.IsDone()) << c.status;
        EXPECT_TRUE(answer.Result().Success) << c.status;
        EXPECT_EQ(answer.Result().Status, c.status);
        EXPECT_TRUE(c.plugin->WasTrackingAuthorized()) << c.status;
    }
    // Both plugins are kept alive together, so different addresses prove two objects; a freed
    // first one could have lent its address to the second.
    auto first = UserTrackingPermissionRequestPluginFactory::CreateTrackingPermissionPlugin();
    auto second = UserTrackingPermissionRequestPluginFactory::CreateTrackingPermissionPlugin();
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<UserTrackingPermissionRequestPluginAndroid*>(first.get()), nullptr);
}

}  // namespace
}  // namespace game
