#pragma once
// ModifierChain: an ordered chain of int → int modifiers (multiplier modifiers of the score
// and of the coins). Each member maps the value the previous one returned; members added
// while the chain runs take part from the next run on.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/Event.h"  // EventId

namespace game {

class ModifierChain {
public:
    using Modifier = std::function<std::int32_t(std::int32_t)>;

    // Returns the id that removes the member again; 0 for an empty modifier.
    engine::EventId Add(Modifier modifier) {
        if (!modifier) {
            return 0;
        }
        _members.emplace_back(++_lastId, std::move(modifier));
        return _lastId;
    }
    bool Remove(engine::EventId id) {
        return std::erase_if(_members, [id](const auto& member) { return member.first == id; }) > 0;
    }
    bool Empty() const { return _members.empty(); }

    std::int32_t Apply(std::int32_t value) const {
        std::vector<std::pair<engine::EventId, Modifier>> members = _members;
        for (const auto& [id, modifier] : members) {
            value = modifier(value);
        }
        return value;
    }

private:
    std::vector<std::pair<engine::EventId, Modifier>> _members;
    engine::EventId _lastId = 0;
};

}  // namespace game
