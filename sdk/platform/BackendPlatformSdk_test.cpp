/*
 * Checks the identity class through the bridge, as a client would call it. The fixture puts an
 * Answers component on an object named Callback, Call passes that name with two handler names, and
 * Step runs frames so that queued messages reach the received list as handler:message. The cases
 * then compare that list in order.
 */
#include "sdk/platform/BackendPlatformSdk.h"

#include <gtest/gtest.h>

#include <sys/stat.h>  // stat: the token file's mode

#include <string>
#include <vector>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/bridge/NativeMessageReceiver.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace sdk {
namespace {

// Collects the answers the stand-in sends to its callback object.
class Answers : public engine::Component, public engine::NativeMessageReceiver {
public:
    bool ReceiveNativeMessage(const std::string& method, const std::string& message) override {
        received.push_back(method + ":" + message);
        return true;
    }
    std::vector<std::string> received;
};

class BackendPlatformSdkTest : public testsupport::EngineTest {
protected:
    BackendPlatformSdkTest() { _answers = &engine::SceneObject::Create("Callback").AddComponent<Answers>(); }
    // The options are static and would carry over into the next case, so they are reset even when
    // an assertion ends a test early.
    ~BackendPlatformSdkTest() override { BackendPlatformSdk::Uninstall(); }

    void Call(const std::string& method) {
        engine::JavaClass(BackendPlatformSdk::IdentityClassName)
            .CallStatic(method, {"Callback", "OnSuccess", "OnError"});
    }

    Answers* _answers = nullptr;
};

TEST_F(BackendPlatformSdkTest, KeepsTheTokenOwnerOnlyAcrossRunsAndAnswersOnALaterFrame) {
    BackendPlatformSdk::Install();
    engine::JavaClass identity(BackendPlatformSdk::IdentityClassName);
    identity.CallStatic("setAuthSession", {std::string("token-7")});
    struct stat info {};
    ASSERT_EQ(::stat(BackendPlatformSdk::AuthSessionFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Installing afresh empties the State, so the token answered below has to come from the file.
    BackendPlatformSdk::Uninstall();
    BackendPlatformSdk::Install();
    Call("getAuthSession");
    // Nothing may arrive inside the call itself; the message waits until frames run.
    EXPECT_TRUE(_answers->received.empty());
    Step(2);
    EXPECT_EQ(_answers->received, std::vector<std::string>{"OnSuccess:token-7"});

    identity.CallStatic("setAuthSession", {std::string("")});
    EXPECT_FALSE(std::filesystem::exists(BackendPlatformSdk::AuthSessionFile()));
}

TEST_F(BackendPlatformSdkTest, AGamesSignInNeedsTheAppAndStoresTheGamesToken) {
    BackendPlatformOptions options;
    options.gamesAuthToken = "games-token";
    BackendPlatformSdk::Install(options);
    Call("signIn");
    Step(2);
    // signInSucceeds is true by default, so the first call fails for lack of the games app alone.
    BackendPlatformSdk::Options().hasGamesApp = true;
    Call("signIn");
    Call("getAuthSession");
    Step(2);
    EXPECT_EQ(_answers->received, (std::vector<std::string>{"OnError:", "OnSuccess:", "OnSuccess:games-token"}));
}

}  // namespace
}  // namespace sdk
