/*
 * Follows a serialized dictionary both ways between its map and its entry list, then through
 * loading an asset from a JSON document. The first two tests call the serialization hooks
 * directly, while the last goes through the field codec. Both loading paths share the rule for
 * repeated keys, which is checked by the surviving value and by the logged error.
 */
#include "foundation/collections/SerializedDictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

enum class ButtonState { Normal = 0, Selected = 1, Pressed = 2 };

TEST(SerializedDictionary, LoadingSkipsAndReportsRepeatedKeys) {
    engine::LogCapture log;
    SerializedDictionary<ButtonState, std::string> map;
    // Must vanish: loading clears the map before it reads the entries.
    map[ButtonState::Selected] = "stale";
    map.KeyValuePairs() = {{ButtonState::Pressed, "x"}, {ButtonState::Pressed, "y"}, {ButtonState::Normal, "z"}};

    map.OnAfterDeserialize();

    using Plain = std::map<ButtonState, std::string>;
    EXPECT_EQ(static_cast<const Plain&>(map), (Plain{{ButtonState::Pressed, "x"}, {ButtonState::Normal, "z"}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[SerializedDictionary]"), 1);
}

TEST(SerializedDictionary, StoringMirrorsTheMapInItsOrder) {
    SerializedDictionary<std::string, int> map;
    map["b"] = 2;
    map["a"] = 1;
    // A leftover pair that has no counterpart in the map; storing clears the list first, so the
    // size below is 2 and not 3.
    map.KeyValuePairs().emplace_back("old", 0);

    map.OnBeforeSerialize();

    ASSERT_EQ(map.KeyValuePairs().size(), 2U);
    EXPECT_EQ(map.KeyValuePairs()[0].Key, "a");
    EXPECT_EQ(map.KeyValuePairs()[1].Value, 2);
}

class Products : public engine::Asset {
public:
    SerializedDictionary<std::string, int> prices;
};

using testsupport::EngineTest;

TEST_F(EngineTest, LoadsFromAListOfEntries) {
    // The document below refers to the class and its member by the names given here.
    engine::TypeBuilder<Products>("Products").Field("prices", &Products::prices);
    engine::Assets::AddDocument("shop/products", nlohmann::json::parse(R"({
        "type": "Products",
        "fields": {"prices": [{"Key": "coins_small", "Value": 99}, {"Key": "coins_big", "Value": 499},
                              {"Key": "coins_small", "Value": 1}]}})"));
    engine::LogCapture log;

    auto products = engine::Assets::Load<Products>("shop/products");

    ASSERT_NE(products, nullptr);
    EXPECT_EQ(products->prices.size(), 2U);
    // The third entry repeats "coins_small", gets no slot, and so its 1 is never read.
    EXPECT_EQ(products->prices.at("coins_small"), 99);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "already present: coins_small"), 1);
}

}  // namespace
}  // namespace foundation
