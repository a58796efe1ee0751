// A headless bot session writes the analytics the run sent to the event file in its data
// folder: the "death" of the run reaches the backend logger with its parameters and the
// game's defaults, and Firebase by name.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/TempDir.h"

namespace tessaly::bot {
namespace {

// Quotes a path for the shell, so that a space in it does not split it into two arguments.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

TEST(AnalyticsSessionTest, TheRunsDeathIsInTheEventFileWithItsParameters) {
    testsupport::TempDir folder;
    const std::filesystem::path data = folder.Path() / "data";
    // One run with a fixed seed, so a single death is expected. The game's output is discarded
    // because the event file is the evidence.
    const std::string command = Quoted(TESSALY_EXECUTABLE) + " --headless --bot --runs 1 --seed 11 --data-dir " +
                                Quoted(data.string()) + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    // The exit code has meaning only after a normal exit, hence the WIFEXITED test first.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;

    std::ifstream file(data / "analytics_events.jsonl");
    ASSERT_TRUE(file.good());
    std::vector<nlohmann::json> backendDeaths;
    int firebaseDeaths = 0;
    // Each line is one JSON object. A line that does not parse, or lacks a key read with at(),
    // throws and fails the test.
    for (std::string line; std::getline(file, line);) {
        nlohmann::json call = nlohmann::json::parse(line);
        if (call.at("method") != "LogEvent") {
            continue;
        }
        // The two services record their arguments differently: the backend's are an object with a
        // named event, Firebase's a list whose first element is the event name.
        if (call.at("service") == "backend" && call.at("args").at("event") == "death") {
            backendDeaths.push_back(call.at("args"));
        }
        if (call.at("service") == "firebase" && call.at("args").at(0) == "death") {
            ++firebaseDeaths;
        }
    }
    // This must be an ASSERT, since element 0 is read right after it.
    ASSERT_EQ(backendDeaths.size(), 1U);
    EXPECT_EQ(firebaseDeaths, 1);
    const nlohmann::json& p = backendDeaths[0].at("parameters");
    EXPECT_EQ(backendDeaths[0].at("revision"), 0);
    for (const char* key : {"characterName", "obstacleType", "moduleName", "runID"}) {
        EXPECT_FALSE(p.at(key).get<std::string>().empty()) << key;
    }
    // Values are text with a type prefix. rfind with position 0 can match only at the start, so a
    // result of 0 means the value begins with the prefix, as "Integer:5" does.
    for (const auto& [key, prefix] : std::vector<std::pair<const char*, const char*>>{
             {"coins", "Integer:"}, {"premium", "Integer:"}, {"score", "Integer:"}, {"worldDistance", "Double:"},
             {"audioOn", "Boolean:"}, {"isLoggedIn", "Boolean:"}}) {
        EXPECT_EQ(p.at(key).get<std::string>().rfind(prefix, 0), 0U) << key;
    }
    EXPECT_EQ(p.at("userGroup"), "local");
    EXPECT_EQ(p.at("appLocale"), "br");
    EXPECT_FALSE(p.contains("deviceId"));
}

}  // namespace
}  // namespace tessaly::bot
