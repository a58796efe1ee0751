// The scripted player's hand on a button it cannot reach: it gives up after a few presses with
// a fault naming the button, instead of pressing and warning for ever.

#include "app/tessaly/bot/MenuPresser.h"

#include <gtest/gtest.h>

#include <string>

#include "app/tessaly/bot/ScriptedPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace tessaly::bot {
namespace {

using testsupport::RectLayout;
using testsupport::UiTestCanvas;

class MenuPresserTest : public testsupport::EngineTest {
protected:
    MenuPresserTest() { engine::RegisterEngineTypes(); }

    UiTestCanvas _screen{400, 800};
};

TEST_F(MenuPresserTest, ACoveredButtonEndsInOneFaultNotEndlessWarnings) {
    engine::SceneObject& menu = UiTestCanvas::AddCanvas("MenuCanvas", 0);
    UiTestCanvas::Widget("RunButton", menu, {.size = {200, 100}}).AddComponent<engine::Button>();
    // A full-screen graphic on a canvas above takes every press.
    UiTestCanvas::Widget("Cover", UiTestCanvas::AddCanvas("CoverCanvas", 10), RectLayout::Stretched());
    ScriptedPlayer& player = engine::SceneObject::Create("Player").AddComponent<ScriptedPlayer>();
    int warnings = 0;
    const int handler = engine::Log::AddHandler([&warnings](const engine::LogEntry& entry) {
        warnings += entry.level == engine::LogLevel::Warning ? 1 : 0;
    });

    MenuPresser menus(GetEngine(), player);
    for (int frame = 0; frame < 2 * MenuPresser::k_ReadingFrames * MenuPresser::k_MaxMissedPresses; ++frame) {
        menus.Tick();
        Step();
    }
    engine::Log::RemoveHandler(handler);

    EXPECT_EQ(warnings, 1) << "the first miss is logged, the streak only counted";
    const std::string fault = engine::Application::FirstFault();
    EXPECT_NE(fault.find(MenuPresser::k_RunButton), std::string::npos) << fault;
}

}  // namespace
}  // namespace tessaly::bot
