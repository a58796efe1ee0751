/*
 * Checks how the two list classes keep a subclass's vector and their lazily built lookup in step.
 * The small subclasses expose their vector as a public member, so a test can fill it before the
 * first lookup, change it behind the cache's back and read the resulting order. What a test sees
 * therefore depends on whether the vector was changed before or after the first call that builds
 * the lookup.
 */
#include "foundation/collections/MappedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/collections/HashSetList.h"

namespace foundation {
namespace {

struct Record : MappableObject<> {
    Record(std::string id, int version) : id(std::move(id)), version(version) {}
    std::string Id() const override { return id; }
    std::string id;
    int version = 0;
};

struct Records : MappedList<Record> {
    std::vector<std::shared_ptr<Record>> items;
    std::vector<std::shared_ptr<Record>>& UnmappedList() override { return items; }
};

// Joins id and version, as in "a1", so one comparison shows both the order and which of two
// same-id records is stored.
std::vector<std::string> Order(const Records& list) {
    std::vector<std::string> ids;
    for (const auto& r : list.items) {
        ids.push_back(r->id + std::to_string(r->version));
    }
    return ids;
}

TEST(MappedList, AddKeepsTheStoredElementAndUpdateMovesTheReplacementToTheEnd) {
    Records list;
    list.items = {std::make_shared<Record>("a", 1), std::make_shared<Record>("b", 1)};

    // Add first asks Contains, which builds the index from the two items, finds "a" and returns
    // before the push.
    list.Add(std::make_shared<Record>("a", 2));
    EXPECT_EQ(Order(list), (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(list.MappedDictionary().at("a")->version, 1);

    // Update is Remove followed by Add: {a1, b1} becomes {b1}, then {b1, a2}.
    list.Update(std::make_shared<Record>("a", 2));
    EXPECT_EQ(Order(list), (std::vector<std::string>{"b1", "a2"}));
    EXPECT_EQ(list.MappedDictionary().at("a")->version, 2);

    list.Add(std::make_shared<Record>("c", 1));
    list.Remove("b");
    EXPECT_EQ(Order(list), (std::vector<std::string>{"a2", "c1"}));
    EXPECT_FALSE(list.Contains("b"));
}

TEST(MappedList, IndexIsACacheThatDirectListChangesDoNotReach) {
    Records list;
    list.items = {std::make_shared<Record>("a", 1)};
    // This lookup builds the index. Without it the first build would come after the clear below
    // and find no "a".
    EXPECT_TRUE(list.Contains("a"));

    list.items.clear();
    list.Remove("a");
    EXPECT_TRUE(list.Contains("a"));  // nothing in the list to remove, so the index keeps it

    list.items.push_back(std::make_shared<Record>("z", 1));
    EXPECT_FALSE(list.Contains("z"));
}

TEST(MappedList, BuildingTheIndexFailsOnSharedIds) {
    Records list;
    list.items = {std::make_shared<Record>("a", 1), std::make_shared<Record>("a", 2)};
    // The second "a" fails to emplace and the build throws before the cache is assigned, so a
    // later call would build again.
    EXPECT_THROW(list.MappedDictionary(), std::invalid_argument);
}

enum class Slot { Banner = 1, Rewarded = 2 };

struct SlotRecord : MappableObject<Slot> {
    explicit SlotRecord(Slot s) : slot(s) {}
    Slot Id() const override { return slot; }
    Slot slot;
};

struct Slots : MappedList<Slot, SlotRecord> {
    std::vector<std::shared_ptr<SlotRecord>> items;
    std::vector<std::shared_ptr<SlotRecord>>& UnmappedList() override { return items; }
};

TEST(MappedList, KeyedByAnyTypeListsItsKeys) {
    Slots slots;
    slots.Add(std::make_shared<SlotRecord>(Slot::Rewarded));
    slots.Add(std::make_shared<SlotRecord>(Slot::Banner));
    // Keys come out in the index's order, Banner (1) before Rewarded (2), while the vector keeps
    // the order of adding.
    EXPECT_EQ(slots.GetKeys(), (std::vector<Slot>{Slot::Banner, Slot::Rewarded}));
    EXPECT_EQ(slots.UnmappedList().front()->slot, Slot::Rewarded);
}

struct Tags : HashSetList<std::string> {
    std::vector<std::shared_ptr<std::string>> items;
    std::vector<std::shared_ptr<std::string>>& UnmappedList() override { return items; }
};

TEST(HashSetList, AddsByEqualityButRemovesOnlyTheSameObject) {
    Tags tags;
    auto stored = std::make_shared<std::string>("red");
    tags.Add(stored);
    tags.Add(std::make_shared<std::string>("red"));
    EXPECT_EQ(tags.items.size(), 1U);

    // The equality lookup finds "red", but the scan compares addresses and matches nothing, so
    // vector and set both stay as they were.
    tags.Remove(std::make_shared<std::string>("red"));
    EXPECT_EQ(tags.items.size(), 1U);
    EXPECT_EQ(tags.MappedList().size(), 1U);

    tags.Remove(stored);
    EXPECT_TRUE(tags.items.empty());
    EXPECT_TRUE(tags.MappedList().empty());
}

}  // namespace
}  // namespace foundation
