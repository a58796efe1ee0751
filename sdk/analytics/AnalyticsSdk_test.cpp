// The analytics stand-ins' event file: each line is the JSON text of the recorded call, as a
// JSON writer would give it, whatever the texts hold; and the recorded calls stay right while
// the stand-in reuses their storage.
#include "sdk/analytics/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaLocalRef.h"
#include "engine/bridge/NativeBridge.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempDir.h"

namespace sdk {
namespace {

// Spelled out again because the implementation keeps its own constants in an unnamed namespace. A
// name that differs would not reach the registered class.
constexpr const char* kLogger =
    "com.hollin.zentari.ztcore.analytics.ostrel.norvikInterfaces.OstrelLoggerPluginNorvikInterface";
constexpr const char* kAttribution = "com.hollin.grendova.norvikInterfaces.AppsFlyerEventsNorvikInterface";

using Entries = std::vector<std::pair<engine::JavaValue, engine::JavaValue>>;

// Relies on construction order: the folder member exists before the constructor body uses its
// path, and the destructor body uninstalls, closing the file, before the folder is destroyed.
class AnalyticsSdkTest : public testsupport::EngineTest {
protected:
    AnalyticsSdkTest() {
        AnalyticsSdkOptions options;
        options.eventFile = _folder.Path() / "analytics_events.jsonl";
        AnalyticsSdk::Install(options);
    }
    ~AnalyticsSdkTest() override { AnalyticsSdk::Uninstall(); }

    // The backend's event call, with a map put together as given (in this order).
    static void LogEvent(const std::string& name, const Entries& entries, int revision) {
        // The reference is held to the end of the function, so the map is still there when
        // LogEvent copies its entries.
        engine::JavaLocalRef map(engine::NativeBridge::NewObject("java.util.HashMap"));
        for (const auto& [key, value] : entries) {
            engine::NativeBridge::CallMethod(map.Get(), "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                                             {key, value});
        }
        engine::JavaClass(kLogger).CallStatic("LogEvent", {name, map.Get(), revision});
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream file(_folder.Path() / "analytics_events.jsonl");
        for (std::string line; std::getline(file, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // What a JSON writer gives for each recorded call.
    static std::vector<std::string> Dumped() {
        std::vector<std::string> lines;
        for (const AnalyticsSdkCall& call : AnalyticsSdk::Calls()) {
            // The order of the keys given here does not matter, since the library sorts them when
            // it dumps.
            lines.push_back(nlohmann::json{{"service", call.service}, {"method", call.method}, {"args", call.args}}.dump());
        }
        return lines;
    }

private:
    testsupport::TempDir _folder;
};

TEST_F(AnalyticsSdkTest, EachLineIsTheCallsJsonWhateverItsTextsHold) {
    LogEvent("death", {{"score", "Integer:5"}, {"characterName", "Rook \"the\" \\quick\\"}}, 0);
    LogEvent("tab\tline\nfeed\x01", {{"zeta", "é ü 漢 🙂"}, {"alpha", nullptr}, {nullptr, "orphan"}}, 7);
    LogEvent("again", {{"k", "first"}, {"b", "x"}, {"k", "second"}}, -3);  // a key put twice keeps its place
    LogEvent("empty", {}, 0);
    // These three go through AppendArgs instead of the event branch, with a float, texts, a
    // boolean and a null.
    engine::JavaClass(kAttribution).CallStatic("LogPurchaseEvent", {0.99F, "BRL", "gems_100", "iap"});
    engine::JavaClass(kAttribution).CallStatic("SetSharingToThirdPartyPartners", {false});
    engine::JavaClass(kLogger).CallStatic("UpdateUserId", {nullptr});

    std::vector<std::string> lines = Lines();
    // Compares two separate paths: the text written at the time of each call, and the JSON built
    // afterwards from the ring.
    EXPECT_EQ(lines, Dumped());
    ASSERT_EQ(lines.size(), 7U);
    // Index 2 is the "again" event. Its first value for k must be gone, and b must stand beside
    // the second one.
    nlohmann::json again = nlohmann::json::parse(lines[2]).at("args");
    EXPECT_EQ(again.at("parameters"), (nlohmann::json{{"b", "x"}, {"k", "second"}}));
    EXPECT_EQ(again.at("revision"), -3);
}

TEST_F(AnalyticsSdkTest, TextsThatAreNotUtf8StillMakeAReadableLine) {
    // FF can start no sequence and C0 only an overlong one, so each gives one replacement. E2 82
    // lacks its third byte, and its two bytes are replaced one by one. Dumped is not used here
    // because dump() throws on such bytes by default.
    LogEvent("bad", {{"value", "ok \xFF\xC0 then \xE2\x82"}}, 0);
    std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    nlohmann::json line = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(line.at("args").at("parameters").at("value"), "ok \xEF\xBF\xBD\xEF\xBF\xBD then \xEF\xBF\xBD\xEF\xBF\xBD");
    // The recorded call keeps the texts as they came.
    EXPECT_EQ(AnalyticsSdk::Calls().at(0).args.at("parameters").at("value"), "ok \xFF\xC0 then \xE2\x82");
}

TEST_F(AnalyticsSdkTest, RecordedCallsStayRightWhenTheRingWritesOverOldOnes) {
    const std::size_t capacity = engine::NativeBridge::kCallLogCapacity;
    // Five calls more than the ring holds, so the calls 0 to 4 are written over. The three shapes
    // take turns to mix events with two parameters, events with one, and plain calls.
    for (std::size_t i = 0; i < capacity + 5; ++i) {
        const std::string n = std::to_string(i);
        if (i % 3 == 0) {
            LogEvent("event-" + n, {{"index", n}, {"long-key-of-some-length-" + n, "a value long enough to need room"}}, 1);
        } else if (i % 3 == 1) {
            LogEvent("short", {{"index", n}}, 2);
        } else {
            engine::JavaClass(kLogger).CallStatic("UpdateUserId", {"user-" + n});
        }
    }
    std::vector<AnalyticsSdkCall> calls = AnalyticsSdk::Calls();
    ASSERT_EQ(calls.size(), capacity);
    for (std::size_t at = 0; at < calls.size(); ++at) {
        // The oldest call still kept is number 5, so position 0 in the ring belongs to i = 5, the
        // "UpdateUserId" call with "user-5".
        const std::size_t i = at + 5;
        const std::string n = std::to_string(i);
        if (i % 3 == 2) {
            EXPECT_EQ(calls[at].method, "UpdateUserId");
            // The braces make an array of one element, the form in which a plain call's arguments
            // are recorded.
            EXPECT_EQ(calls[at].args, (nlohmann::json{"user-" + n}));
            continue;
        }
        EXPECT_EQ(calls[at].method, "LogEvent");
        const nlohmann::json& parameters = calls[at].args.at("parameters");
        EXPECT_EQ(parameters.at("index"), n);
        // An entry left from an earlier, larger event in the reused storage would show up here as
        // a wrong size.
        EXPECT_EQ(parameters.size(), i % 3 == 0 ? 2U : 1U) << parameters.dump();
    }
    // The file is not bounded by the ring and still has the five calls the ring gave up.
    EXPECT_EQ(Lines().size(), capacity + 5);
}

}  // namespace
}  // namespace sdk
