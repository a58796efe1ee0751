#pragma once
// An ordered list that a subclass supplies, with an index by element id built on first use.
// The list is the data and keeps the order; the index is a cache that the list's own
// operations keep in step. Changes made to the list directly are not seen by the index.
//
// MappedList<S, T> indexes elements of MappableObject<S> by S; MappedList<T> indexes
// elements of MappableObject<> by their text id.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/collections/MappableObject.h"
#include "foundation/utils/ValueText.h"

namespace foundation {

template <class A, class B = void>
class MappedList;

template <class S, class T>
class MappedList {
    static_assert(std::is_base_of_v<MappableObject<S>, T>, "elements must be MappableObject<S>");

public:
    using Element = std::shared_ptr<T>;
    using Index = std::map<S, Element>;

    virtual ~MappedList() = default;

    virtual std::vector<Element>& UnmappedList() = 0;

    // Throws std::invalid_argument when two elements share an id or an element is missing.
    const Index& MappedDictionary() {
        if (!_mappedList) {
            _mappedList = BuildIndex();
        }
        return *_mappedList;
    }

    // An element whose id is already indexed is not added: the stored one stays.
    void Add(Element mappedObject) {
        Require(mappedObject);
        S id = mappedObject->Id();
        if (Contains(id)) {
            return;
        }
        UnmappedList().push_back(mappedObject);
        _mappedList->emplace(std::move(id), std::move(mappedObject));
    }

    void Remove(const S& id) {
        if (!Contains(id)) {
            return;
        }
        std::vector<Element>& list = UnmappedList();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (*it != nullptr && (*it)->Id() == id) {
                list.erase(it);
                _mappedList->erase(id);
                return;
            }
        }
    }

    // Replaces the element of the same id; the element moves to the end of the list.
    void Update(Element mappedObject) {
        Require(mappedObject);
        Remove(mappedObject->Id());
        Add(std::move(mappedObject));
    }

    bool Contains(const S& key) { return MappedDictionary().contains(key); }

    std::vector<S> GetKeys() {
        std::vector<S> keys;
        for (const auto& entry : MappedDictionary()) {
            keys.push_back(entry.first);
        }
        return keys;
    }

private:
    static void Require(const Element& mappedObject) {
        if (mappedObject == nullptr) {
            throw std::invalid_argument("[MappedList] an element must not be null");
        }
    }

    Index BuildIndex() {
        Index index;
        for (const Element& element : UnmappedList()) {
            Require(element);
            S id = element->Id();
            if (!index.emplace(id, element).second) {
                throw std::invalid_argument("[MappedList] two elements share the id " + ValueText(id));
            }
        }
        return index;
    }

    std::optional<Index> _mappedList;
};

template <class T>
class MappedList<T, void> : public MappedList<std::string, T> {};

}  // namespace foundation
