/*
 * Drives the settings screen's account block and its sign-in and registration forms as a player
 * would, by typing into fields and clicking buttons of an instantiated template. Each test starts
 * from the fixture's anonymous session, then steps the engine so that handlers and requests can
 * run. Checks made straight after SetText see what the field does itself; those after Step or
 * Until see what the forms, the controller and the account block make of it.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/game/AccountConnectionView.h"
#include "account/game/AuthenticationTest.h"
#include "account/game/RegistrationView.h"
#include "account/game/SignInView.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/ui/InputFieldWithError.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WaitingScreen.h"

namespace game {
namespace {

class AccountScreensTest : public testing::AuthenticationTest {
protected:
    AccountScreensTest() {
        // The types are registered before the template that uses them is loaded and instantiated.
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        WaitingScreen::Reset();
        PlayerData::Create();
        InitController();
        _root = &engine::Assets::Load<engine::Template>("ui/AccountScreens")->Instantiate();
        // Without a session the block signs in anonymously first, its buttons closed meanwhile.
        EXPECT_TRUE(Until([this] {
            // Having a session is not enough: the test must also wait until the block opens its
            // buttons again, or the first click could meet a closed one.
            return Controller().HasSession() &&
                   Object("AccountBlock/NonConnected/Register").GetComponent<engine::Button>()->Interactable();
        }));
        Step(2);
    }
    ~AccountScreensTest() override { PlayerData::Destroy(); }

    // Looks up by path below the template's root. The path must exist; inactive objects are found
    // too, which the checks on closed popups rely on.
    engine::SceneObject& Object(const std::string& path) {
        engine::Transform* found = _root->GetTransform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetSceneObject();
    }
    InputFieldWithError& Field(const std::string& path) { return *Object(path).GetComponent<InputFieldWithError>(); }
    TweenButton& Tween(const std::string& path) { return *Object(path).GetComponent<TweenButton>(); }
    // Clicks whichever button kind the object holds, TweenButton first, so it must hold one of the
    // two. The step afterwards gives the click's effects a frame to show.
    void Click(const std::string& path) {
        engine::PointerEventData click;
        if (auto* tween = Object(path).GetComponent<TweenButton>()) {
            tween->OnPointerClick(click);
        } else {
            Object(path).GetComponent<engine::Button>()->OnPointerClick(click);
        }
        Step();
    }
    bool Until(const std::function<bool()>& done) { return testsupport::StepUntil(GetEngine(), done); }

    engine::SceneObject* _root = nullptr;
};

TEST_F(AccountScreensTest, TheSignInFormTrimsTheAddressAndWantsFiveCharacters) {
    Click("AccountBlock/NonConnected/SignIn");
    ASSERT_TRUE(Object("SignInPopup").ActiveSelf());
    // Trimming and lower-casing happen inside SetText, so the next check needs no step.
    Field("SignInPopup/Email").SetText("  Some.One+x@Example.ORG ");
    EXPECT_EQ(Field("SignInPopup/Email").Text(), "some.one+x@example.org");
    Field("SignInPopup/Password").SetText("abcd");
    Step();
    EXPECT_FALSE(Tween("SignInPopup/Submit").Interactable());
    Field("SignInPopup/Password").SetText("abcde");
    Step();
    EXPECT_TRUE(Tween("SignInPopup/Submit").Interactable());
    // The password stays valid at five characters, so only the address can close the button here:
    // its last part "c" has one letter and the pattern wants at least two.
    Field("SignInPopup/Email").SetText("some@one.c");
    Step();
    EXPECT_FALSE(Tween("SignInPopup/Submit").Interactable());
}

TEST_F(AccountScreensTest, TheRegistrationFormWantsSixCharactersTwice) {
    Click("AccountBlock/NonConnected/Register");
    InputFieldWithError& password = Field("RegistrationPopup/Password");
    InputFieldWithError& confirmation = Field("RegistrationPopup/Confirmation");
    // A valid address from the start leaves the two password fields as the only reason for a
    // closed submit button.
    Field("RegistrationPopup/Email").SetText("new_one@example.org");
    password.SetText("abcde");
    Step();
    EXPECT_TRUE(password.HasError());
    EXPECT_TRUE(confirmation.HasError()) << "an empty confirmation already mismatches";
    EXPECT_EQ(Object("RegistrationPopup/Confirmation/ErrorText").GetComponent<engine::Text>()->GetText(),
              "The passwords do not match");
    EXPECT_FALSE(Tween("RegistrationPopup/Submit").Interactable());
    password.SetText("abcdef");
    confirmation.SetText("abcdef");
    Step();
    EXPECT_FALSE(password.HasError());
    EXPECT_FALSE(confirmation.HasError());
    EXPECT_TRUE(Tween("RegistrationPopup/Submit").Interactable());
}

TEST_F(AccountScreensTest, RegisteringShowsTheMaskedAddressAndSigningOutClosesTheOverlayAfterTheReload) {
    Click("AccountBlock/NonConnected/Register");
    Field("RegistrationPopup/Email").SetText("screens@example.org");
    Field("RegistrationPopup/Password").SetText("secret-eight");
    Field("RegistrationPopup/Confirmation").SetText("secret-eight");
    Step();
    Click("RegistrationPopup/Submit");
    ASSERT_TRUE(Until([this] { return Object("AccountBlock/Connected").ActiveSelf(); }));
    EXPECT_FALSE(Object("RegistrationPopup").ActiveSelf());
    EXPECT_FALSE(Object("AccountBlock/NonConnected").ActiveSelf());
    // The address has 19 characters: 19 * 0.25 cuts to 4 and 19 * 0.75 to 14, so positions 4 to 14
    // become eleven stars and ".org" remains.
    EXPECT_EQ(Object("AccountBlock/Connected/Email").GetComponent<engine::Text>()->GetText(), "scre***********.org");

    Click("AccountBlock/Connected/SignOut");
    // The overlay is up right after the click and goes only when the sign-out has finished its
    // profile reload, which waits for a new session.
    EXPECT_TRUE(WaitingScreen::IsVisible());
    ASSERT_TRUE(Until([] { return !WaitingScreen::IsVisible(); }));
    EXPECT_TRUE(Controller().HasSession()) << "the block signed in anonymously again";
    // The block redraws in a task of its own, so its state may follow the overlay's closing by
    // some frames.
    EXPECT_TRUE(Until([this] { return Object("AccountBlock/NonConnected").ActiveSelf(); }));
    EXPECT_FALSE(Object("AccountBlock/Connected").ActiveSelf());
}

TEST_F(AccountScreensTest, AWrongPasswordMarksThePasswordAndKeepsTheFormOpen) {
    Click("AccountBlock/NonConnected/SignIn");
    Field("SignInPopup/Email").SetText("nobody@example.org");
    // Eight characters pass the form's length rule, so the refusal comes from the service and not
    // from the form.
    Field("SignInPopup/Password").SetText("whatever");
    Step();
    ASSERT_TRUE(Tween("SignInPopup/Submit").Interactable());
    Click("SignInPopup/Submit");
    ASSERT_TRUE(Until([this] { return Field("SignInPopup/Password").HasError(); }));
    EXPECT_TRUE(Object("SignInPopup").ActiveSelf());
    EXPECT_EQ(Field("SignInPopup/Email").Text(), "nobody@example.org");
    // The error mark and the overlay's closing are awaited separately, as neither has to come in
    // the same frame as the other.
    ASSERT_TRUE(Until([] { return !WaitingScreen::IsVisible(); }));
}

}  // namespace
}  // namespace game
