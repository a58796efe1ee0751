#include "tests/support/EngineFixture.h"

#include "engine/core/Settings.h"

namespace testsupport {

EngineTest::EngineTest() {
    engine::Settings::Reset();
    engine::Settings::Load();
    engine::Settings::Set("data_dir", _dataDir.Path().string());
    _engine = std::make_unique<engine::Engine>();
}

EngineTest::~EngineTest() {
    _engine.reset();
    engine::Settings::Reset();
}

void EngineTest::TearDown() { _engine.reset(); }

void EngineTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _engine->Step();
    }
}

}  // namespace testsupport
