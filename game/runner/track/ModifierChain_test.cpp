#include "game/runner/track/ModifierChain.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ModifierChainTest, MembersMapInOrderAndLeaveByTheirId) {
    ModifierChain chain;
    EXPECT_EQ(chain.Add(nullptr), 0u);
    const engine::EventId doubled = chain.Add([](std::int32_t v) { return v * 2; });
    chain.Add([](std::int32_t v) { return v + 1; });
    EXPECT_EQ(chain.Apply(3), 7);
    EXPECT_TRUE(chain.Remove(doubled));
    EXPECT_FALSE(chain.Remove(doubled));
    EXPECT_EQ(chain.Apply(3), 4);
}

TEST(ModifierChainTest, ChangesMadeWhileItRunsTakeEffectFromTheNextRun) {
    ModifierChain chain;
    engine::EventId added = 0;
    engine::EventId self = 0;
    self = chain.Add([&](std::int32_t v) {
        if (added == 0) {
            added = chain.Add([](std::int32_t w) { return w * 10; });
        }
        chain.Remove(self);  // leaves after this run, the run itself goes on
        return v + 1;
    });
    chain.Add([](std::int32_t v) { return v * 2; });
    EXPECT_EQ(chain.Apply(1), 4);   // (1 + 1) * 2: the member added meanwhile waits
    EXPECT_EQ(chain.Apply(1), 20);  // 1 * 2 * 10: the remover is gone, the added one runs
    EXPECT_TRUE(chain.Remove(added));
    EXPECT_EQ(chain.Apply(1), 2);
    EXPECT_FALSE(chain.Empty());
}

}  // namespace
}  // namespace game
