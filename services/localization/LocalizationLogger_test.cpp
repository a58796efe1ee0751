/*
 * Checks the exact lines of the default handler, then the delivery rules: a throwing handler does
 * not stop the next, and a handler added twice is called twice. The events go through the real
 * static logger, with the engine's log captured and recorders noting what they hear.
 */
#include "services/localization/LocalizationLogger.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace localization {
namespace {

// Notes one short word per event in a journal owned by the test, which must outlive any event
// delivered to this recorder.
class Recorder : public ILocalizationLogHandler {
public:
    explicit Recorder(std::vector<std::string>& journal, bool throws = false) : _journal(journal), _throws(throws) {}

    void HandleLocalizationError(const LocalizationError&) override { Note("error"); }
    void HandleLocalizationFailedRequest(RequestLocation, std::int64_t, bool, const std::string&) override {
        Note("request");
    }
    void HandleRetriesUsed(RequestLocation, std::int32_t) override { Note("retries"); }
    void HandleFallbackUsage() override { Note("fallback"); }
    void HandleCacheMiss() override { Note("miss"); }
    void HandleCacheHit() override { Note("hit"); }

private:
    void Note(const std::string& what) {
        // The note comes before the throw, so the journal proves the handler was reached even when
        // it fails.
        _journal.push_back(what);
        if (_throws) {
            throw std::runtime_error("handler broke on " + what);
        }
    }

    std::vector<std::string>& _journal;
    bool _throws;
};

// The handler list lives as long as the process, so handlers left behind by one test would hear
// the events of the next. TearDown removes what Add registered.
class LocalizationLoggerTest : public ::testing::Test {
protected:
    void TearDown() override {
        for (const auto& handler : added) {
            // Takes out one occurrence per entry in added, so a test that registers a handler
            // again by itself has to undo that itself.
            LocalizationLogger::UnregisterListener(handler);
        }
    }

    std::shared_ptr<ILocalizationLogHandler> Add(std::shared_ptr<ILocalizationLogHandler> handler) {
        added.push_back(handler);
        LocalizationLogger::RegisterListener(handler);
        return handler;
    }

    std::vector<std::string> journal;
    std::vector<std::shared_ptr<ILocalizationLogHandler>> added;
    engine::LogCapture log;
};

TEST_F(LocalizationLoggerTest, TheDefaultHandlerWritesTheLibraryLines) {
    struct Line {
        std::function<void()> report;
        engine::LogLevel level;
        std::string text;
    };
    // Each row pairs a report with the level and full line it must give. The cache-hit row has two
    // spaces after the tag, one of them from the message itself.
    const Line lines[] = {
        {[] { LocalizationLogger::LogFailedRequest(RequestLocation::CacheValidation, 404, false, "Not Found"); },
         engine::LogLevel::Error,
         "[Localization][Request - CacheValidation] Failed with status code 404 and message: Not Found"},
        {[] { LocalizationLogger::LogRetriesUsedByRequest(RequestLocation::DownloadRemote, 2); },
         engine::LogLevel::Info, "[Localization][Request - DownloadRemote] Finished after 2 retries."},
        {[] { LocalizationLogger::LogCacheHit(); }, engine::LogLevel::Info,
         "[Localization]  Cache is up to date and will be used to build the localization map."},
        {[] { LocalizationLogger::LogCacheMiss(); }, engine::LogLevel::Info,
         "[Localization] Cache is not up to date and will be updated with the remote localization."},
        {[] { LocalizationLogger::LogRemoteFallbackUsage(); }, engine::LogLevel::Info, "[Localization] Using fallback"},
        {[] {
             // The kind and the "not written" message are set to show that neither reaches the
             // log: the expected line holds just the exception.
             LocalizationLogger::LogLocalizationError(
                 LocalizationError(LocalizationErrorType::CouldNotReadCache,
                                   std::make_exception_ptr(std::runtime_error("disk gone")), "not written"));
         },
         engine::LogLevel::Error, "runtime_error: disk gone"},
    };
    for (const Line& line : lines) {
        // Cleared for each row so that the count below covers this report alone.
        log.Clear();
        line.report();
        std::vector<engine::LogEntry> entries = log.Entries();
        // An ASSERT, because entries[0] below would be out of range if nothing was logged.
        ASSERT_EQ(entries.size(), 1U) << line.text;
        EXPECT_EQ(entries[0].level, line.level) << line.text;
        EXPECT_EQ(entries[0].Line(), line.text);
    }
}

TEST_F(LocalizationLoggerTest, AThrowingHandlerIsLoggedAndTheNextOneStillHearsTheEvent) {
    // Local to this test and gone before TearDown runs, which is fine as long as unregistering
    // reports no event.
    std::vector<std::string> broken;
    Add(std::make_shared<Recorder>(broken, true));
    auto twice = Add(std::make_shared<Recorder>(journal));
    // Registered directly rather than through Add, so added holds this handler once while the
    // logger holds it twice.
    LocalizationLogger::RegisterListener(twice);

    LocalizationLogger::LogCacheMiss();
    EXPECT_EQ(broken, (std::vector<std::string>{"miss"}));
    // One "miss" for each of the two registrations, both delivered after the first recorder threw.
    EXPECT_EQ(journal, (std::vector<std::string>{"miss", "miss"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "handler broke on miss"), 1);

    // Removes one of the two registrations, so the next event is noted once; TearDown removes the
    // other.
    LocalizationLogger::UnregisterListener(twice);
    journal.clear();
    LocalizationLogger::LogCacheHit();
    EXPECT_EQ(journal, (std::vector<std::string>{"hit"}));
}

}  // namespace
}  // namespace localization
