/*
 * Runs the terms step as a coroutine that shows the screen, waits on a completion source and
 * writes the profile once the player accepts. The year buttons change the shared year fields and
 * call UpdateView, which redraws labels and buttons from them. Accepting completes the source and
 * so resumes Run, which is the one place that writes to the profile.
 */
#include "game/flow/startup/TermsScreen.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {
namespace {

constexpr const char* Tag = "TermsScreen";

// The time is cut to whole days because a calendar date is built from a day count; local time
// makes the year turn at the player's own midnight.
std::int32_t CurrentLocalYear() {
    const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(engine::Time::LocalNow()));
    return static_cast<std::int32_t>(static_cast<int>(today.year()));
}

void SetLabel(engine::Text* label, std::string text) {
    if (label != nullptr) {
        label->SetText(std::move(text));
    }
}

void SetInteractable(engine::Button* button, bool interactable) {
    if (button != nullptr) {
        button->SetInteractable(interactable);
    }
}

}  // namespace

void TermsScreen::Awake() {
    if (_previousYearButton) {
        // The handler reads _previousYear when pressed, not when added, so one subscription serves
        // every later choice.
        _previousHandler = _previousYearButton->OnClick().Add([this] { ChangeSelectedYearTo(_previousYear); });
    }
    if (_nextYearButton) {
        _nextHandler = _nextYearButton->OnClick().Add([this] { ChangeSelectedYearTo(_nextYear); });
    }
    if (_acceptButton) {
        _acceptHandler = _acceptButton->OnClick().Add([this] { OnTermsAccepted(); });
    }
}

void TermsScreen::OnDestroy() {
    // The handlers capture this, so they are removed before the screen goes and cannot run on a
    // destroyed object.
    if (_previousYearButton) {
        _previousYearButton->OnClick().Remove(_previousHandler);
    }
    if (_nextYearButton) {
        _nextYearButton->OnClick().Remove(_nextHandler);
    }
    if (_acceptButton) {
        _acceptButton->OnClick().Remove(_acceptHandler);
    }
}

engine::Task<void> TermsScreen::Run() {
    PlayerData::Create();
    // Raising _termsVersion asks again: a profile at 1 passes while it is 1 and stops here once it
    // is 2.
    if (PlayerData::instance()->AcceptedTermsVersion() >= _termsVersion) {
        co_return;
    }
    // Subtracting whole years from a date never changes which year it falls in by more.
    const std::int32_t startYear = CurrentLocalYear() - _minimumAgeForAds;
    if (_currentYearLabel) {
        // Read before UpdateView, which writes this text back while no year is picked.
        _noSelectedYearText = _currentYearLabel->GetText();
    }
    // In 2024 with a minimum age of 13 the buttons first offer 2011 and 2012, with nothing
    // selected.
    _previousYear = startYear;
    _nextYear = startYear + 1;
    _selectedYear.reset();
    _completion = engine::TaskCompletionSource<void>();
    UpdateView();
    co_await _completion.GetTask();

    PlayerData& profile = *PlayerData::instance();
    profile.SetAcceptedTermsVersion(_termsVersion);
    // A year is present here, since OnTermsAccepted completes the source only when one is picked.
    profile.SetUserBirthYear(*_selectedYear);
    profile.TrySave();
}

void TermsScreen::ChangeSelectedYearTo(std::int32_t newYear) {
    _selectedYear = newYear;
    _previousYear = newYear - 1;
    _nextYear = newYear + 1;
    UpdateView();
}

void TermsScreen::OnTermsAccepted() {
    if (!_selectedYear) {
        engine::Log::Warning("Terms accepted without a birth year; waiting for one", Tag);
        return;
    }
    _completion.TrySetResult();
}

void TermsScreen::UpdateView() {
    SetLabel(_previousYearLabel.Get(), std::to_string(_previousYear));
    SetLabel(_nextYearLabel.Get(), std::to_string(_nextYear));
    SetLabel(_currentYearLabel.Get(), _selectedYear ? std::to_string(*_selectedYear) : _noSelectedYearText);
    if (_acceptButton) {
        _acceptButton->SetInteractable(_selectedYear.has_value());
    }
    // With 1900 selected the next offer down is 1899, so the button goes off; 1900 itself can
    // still be picked.
    SetInteractable(_previousYearButton.Get(), _previousYear >= _earliestPossibleYear);
    // In 2024 the last year offered is 2023.
    SetInteractable(_nextYearButton.Get(), _nextYear < CurrentLocalYear());
}

void TermsScreen::RegisterType() {
    engine::TypeBuilder<TermsScreen>("TermsScreen")
        .Inherits<WizardController::Step>()
        .Method("OnTermsAccepted", &TermsScreen::OnTermsAccepted)
        .Field("_acceptButton", &TermsScreen::_acceptButton)
        .Field("_termsVersion", &TermsScreen::_termsVersion)
        .Field("_minimumAgeForAds", &TermsScreen::_minimumAgeForAds)
        .Field("_earliestPossibleYear", &TermsScreen::_earliestPossibleYear)
        .Field("_previousYearButton", &TermsScreen::_previousYearButton)
        .Field("_nextYearButton", &TermsScreen::_nextYearButton)
        .Field("_previousYearLabel", &TermsScreen::_previousYearLabel)
        .Field("_nextYearLabel", &TermsScreen::_nextYearLabel)
        .Field("_currentYearLabel", &TermsScreen::_currentYearLabel);
}

}  // namespace game
