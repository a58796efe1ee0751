/*
 * Checks loading and sampling together, using both colour notations, then the keyless default and
 * the rejection of keys out of time order.
 */
#include "engine/math/Gradient.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(GradientTest, BlendsBetweenKeysAndHoldsTheEnds) {
    LoadContext context("test");
    Gradient g;
    FieldCodec<Gradient>::Read(nlohmann::json::parse(R"({"keys": [[0.25, [0, 0, 0, 1]], [0.75, "#FFFFFF"]]})"), g,
                               context);
    EXPECT_EQ(g.Evaluate(0.0f), Color(0, 0, 0, 1));
    // Halfway between the keys: (0.5 - 0.25) / 0.5 = 0.5, exact in binary floats, so == is enough.
    EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(g.Evaluate(1.0f), Color::White());
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    EXPECT_THROW(FieldCodec<Gradient>::Read(nlohmann::json::parse(R"({"keys": [[0.5, "#000000"], [0.1, "#FFFFFF"]]})"),
                                            g, context),
                 FieldError);
}

}  // namespace
}  // namespace engine
