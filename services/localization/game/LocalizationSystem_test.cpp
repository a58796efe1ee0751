/*
 * Exercises LocalizationSystem against embedded documents, with remote loading skipped. The
 * fixture resets the service singleton and writes a small text table for each language; tests then
 * choose a system language through the settings, create the component and step a frame to start
 * it. Expected texts show which language was bound, and the captured log shows how often a problem
 * was reported.
 */
#include "services/localization/game/LocalizationSystem.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneObject.h"
#include "services/localization/LocalizationTypes.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class LocalizationSystemTest : public testsupport::EngineTest {
protected:
    // The reset comes before the documents are added so that no service from an earlier test
    // carries its state into this one.
    LocalizationSystemTest() {
        localization::RegisterLocalizationTypes();
        localization::LocalizationService::ResetInstance();
        UseLanguages({"en", "pt"});
    }
    ~LocalizationSystemTest() override { localization::LocalizationService::ResetInstance(); }

    // Only Greeting differs between languages: it ends in the code, so "hello pt" proves that the
    // Portuguese table was read. Broken has an item that is never closed, and Braces has no item
    // at all.
    static void UseLanguages(const std::vector<std::string>& codes) {
        nlohmann::json pairs = nlohmann::json::array();
        for (const std::string& code : codes) {
            std::string xml = "<r><e name='Greeting'>hello " + code + "</e><e name='Broken'>a {0 b</e>" +
                              "<e name='Braces'>{{kept}}</e><e name='Count'>{0} coins</e></r>";
            pairs.push_back({{"Language", code}, {"RawLocalization", xml}});
        }
        engine::Assets::AddDocument("test/Embedded",
                                    {{"type", "SerializedLocalizationData"},
                                     {"fields", {{"_rawLocalizations", pairs}, {"_supportedLanguages", codes}}}});
        engine::Assets::AddDocument(
            localization::LocalizationSettings::AssetKey,
            {{"type", "LocalizationSettings"},
             {"fields", {{"SkipRemote", true}, {"EmbeddedLocalizationData", "test/Embedded"}}}});
    }

    // Start is protected and runs from the engine's frame loop, so one step is needed before the
    // system counts as started.
    LocalizationSystem& Started() {
        LocalizationSystem& system = engine::SceneObject::Create("Localization").AddComponent<LocalizationSystem>();
        Step(1);
        return system;
    }

    engine::LogCapture log;
};

TEST_F(LocalizationSystemTest, TheSystemLanguageResolvesToASupportedCodeOrEnglish) {
    struct Case {
        const char* systemLanguage;
        std::vector<std::string> supported;
        const char* expected;
    };
    // Italian and Thai are supported by the service here yet give "en", since the system language
    // table has no row for them. English with only "pt" supported stays "en": the default is not
    // checked against the list.
    const Case cases[] = {
        {"Portuguese", {"en", "pt"}, "pt"}, {"Portuguese", {"en"}, "en"}, {"Italian", {"en", "it"}, "en"},
        {"English", {"pt"}, "en"},          {"Japanese", {"ja"}, "ja"},   {"Thai", {"en", "th"}, "en"},
        {"Chinese", {"en"}, "en"},          {"Turkish", {"tr"}, "tr"},    {"Unknown", {}, "en"},
    };
    for (const Case& c : cases) {
        // Each case needs a new service, because the supported list must come from this case's
        // documents and not from those the fixture or the previous case set up.
        localization::LocalizationService::ResetInstance();
        UseLanguages(c.supported);
        engine::Settings::Set("app.system_language", c.systemLanguage);
        LocalizationSystem& system = engine::SceneObject::Create("Localization").AddComponent<LocalizationSystem>();
        // No frame has been stepped since the component was created, so this calls the resolution
        // directly, without a binding made beforehand.
        EXPECT_EQ(system.ResolveLanguage(), c.expected) << c.systemLanguage;
        engine::Destroy(system.GetSceneObject());
        Step(1);
    }
}

TEST_F(LocalizationSystemTest, StartBindsTheServiceInTheResolvedLanguage) {
    engine::Settings::Set("app.system_language", "Portuguese");
    LocalizationSystem& system = Started();
    EXPECT_EQ(localization::LocalizationService::Instance().CurrentLanguage(), "pt");
    EXPECT_EQ(system.Localize("Greeting", "hi"), "hello pt");
}

// Surplus arguments do no harm: Greeting has no item and ignores both numbers. For a missing key
// the fallback goes through the same formatting, so "Run {0} m" with 500 becomes "Run 500 m".
TEST_F(LocalizationSystemTest, FormatsTheTextOrTheFallbackOfAMissingKey) {
    LocalizationSystem& system = Started();
    EXPECT_EQ(system.Localize("Count", "", {12}), "12 coins");
    EXPECT_EQ(system.Localize("Greeting", "", {1, 2}), "hello en");
    // No arguments is still a format: a doubled brace is one brace.
    EXPECT_EQ(system.Localize("Braces", ""), "{kept}");
    EXPECT_EQ(system.Localize(LocalizationKey("Braces", ""), {1}), "{kept}");

    // Cleared so that the count below covers the lookup of the missing key alone.
    log.Clear();
    EXPECT_EQ(system.Localize("Missing", "Run {0} m", {500}), "Run 500 m");
    EXPECT_EQ(log.Count("Localization entry: Missing"), 1);
}

// Three ways to fail: Broken is malformed, Count is valid but gets no argument for {0}, and the
// fallback "{1}" points past its single argument. The second Broken call passes another argument
// and still adds no log entry, because the text was already reported.
TEST_F(LocalizationSystemTest, AnInvalidFormatIsShownUnformattedAndLoggedOnce) {
    LocalizationSystem& system = Started();
    log.Clear();
    EXPECT_EQ(system.Localize("Broken", "", {1}), "a {0 b");
    EXPECT_EQ(system.Localize("Broken", "", {2}), "a {0 b");
    EXPECT_EQ(system.Localize("Count", "", {}), "{0} coins");
    EXPECT_EQ(system.Localize("Missing", "{1}", {"x"}), "{1}");
    EXPECT_EQ(log.Count("[LocalizationSystem] Text of 'Broken' shown unformatted"), 1);
    EXPECT_EQ(log.Count("[LocalizationSystem] Text of 'Missing' shown unformatted"), 1);
    EXPECT_EQ(log.Count("[LocalizationSystem] Text of 'Count' shown unformatted"), 1);
}

// The first Localize binds before any frame has run. Start then finds the service bound and leaves
// it alone, so the text is the same after two steps.
TEST_F(LocalizationSystemTest, LocalizeBeforeStartBindsTheLanguageFirst) {
    LocalizationSystem& system = engine::SceneObject::Create("Localization").AddComponent<LocalizationSystem>();
    EXPECT_EQ(system.Localize("Greeting", "hi"), "hello en");
    Step(2);
    EXPECT_EQ(system.Localize("Greeting", "hi"), "hello en");
}

// The same key is read twice to tell the sources apart: without a system the fallback gives "3
// coins left", and once one is started the table's "{0} coins" gives "3 coins".
TEST_F(LocalizationSystemTest, KeysLocalizeThroughTheSystemOrFallBackWithoutOne) {
    LocalizationKey empty("", "Fallback");
    EXPECT_FALSE(empty.IsValid());
    EXPECT_EQ(empty.ToString(), "[, Fallback=Fallback]");
    LocalizationKey count("Count", "{0} coins left");
    EXPECT_TRUE(count.IsValid());
    EXPECT_EQ(count.ToString(), "[Count, Fallback={0} coins left]");

    EXPECT_EQ(count.Localize({3}), "3 coins left");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "[LocalizationKey] No LocalizationSystem is loaded"), 1);

    Started();
    EXPECT_EQ(count.Localize({3}), "3 coins");
}

}  // namespace
}  // namespace game
