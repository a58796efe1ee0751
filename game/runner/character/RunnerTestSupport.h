#pragma once
// Test support for the runner's tests: every library's types registered, as at start-up.

#include "ads/AdsTypes.h"
#include "engine/core/EngineTypes.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "services/audio/AudioTypes.h"
#include "services/localization/LocalizationTypes.h"

namespace game::testing {

inline void RegisterAllTypes() {
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    localization::RegisterLocalizationTypes();
    audio::RegisterAudioTypes();
    ads::RegisterAdsTypes();
    RegisterGameTypes();
}

}  // namespace game::testing

#include "engine/assets/Assets.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/runner/character/CharacterCollider.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/lives/RunBalance.h"
#include "game/runner/track/TrackManager.h"

namespace game::testing {

// A runner as the game scene holds it: the controller's object (with its own audio source and
// the power-up source) and the collider's object below it, and a track manager that is never
// woken, so nothing of the track runs unless a test moves it by hand.
struct RunnerRig {
    RunnerRig() {
        engine::SceneObject& trackObject = engine::SceneObject::Create("Track");
        trackObject.SetActive(false);
        track = &trackObject.AddComponent<TrackManager>();
        track->_runBalance = engine::Assets::Load<RunBalance>("balance/RunBalance");

        runnerObject = &engine::SceneObject::Create("Runner");
        runnerObject->SetActive(false);
        runnerAudio = &runnerObject->AddComponent<engine::AudioSource>();
        controller = &runnerObject->AddComponent<CharacterInputController>();
        engine::SceneObject& body = engine::SceneObject::Create("Collider", &runnerObject->GetTransform());
        box = &body.AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(engine::Vector3{1.0f, 2.0f, 1.0f});
        box->SetCenter(engine::Vector3{0.0f, 1.0f, 0.0f});
        body.AddComponent<engine::AudioSource>();
        collider = &body.AddComponent<CharacterCollider>();
        collider->controller = controller;
        controller->characterCollider = collider;
        controller->trackManager = track;
        controller->powerupSource = runnerAudio;
        track->characterController = runnerObject;
        runnerObject->SetActive(true);
    }

    // The track stands still but counts as moving at its lowest speed, so jumps and slides
    // last until a test ends them.
    void StartRun() {
        track->SetSpeed(track->minSpeed);
        track->StartMove(false);
        controller->Init();
        controller->Begin();
        controller->StartMoving();
    }

    TrackManager* track = nullptr;
    engine::SceneObject* runnerObject = nullptr;
    engine::AudioSource* runnerAudio = nullptr;
    CharacterInputController* controller = nullptr;
    engine::BoxCollider* box = nullptr;
    CharacterCollider* collider = nullptr;
};

}  // namespace game::testing
