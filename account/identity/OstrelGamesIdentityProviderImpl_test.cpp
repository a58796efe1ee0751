#include "account/identity/OstrelGamesIdentityProviderImpl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "account/identity/AccountGamesManager.h"
#include "account/identity/OstrelAccountGamesIdentityProviderPluginAndroid.h"
#include "account/identity/OstrelAccountGamesIdentityProviderPluginEditor.h"
#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneObject.h"
#include "sdk/platform/BackendPlatformSdk.h"
#include "tests/support/EngineFixture.h"

namespace account {
namespace {

using Code = AccountGamesData::AccountGamesStatusEnum;

class GamesIdentityProviderTest : public testsupport::EngineTest {
protected:
    // The provider has to be added first, because the manager is constructed with a reference to
    // it. Each call creates another scene object and repoints `_provider` at the newest provider.
    AccountGamesManager& Place() {
        engine::SceneObject& object = engine::SceneObject::Create("AccountGames");
        _provider = &object.AddComponent<OstrelGamesIdentityProviderImpl>();
        return object.AddComponent<AccountGamesManager>(engine::Ref<engine::Component>(_provider));
    }

    OstrelGamesIdentityProviderImpl* _provider = nullptr;
};

TEST(AccountGamesStatusTest, EachCodeHasItsMessageAndUnknownCodesTheUnknownOne) {
    EXPECT_EQ(AccountGamesStatus(Code::Success).Message(), "Request successfully finished!");
    EXPECT_EQ(AccountGamesStatus(Code::ErrorToLinkCredentials).Message(), "Error linking credentials");
    // 42 is cast in without being an enumerator, which shows that Message() has a fallback for
    // numbers outside its table.
    EXPECT_EQ(AccountGamesStatus(static_cast<Code>(42)).Message(), "Unknown Error");
    // Text is matched to a code's name without regard to case, and the next line shows that a
    // code's number written as text is read too.
    EXPECT_EQ(AccountGamesStatus(std::string("errortosignin")).Code(), Code::ErrorToSignIn);
    EXPECT_EQ(AccountGamesStatus(std::string("2")).Code(), Code::SuccessSilentSignIn);
    EXPECT_EQ(AccountGamesStatus(std::string("")).Code(), Code::UnknownError);
    // Text that is neither a name nor a number becomes UnknownError instead of throwing.
    EXPECT_EQ(AccountGamesStatus(std::string("nonsense")).Code(), Code::UnknownError);
}

TEST_F(GamesIdentityProviderTest, TheStandInAnswersEachCallOnceOnALaterFrame) {
    sdk::BackendPlatformOptions options;
    // A failed start is what makes Initialize answer "Unknown Error" below, so the first expected
    // entry depends on this option.
    options.startSucceeds = false;
    sdk::BackendPlatformSdk::Install(options);
    AccountGamesManager& manager = Place();
    // The callbacks hold this vector by reference, so it has to outlive the frames on which they
    // run.
    std::vector<std::string> answers;
    manager.Initialize([&answers](const AccountGamesStatus& status) { answers.push_back(status.Message()); });
    manager.HasGamesApp([&answers](bool has) { answers.push_back(has ? "app" : "no app"); });
    // No callback here: the GetAuthSession below is what proves that the token was stored, so it
    // must come second.
    manager.SetAuthSession("token-1");
    manager.GetAuthSession(
        [&answers](const std::optional<std::string>& token) { answers.push_back(token.value_or("absent")); });
    // Nothing may be answered inside the call itself; a caller can finish its own set-up before
    // its callback runs.
    EXPECT_TRUE(answers.empty());
    Step(3);
    // The answers come in the order of the calls, and an exact comparison of three entries also
    // rules out a second answer to one of them.
    EXPECT_EQ(answers, (std::vector<std::string>{"Unknown Error", "no app", "token-1"}));
    sdk::BackendPlatformSdk::Uninstall();
}

TEST_F(GamesIdentityProviderTest, ANativeCallThatNeverAnswersFailsAfterTheTimeOutAndIsLogged) {
    // Shortens the default of 30 seconds, since the time-out runs in real time and the test has to
    // sit through it.
    engine::Settings::Set("account.native_call_timeout_seconds", 0.05);
    engine::JavaClassDefinition silent;
    // The method exists but ignores its arguments, so neither callback is ever called and only the
    // time-out can answer.
    silent.StaticMethod("signIn", [](const engine::JavaArgs&) {});
    engine::NativeBridge::RegisterJavaClass(
        std::string(OstrelAccountGamesIdentityProviderPluginAndroid::JavaPackageName) + "." +
            OstrelAccountGamesIdentityProviderPluginAndroid::JavaClassName,
        silent);
    AccountGamesManager& manager = Place();
    engine::LogCapture log;
    std::vector<Code> answers;
    manager.SignIn([&answers](const AccountGamesStatus& status) { answers.push_back(status.Code()); });
    // Waits for the answer and not for a fixed number of frames, because the deadline is in real
    // time and frame length varies.
    StepUntil([&answers] { return !answers.empty(); }, 600);
    // Extra frames give a repeated failure or warning the chance to show up before the exact
    // counts are checked.
    Step(5);
    EXPECT_EQ(answers, std::vector<Code>{Code::ErrorToSignIn});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SignIn did not answer in time"), 1);
}

TEST_F(GamesIdentityProviderTest, TheEditorStoreIsUsedOnlyWhenItsSettingIsOn) {
    // The temporary plugin lives until the end of the full expression, so the raw pointer from
    // get() is still valid for the cast.
    EXPECT_EQ(dynamic_cast<OstrelAccountGamesIdentityProviderPluginAndroid*>(
                  OstrelAccountGamesIdentityProviderPluginFactory::Create().get()) != nullptr,
              true);
    engine::Settings::Set("account.editor_identity_provider", true);
    std::unique_ptr<IOstrelAccountGamesIdentityProviderPlugin> editor =
        OstrelAccountGamesIdentityProviderPluginFactory::Create();
    // ASSERT and not EXPECT: a null plugin would be dereferenced by the calls below.
    ASSERT_NE(dynamic_cast<OstrelAccountGamesIdentityProviderPluginEditor*>(editor.get()), nullptr);
    std::vector<std::string> answers;
    // Asked before a token is set, the editor plugin still takes the success path, with an empty
    // text; hence the bare "ok:" in the expected list.
    editor->GetAuthSession([&answers](const std::string& token) { answers.push_back("ok:" + token); },
                           [&answers](const std::string&) { answers.push_back("failed"); });
    editor->SetAuthSession("T");
    editor->GetAuthSession([&answers](const std::string& token) { answers.push_back("ok:" + token); },
                           [&answers](const std::string&) { answers.push_back("failed"); });
    // "No app" is reported through the second callback, so for this call the failure path carries
    // an ordinary answer.
    editor->HasGamesApp([&answers](const std::string&) { answers.push_back("app"); },
                        [&answers](const std::string&) { answers.push_back("no app"); });
    EXPECT_EQ(answers, (std::vector<std::string>{"ok:", "ok:T", "no app"}));
    EXPECT_EQ(engine::Preferences::GetString("AUTH_TOKEN_EDITOR"), "T");
}

TEST_F(GamesIdentityProviderTest, AManagerWithoutAProviderRefusesToWake) {
    engine::SceneObject& object = engine::SceneObject::Create("Broken");
    // The capture starts before the component is added, because the message is logged while the
    // component wakes.
    engine::LogCapture log;
    object.AddComponent<AccountGamesManager>();
    // The engine reports what a waking component throws.
    EXPECT_EQ(log.Count("AccountManager requires an IGamesIdentityProvider implementation."), 1);
}

}  // namespace
}  // namespace account
