/*
 * Picks the first pressable button from a fixed list of scene paths, lets it stand for some
 * frames, then clicks it through the UI driver. Tick owns the counters; the two lookups keep no
 * state and search the scene afresh. A click that lands ends the streak of misses, while a full
 * streak stops the presser for good.
 */
#include "app/tessaly/bot/MenuPresser.h"

#include <charconv>  // the selected year's digits
#include <chrono>
#include <string>

#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/ui/TweenButton.h"

namespace tessaly::bot {

const char* MenuPresser::TermsButton() {
    const engine::SceneObject* shown = engine::UiTestDriver::Find(k_SelectedYearLabel);
    const engine::Text* label = shown != nullptr ? shown->GetComponent<engine::Text>() : nullptr;
    if (label == nullptr) {
        return nullptr;
    }
    // Until a year is picked the label shows a text, not digits.
    const std::string& text = label->GetText();
    int year = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
    // The whole label has to be a number; a partly numeric text counts as no year picked.
    const bool picked = error == std::errc() && end == text.data() + text.size();
    const std::chrono::year_month_day today(std::chrono::floor<std::chrono::days>(engine::Time::LocalNow()));
    // Only years are compared: in 2030 a label of 2012 leads to the accept button, 2013 to another
    // step back.
    const bool adult = picked && year <= static_cast<int>(today.year()) - k_AdultAge;
    return adult ? k_AcceptTermsButton : k_PreviousYearButton;
}

const char* MenuPresser::ShownButton() {
    // Order decides when several are up: notices and popups come before the run buttons they may
    // cover.
    for (const char* path :
         {k_ErrorOkButton, TermsButton(), k_AllowAdsButton, k_ReviewLaterButton, k_MissionsCloseButton, k_RunAgainButton,
          k_RunButton}) {
        engine::SceneObject* button = path != nullptr ? engine::UiTestDriver::Find(path) : nullptr;
        if (button == nullptr) {
            continue;
        }
        const auto* tween = button->GetComponent<game::TweenButton>();
        const auto* widget = button->GetComponent<engine::Selectable>();
        if ((tween != nullptr && tween->IsInteractable()) || (widget != nullptr && widget->Interactable())) {
            return path;
        }
    }
    return nullptr;
}

void MenuPresser::Tick() {
    if (_player->Finished() || _gaveUp) {
        return;
    }
    const char* button = ShownButton();
    if (button == nullptr) {
        _shownFrames = 0;
        return;
    }
    if (++_shownFrames < k_ReadingFrames) {
        return;
    }
    // Starting over here spaces out failed presses too: 120 misses at 15 frames each take 1800
    // frames.
    _shownFrames = 0;
    if (_driver.Click(button)) {
        _missedPresses = 0;
        return;
    }
    if (_missedPresses++ == 0) {
        engine::Log::Warning(std::string("scripted player: the press on ") + button + " did not reach it");
    }
    if (_missedPresses < k_MaxMissedPresses) {
        return;
    }
    _gaveUp = true;
    engine::Application::ReportFault(std::string("the scripted player cannot get past the screen of ") + button +
                                     ": " + std::to_string(_missedPresses) + " presses in a row did not reach it");
}

}  // namespace tessaly::bot
