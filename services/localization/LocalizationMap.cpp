#include "services/localization/LocalizationMap.h"

#include <pugixml.hpp>  // XML texts

namespace localization {
namespace {

// Everything below `node` that is text, in document order (what the element "says"). Walked
// without recursion: downloaded texts may nest deep enough to exhaust the stack.
void AppendText(const pugi::xml_node& node, std::string& out) {
    pugi::xml_node current = node.first_child();
    while (current && current != node) {
        if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) {
            out += current.value();
        }
        if (current.type() == pugi::node_element && current.first_child()) {
            current = current.first_child();
            continue;
        }
        while (current && current != node && !current.next_sibling()) {
            current = current.parent();
        }
        if (current && current != node) {
            current = current.next_sibling();
        }
    }
}

pugi::xml_node SingleRoot(const pugi::xml_document& document) {
    pugi::xml_node root;
    for (pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_doctype) {
            throw InvalidLocalizationXml("localization XML must not carry a DOCTYPE");
        }
        if (child.type() != pugi::node_element) {
            continue;
        }
        if (root) {
            throw InvalidLocalizationXml("localization XML has more than one root element");
        }
        root = child;
    }
    if (!root) {
        throw InvalidLocalizationXml("localization XML has no root element");
    }
    return root;
}

}  // namespace

LocalizationMap LocalizationMap::FromRawData(const std::string& rawLocalization) {
    pugi::xml_document document;
    // The DOCTYPE is parsed only to be found and refused; pugixml never expands its entities.
    // Text of white space alone is kept: between inline elements it is what parts the words,
    // and a value may be a single blank.
    constexpr unsigned Options = pugi::parse_default | pugi::parse_doctype | pugi::parse_ws_pcdata;
    pugi::xml_parse_result parsed =
        document.load_buffer(rawLocalization.data(), rawLocalization.size(), Options, pugi::encoding_utf8);
    if (!parsed) {
        throw InvalidLocalizationXml(std::string("localization XML is not well formed: ") + parsed.description() +
                                     " at offset " + std::to_string(parsed.offset));
    }
    LocalizationMap map;
    for (pugi::xml_node entry : SingleRoot(document).children()) {
        if (entry.type() != pugi::node_element) {
            continue;
        }
        std::string key = entry.attribute("name").value();
        if (key.empty()) {
            continue;
        }
        std::string text;
        AppendText(entry, text);
        map.Set(key, std::move(text));
    }
    return map;
}

const std::string& LocalizationMap::Get(const std::string& key) const {
    auto it = EntriesMap.find(key);
    if (it == EntriesMap.end()) {
        throw LocalizationKeyNotFound("The given key '" + key + "' was not present in the dictionary.");
    }
    return it->second;
}

void LocalizationMap::Set(const std::string& key, std::string text) {
    EntriesMap[key] = std::move(text);
}

void LocalizationMap::Include(const LocalizationMap& other) {
    for (const auto& [key, text] : other.EntriesMap) {
        EntriesMap[key] = text;
    }
}

std::string LocalizationMap::ToDebugString() const {
    std::string out;
    for (const auto& [key, text] : EntriesMap) {
        if (!out.empty()) {
            out += "\n \n";
        }
        out += "[" + key + ", " + text + "]";
    }
    return out;
}

}  // namespace localization
