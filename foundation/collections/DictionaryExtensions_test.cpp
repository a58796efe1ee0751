/*
 * Exercises the map helpers on small literal maps: lookups that miss, merges that collide and a
 * shuffle compared after sorting. Each test builds its own maps, so no state passes between them
 * and their order does not matter.
 */
#include "foundation/collections/DictionaryExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace foundation {
namespace {

TEST(DictionaryExtensions, LookupsAnswerMissingMapsAndKeys) {
    std::map<std::string, int> map{{"a", 1}};
    const std::map<std::string, int>* none = nullptr;
    EXPECT_EQ(DictionaryExtensions::ElementForKey(none, "a"), nullptr);
    EXPECT_EQ(DictionaryExtensions::ElementForKey(&map, "b"), nullptr);
    EXPECT_EQ(*DictionaryExtensions::ElementForKey(&map, "a"), 1);
    EXPECT_EQ(DictionaryExtensions::GetValueOrDefault(map, "b", 9), 9);

    std::unordered_map<std::string, std::vector<int>> lists;
    // Both calls must yield a reference to the one vector stored under "k"; a copy or a fresh
    // vector would lose the 3 or the 4.
    DictionaryExtensions::GetOrConstruct(lists, "k").push_back(3);
    DictionaryExtensions::GetOrConstruct(lists, "k").push_back(4);
    EXPECT_EQ(lists["k"], (std::vector<int>{3, 4}));
}

TEST(DictionaryExtensions, MergeAndForceAppendOverwriteExistingKeys) {
    std::map<std::string, std::string> dest{{"user", "old"}, {"keep", "yes"}};
    const std::map<std::string, std::string> source{{"user", "new"}, {"extra", "1"}};
    DictionaryExtensions::Merge(dest, source);
    EXPECT_EQ(dest, (std::map<std::string, std::string>{{"user", "new"}, {"keep", "yes"}, {"extra", "1"}}));

    std::map<std::string, std::string> first{{"user", "a"}};
    DictionaryExtensions::ForceAppend(first, source);
    // A plain map insert leaves a present key alone and would keep "a" here.
    EXPECT_EQ(first.at("user"), "new");
}

TEST(DictionaryExtensions, ShuffleKeepsEveryEntryOnce) {
    EXPECT_TRUE(DictionaryExtensions::Shuffle(std::map<int, int>{}).empty());

    std::map<int, int> source;
    for (int i = 0; i < 50; ++i) {
        source[i] = i * 10;
    }
    auto shuffled = DictionaryExtensions::Shuffle(source);
    // A shuffled order cannot be predicted, so sorting by key brings back the map's order; a lost,
    // doubled or altered pair then shows as a difference.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, (std::vector<std::pair<int, int>>(source.begin(), source.end())));
}

}  // namespace
}  // namespace foundation
