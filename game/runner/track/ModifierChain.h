#pragma once
// ModifierChain: an ordered chain of int → int modifiers (multiplier modifiers of the score
// and of the coins). Each member maps the value the previous one returned; members added
// while the chain runs take part from the next run on.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"  // EventId

namespace game {

class ModifierChain {
public:
    using Modifier = std::function<std::int32_t(std::int32_t)>;

    // Returns the id that removes the member again; 0 for an empty modifier.
    engine::EventId Add(Modifier modifier) {
        if (!modifier) {
            return 0;
        }
        (_running > 0 ? _added : _members).push_back(Member{++_lastId, std::move(modifier)});
        return _lastId;
    }
    bool Remove(engine::EventId id) {
        const auto named = [id](const Member& member) { return member.id == id && !member.removed; };
        if (std::erase_if(_added, named) > 0) {
            return true;
        }
        const auto found = std::find_if(_members.begin(), _members.end(), named);
        if (found == _members.end()) {
            return false;
        }
        // While the chain runs the member stays in place, so the run goes on over valid ones.
        if (_running > 0) {
            found->removed = true;
        } else {
            _members.erase(found);
        }
        return true;
    }
    bool Empty() const {
        return std::none_of(_members.begin(), _members.end(), [](const Member& m) { return !m.removed; }) &&
               _added.empty();
    }

    // Walks the members in place (no copy, so a frame that applies the chain allocates
    // nothing); what a member adds or removes meanwhile takes effect once the run is over.
    std::int32_t Apply(std::int32_t value) const {
        const Run run{*this};
        for (const Member& member : _members) {
            if (!member.removed) {
                value = member.modifier(value);
            }
        }
        return value;
    }

private:
    struct Member {
        engine::EventId id = 0;
        Modifier modifier;
        bool removed = false;
    };
    // One run of Apply; the outermost settles what was added and removed during it, even
    // when a member throws.
    struct Run {
        const ModifierChain& chain;
        explicit Run(const ModifierChain& c) : chain(c) { ++chain._running; }
        ~Run() {
            if (--chain._running == 0) {
                chain.Settle();
            }
        }
    };

    void Settle() const {
        std::erase_if(_members, [](const Member& m) { return m.removed; });
        for (Member& member : _added) {
            _members.push_back(std::move(member));
        }
        _added.clear();
    }

    // Mutable: a run of Apply settles the additions and removals made during it.
    mutable std::vector<Member> _members;
    mutable std::vector<Member> _added;
    mutable int _running = 0;
    engine::EventId _lastId = 0;
};

}  // namespace game
