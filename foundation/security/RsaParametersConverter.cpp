/*
 * Turns XML text into a public key in a fixed order: parse, refuse a DOCTYPE, check the root's
 * name, then read the two numbers. Each step throws on failure, so the caller gets both numbers or
 * none. Other children, such as D, are never looked at.
 */
#include "foundation/security/RsaParametersConverter.h"

#include <pugixml.hpp>

#include <stdexcept>
#include <string>

#include "foundation/security/Base64.h"

namespace foundation {
namespace {

Bytes ReadNumber(const pugi::xml_node& keyValue, const char* name) {
    pugi::xml_node element = keyValue.child(name);
    // pugixml answers a missing child with a null node and no error, so absence has to be tested
    // here.
    if (!element) {
        throw std::invalid_argument(std::string("RSA key lacks its ") + name);
    }
    Bytes number = Base64::Decode(element.child_value());
    if (number.empty()) {
        throw std::invalid_argument(std::string("RSA key has an empty ") + name);
    }
    return number;
}

}  // namespace

RsaParameters RsaParametersConverter::ToRsaParameters(std::string_view xmlString) {
    pugi::xml_document document;
    // parse_doctype keeps the declaration as a node, so it can be found and refused: a key
    // comes from outside, and a DOCTYPE is where entity tricks live.
    pugi::xml_parse_result parsed =
        document.load_buffer(xmlString.data(), xmlString.size(), pugi::parse_default | pugi::parse_doctype);
    // Input without any element fails here too, since pugixml requires a document element by
    // default.
    if (!parsed) {
        throw std::invalid_argument(std::string("RSA key is not well-formed XML: ") + parsed.description());
    }
    // The search starts at the document because a DOCTYPE is a sibling of the root element, not a
    // child of it.
    if (document.find_node([](const pugi::xml_node& node) { return node.type() == pugi::node_doctype; })) {
        throw std::invalid_argument("RSA key XML must not have a DOCTYPE");
    }
    pugi::xml_node keyValue = document.document_element();
    if (std::string_view(keyValue.name()) != "RSAKeyValue") {
        throw std::invalid_argument("RSA key XML root must be RSAKeyValue");
    }
    // D stays empty, which is how RsaSignature tells a public key from a private one.
    RsaParameters parameters;
    parameters.Modulus = ReadNumber(keyValue, "Modulus");
    parameters.Exponent = ReadNumber(keyValue, "Exponent");
    return parameters;
}

}  // namespace foundation
