#pragma once
// InitializationManager: the entry scene's component that brings the app up, alive for the
// whole process. Its start-up routine covers the screen with the loading overlay, waits behind
// the internet-error popup while the device is offline, starts Firebase, authentication,
// billing and analytics, waits until every readiness step of its list is ready, hands the
// signed-in user id on and loads the initial scene. Afterwards a new session re-targets billing,
// the user ids and the stored country, and a sign-out reloads the initial scene.
//
// A step that is not ready within the setting "startup.step_timeout_seconds" (real time,
// counted from its first question) is logged as failed and the start-up goes on without it; an
// analytics initialisation that fails or does not finish in that time is logged the same way.
// It also records the day of the app's very first start ("CreationDate").
//
// A step asset of the list that cannot be read (or is no start-up step) is an application
// fault naming its file: the game's content is broken, and a headless run ends on it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/game/UserSession.h"
#include "engine/assets/AddressableHandle.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "game/flow/startup/AInitStep.h"
#include "game/ui/InternetErrorPopup.h"

namespace game {

class InitializationManager : public engine::Component {
public:
    static constexpr const char* CREATION_DATE_KEY = "CreationDate";
    static constexpr const char* LAST_COUNTRY_KEY = "com.grendova.ztqm_tessaly.user_country";
    static constexpr const char* StepTimeoutSetting = "startup.step_timeout_seconds";
    static constexpr double DefaultStepTimeoutSeconds = 20.0;
    static constexpr int TargetFrameRate = 30;
    static constexpr const char* kTag = "InitializationManager";

    // The day of the first start (Unix seconds in UTC / 86400); 0 while unset.
    static int GetCreationDate();

    engine::Task<void> VerifyAllInitStepsAndStartGame();
    void OnSessionChanged(const UserSessionPtr& session);
    void OnSignOut();
    engine::Task<void> UpdateSession(UserSessionPtr session);
    engine::Task<void> ResetApp();

    // The start-up routine has loaded the initial scene and hidden the overlay.
    bool HasStartedGame() const { return _startedGame; }
    const std::string& InitialSceneName() const { return _initialSceneName; }

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<void> WaitForConnection();
    engine::Task<void> StartServices();
    engine::Task<void> WaitForSteps();
    engine::Task<void> LoadInitialScene();
    // Asks the steps in order up to the first not ready; a step past its time-out is given up.
    bool AllStepsReady();
    void Subscribe();
    // Loads the steps the scene lists; one that cannot be loaded is reported as a fault.
    void LoadSteps();

    // The scene lists the steps by asset key; null entries are skipped.
    std::vector<std::optional<std::string>> _initStepKeys;
    std::vector<std::shared_ptr<AInitStep>> _initSteps;
    std::string _initialSceneName;
    engine::Ref<InternetErrorPopup> _internetErrorPopup;

    // Per step of this start-up: when it was first asked (-1: not yet), and whether it was
    // given up.
    std::vector<double> _firstAsked;
    std::vector<bool> _givenUp;
    engine::AddressableHandle _sceneLoad;
    engine::EventId _sessionSubscription = 0;
    engine::EventId _signOutSubscription = 0;
    bool _startedGame = false;
};

}  // namespace game
