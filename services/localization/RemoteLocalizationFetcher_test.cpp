/*
 * Runs the localization service against a local HTTP server and checks what the player would read,
 * which requests were made, what was logged and what the cache kept. Start plays one launch of the
 * game, so a test calls it several times and changes the served file, the server's faults or the
 * cache in between. The cache has two halves, the enciphered file and the ETag in the preferences,
 * and the tests look at both. The last test uses the fetcher alone, without a server.
 */
#include "services/localization/RemoteLocalizationFetcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/io/Preferences.h"
#include "engine/tasks/Task.h"
#include "services/localization/LocalizationService.h"
#include "services/localization/LocalizationTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestHttpServer.h"

namespace localization {
namespace {

// "Play" is in both the embedded and the remote text, "Only" just in the embedded one, so a test
// can tell a replaced entry from one that was kept.
constexpr const char* EmbeddedXml = R"(<r><e name="Play">Jogar</e><e name="Only">embedded</e></r>)";
constexpr const char* RemoteXml = R"(<r><e name="Play">Jogar agora</e></r>)";
constexpr const char* ChangedXml = R"(<r><e name="Play">Vamos jogar</e></r>)";
constexpr const char* TextsPath = "/texts/production/pt.xml";
constexpr const char* TextsEndpoint = "GET /texts/production/{file}";

// A switch on every request of the texts' route until cleared.
server::FaultSwitch Always(server::Fault fault) {
    server::FaultSwitch always;
    always.fault = fault;
    return always;
}

// Public: the cases' lambdas take the fixture by reference.
class RemoteLocalizationTest : public testsupport::EngineTest {
public:
    RemoteLocalizationTest() {
        server.PointSettingsHere();
        RegisterLocalizationTypes();
        // The service is a shared instance; one left over from before would carry its state into
        // this test.
        LocalizationService::ResetInstance();
        // Stored under the key that the settings document below names as its embedded data.
        engine::Assets::AddDocument("test/Embedded",
                                    {{"type", "SerializedLocalizationData"},
                                     {"fields",
                                      {{"_rawLocalizations", {{{"Language", "pt"}, {"RawLocalization", EmbeddedXml}}}},
                                       {"_supportedLanguages", {"pt"}}}}});
        engine::Assets::AddDocument(
            LocalizationSettings::AssetKey,
            {{"type", "LocalizationSettings"},
             {"fields", {{"SkipRemote", false}, {"EmbeddedLocalizationData", "test/Embedded"}}}});
    }
    ~RemoteLocalizationTest() override { LocalizationService::ResetInstance(); }

    // Writes the file that the server answers with at TextsPath. Truncating matters when a test
    // serves a second, shorter text over the first.
    void Serve(const std::string& xml) {
        std::filesystem::path file = server.Settings().textsDir / "production" / "pt.xml";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << xml;
    }

    // One start of the game: a new service, the embedded texts, then the remote update to its end.
    bool Start() {
        LocalizationService::ResetInstance();
        // Request records and log are cleared on each start, so the counts a test checks belong to
        // its latest Start alone.
        server.Services().Requests().Clear();
        log.Clear();
        EXPECT_TRUE(LocalizationService::Instance().TryInitializeLocalizationMap("pt"));
        engine::TaskHandle<bool> update = engine::Start(LocalizationService::Instance().WaitForCompletedLocalization());
        EXPECT_TRUE(testsupport::StepUntil(GetEngine(), [&update] { return update.IsDone(); }));
        // The result is read only from a finished task; an update that never ends gives false here
        // after the failed expectation above.
        return update.IsDone() && update.Result();
    }

    std::string Play() const { return LocalizationService::Instance().TryGetLocalizedString("Play", "?"); }
    // Counts requests to TextsPath by method since the last Start. The cast is there because this
    // helper is const while it goes through the server's Services().
    std::size_t Requests(const char* method) const {
        return const_cast<testsupport::LocalServer&>(server).Services().Requests().EntriesFor(method, TextsPath).size();
    }
    std::filesystem::path CacheFile() const { return DataDir() / "Grendova" / "Localization" / "pt"; }
    // The ETag is kept in the preferences, apart from the text's file, which is why a test can
    // damage the file and leave the ETag standing.
    static std::string StoredETag() { return engine::Preferences::GetString("com.grendova.cache.localization.pt"); }
    // A missing file is read as empty bytes, which then go to Decipher like any others.
    std::string Deciphered() const {
        std::string bytes = engine::Files::ReadAll(CacheFile()).value_or("");
        return LocalizationCache::Decipher(foundation::AsBytes(bytes), LocalizationCache::CacheKey());
    }

    testsupport::LocalServer server;
    engine::LogCapture log;
};

TEST_F(RemoteLocalizationTest, TheFirstStartCachesTheTextEncipheredAndAnUnchangedETagDownloadsNothing) {
    Serve(RemoteXml);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Play(), "Jogar agora");
    EXPECT_EQ(LocalizationService::Instance().TryGetLocalizedString("Only", "?"), "embedded");
    // With nothing cached there is no ETag to compare, so the first start goes straight to the
    // GET.
    EXPECT_EQ(Requests("HEAD"), 0U);
    EXPECT_EQ(Requests("GET"), 1U);
    EXPECT_EQ(log.Count("[Localization] Cache is not up to date and will be updated with the remote localization."), 1);
    EXPECT_EQ(log.Count("[Localization][Request - DownloadRemote] Finished after 0 retries."), 1);
    std::string bytes = engine::Files::ReadAll(CacheFile()).value_or("");
    // The readable text must not appear in the file's bytes; the next check shows that it is still
    // there once deciphered.
    EXPECT_EQ(bytes.find("Jogar agora"), std::string::npos);
    EXPECT_EQ(Deciphered(), RemoteXml);
    EXPECT_EQ(engine::Preferences::GetString("EncryptedCacheFlagpt"), "encrypted");
    // This extra HEAD is sent after the counts above were checked, and the next Start clears the
    // record, so it disturbs neither.
    EXPECT_EQ(StoredETag(), server.Send("HEAD", TextsPath).Header("ETag"));
    EXPECT_FALSE(StoredETag().empty());

    ASSERT_TRUE(Start());
    EXPECT_EQ(Play(), "Jogar agora");
    // One HEAD is enough to see that the ETag still matches, and the text then comes from the
    // cache.
    EXPECT_EQ(Requests("HEAD"), 1U);
    EXPECT_EQ(Requests("GET"), 0U);
    EXPECT_EQ(log.Count("[Localization]  Cache is up to date and will be used to build the localization map."), 1);
}

TEST_F(RemoteLocalizationTest, AChangedFileReplacesTextAndETagInTheCache) {
    Serve(RemoteXml);
    ASSERT_TRUE(Start());
    std::string firstETag = StoredETag();

    Serve(ChangedXml);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Play(), "Vamos jogar");
    EXPECT_EQ(Requests("HEAD"), 1U);
    // The HEAD shows another ETag, so a single GET follows and both halves of the cache change
    // together.
    EXPECT_EQ(Requests("GET"), 1U);
    EXPECT_EQ(Deciphered(), ChangedXml);
    EXPECT_NE(StoredETag(), firstETag);
    EXPECT_EQ(StoredETag(), server.Send("HEAD", TextsPath).Header("ETag"));
}

TEST_F(RemoteLocalizationTest, AServerErrorOrAnErrorPageFallsBackToTheCachedText) {
    struct Case {
        const char* name;
        std::function<void(RemoteLocalizationTest&)> breakServer;
        const char* logged;
    };
    const Case cases[] = {
        {"500",
         [](RemoteLocalizationTest& test) {
             test.server.Services().Faults().Set(TextsEndpoint, Always(server::Fault::EmptyServerError));
         },
         "[Localization][Request - DownloadRemote] Failed with status code 500"},
        {"DOCTYPE", [](RemoteLocalizationTest& test) { test.Serve("<!DOCTYPE html><html><body>Oops</body></html>"); },
         "InvalidXmlStart: For security reasons DTD is prohibited in this XML document."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.Services().Faults().ClearAll();
        // Forgets the ETag stored by the case before, so every case begins like a first start.
        engine::Preferences::DeleteAll();
        Serve(RemoteXml);
        ASSERT_TRUE(Start());
        std::string cachedETag = StoredETag();

        c.breakServer(*this);
        ASSERT_TRUE(Start());
        EXPECT_EQ(Play(), "Jogar agora");
        // Both cases use up MAX_RETRIES: the 500 as a failed request, the error page as an answer
        // whose body fails the XML check. Each attempt logs its own line, hence three of those as
        // well, but the final failure is logged once.
        EXPECT_EQ(Requests("GET"), 3U);
        EXPECT_EQ(log.Count(c.logged), 3);
        EXPECT_EQ(log.Count("LocalizationDownloadFailed: Localization Download has failed"), 1);
        EXPECT_EQ(log.Count("[Localization] Using fallback"), 1);
        // No valid download was held, so the failed start leaves the cached text and its ETag as
        // they were.
        EXPECT_EQ(Deciphered(), RemoteXml);
        EXPECT_EQ(StoredETag(), cachedETag);
    }
}

TEST_F(RemoteLocalizationTest, WithoutANetworkOrACacheOnlyTheEmbeddedTextsAreUsed) {
    server.Services().Faults().Set(TextsEndpoint, Always(server::Fault::DropConnection));
    // All three attempts fail and the fallback finds no cache file, so the update reports false
    // and the embedded map stays in use.
    EXPECT_FALSE(Start());
    EXPECT_EQ(Play(), "Jogar");
    EXPECT_EQ(Requests("GET"), 3U);
    EXPECT_EQ(log.Count("UnreadableLocalizationCache"), 1);
}

TEST_F(RemoteLocalizationTest, ACacheFileThatCannotBeDecipheredGivesUpItsETag) {
    struct Case {
        const char* name;
        std::function<void(RemoteLocalizationTest&)> damage;
    };
    const std::string key = LocalizationCache::CacheKey();
    const Case cases[] = {
        {"garbage", [](RemoteLocalizationTest& test) { engine::Files::WriteAtomic(test.CacheFile(), "not a cipher"); }},
        {"truncated",
         [](RemoteLocalizationTest& test) {
             std::string bytes = engine::Files::ReadAll(test.CacheFile()).value_or("");
             engine::Files::WriteAtomic(test.CacheFile(), bytes.substr(0, bytes.size() - 5));
         }},
        {"removed", [](RemoteLocalizationTest& test) { engine::Files::Remove(test.CacheFile()); }},
        {"another key",
         [key](RemoteLocalizationTest&) {
             const char* other = "0123456789abcdefghijklmnopqrstuv";
             // The damage runs twice per case, so it toggles: the first call moves from `key` to
             // `other`, the second back to `key`. Either way the key differs from the one the file
             // was last written with.
             engine::Settings::Set(LocalizationCache::CacheKeySetting,
                                   LocalizationCache::CacheKey() == key ? other : key);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case changes this setting, so the original key is put back before the first
        // start writes a cache.
        engine::Settings::Set(LocalizationCache::CacheKeySetting, key);
        server.Services().Faults().ClearAll();
        engine::Preferences::DeleteAll();
        Serve(RemoteXml);
        ASSERT_TRUE(Start());
        c.damage(*this);

        // Server down: the fallback cannot read the cache either; the embedded texts stay.
        server.Services().Faults().Set(TextsEndpoint, Always(server::Fault::EmptyServerError));
        EXPECT_FALSE(Start());
        EXPECT_EQ(Play(), "Jogar");
        // The failed read must also clear the ETag. Had it stayed, the next HEAD would match and
        // point to a file that cannot be read.
        EXPECT_EQ(StoredETag(), "");

        // Server up, file unchanged: the evicted ETag no longer matches, so the text is downloaded.
        server.Services().Faults().ClearAll();
        ASSERT_TRUE(Start());
        EXPECT_EQ(Play(), "Jogar agora");
        EXPECT_EQ(Requests("GET"), 1U);
        EXPECT_EQ(Deciphered(), RemoteXml);

        // Damaged again while the server still matches: the hit cannot be read, so it downloads now.
        c.damage(*this);
        ASSERT_TRUE(Start());
        EXPECT_EQ(log.Count("UnreadableLocalizationCache"), 1);
        EXPECT_EQ(Requests("GET"), 1U);
        EXPECT_EQ(Play(), "Jogar agora");
        // The download after the unreadable hit stores an ETag again, so the cache is whole once
        // more.
        EXPECT_FALSE(StoredETag().empty());
    }
}

TEST(RemoteLocalizationFetcherTest, TheRemoteAddressIsTheBaseJoinedAsGivenAndTheCodeMustNameAFile) {
    RemoteLocalizationFetcher withSlash("http://127.0.0.1:1/texts/");
    RemoteLocalizationFetcher withoutSlash("http://127.0.0.1:1/texts");
    EXPECT_EQ(withSlash.BuildRemoteURL("pt"), "http://127.0.0.1:1/texts/production/pt.xml");
    // Nothing adds the slash: without one the base runs into "production/", so a configured base
    // address has to end in "/".
    EXPECT_EQ(withoutSlash.BuildRemoteURL("pt"), "http://127.0.0.1:1/textsproduction/pt.xml");
    // The code becomes a file name, so separators, dots that climb directories, blanks and an
    // empty code are refused.
    for (const char* code : {"../pt", "pt/..", "", "p t", "..", "pt\\x"}) {
        EXPECT_THROW(withSlash.GetCache(code), std::invalid_argument) << code;
    }
}

}  // namespace
}  // namespace localization
