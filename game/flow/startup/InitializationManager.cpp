/*
 * Runs the start-up as one coroutine and afterwards reacts to session events. Awake loads the step
 * assets, Start launches the routine, and the routine passes through connection, services, steps
 * and first scene in that order, its waits being conditions handed to WaitUntil. Subscribe
 * connects the sign-out and session events just before the first scene load, and their handlers
 * start further coroutines on this component. The time-out setting bounds the waits for analytics,
 * the steps and billing, not those for a connection or a scene.
 */
#include "game/flow/startup/InitializationManager.h"

#include <chrono>
#include <exception>
#include <functional>

#include "account/game/AuthenticationController.h"
#include "account/game/AuthenticationStartUp.h"
#include "analytics/AnalyticsManager.h"
#include "analytics/game/AnalyticsLoggerProvider.h"
#include "billing/game/BillingStartUp.h"
#include "billing/game/IAPProductsManager.h"
#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/Awaitables.h"
#include "engine/tasks/TaskHandle.h"
#include "engine/types/TypeRegistry.h"
#include "engine/web/Reachability.h"
#include "foundation/MainThreadRunner.h"
#include "game/flow/startup/StartUpServices.h"
#include "game/ui/LoadingScreen.h"

namespace game {
namespace {

constexpr int kScenePriority = 100;

double Now() {
    return engine::Time::RealtimeSinceStartup();
}

double StepTimeoutSeconds() {
    return engine::Settings::GetDouble(InitializationManager::StepTimeoutSetting,
                                       InitializationManager::DefaultStepTimeoutSeconds);
}

void ShowOverlay() {
    if (LoadingScreen* overlay = LoadingScreen::Instance()) {
        overlay->Show();
    }
}

void HideOverlay() {
    if (LoadingScreen* overlay = LoadingScreen::Instance()) {
        overlay->Hide();
    }
}

// Waits until the handle's load is done, then lets go of the load it replaces (whose scene the
// single-mode load has already taken away).
engine::Task<void> AwaitSceneLoad(engine::AddressableHandle load) {
    std::function<bool()> done = [load] { return load.IsDone(); };
    co_await engine::WaitUntil(done);
    if (load.Status() != engine::AddressableStatus::Succeeded) {
        engine::Log::Error("The initial scene did not load: " + engine::ExceptionMessage(load.Error()),
                           InitializationManager::kTag);
    }
}

}  // namespace

int InitializationManager::GetCreationDate() {
    return engine::Preferences::GetInt(CREATION_DATE_KEY, 0);
}

void InitializationManager::Awake() {
    // LoadInitialScene loads in single mode, which would otherwise destroy this object in the
    // middle of its own routine.
    engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
    engine::Time::SetTargetFrameRate(TargetFrameRate);
    LoadSteps();
}

void InitializationManager::LoadSteps() {
    _initSteps.clear();
    for (const std::optional<std::string>& key : _initStepKeys) {
        if (!key) {
            continue;
        }
        std::shared_ptr<engine::Asset> asset = engine::Assets::Load(*key);
        // Casting a null pointer gives null, so an unreadable asset and one of another type both
        // end in the branch below.
        auto step = std::dynamic_pointer_cast<AInitStep>(asset);
        if (step == nullptr) {
            // The start-up would go on without a step it needs: the game's content is broken.
            const std::string path = engine::Assets::PathOf(*key).string();
            const std::string fault = asset == nullptr ? "The start-up step " + path + " cannot be read"
                                                       : "The asset " + path + " is not a start-up step";
            // An unreadable asset has been logged by the asset layer already, with its reason.
            if (asset != nullptr) {
                engine::Log::Error(fault, kTag);
            }
            engine::Application::ReportFault(fault);
            continue;
        }
        _initSteps.push_back(std::move(step));
    }
}

void InitializationManager::Start() {
    StartRoutine(VerifyAllInitStepsAndStartGame());
    if (GetCreationDate() != 0) {
        return;
    }
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(engine::Time::UtcNow().time_since_epoch());
    // Integer division drops the part of a day: 172,799 seconds give day 1, 172,800 give day 2.
    engine::Preferences::SetInt(CREATION_DATE_KEY, static_cast<int>(seconds.count() / 86400));
    if (!engine::Preferences::Save()) {
        engine::Log::Warning("The creation date was not saved", kTag);
    }
}

void InitializationManager::OnDestroy() {
    if (AuthenticationController* controller = AuthenticationController::Instance()) {
        controller->OnSessionChanged().Remove(_sessionSubscription);
        controller->OnSignOut().Remove(_signOutSubscription);
    }
}

engine::Task<void> InitializationManager::VerifyAllInitStepsAndStartGame() {
    ShowOverlay();
    // The order matters: the steps look for services that StartServices puts in place, and no
    // service starts while the popup waits for a network.
    co_await WaitForConnection();
    co_await StartServices();
    co_await WaitForSteps();
    // The events are not connected yet, so a session made during the waits above is picked up by
    // hand here. The routine does not suspend between this and Subscribe, which leaves no frame in
    // which a change would be missed.
    if (AuthenticationController* controller = AuthenticationController::Instance();
        controller != nullptr && controller->HasSession()) {
        // The ad-quality SDK would be told the user here too; the game has none.
        SendUserId(controller->Session()->UserId());
        StoreCountry(*controller->Session());
    }
    Subscribe();
    co_await LoadInitialScene();
    HideOverlay();
    _startedGame = true;
}

engine::Task<void> InitializationManager::WaitForConnection() {
    if (engine::Reachability::Current() != engine::NetworkReachability::NotReachable) {
        co_return;
    }
    InternetErrorPopup* popup = _internetErrorPopup.Get();
    if (popup == nullptr) {
        engine::Log::Warning("Offline at start and no internet popup to wait behind", kTag);
        co_return;
    }
    popup->ShowPopup();
    engine::Ref<InternetErrorPopup> watched = popup;
    // A popup destroyed during the wait empties the reference, which ends the wait too instead of
    // reading a dead object.
    std::function<bool()> restored = [watched] { return !watched || watched->ConnectionRestablished; };
    co_await engine::WaitUntil(restored);
    if (InternetErrorPopup* still = watched.Get()) {
        still->HidePopup();
    }
}

engine::Task<void> InitializationManager::StartServices() {
    foundation::MainThreadRunner::Run(&StartFirebase);
    // Started ahead of authentication, and waited for after billing: on the desktop the
    // backend platform's stand-in, which authentication installs, replaces the device-info
    // class of the analytics stand-in with one that lacks what analytics reads at once.
    auto provider = std::make_shared<AnalyticsLoggerProvider>();
    engine::TaskHandle<void> init =
        engine::Start(analytics::AnalyticsManager::Instance().Init(provider, provider, provider, provider));
    StartAuthentication();
    if (IAPProductsManager* products = PlaceBilling()) {
        products->Init();
    }
    // The time is counted from here, after billing's Init. The handle can be captured by reference
    // because it stays in this frame for the whole wait.
    const double deadline = Now() + StepTimeoutSeconds();
    std::function<bool()> over = [&init, deadline] { return init.IsDone() || Now() >= deadline; };
    co_await engine::WaitUntil(over);
    if (!init.IsDone()) {
        engine::Log::Error("Analytics did not initialise in time; start-up goes on without it", kTag);
    } else if (std::exception_ptr failure = init.Error()) {
        engine::Log::Error(
            "Analytics failed to initialise; start-up goes on without it: " + engine::DescribeException(failure), kTag);
    }
}

engine::Task<void> InitializationManager::WaitForSteps() {
    // Sized to the loaded steps, as AllStepsReady indexes both lists by step position; -1 works as
    // a mark because real time since start is not negative.
    _firstAsked.assign(_initSteps.size(), -1.0);
    _givenUp.assign(_initSteps.size(), false);
    std::function<bool()> ready = [this] { return AllStepsReady(); };
    co_await engine::WaitUntil(ready);
}

// Polled by WaitUntil, with each pass beginning at the first step again: steps that were ready are
// asked anew, so IsReady must bear repeated calls. A step's clock starts at its first not-ready
// answer, so time-outs add up; with 20 s, two stuck steps in a row hold the start-up for about 40
// s.
bool InitializationManager::AllStepsReady() {
    const double timeout = StepTimeoutSeconds();
    for (std::size_t i = 0; i < _initSteps.size(); ++i) {
        AInitStep* step = _initSteps[i].get();
        if (step == nullptr || _givenUp[i] || step->IsReady()) {
            continue;
        }
        if (_firstAsked[i] < 0.0) {
            _firstAsked[i] = Now();
        }
        // First asked at 3.0 with a time-out of 20, a step is given up at the first poll from 23.0
        // on. A time-out of 0 gives it up at its first not-ready answer.
        if (Now() - _firstAsked[i] < timeout) {
            return false;
        }
        _givenUp[i] = true;
        engine::Log::Error(step->Name() + " was not ready after " + std::to_string(static_cast<int>(timeout)) +
                               " s; start-up goes on without it",
                           kTag);
        // _givenUp is already set, so this runs once per step; the loop then asks the next step in
        // the same pass.
        step->OnGivenUp();
    }
    return true;
}

void InitializationManager::Subscribe() {
    AuthenticationController* controller = AuthenticationController::Instance();
    if (controller == nullptr) {
        return;
    }
    // The lambdas hold a checked reference and not a bare this, so an event after the component's
    // destruction does nothing.
    engine::Ref<InitializationManager> self = this;
    _signOutSubscription = controller->OnSignOut().Add([self] {
        if (self) {
            self->OnSignOut();
        }
    });
    _sessionSubscription = controller->OnSessionChanged().Add([self](const UserSessionPtr& session) {
        if (self) {
            self->OnSessionChanged(session);
        }
    });
}

engine::Task<void> InitializationManager::LoadInitialScene() {
    // Keeps the previous handle until the new load is done, then releases it; on the first load it
    // is not valid and is left alone.
    engine::AddressableHandle replaced = _sceneLoad;
    _sceneLoad =
        engine::Addressables::LoadSceneAsync(_initialSceneName, engine::LoadSceneMode::Single, true, kScenePriority);
    co_await AwaitSceneLoad(_sceneLoad);
    if (replaced.IsValid()) {
        engine::Addressables::Release(replaced);
    }
}

void InitializationManager::OnSessionChanged(const UserSessionPtr& session) {
    StartRoutine(UpdateSession(session));
}

void InitializationManager::OnSignOut() {
    StartRoutine(ResetApp());
}

// Takes the pointer by value: the coroutine can outlive the event call, and a reference parameter
// could dangle after the first wait.
engine::Task<void> InitializationManager::UpdateSession(UserSessionPtr session) {
    if (session == nullptr) {
        co_return;
    }
    if (IAPProductsManager* products = IAPProductsManager::Instance()) {
        products->UpdateSession(session);
        // Billing that never answers holds back no user id: it is given the same time as a step.
        const double deadline = Now() + StepTimeoutSeconds();
        std::function<bool()> ready = [deadline] {
            // Looked up again at each poll, as billing may be destroyed during the wait; its
            // absence ends the wait as well.
            IAPProductsManager* current = IAPProductsManager::Instance();
            return current == nullptr || current->IsReady() || Now() >= deadline;
        };
        co_await engine::WaitUntil(ready);
        if (IAPProductsManager* current = IAPProductsManager::Instance(); current != nullptr && !current->IsReady()) {
            engine::Log::Warning("Billing is not ready for the new session yet; the user ids go on", kTag);
        }
    }
    ApplySession(*session);
}

engine::Task<void> InitializationManager::ResetApp() {
    // Reloads the scene alone; services, steps and subscriptions stay as the start-up left them.
    ShowOverlay();
    co_await LoadInitialScene();
    HideOverlay();
}

void InitializationManager::RegisterType() {
    using engine::TypeBuilder;
    // The scene field "_initSteps" fills _initStepKeys, the list of keys, while the member
    // _initSteps is filled by LoadSteps in Awake.
    TypeBuilder<InitializationManager>("InitializationManager")
        .Field("_initSteps", &InitializationManager::_initStepKeys)
        .Field("_initialSceneName", &InitializationManager::_initialSceneName)
        .Field("_internetErrorPopup", &InitializationManager::_internetErrorPopup);
}

}  // namespace game
