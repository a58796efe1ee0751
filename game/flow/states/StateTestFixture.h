/*
 * Builds the world of a state test in two stages. The constructor clears state shared between
 * tests, then makes the track, the runner and the loading overlay; Build, called by the test
 * itself, adds the manager with its three states and enters the first. From there GiveLives or
 * ReachRunning readies the run, Die ends it, and Top tells which state is in control. The pointers
 * to the manager and its states stay null until Build has run, so the helpers that use them must
 * come after it.
 */
#pragma once
// Shared by the state tests: the track fixture's catalogued run, a runner on the track, the
// three states under a game manager with the HUD objects they drive, and the loading overlay.

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/states/GameOverState.h"
#include "game/flow/states/GameState.h"
#include "game/flow/states/LoadoutState.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/lives/RunBalance.h"
#include "game/runner/track/TrackTestFixture.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/QuitGamePopup.h"
#include "game/ui/WaitingScreen.h"
#include "game/ui/rewards/RewardManager.h"

namespace game {

class StateFlowTest : public TrackManagerTest {
protected:
    // The waiting screen and the audio pause are static, so they are reset here in case an earlier
    // test left them set. The track has to exist before BuildRunner, which takes the runner object
    // from it.
    StateFlowTest() {
        WaitingScreen::Reset();
        engine::AudioListener::SetPause(false);
        track = &MakeTrack();
        BuildRunner();
        BuildLoadingScreen();
    }
    ~StateFlowTest() override {
        engine::AudioListener::SetPause(false);
        RewardBackend::Reset();
        RewardManager::ResetForTests();
        // The hook is static too, so a callable installed by one test would otherwise still be
        // there for the next.
        GameOverState::s_TryAskingForReview = nullptr;
        WaitingScreen::Reset();
    }

    // Without a parent the object becomes a root. The active flag is applied before the object is
    // returned, so components added to an object made with false land on one that is already
    // inactive.
    static engine::SceneObject& Object(const char* name, engine::SceneObject* parent = nullptr, bool active = true) {
        engine::SceneObject& object =
            engine::SceneObject::Create(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        object.SetActive(active);
        return object;
    }

    // Puts the input controller on the track's own character object and the trigger box with its
    // collider component on a child. The controller and the collider are then linked both ways,
    // because code reaches each from the other: the tutorial, for example, reads the hit flag
    // through controller->characterCollider.
    void BuildRunner() {
        engine::SceneObject& runner = *track->characterController;
        runner.AddComponent<engine::AudioSource>();
        controller = &runner.AddComponent<CharacterInputController>();
        engine::SceneObject& body = Object("Collider", &runner);
        auto& box = body.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        body.AddComponent<engine::AudioSource>();
        collider = &body.AddComponent<CharacterCollider>();
        collider->controller = controller;
        controller->characterCollider = collider;
        controller->trackManager = track;
    }

    void BuildLoadingScreen() {
        // Built from a template rather than by hand, so the private-looking field _loadingScreen
        // is filled by the reference to the id "overlay". The child starts inactive, which lets a
        // test see when the overlay is shown.
        engine::Template source(nlohmann::json::parse(R"({"name": "Loading",
            "components": [{"type": "LoadingScreen", "fields": {"_loadingScreen": {"ref": "overlay"}}}],
            "children": [{"id": "overlay", "name": "Overlay", "active": false}]})"));
        engine::SceneObject& object = source.Instantiate();
        loading = object.GetComponent<LoadingScreen>();
        loadingOverlay = &object.GetTransform().Find("Overlay")->GetSceneObject();
    }

    TweenButton& Button(const char* name, engine::SceneObject& parent) {
        return Object(name, &parent).AddComponent<TweenButton>();
    }

    // The manager and its states, as the game scene holds them; enabling it enters the first.
    void Build(bool tutorialDone) {
        // Written before the manager is enabled at the end, so the value is in place when the
        // first state is entered.
        PlayerData::instance()->tutorialDone = tutorialDone;
        // Kept inactive while the states are created and their fields are filled in; otherwise the
        // manager could start before its list of states is set.
        engine::SceneObject& managerObject = Object("GameManager", nullptr, false);
        auto& gameManager = managerObject.AddComponent<GameManager>();

        loadout = &Object("Loadout", &managerObject).AddComponent<LoadoutState>();
        engine::SceneObject& quit = Object("QuitPopup", nullptr, false);
        loadout->_quitGamePopup = &quit.AddComponent<QuitGamePopup>();
        loadout->inventoryCanvas = &Object("Menu");

        game = &Object("Game", &managerObject).AddComponent<GameState>();
        game->trackManager = track;
        game->_maxRetries = 1;
        game->canvas = &Object("Hud");
        game->pauseMenu = &Object("PauseMenu", game->canvas.Get(), false);
        game->wholeUI = &Object("WholeUI", game->canvas.Get());
        game->pauseButton = &Object("PauseButton", game->canvas.Get());
        game->premiumText = &Object("Premia", game->canvas.Get()).AddComponent<engine::Text>();
        // Made before the two buttons below, which are its children and dereference this field to
        // find their parent.
        game->secondChancePopup = &Object("SecondChance", game->canvas.Get(), false);
        game->premiumForLifeButton = &Button("PayPremia", *game->secondChancePopup);
        game->adsForLifeButton = &Button("WatchAd", *game->secondChancePopup);
        game->tutorialValidatedObstacles = &Object("TutorialCount", game->canvas.Get()).AddComponent<engine::Text>();
        game->sideSlideTuto = &Object("SideHint", game->canvas.Get());
        game->upSlideTuto = &Object("UpHint", game->canvas.Get());
        game->downSlideTuto = &Object("DownHint", game->canvas.Get());

        results = &Object("GameOver", &managerObject).AddComponent<GameOverState>();
        results->trackManager = track;
        // An inactive root of its own, not a child of the HUD canvas, so the results and the HUD
        // can be shown separately.
        results->canvas = &Object("Results", nullptr, false);
        results->_runScore = &Object("Score", results->canvas.Get()).AddComponent<engine::Text>();
        results->_adRewardDisplay = &Object("AdReward", results->canvas.Get()).AddComponent<engine::Text>();
        results->_adForSoftCurrencyButton = &Button("AdForCoins", *results->canvas);
        results->_softCurrencyAdRewardConstant = 50;
        results->_softCurrencyAdRewardScoreFactor = 0.1f;

        // The order matters: the loadout stands first and is therefore the state entered on
        // enabling.
        gameManager._states = {loadout, game, results};
        manager = &gameManager;
        // Must stay the last step, since enabling starts the flow with whatever has been wired by
        // then.
        managerObject.SetActive(true);
    }

    // An empty stack gives "none" instead of a null dereference, so a test can compare the result
    // directly.
    std::string Top() const {
        AState* top = manager->TopState();
        return top != nullptr ? top->GetName() : "none";
    }

    // Right after the run state's entry, before its first frame: a runner without lives would
    // die at the run's first tick.
    void GiveLives() { controller->LifeController.Init(track, engine::Assets::Load<RunBalance>("balance/RunBalance")); }

    // From the run state's entry to a moving runner with full lives.
    void ReachRunning() {
        // Lives come first, before any frame is stepped. Loading then has to finish in fewer than
        // 30 steps, and the runner gets up to 5 * 30 = 150 more to start moving. A failed ASSERT
        // leaves only this helper, not the test that called it.
        GiveLives();
        ASSERT_LT(StepUntil([this] { return track->IsLoaded(); }, 30), 30);
        StepUntil([this] { return track->IsMoving(); }, 5 * 30);
        ASSERT_TRUE(track->IsMoving());
    }

    // The hit alone does not end the run; the state gets one frame to notice it, and the check
    // then confirms that it did. Call it only once the run is under way.
    void Die() {
        controller->LifeController.FatalHit();
        Step();
        ASSERT_TRUE(game->IsFinished());
    }

    TrackManager* track = nullptr;
    CharacterInputController* controller = nullptr;
    CharacterCollider* collider = nullptr;
    LoadingScreen* loading = nullptr;
    engine::SceneObject* loadingOverlay = nullptr;
    GameManager* manager = nullptr;
    LoadoutState* loadout = nullptr;
    GameState* game = nullptr;
    GameOverState* results = nullptr;
};

}  // namespace game
