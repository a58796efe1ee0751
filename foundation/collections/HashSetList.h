#pragma once
// An ordered list that a subclass supplies, with a set of its elements built on first use.
// Membership is by the elements' equality (std::hash<T> and ==); removal takes out the very
// object given, never a merely equal one.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace foundation {

template <class T>
class HashSetList {
public:
    using Element = std::shared_ptr<T>;

    struct ElementHash {
        std::size_t operator()(const Element& e) const { return e == nullptr ? 0 : std::hash<T>{}(*e); }
    };
    struct ElementEqual {
        bool operator()(const Element& a, const Element& b) const {
            if (a == nullptr || b == nullptr) {
                return a == b;
            }
            return *a == *b;
        }
    };
    using Set = std::unordered_set<Element, ElementHash, ElementEqual>;

    virtual ~HashSetList() = default;

    const Set& MappedList() {
        if (!_mappedList) {
            _mappedList.emplace(UnmappedList().begin(), UnmappedList().end());
        }
        return *_mappedList;
    }

    virtual void Add(Element mappedObject) {
        if (MappedList().contains(mappedObject)) {
            return;
        }
        UnmappedList().push_back(mappedObject);
        _mappedList->insert(std::move(mappedObject));
    }

    virtual void Remove(const Element& mappedObject) {
        if (!MappedList().contains(mappedObject)) {
            return;
        }
        std::vector<Element>& list = UnmappedList();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->get() == mappedObject.get()) {
                list.erase(it);
                _mappedList->erase(mappedObject);
                return;
            }
        }
    }

protected:
    virtual std::vector<Element>& UnmappedList() = 0;

private:
    std::optional<Set> _mappedList;
};

}  // namespace foundation
