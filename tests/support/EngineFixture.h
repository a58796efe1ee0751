#pragma once
// A fresh engine per test: its own data folder in a temp folder, settings from the project's
// config with the data folder pointed there, and the engine's state reset. Step() runs frames
// on the fixed delta; StepUntil runs them until a condition holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>  // documents

#include "engine/core/Engine.h"
#include "tests/support/TempDir.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    // Tears the engine down while the test's fixture members still live, so hooks that run
    // at teardown (OnDisable, OnDestroy) may still touch them.
    void TearDown() override;

    void Step(int frames = 1);
    // Frames until `done` holds, at most `limit`; how many were run.
    int StepUntil(const std::function<bool()>& done, int limit);
    // Catalogues `document` under `key` and makes it loadable at `address`.
    static void AddAddressable(const std::string& address, const std::string& key, nlohmann::json document,
                               std::vector<std::string> labels = {});
    engine::Engine& GetEngine() { return *_engine; }
    const std::filesystem::path& DataDir() const { return _dataDir.Path(); }

private:
    TempDir _dataDir;
    std::unique_ptr<engine::Engine> _engine;
};

}  // namespace testsupport
