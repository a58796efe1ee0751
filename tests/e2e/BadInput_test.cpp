// The game executable on damaged files, bad flags and unwritable folders: it never crashes or
// hangs; what it cannot get past ends a headless run with a failure status naming the file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/Files.h"
#include "tests/e2e/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Environment = std::vector<std::pair<std::string, std::string>>;

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

void Truncate(const fs::path& file) {
    std::string bytes = engine::Files::ReadAll(file).value_or("");
    ASSERT_TRUE(engine::Files::WriteAtomic(file, bytes.substr(0, bytes.size() / 2)));
}

std::size_t CountStartingWith(const fs::path& folder, const std::string& prefix) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        count += entry.path().filename().string().starts_with(prefix) ? 1 : 0;
    }
    return count;
}

class BadInputTest : public ::testing::Test {
public:  // the damage of a case works on the fixture it is given
    // A copy of the committed assets or config that a case may damage.
    fs::path Copy(const char* source, const char* name) {
        fs::path copy = folder.Path() / name;
        fs::copy(source, copy, fs::copy_options::recursive);
        return copy;
    }
    fs::path Data() const { return folder.Path() / "data"; }

    testsupport::TempDir folder;
};

// The damage of a case that cuts one file of a copy of the assets in half.
std::function<Environment(BadInputTest&)> TruncatedAsset(std::string relative) {
    return [relative = std::move(relative)](BadInputTest& t) {
        fs::path assets = t.Copy(TESSALY_SOURCE_ASSETS_DIR, "assets");
        Truncate(assets / relative);
        return Environment{{"TESSALY_ASSETS_DIR", assets.string()}};
    };
}

TEST_F(BadInputTest, EachDamageEndsCleanlyWithTheFileNamed) {
    struct Case {
        const char* name;
        std::function<Environment(BadInputTest&)> damage;
        std::vector<std::string> flags;  // after --headless and --data-dir
        int exitCode;
        std::string stderrNames;  // a text the failure names; relative to the test folder
    };
    const std::vector<std::string> shortRun = {"--frames", "120"};
    const std::vector<Case> cases = {
        {"empty data folder flag", [](BadInputTest&) { return Environment{}; }, {"--data-dir", ""}, 2,
         "--data-dir needs a folder"},
        {"settings number too large",
         [](BadInputTest& t) {
             fs::path config = t.Copy(TESSALY_SOURCE_CONFIG_DIR, "config");
             engine::Files::WriteAtomic(config / "settings.json", R"({"first_scene": "main", "huge": 1e400})");
             return Environment{{"TESSALY_CONFIG_DIR", config.string()}};
         },
         shortRun, 1, "config/settings.json"},
        {"settings nested 100000 deep",
         [](BadInputTest& t) {
             fs::path config = t.Copy(TESSALY_SOURCE_CONFIG_DIR, "config");
             engine::Files::WriteAtomic(config / "settings.json", R"({"first_scene": )" + Nested(100000) + "}");
             return Environment{{"TESSALY_CONFIG_DIR", config.string()}};
         },
         shortRun, 1, "config/settings.json"},
        {"flag and variable not UTF-8",
         [](BadInputTest&) { return Environment{{"TESSALY_SCREEN_DPI", "\xff\xfe"}}; },
         {"--frames", "120", "--set", "screen.width=\xff", "--set", "app.version=\xc3"}, 0, ""},
        {"preferences nested 100000 deep",
         [](BadInputTest& t) {
             engine::Files::WriteAtomic(t.Data() / "preferences.json", R"({"int": {"a": )" + Nested(100000) + "}}");
             return Environment{};
         },
         shortRun, 0, ""},
        {"truncated catalogue", TruncatedAsset("catalog.json"), shortRun, 1, "assets/catalog.json"},
        {"entry scene damaged", TruncatedAsset("scenes/EntryPoint.json"), shortRun, 1, "assets/scenes/EntryPoint.json"},
        {"start-up step cut", TruncatedAsset("startup/PlayerDataInitStep.json"), {"--bot", "--runs", "1"}, 1,
         "assets/startup/PlayerDataInitStep.json"},
        {"no segment readable",
         [](BadInputTest& t) {
             fs::path assets = t.Copy(TESSALY_SOURCE_ASSETS_DIR, "assets");
             for (const auto& segment : fs::directory_iterator(assets / "track" / "segments")) {
                 Truncate(segment.path());
             }
             return Environment{{"TESSALY_ASSETS_DIR", assets.string()}};
         },
         {"--bot", "--runs", "2"}, 1, "assets/track/segments/"},
        {"data folder not writable",
         [](BadInputTest& t) {
             engine::Files::WriteAtomic(t.folder.Path() / "plain", "a file where a folder should be");
             return Environment{};
         },
         // The game scene at once: from the entry scene, an offline start makes the profile only
         // after the start-up's time-out for billing, far past these frames.
         {"--frames", "120", "--data-dir", "plain/data", "--set", "first_scene=main"}, 1, "progress could not be saved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Data());
        fs::create_directories(Data());
        Environment environment = c.damage(*this);
        std::vector<std::string> args = {"--headless", "--data-dir", Data().string(), "--seed", "3"};
        for (const std::string& flag : c.flags) {
            args.push_back(flag == "plain/data" ? (folder.Path() / flag).string() : flag);
        }
        testsupport::GameProcess game(folder.Path(), args, environment);
        EXPECT_EQ(game.Wait(std::chrono::seconds(60)), c.exitCode) << game.ErrorText().substr(0, 2000);
        if (!c.stderrNames.empty()) {
            std::string named = c.stderrNames.find('/') != std::string::npos && c.stderrNames[0] != '-'
                                    ? (folder.Path() / c.stderrNames).string()
                                    : c.stderrNames;
            EXPECT_NE(game.ErrorText().find(named), std::string::npos) << game.ErrorText().substr(0, 2000);
        }
        EXPECT_LT(game.ErrorText().size(), 1u << 20) << "a fault is logged once, not every frame";
        fs::remove_all(folder.Path() / "config");
        fs::remove_all(folder.Path() / "assets");
    }
}

// A deep preferences.json crashed every start until deleted by hand: it is kept aside once and
// the next start is clean.
TEST_F(BadInputTest, ADamagedPreferencesFileIsKeptAsideOnce) {
    fs::create_directories(Data());
    const std::string deep = R"({"int": {"a": )" + Nested(100000) + "}}";
    ASSERT_TRUE(engine::Files::WriteAtomic(Data() / "preferences.json", deep));
    for (int start = 0; start < 2; ++start) {
        testsupport::GameProcess game(folder.Path(), {"--headless", "--frames", "60", "--data-dir", Data().string()});
        EXPECT_EQ(game.Wait(std::chrono::seconds(60)), 0) << game.ErrorText().substr(0, 2000);
        EXPECT_EQ(CountStartingWith(Data(), "preferences.json.corrupt-"), 1u) << "start " << start;
    }
}

}  // namespace
