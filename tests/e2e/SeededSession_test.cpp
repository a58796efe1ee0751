// The game executable with the scripted player: each run prints one JSON line, and the same
// seed on the same data folder prints the same lines, wall time aside.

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

// Paths here are the test's own temporary ones; quoting keeps spaces in them whole.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }

class SeededSessionTest : public ::testing::Test {
protected:
    // The run lines of `tessaly --headless --bot`, with the wall time taken out.
    std::vector<nlohmann::json> Play(const std::string& name, int runs, int seed) {
        const std::filesystem::path out = folder.Path() / (name + ".out");
        const std::string command = Quoted(TESSALY_EXECUTABLE) + " --headless --bot --runs " + std::to_string(runs) +
                                    " --seed " + std::to_string(seed) + " --data-dir " +
                                    Quoted((folder.Path() / name).string()) + " >" + Quoted(out.string()) +
                                    " 2>/dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
        std::vector<nlohmann::json> lines;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json report = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(report.is_object()) << "not a JSON line: " << line;
            if (!report.is_object()) {
                continue;
            }
            EXPECT_TRUE(report.contains("wallMs")) << line;
            report.erase("wallMs");
            lines.push_back(report);
        }
        return lines;
    }

    testsupport::TempDir folder;
};

TEST_F(SeededSessionTest, TheSameSeedPlaysTheSameRuns) {
    // A fresh profile plays the tutorial first, then a run on the game's own theme.
    const std::vector<nlohmann::json> first = Play("first", 2, 11);
    const std::vector<nlohmann::json> second = Play("second", 2, 11);
    ASSERT_EQ(first.size(), 2u);
    for (const char* key : {"run", "seed", "score", "distance", "coins", "premia", "hits", "frames"}) {
        EXPECT_TRUE(first[0].contains(key)) << key;
    }
    EXPECT_EQ(first[1]["run"], 2);
    EXPECT_EQ(first[1]["seed"], 11);
    EXPECT_GT(first[1]["frames"].get<int>(), 0);
    EXPECT_EQ(first, second);
}

// A fresh profile's first run is the tutorial, whose few segments leave little to draw: the
// whole run must differ there. After it, each run's track follows from the session's seed and
// the run's place in it: no run of one seed lays the track of a run of the next.
TEST_F(SeededSessionTest, DifferentSeedsPlayDifferentRunsOnDifferentTracks) {
    const std::vector<nlohmann::json> eleven = Play("eleven", 3, 11);
    const std::vector<nlohmann::json> twelve = Play("twelve", 3, 12);
    ASSERT_EQ(eleven.size(), 3u);
    ASSERT_EQ(twelve.size(), 3u);
    nlohmann::json firstOfEleven = eleven[0];
    nlohmann::json firstOfTwelve = twelve[0];
    firstOfEleven.erase("seed");
    firstOfTwelve.erase("seed");
    EXPECT_NE(firstOfEleven, firstOfTwelve);
    for (std::size_t a = 1; a < eleven.size(); ++a) {
        ASSERT_TRUE(eleven[a].contains("track"));
        for (std::size_t b = 1; b < twelve.size(); ++b) {
            EXPECT_NE(eleven[a]["track"], twelve[b]["track"]) << "run " << a + 1 << " of 11, run " << b + 1 << " of 12";
        }
    }
}

}  // namespace
}  // namespace tessaly::bot
