/*
 * Instantiates the factory with three stand-alone store plugins that report which one they are,
 * then switches the platform setting and checks which one is created.
 */
#include "foundation/plugins/PluginFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/core/Settings.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

struct IStorePlugin {
    // Required by the factory, which hands out a unique_ptr to the interface: deleting through it
    // needs a virtual destructor.
    virtual ~IStorePlugin() = default;
    virtual std::string Variant() const = 0;
};
struct StoreAndroid : IStorePlugin {
    std::string Variant() const override { return "android"; }
};
struct StoreIos : IStorePlugin {
    std::string Variant() const override { return "ios"; }
};
struct StoreEditor : IStorePlugin {
    std::string Variant() const override { return "editor"; }
};

using StoreFactory = PluginFactory<IStorePlugin, StoreAndroid, StoreIos, StoreEditor>;

using testsupport::EngineTest;

TEST_F(EngineTest, CreatesTheImplementationOfThePlatformPlayedAs) {
    // Both desktop platforms share the editor implementation, hence four platforms but three
    // variants.
    const std::pair<const char*, const char*> cases[] = {
        {"Android", "android"}, {"IPhonePlayer", "ios"}, {"LinuxEditor", "editor"}, {"LinuxPlayer", "editor"}};
    for (const auto& [platform, variant] : cases) {
        // Create reads the platform on each call, so changing the setting between calls is enough.
        engine::Settings::Set("platform", platform);
        EXPECT_EQ(StoreFactory::Create()->Variant(), variant) << platform;
    }
}

}  // namespace
}  // namespace foundation
