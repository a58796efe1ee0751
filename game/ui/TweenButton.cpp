/*
 * Keeps a set of button states and plays or rewinds the animation belonging to each. Pointer
 * events, SetSelected and interactability changes arrive at StateAdded and StateRemoved, which
 * either just update the set or pass on to AddAnimated and RemoveAnimated. Changes made while the
 * button is not ready are only recorded, and Start or OnEnable later replays the animations that
 * fit the set. Canvas groups on the button and its parents feed into the Disabled state together
 * with its own _interactable flag.
 */
#include "game/ui/TweenButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/utils/ValueText.h"

namespace game {

void TweenButton::SetInteractable(bool value) {
    _interactable = value;
    OnChangeInteractable();
}

void TweenButton::SetSelected(bool value) {
    if (value == Selected()) {
        return;
    }
    if (value) {
        StateAdded(State::Selected);
    } else {
        StateRemoved(State::Selected);
    }
}

// Both the canvas groups and the button's own flag must allow interaction. Repeated calls do no
// harm, since adding a state already present or removing an absent one returns at once.
void TweenButton::OnChangeInteractable() {
    if (_groupsAllowInteraction && _interactable) {
        StateRemoved(State::Disabled);
    } else {
        StateAdded(State::Disabled);
    }
}

// Pressed outranks Highlighted when both are in the set. Normal as a result means that there is no
// overlay.
TweenButton::State TweenButton::OverlayState() const {
    if (Has(State::Pressed)) {
        return State::Pressed;
    }
    return Has(State::Highlighted) ? State::Highlighted : State::Normal;
}

void TweenButton::ResetAnimations() {
    if (!IsInteractable()) {
        RevertStateAnimation(State::Disabled);
        return;
    }
    if (State overlay = OverlayState(); overlay != State::Normal) {
        RevertStateAnimation(overlay);
    }
    RevertStateAnimation(BaseState());
}

// Rewinds before playing because an animation that has finished would not run again otherwise.
void TweenButton::ReapplyAnimations() {
    ResetAnimations();
    if (!IsInteractable()) {
        PlayStateAnimation(State::Disabled);
        return;
    }
    if (State overlay = OverlayState(); overlay != State::Normal) {
        PlayStateAnimation(overlay);
    }
    PlayStateAnimation(BaseState());
}

void TweenButton::PlayStateAnimation(State state) {
    auto it = _stateAnimations.find(state);
    // A state with no entry, or with an empty reference, simply has no animation.
    if (it != _stateAnimations.end() && it->second) {
        it->second->Play();
    }
}

void TweenButton::RevertStateAnimation(State state) {
    auto it = _stateAnimations.find(state);
    if (it != _stateAnimations.end() && it->second) {
        it->second->Rewind();
    }
}

void TweenButton::StateAdded(State state) {
    if (Has(state)) {
        return;
    }
    // The state is recorded without animation here; ReapplyAnimations reads it from the set later.
    if (!_isReady || !IsInteractable()) {
        _currentStates.insert(state);
        return;
    }
    AddAnimated(state);
}

// The new state joins the set only at the end, so ResetAnimations still works from the states that
// held before it.
void TweenButton::AddAnimated(State state) {
    switch (state) {
        case State::Selected:
            ResetAnimations();
            PlayStateAnimation(State::Selected);
            // Selecting drops the overlays, so a pointer release that follows finds no Pressed
            // state to remove.
            _currentStates.erase(State::Highlighted);
            _currentStates.erase(State::Pressed);
            break;
        case State::Highlighted:
            // A highlight arriving during a press is only recorded; its animation plays when the
            // press ends.
            if (!Has(State::Pressed)) {
                PlayStateAnimation(State::Highlighted);
            }
            break;
        case State::Pressed:
            if (Has(State::Highlighted)) {
                RevertStateAnimation(State::Highlighted);
            }
            PlayStateAnimation(State::Pressed);
            break;
        case State::Disabled:
            ResetAnimations();
            PlayStateAnimation(State::Disabled);
            break;
        default:
            // Normal, for one, ends up here, and the early return keeps it out of the set.
            engine::Log::Error("Shouldn't try to add the " + foundation::ValueText(state) + " state", "TweenButton");
            return;
    }
    _currentStates.insert(state);
}

void TweenButton::StateRemoved(State state) {
    if (!Has(state)) {
        return;
    }
    // Disabled is exempt from the interactable check so that its removal can still bring back the
    // base animation.
    if (!_isReady || (state != State::Disabled && !IsInteractable())) {
        _currentStates.erase(state);
        return;
    }
    RemoveAnimated(state);
}

// Every reset here runs while `state` is still in the set.
void TweenButton::RemoveAnimated(State state) {
    switch (state) {
        case State::Selected:
            ResetAnimations();
            // Normal is named outright because Selected is still in the set at this point.
            PlayStateAnimation(State::Normal);
            break;
        case State::Highlighted:
            if (!Has(State::Pressed)) {
                ResetAnimations();
                PlayStateAnimation(BaseState());
            }
            break;
        case State::Pressed:
            ResetAnimations();
            // Releasing while Highlighted is recorded returns to the highlight, otherwise to the
            // base state.
            PlayStateAnimation(Has(State::Highlighted) ? State::Highlighted : BaseState());
            break;
        case State::Disabled:
            ResetAnimations();
            PlayStateAnimation(BaseState());
            break;
        default:
            engine::Log::Error("Shouldn't try to remove the " + foundation::ValueText(state) + " state", "TweenButton");
            return;
    }
    _currentStates.erase(state);
}

// Climbs from the button through its parents and combines the enabled canvas groups. The climb
// ends at the first object with an enabled group that forbids interaction, or with a group that
// ignores its parents; anything higher has no say.
void TweenButton::WalkCanvasGroups() {
    bool allow = true;
    for (engine::SceneObject* object = &GetSceneObject(); object != nullptr; object = object->ParentObject()) {
        _canvasGroupCache = object->GetComponents<engine::CanvasGroup>();
        bool stopHere = false;
        for (engine::CanvasGroup* group : _canvasGroupCache) {
            if (group->Enabled()) {
                allow = allow && group->Interactable();
                stopHere = stopHere || !group->Interactable();
            }
            stopHere = stopHere || group->IgnoreParentGroups();
        }
        if (stopHere) {
            break;
        }
    }
    // Emptied so that no group pointers are kept after the walk.
    _canvasGroupCache.clear();
    if (allow != _groupsAllowInteraction) {
        _groupsAllowInteraction = allow;
        OnChangeInteractable();
    }
}

void TweenButton::Awake() {
    // Groups enabled before this button existed never reported to it.
    WalkCanvasGroups();
    // Called outright because the walk reports only a change in the groups' answer; a button set
    // to not interactable in scene data would otherwise miss its Disabled state.
    OnChangeInteractable();
}

void TweenButton::Start() {
    _isReady = true;
    // OnEnable does nothing until this is set, which leaves the first replay to Start.
    _started = true;
    ReapplyAnimations();
}

void TweenButton::OnEnable() {
    if (!_started) {
        return;
    }
    _isReady = true;
    ReapplyAnimations();
}

void TweenButton::OnDisable() {
    // From here on state changes are only recorded, until OnEnable replays them.
    _isReady = false;
}

void TweenButton::OnCanvasGroupChanged() {
    WalkCanvasGroups();
}

void TweenButton::OnTransformParentChanged() {
    WalkCanvasGroups();
}

void TweenButton::OnPointerDown(engine::PointerEventData& eventData) {
    if (eventData.button == engine::PointerButton::Left) {
        StateAdded(State::Pressed);
    }
}

void TweenButton::OnPointerUp(engine::PointerEventData& eventData) {
    if (eventData.button == engine::PointerButton::Left) {
        StateRemoved(State::Pressed);
    }
}

void TweenButton::OnPointerEnter(engine::PointerEventData& /*eventData*/) {}

void TweenButton::OnPointerExit(engine::PointerEventData& /*eventData*/) {}

void TweenButton::OnPointerClick(engine::PointerEventData& eventData) {
    if (eventData.button != engine::PointerButton::Left || !IsActive()) {
        return;
    }
    if (!IsInteractable()) {
        // A left click on an active but non-interactable button is reported separately and never
        // reaches the click listeners.
        _onInvalidClick.Invoke();
        return;
    }
    // Calls set up in scene data run before listeners added in code.
    engine::InvokePersistentCalls(_onClickCalls, {}, *this);
    _onClick.Invoke();
}

void TweenButton::RegisterType() {
    using engine::TypeBuilder;
    // Scene data stores the click calls under "onClick", not under the member's own name.
    TypeBuilder<TweenButton>("TweenButton")
        .Field("_interactable", &TweenButton::_interactable)
        .Field("_stateAnimations", &TweenButton::_stateAnimations)
        .Field("onClick", &TweenButton::_onClickCalls);
}

}  // namespace game
