/*
 * Drives the single LocalizationService through its public calls, over settings and embedded texts
 * registered as asset documents. The fixture drops any earlier service and registers default
 * documents; as the service is built on first use, a test can still replace them before its first
 * Service() call. The service logs its failures instead of throwing them, so the tests check
 * returned values together with counts of captured log lines. The last test leaves the made-up
 * documents behind and reads the project's own assets.
 */
#include "services/localization/LocalizationService.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "services/localization/LocalizationTypes.h"
#include "tests/support/EngineFixture.h"

namespace localization {
namespace {

// In a raw string the \n of "Lines" is a backslash and an n, which the lookup has to turn into a
// line break. "Own" has no Portuguese counterpart, so it shows what remains when pt is loaded over
// en.
constexpr const char* EnglishXml = R"(<r><e name="Play">Play</e><e name="Lines">one\ntwo</e><e name="Own">own</e></r>)";
constexpr const char* PortugueseXml = R"(<r><e name="Play">Jogar</e></r>)";

class LocalizationServiceTest : public testsupport::EngineTest {
protected:
    LocalizationServiceTest() {
        RegisterLocalizationTypes();
        LocalizationService::ResetInstance();
        UseSettings(true);
        UseEmbedded({{"en", EnglishXml}, {"pt", PortugueseXml}});
    }
    // Runs before the base fixture is torn down, so no service built over this test's settings
    // reaches the next test.
    ~LocalizationServiceTest() override { LocalizationService::ResetInstance(); }

    // Without the embedded field the settings hold a null pointer, the case of a program with no
    // embedded texts. "test/Embedded" must match the key that UseEmbedded registers.
    static void UseSettings(bool skipRemote, bool withEmbedded = true) {
        nlohmann::json fields = {{"SkipRemote", skipRemote}};
        if (withEmbedded) {
            fields["EmbeddedLocalizationData"] = "test/Embedded";
        }
        engine::Assets::AddDocument(LocalizationSettings::AssetKey,
                                    {{"type", "LocalizationSettings"}, {"fields", fields}});
    }

    // Texts and supported codes are built from the same list, so each language given here is also
    // a supported one, in the order given.
    static void UseEmbedded(const std::vector<std::pair<std::string, std::string>>& documents) {
        nlohmann::json pairs = nlohmann::json::array();
        nlohmann::json codes = nlohmann::json::array();
        for (const auto& [code, xml] : documents) {
            pairs.push_back({{"Language", code}, {"RawLocalization", xml}});
            codes.push_back(code);
        }
        engine::Assets::AddDocument("test/Embedded",
                                    {{"type", "SerializedLocalizationData"},
                                     {"fields", {{"_rawLocalizations", pairs}, {"_supportedLanguages", codes}}}});
    }

    static LocalizationService& Service() { return LocalizationService::Instance(); }

    // As a member it exists before the constructor body runs and so sees what the set-up logs;
    // tests clear it where earlier lines would disturb a count.
    engine::LogCapture log;
};

TEST_F(LocalizationServiceTest, LooksUpTheEmbeddedTextsWithLineBreaksAndFallsBackUnchanged) {
    ASSERT_TRUE(Service().TryInitializeLocalizationMap("en"));
    EXPECT_EQ(Service().TryGetLocalizedString("Play", "fallback"), "Play");
    EXPECT_EQ(Service().TryGetLocalizedString("Lines", "fallback"), "one\ntwo");
    // The lower-case key misses. Line breaks are made only in texts found in the table, so the
    // fallback keeps its backslash and n.
    EXPECT_EQ(Service().TryGetLocalizedString("play", "fall\\nback"), "fall\\nback");
    EXPECT_EQ(Service().GetSupportedLanguages(), (std::vector<std::string>{"en", "pt"}));
    EXPECT_TRUE(Service().IsLanguageSupported("pt"));
    EXPECT_FALSE(Service().IsLanguageSupported("PT"));
}

TEST_F(LocalizationServiceTest, AMissingKeyIsLoggedTwiceUnlessSilent) {
    Service().TryInitializeLocalizationMap("en");
    log.Clear();
    EXPECT_EQ(Service().TryGetLocalizedStringWithSilentFail("Missing", "Fallback"), "Fallback");
    EXPECT_TRUE(log.Entries().empty());

    EXPECT_EQ(Service().TryGetLocalizedString("Missing", "Fallback"), "Fallback");
    // One error goes through LocalizationLogger and names the exception type; the other is logged
    // directly with the message alone. Each is matched by its own wording below.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 2);
    EXPECT_EQ(log.Count("LocalizationKeyNotFound: The given key 'Missing' was not present in the dictionary."), 1);
    EXPECT_EQ(log.Count("Localization entry: Missing error - The given key 'Missing' was not present"), 1);
}

TEST_F(LocalizationServiceTest, ALaterLanguageIsIncludedOverTheFirst) {
    Service().TryInitializeLocalizationMap("en");
    // There is no reset in between, so pt lands on top of the en table: "Play" is replaced, while
    // "Own" still answers in English.
    ASSERT_TRUE(Service().TryInitializeLocalizationMap("pt"));
    EXPECT_EQ(Service().CurrentLanguage(), "pt");
    EXPECT_EQ(Service().TryGetLocalizedString("Play", ""), "Jogar");
    EXPECT_EQ(Service().TryGetLocalizedString("Own", ""), "own");
}

TEST_F(LocalizationServiceTest, ALanguageWithoutEmbeddedTextsFailsAndKeepsTheTable) {
    Service().TryInitializeLocalizationMap("en");
    log.Clear();
    // "fr" is well formed, so it is not swapped for the default language; the import then throws
    // before anything is included, and the English texts stay.
    EXPECT_FALSE(Service().TryInitializeLocalizationMap("fr"));
    EXPECT_EQ(log.Count("SupportedLanguageException: Language fr found no data in the embedded localization file"), 2);
    EXPECT_EQ(Service().TryGetLocalizedString("Play", ""), "Play");
}

TEST_F(LocalizationServiceTest, CodesThatAreNeitherPlainNorSupportedBecomeEnglish) {
    for (const char* code : {"../../etc/passwd", "EN", "pt_BR", "", "e"}) {
        // A new service starts with an empty current language, so the "en" checked below cannot be
        // left over from the previous code.
        LocalizationService::ResetInstance();
        EXPECT_TRUE(Service().TryInitializeLocalizationMap(code)) << code;
        EXPECT_EQ(Service().CurrentLanguage(), "en") << code;
    }
    LocalizationService::ResetInstance();
    // The same code that fell back to "en" in the loop is accepted once the embedded data lists
    // it. The loop has already loaded the settings, so both documents are registered again before
    // the next service is built.
    UseEmbedded({{"en", EnglishXml}, {"pt_BR", PortugueseXml}});
    UseSettings(true);
    EXPECT_TRUE(Service().TryInitializeLocalizationMap("pt_BR"));
    EXPECT_EQ(Service().CurrentLanguage(), "pt_BR");
}

TEST_F(LocalizationServiceTest, BrokenEmbeddedXmlFailsTheInitialization) {
    // The closing r tag arrives while e is still open. The whole document is refused, so not even
    // "Play" gets into the table.
    UseEmbedded({{"en", "<r><e name='Play'>Play</r>"}});
    EXPECT_FALSE(Service().TryInitializeLocalizationMap("en"));
    EXPECT_EQ(log.Count("InvalidLocalizationXml"), 1);
    EXPECT_EQ(Service().TryGetLocalizedString("Play", "fallback"), "fallback");
}

TEST_F(LocalizationServiceTest, WithoutEmbeddedDataOrWithoutSettingsEveryTextIsItsFallback) {
    UseSettings(true, false);
    EXPECT_TRUE(Service().GetSupportedLanguages().empty());
    EXPECT_FALSE(Service().TryInitializeLocalizationMap("en"));

    // Load finds the current settings through a weak pointer, so both owners have to let go: the
    // service here and the asset database on the next line. The changed assets_dir then keeps the
    // project's own settings from being loaded instead.
    LocalizationService::ResetInstance();
    engine::Assets::Clear();
    engine::Settings::Set("assets_dir", (DataDir() / "no-assets").string());
    log.Clear();
    EXPECT_FALSE(Service().TryInitializeLocalizationMap("en"));
    EXPECT_EQ(log.Count("[Localization] No localization settings could be loaded"), 1);
    EXPECT_EQ(Service().TryGetLocalizedString("Play", "Play!"), "Play!");
}

TEST_F(LocalizationServiceTest, AFailedRemoteUpdateKeepsTheEmbeddedTexts) {
    engine::Settings::Set("localization.base_url", "http://127.0.0.1:1/texts/");  // nothing listens there
    UseSettings(false);
    ASSERT_TRUE(Service().TryInitializeLocalizationMap("en"));
    // Initialization has already started an update, and this wait joins it instead of starting
    // another. The log counts below therefore belong to a single update.
    engine::TaskHandle<bool> waited = engine::Start(Service().WaitForCompletedLocalization());
    StepUntil([&waited] { return waited.IsDone(); }, 300);
    ASSERT_TRUE(waited.IsDone());
    EXPECT_FALSE(waited.Result());
    EXPECT_EQ(log.Count("[Localization][Request - DownloadRemote] Failed with status code 0"), 3);
    EXPECT_EQ(log.Count("[Localization] Using fallback"), 1);
    EXPECT_EQ(log.Count("UnreadableLocalizationCache"), 1) << "no cache to fall back on";
    EXPECT_EQ(Service().TryGetLocalizedString("Play", ""), "Play");
}

TEST_F(LocalizationServiceTest, SkippingRemoteStartsNoUpdate) {
    engine::Settings::Set("localization.base_url", "http://127.0.0.1:1/texts/");
    Service().TryInitializeLocalizationMap("en");
    // Gives an update time to run and log, had one been started; without these steps the zero
    // counts would prove little.
    Step(20);
    EXPECT_EQ(log.Count("Localization Download has failed"), 0);
    EXPECT_EQ(log.Count("Cache is not up to date"), 0);
}

TEST_F(LocalizationServiceTest, TheShippedTextsHoldEveryKeyTheGameNamesInEveryLanguage) {
    engine::Assets::Clear();  // the project's own assets from here on
    const char* keys[] = {"GenericLoading",
                          "ButtonPlay",
                          "TutorialStepPassed1",
                          "TutorialStepPassed2",
                          "TutorialStepEnd",
                          "MissionRunDistance",
                          "MissionCollectCoins",
                          "MissionJumpBarriers",
                          "MissionSlideDistance",
                          "MissionMultiplierAmount",
                          "StoreInsufficientMoneyTitleDetailedInfo",
                          "CountDownGo",
                          "PlayerLeaderboardEntryName",
                          "PurchaseCancelledByUser",
                          "PurchaseNotValidatedByApp",
                          "PurchaseErrorMessage"};
    std::vector<std::string> languages = Service().GetSupportedLanguages();
    // Also keeps the loop below from passing on an empty list.
    ASSERT_GE(languages.size(), 2U);
    EXPECT_EQ(languages.front(), "en");
    for (const std::string& language : languages) {
        LocalizationService::ResetInstance();
        ASSERT_TRUE(Service().TryInitializeLocalizationMap(language)) << language;
        for (const char* key : keys) {
            // The returned text is ignored: a missing key logs an error, so the zero count at the
            // end covers each key in each language. The silent lookup would hide a gap.
            Service().TryGetLocalizedString(key, "");
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace localization
