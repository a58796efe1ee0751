#include "analytics/ParameterNodes.h"

#include <utility>
#include <vector>

namespace analytics {
namespace {

using Node = ParameterMap::node_type;

struct SparePool {
    SparePool() { nodes.reserve(ParameterNodes::kMaxSpare); }
    ~SparePool();
    std::vector<Node> nodes;
};

// Set once this thread's pool is gone: maps destroyed later in the thread's exit (an event held
// by a static object) free their entries as usual.
thread_local bool t_poolGone = false;

SparePool::~SparePool() {
    t_poolGone = true;
}

SparePool* Pool() {
    if (t_poolGone) {
        return nullptr;
    }
    thread_local SparePool pool;
    return &pool;
}

// How long a text the entry's value holds without allocating (an absent one: a small text).
std::size_t Room(const ParameterValue& value) {
    return value ? value->capacity() : std::string().capacity();
}

// A spare entry with room for the key and the value, looked for among the latest spares (an
// entry of an event's own never held the longer texts of the defaults); the latest one when none
// has room.
Node Take(const std::string& key, const ParameterValue& value) {
    constexpr std::size_t kLookedAt = 64;
    SparePool* pool = Pool();
    if (pool == nullptr || pool->nodes.empty()) {
        return {};
    }
    std::vector<Node>& nodes = pool->nodes;
    const std::size_t valueSize = value ? value->size() : 0;
    const std::size_t last = nodes.size() - 1;
    for (std::size_t looked = 0; looked < kLookedAt && looked <= last; ++looked) {
        Node& candidate = nodes[last - looked];
        if (candidate.key().capacity() >= key.size() && Room(candidate.mapped()) >= valueSize) {
            std::swap(candidate, nodes[last]);
            break;
        }
    }
    Node node = std::move(nodes.back());
    nodes.pop_back();
    return node;
}

void Keep(Node node) {
    SparePool* pool = Pool();
    if (pool != nullptr && pool->nodes.size() < ParameterNodes::kMaxSpare) {
        pool->nodes.push_back(std::move(node));
    }
}

}  // namespace

void ParameterNodes::Set(ParameterMap& map, const std::string& key, const ParameterValue& value) {
    auto at = map.lower_bound(key);
    if (at != map.end() && at->first == key) {
        at->second = value;
        return;
    }
    Node node = Take(key, value);
    if (node.empty()) {
        map.emplace_hint(at, key, value);
        return;
    }
    node.key() = key;
    node.mapped() = value;
    map.insert(at, std::move(node));
}

ParameterMap ParameterNodes::Copy(const ParameterMap& from) {
    ParameterMap copy;
    for (const auto& [key, value] : from) {
        Node node = Take(key, value);
        if (node.empty()) {
            copy.emplace_hint(copy.end(), key, value);
            continue;
        }
        node.key() = key;
        node.mapped() = value;
        copy.insert(copy.end(), std::move(node));
    }
    return copy;
}

bool ParameterNodes::Erase(ParameterMap& map, const std::string& key) {
    Node node = map.extract(key);
    if (node.empty()) {
        return false;
    }
    Keep(std::move(node));
    return true;
}

void ParameterNodes::Recycle(ParameterMap& map) {
    while (!map.empty()) {
        Keep(map.extract(map.begin()));
    }
}

std::size_t ParameterNodes::SpareCount() {
    SparePool* pool = Pool();
    return pool != nullptr ? pool->nodes.size() : 0;
}

}  // namespace analytics
