#pragma once
// TweenButton: the game's tappable control. It keeps a set of visual states, plays one
// animation per state as states come and go, folds its own interactable flag together with
// the canvas groups above it, and raises OnClick on a valid tap or OnInvalidClick on a tap
// while it is not interactable. Only the primary pointer button counts.
//
// `Highlighted` is never reached from the pointer: screens put it in through StateAdded.

#include <array>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/types/FieldCodec.h"  // EnumNames
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/UIBehaviour.h"
#include "foundation/collections/SerializedDictionary.h"
#include "game/ui/TweenAnimation.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class TweenButton : public engine::UIBehaviour,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerExitHandler,
                    public engine::IPointerClickHandler {
public:
    enum class State : std::int32_t { Normal = 0, Selected = 1, Highlighted = 2, Pressed = 3, Disabled = 4 };

    TweenButton() { _currentStates.insert(State::Normal); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool Selected() const { return Has(State::Selected); }
    void SetSelected(bool value);
    bool IsInteractable() const { return !Has(State::Disabled); }
    bool IsPressed() const { return Has(State::Pressed); }
    bool IsHighlighted() const { return Has(State::Highlighted); }
    const std::set<State>& CurrentStates() const { return _currentStates; }

    void StateAdded(State state);
    void StateRemoved(State state);
    void OnChangeInteractable();

    void ResetAnimations();
    void ReapplyAnimations();
    void PlayStateAnimation(State state);
    void RevertStateAnimation(State state);

    engine::Event<>& OnClick() { return _onClick; }
    engine::Event<>& OnInvalidClick() { return _onInvalidClick; }

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCanvasGroupChanged() override;
    void OnTransformParentChanged() override;

private:
    bool Has(State state) const { return _currentStates.contains(state); }
    State BaseState() const { return Has(State::Selected) ? State::Selected : State::Normal; }
    // Pressed if present, else Highlighted if present; Normal (no overlay) when neither is.
    State OverlayState() const;
    void AddAnimated(State state);
    void RemoveAnimated(State state);
    void WalkCanvasGroups();

    bool _interactable = true;
    foundation::SerializedDictionary<State, engine::Ref<TweenAnimation>> _stateAnimations;
    // Calls that scene data binds to a valid click; they run before OnClick's handlers.
    std::vector<engine::PersistentCall> _onClickCalls;
    engine::Event<> _onClick;
    engine::Event<> _onInvalidClick;
    std::set<State> _currentStates;
    std::vector<engine::CanvasGroup*> _canvasGroupCache;
    bool _isReady = false;
    bool _started = false;
    bool _groupsAllowInteraction = true;
};

}  // namespace game

template <>
struct engine::EnumNames<game::TweenButton::State> {
    static constexpr std::array<std::pair<game::TweenButton::State, std::string_view>, 5> values{{
        {game::TweenButton::State::Normal, "Normal"},
        {game::TweenButton::State::Selected, "Selected"},
        {game::TweenButton::State::Highlighted, "Highlighted"},
        {game::TweenButton::State::Pressed, "Pressed"},
        {game::TweenButton::State::Disabled, "Disabled"},
    }};
};
