#pragma once
// One language's texts: key to text, keys compared exactly. Filled from the XML form that the
// embedded and the remote texts share:
//   <anyRoot> <anyName name="Key">text</anyName> ... </anyRoot>
// Each direct child of the root with a non-empty "name" is one entry whose value is all the
// text inside it; a later duplicate wins. Values are kept as written (a backslash and an n stay
// two characters). A document with a DOCTYPE is refused: texts never need one, and refusing it
// keeps entity tricks out of every parser the texts pass through.

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace localization {

// The texts are not well-formed XML of the expected shape.
class InvalidLocalizationXml : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reading a key the map does not hold.
class LocalizationKeyNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class LocalizationMap {
public:
    // Throws InvalidLocalizationXml.
    static LocalizationMap FromRawData(const std::string& rawLocalization);

    // Throws LocalizationKeyNotFound for a missing key.
    const std::string& Get(const std::string& key) const;
    // Inserts or overwrites.
    void Set(const std::string& key, std::string text);
    bool ContainsKey(const std::string& key) const { return EntriesMap.contains(key); }
    // Copies every entry of `other` over this map; keys only this map has stay.
    void Include(const LocalizationMap& other);
    std::string ToDebugString() const;

    std::unordered_map<std::string, std::string> EntriesMap;
};

}  // namespace localization
