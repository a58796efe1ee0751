/*
 * Checks the parser through its public entry alone: argument lists go in, and the tests read back
 * the filled fields or the exception. Accepted lists cover defaults and flags used together;
 * refused ones cover missing values, zero counts and flags that clash.
 */
#include "app/tessaly/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaly {
namespace {

// The parser gets a program name first, as main would pass it. The vector ends without main's
// closing null pointer, so parsing has to stop at argc.
CommandLine Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tessaly");
    return ParseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLineTest, NoFlagIsTheWindowAndAScreenshotNamesItsFrame) {
    CommandLine plain = Parse({});
    EXPECT_FALSE(plain.headless);
    EXPECT_FALSE(plain.screenshot);

    CommandLine shot = Parse({"--screenshot", "out.png", "--frames", "12"});
    EXPECT_EQ(shot.screenshot, "out.png");
    // The optional is compared with a plain number, so an unset one fails here too.
    EXPECT_EQ(shot.frames, 12);
}

TEST(CommandLineTest, AScreenshotNeedsTheWindowAndAFrame) {
    struct Case {
        std::vector<const char*> args;
        std::string message;
    };
    for (const Case& c : std::vector<Case>{
             {{"--screenshot", "a.png"}, "--frames"},
             {{"--screenshot", "a.png", "--frames", "0"}, "--frames"},
             {{"--headless", "--frames", "3", "--screenshot", "a.png"}, "--headless"},
             {{"--screenshot"}, "needs a value"},
             {{"--headless", "--data-dir", ""}, "--data-dir needs a folder"},
         }) {
        try {
            // An accepted list falls through to the failure below; an exception of another type
            // escapes the catch and fails the test as well.
            Parse(c.args);
            ADD_FAILURE() << "accepted " << c.args.size() << " arguments ending in " << c.args.back();
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(CommandLineTest, TheScriptedPlayerPlaysForItsRunsHeadlessOrInTheWindow) {
    CommandLine line = Parse({"--headless", "--bot", "--runs", "3", "--seed", "7"});
    EXPECT_TRUE(line.bot);
    EXPECT_EQ(line.runs, 3);
    EXPECT_EQ(line.seed, 7);
    CommandLine shown = Parse({"--bot", "--frames", "90", "--screenshot", "a.png"});
    EXPECT_TRUE(shown.bot);
    EXPECT_FALSE(shown.headless);
    // A run count is refused without the bot, and zero is refused even with it.
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--headless", "--runs", "2"}, {"--headless", "--bot", "--runs", "0"}}) {
        EXPECT_THROW(Parse(args), std::invalid_argument) << args.size();
    }
}

TEST(CommandLineTest, ALaunchLinkIsTakenAsGiven) {
    EXPECT_FALSE(Parse({"--headless"}).deepLink.has_value());
    EXPECT_EQ(Parse({"--deep-link", "https://play.example.org/event?id=3"}).deepLink,
              "https://play.example.org/event?id=3");
    EXPECT_THROW(Parse({"--deep-link"}), std::invalid_argument);
}

}  // namespace
}  // namespace tessaly
