/*
 * Resets and reloads the settings, points data_dir at the test's temp folder and only then builds
 * the engine, which the stepping helpers drive until teardown destroys it.
 */
#include "tests/support/EngineFixture.h"

#include "engine/assets/Addressables.h"
#include "engine/assets/Assets.h"
#include "engine/core/Settings.h"

namespace testsupport {

EngineTest::EngineTest() {
    engine::Settings::Reset();
    engine::Settings::Load();
    engine::Settings::Set("data_dir", _dataDir.Path().string());
    _engine = std::make_unique<engine::Engine>();
}

EngineTest::~EngineTest() {
    // Does nothing when TearDown() has already destroyed the engine.
    _engine.reset();
    engine::Settings::Reset();
}

void EngineTest::TearDown() { _engine.reset(); }

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _engine->Step();
    }
}

void EngineTest::AddAddressable(const std::string& address, const std::string& key, nlohmann::json document,
                                std::vector<std::string> labels) {
    engine::Assets::AddDocument(key, std::move(document));
    engine::Addressables::AddEntry({address, key, std::move(labels)});
}

int EngineTest::StepUntil(const std::function<bool()>& done, int limit) {
    int frames = 0;
    // The condition is tested before each frame, so one that already holds returns 0.
    for (; !done() && frames < limit; ++frames) {
        _engine->Step();
    }
    return frames;
}

}  // namespace testsupport
