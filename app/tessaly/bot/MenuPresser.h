#pragma once
// MenuPresser: the scripted player's hand on the menus. Between frames it passes the first-run
// legal wizard (an adult's birth year, the terms accepted, ads allowed), then presses the
// menu's run button and the results screen's run-again button (and the OK of an error notice,
// which would otherwise stand over them), as a player would, through the UI
// driver (so the press goes through the event system like a finger's), until the player has
// played its runs. It waits a moment before each press, as a person reads the screen first.
// A button it cannot press is not pressed for ever: after a few misses in a row it gives up.

#include <cstdint>

#include "engine/ui/UiTestDriver.h"

namespace engine {
class Engine;
}

namespace tessaly::bot {

class ScriptedPlayer;

class MenuPresser {
public:
    static constexpr const char* k_RunButton = "MenuCanvas/RunButton";
    static constexpr const char* k_RunAgainButton = "ResultsCanvas/RunAgain";
    static constexpr const char* k_ErrorOkButton = "ErrorCanvas/ErrorPopup/Ok";
    // The review prompt after a long run: the player answers "later" and plays on.
    static constexpr const char* k_ReviewLaterButton = "AskForReviewCanvas/Blocker/Panel/Later";
    // A mission completed in the run opens the missions popup over the results: closed unclaimed.
    static constexpr const char* k_MissionsCloseButton = "MissionsCanvas/MissionPopup/Panel/Close";
    // The legal wizard: the birth-year picker starts at the youngest age that allows ads and
    // steps down a year a press until the player is an adult; then accept, then allow.
    static constexpr const char* k_PreviousYearButton = "LegalWizardCanvas/TermsScreen/PreviousYear";
    static constexpr const char* k_SelectedYearLabel = "LegalWizardCanvas/TermsScreen/CurrentYear";
    static constexpr const char* k_AcceptTermsButton = "LegalWizardCanvas/TermsScreen/Accept";
    static constexpr const char* k_AllowAdsButton = "LegalWizardCanvas/ConsentScreen/Allow";
    static constexpr int k_AdultAge = 18;
    // Frames a button must have been on screen before it is pressed.
    static constexpr int k_ReadingFrames = 15;
    // Presses in a row that do not reach their button (about a minute of the game's time, past
    // any overlay of a slow load) before the player gives up: the screen cannot be got past,
    // which is reported as the application's fault (ending a headless run). The first miss of
    // a streak is logged, the others only counted.
    static constexpr int k_MaxMissedPresses = 120;

    MenuPresser(engine::Engine& engine, const ScriptedPlayer& player) : _driver(engine), _player(&player) {}

    // After each frame of the headless loop.
    void Tick();

private:
    static const char* ShownButton();
    // The terms screen's next press; null while the screen is not up.
    static const char* TermsButton();

    engine::UiTestDriver _driver;
    const ScriptedPlayer* _player = nullptr;
    int _shownFrames = 0;
    int _missedPresses = 0;
    bool _gaveUp = false;
};

}  // namespace tessaly::bot
