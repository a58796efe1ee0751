/*
 * Checks that a screen's labels are filled once at start, first with fields wired in code, then
 * with a scene document loaded by type name and reference. The fixture supplies an English table
 * with two entries and a LocalizationSystem, and labels begin with a marker text so that a change
 * is visible.
 */
#include "services/localization/game/LocalizeTextLabel.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationTypes.h"
#include "services/localization/game/LocalizationSystem.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class LocalizeTextLabelTest : public testsupport::EngineTest {
protected:
    LocalizeTextLabelTest() {
        localization::RegisterLocalizationTypes();
        localization::LocalizationService::ResetInstance();
        engine::Assets::AddDocument(
            "test/Embedded",
            {{"type", "SerializedLocalizationData"},
             {"fields",
              {{"_rawLocalizations",
                {{{"Language", "en"}, {"RawLocalization", "<r><e name='Play'>Play</e><e name='Go'>{0} GO</e></r>"}}}},
               {"_supportedLanguages", {"en"}}}}});
        engine::Assets::AddDocument(
            localization::LocalizationSettings::AssetKey,
            {{"type", "LocalizationSettings"},
             {"fields", {{"SkipRemote", true}, {"EmbeddedLocalizationData", "test/Embedded"}}}});
        // No step follows, so the system has not started when a test adds its screen. The order in
        // which the two components start does not matter, since Localize binds the language on
        // demand.
        engine::SceneObject::Create("Localization").AddComponent<LocalizationSystem>();
    }
    ~LocalizeTextLabelTest() override { localization::LocalizationService::ResetInstance(); }

    // The text "authored" stands for what a scene file would hold; reading it back means that
    // nothing has written to the label.
    engine::Text& Label(const std::string& name) {
        engine::Text& text = engine::SceneObject::Create(name).AddComponent<engine::Text>();
        text.SetText("authored");
        return text;
    }
};

TEST_F(LocalizeTextLabelTest, FillsEveryLabelInOrderAtStartAndNeverAgain) {
    engine::Text& play = Label("Play");
    engine::Text& go = Label("Go");
    engine::Text& missing = Label("Missing");
    LocalizeTextLabel& labels = engine::SceneObject::Create("Screen").AddComponent<LocalizeTextLabel>();
    // The four fields cover a plain entry, an entry with an argument, a key missing from the
    // table, whose fallback becomes "Fallback x", and a null label that must be skipped without a
    // crash.
    labels._localizationFields = {
        {&play, LocalizationKey("Play", "P"), {}},
        {&go, LocalizationKey("Go", "G"), {"3, 2, 1"}},
        {&missing, LocalizationKey("Missing", "Fallback {0}"), {"x"}},
        {nullptr, LocalizationKey("Play", "P"), {}},
    };
    EXPECT_EQ(play.GetText(), "authored");

    Step(1);
    EXPECT_EQ(play.GetText(), "Play");
    EXPECT_EQ(go.GetText(), "3, 2, 1 GO");
    EXPECT_EQ(missing.GetText(), "Fallback x");

    // Overwriting the label and stepping three more frames shows that the text is not refreshed
    // after start.
    play.SetText("changed");
    Step(3);
    EXPECT_EQ(play.GetText(), "changed");
}

TEST_F(LocalizeTextLabelTest, AScreenDocumentWiresItsLabelsByReference) {
    // The scene loader finds components by their registered names, so the types must be registered
    // before the document is loaded.
    engine::RegisterEngineTypes();
    // Text is registered here only if the engine's own registration has not already done so.
    if (engine::TypeRegistry::Find("Text") == nullptr) {
        engine::TypeBuilder<engine::Text>("Text").Field("text", &engine::Text::_text);
    }
    foundation::RegisterFoundationTypes();
    RegisterGameTypes();
    // The reference "title" is an object's id, and the field receives the Text on that object. The
    // entry "{0} GO" with "Ready" gives "Ready GO"; a plain "G" would mean the fallback was used.
    engine::Assets::AddDocument("scenes/Screen", nlohmann::json::parse(R"({
        "type": "Scene",
        "objects": [
            {"id": "title", "name": "Title", "components": [{"type": "Text", "fields": {"text": "authored"}}]},
            {"id": "screen", "name": "Screen", "components": [{"type": "LocalizeTextLabel", "fields": {
                "_localizationFields": [{"textField": {"ref": "title"},
                                         "_localizationKey": {"_key": "Go", "_fallback": "G"},
                                         "args": ["Ready"]}]}}]}
        ]})"));
    // Loaded additively so that the LocalizationSystem the fixture created stays in play.
    engine::SceneManager::LoadSceneNow("Screen", engine::LoadSceneMode::Additive);
    Step(1);
    auto* title = engine::SceneManager::FindFirstObjectOfType<engine::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Ready GO");
}

}  // namespace
}  // namespace game
