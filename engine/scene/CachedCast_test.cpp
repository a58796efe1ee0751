#include "engine/scene/CachedCast.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Base {
    virtual ~Base() = default;
};
struct Middle : Base {};
// Reached from a Base only by a cross-cast.
struct Interface {
    virtual ~Interface() = default;
};
struct Both : Middle, Interface {};
// Many types, so that several share a slot of the cache and push each other out: half of
// them are a Middle, half are not.
template <int N>
struct Leaf : std::conditional_t<N % 2 == 1, Middle, Base> {};

template <int... N>
std::vector<std::unique_ptr<Base>> MakeLeaves(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Base>> leaves;
    (leaves.push_back(std::make_unique<Leaf<N>>()), ...);
    return leaves;
}

// The answer is dynamic_cast's whatever was asked before: a remembered failure never hides a
// success, for the type asked, another type in the same slot, the same type as const, or a
// type reached by a cross-cast.
TEST(CachedCastTest, AnswersAsDynamicCastWhateverWasAskedBefore) {
    std::vector<std::unique_ptr<Base>> objects = MakeLeaves(std::make_integer_sequence<int, 200>{});
    objects.push_back(std::make_unique<Middle>());
    objects.push_back(std::make_unique<Base>());
    objects.push_back(std::make_unique<Both>());
    for (int round = 0; round < 3; ++round) {
        for (const auto& object : objects) {
            Base* raw = object.get();
            EXPECT_EQ(CachedCast<Middle>(raw), dynamic_cast<Middle*>(raw));
            EXPECT_EQ(CachedCast<const Middle>(static_cast<const Base*>(raw)), dynamic_cast<const Middle*>(raw));
            EXPECT_EQ(CachedCast<Leaf<7>>(raw), dynamic_cast<Leaf<7>*>(raw));
            EXPECT_EQ(CachedCast<Interface>(raw), dynamic_cast<Interface*>(raw));
            EXPECT_EQ(CachedCast<Base>(raw), raw);
        }
    }
    EXPECT_EQ(CachedCast<Middle>(static_cast<Base*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine
