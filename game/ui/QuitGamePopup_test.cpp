/*
 * Drives the quit popup and the connection-error popup with direct clicks, queued key taps and
 * counted frames. The fixture registers the types, adds a small scene as a document, loads it and
 * keeps a pointer to each popup. Both popups start inactive, so a test shows one before using it.
 */
#include "game/ui/QuitGamePopup.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTestDriver.h"
#include "engine/web/Reachability.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/ui/InternetErrorPopup.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// The one text serves twice: as the id that the popups' "ref" fields point to, and as the name
// Click searches for.
nlohmann::json Button(const std::string& id) {
    return {{"id", id}, {"name", id}, {"components", {{{"type", "TweenButton"}}}}};
}

class PopupsTest : public testsupport::EngineTest {
protected:
    PopupsTest() {
        // Registration comes before the load because the document names its component types and
        // fields as text.
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        engine::Assets::AddDocument(
            "scenes/Popups",
            {{"type", "Scene"},
             {"objects",
              {{{"name", "Quit"},
                {"active", false},
                {"components",
                 {{{"type", "QuitGamePopup"},
                   {"fields", {{"_resumeButton", {{"ref", "resume"}}}, {"_quitButton", {{"ref", "quit"}}}}}}}},
                {"children", {Button("resume"), Button("quit")}}},
               {{"name", "Internet"},
                {"active", false},
                {"components",
                 {{{"type", "InternetErrorPopup"},
                   {"fields", {{"_quitButton", {{"ref", "retry"}}}, {"_waitingOverlay", {{"ref", "overlay"}}}}}}}},
                {"children", {Button("retry"), {{"id", "overlay"}, {"name", "Overlay"}, {"active", false}}}}}}}});
        engine::SceneManager::LoadSceneNow("Popups");
        for (engine::SceneObject* root : engine::SceneManager::LoadedScenes().back()->RootObjects()) {
            // Roots are told apart by name, and whatever is not "Quit" is taken as the connection
            // popup; a third root would need its own branch.
            if (root->Name() == "Quit") {
                quit = root->GetComponent<QuitGamePopup>();
            } else {
                internet = root->GetComponent<InternetErrorPopup>();
            }
        }
    }

    // Calls the button's pointer handler directly, without going through screen positions. Nothing
    // is checked for null, so the name must be that of an existing child with a TweenButton.
    static void Click(engine::Component& popup, const char* button) {
        engine::PointerEventData click;
        popup.GetTransform().Find(button)->GetSceneObject().GetComponent<TweenButton>()->OnPointerClick(click);
    }

    QuitGamePopup* quit = nullptr;
    InternetErrorPopup* internet = nullptr;
};

TEST_F(PopupsTest, QuitPopupClosesOnResumeOrBackAndQuitsOnQuit) {
    quit->ShowPopup();
    Click(*quit, "resume");
    EXPECT_FALSE(quit->GetSceneObject().ActiveSelf());

    quit->ShowPopup();
    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    // The step must move the frame count past the one ShowPopup stamped, or OnBackKey would ignore
    // the key as already spent.
    Step();
    EXPECT_FALSE(quit->GetSceneObject().ActiveSelf());
    engine::Input::QueueKeyTap(engine::KeyCode::Escape);
    Step();
    EXPECT_FALSE(quit->GetSceneObject().ActiveSelf()) << "a hidden popup does not hear the key";

    quit->ShowPopup();
    Click(*quit, "quit");
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

TEST_F(PopupsTest, RetryChecksReachabilityBehindTheOverlayForTwoSeconds) {
    // Looked up while both the popup and the overlay are inactive, so the test relies on Find
    // reaching inactive objects.
    engine::SceneObject& overlay = internet->GetTransform().Find("Overlay")->GetSceneObject();
    internet->ShowPopup();
    engine::Settings::Set("network.reachability", "offline");
    Click(*internet, "retry");
    EXPECT_TRUE(overlay.ActiveSelf());
    // The two checks bracket the end of the wait: the overlay is still up after 59 steps and gone
    // after 61 in all.
    Step(59);
    EXPECT_TRUE(overlay.ActiveSelf());
    Step(2);
    EXPECT_FALSE(overlay.ActiveSelf());
    EXPECT_FALSE(internet->ConnectionRestablished);
    EXPECT_TRUE(internet->GetSceneObject().ActiveSelf()) << "the popup stays up";

    engine::Settings::Set("network.reachability", "cellular");
    Click(*internet, "retry");
    // Goes past the same wait in one run, this time with a connection for the check to find.
    Step(61);
    EXPECT_TRUE(internet->ConnectionRestablished);
}

}  // namespace
}  // namespace game
