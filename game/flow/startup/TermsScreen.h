#pragma once
// TermsScreen: the legal wizard's terms step. The player accepts the current terms and picks a
// birth year on two buttons that offer the years around the selected one; accept stays off
// until a year is picked. A profile that has accepted these terms already passes at once.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/TaskCompletionSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"
#include "game/ui/WizardController.h"

namespace game {

class TermsScreen : public WizardController::Step {
public:
    engine::Task<void> Run() override;
    void ChangeSelectedYearTo(std::int32_t newYear);
    // Ignored while no year is picked: the birth year written is always a picked one.
    void OnTermsAccepted();

    // Scene data.
    engine::Ref<TweenButton> _acceptButton;
    std::int32_t _termsVersion = 1;
    std::int32_t _minimumAgeForAds = 13;
    std::int32_t _earliestPossibleYear = 1900;
    engine::Ref<engine::Button> _previousYearButton;
    engine::Ref<engine::Button> _nextYearButton;
    engine::Ref<engine::Text> _previousYearLabel;
    engine::Ref<engine::Text> _nextYearLabel;
    engine::Ref<engine::Text> _currentYearLabel;

    // The current-year label's own text, taken when the screen runs.
    std::string _noSelectedYearText;
    std::optional<std::int32_t> _selectedYear;
    std::int32_t _previousYear = 0;
    std::int32_t _nextYear = 0;
    engine::TaskCompletionSource<void> _completion;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateView();

    engine::EventId _previousHandler = 0;
    engine::EventId _nextHandler = 0;
    engine::EventId _acceptHandler = 0;
};

}  // namespace game
