/*
 * Turns request text into a checked JSON object and hands out its members by type. Parse is the
 * gate for raw text, and the readers then look members up through Member, whose null result means
 * absent. A failed check throws BadRequest.
 */
#include "server/JsonBody.h"

namespace server {

JsonBody JsonBody::Parse(const std::string& body) {
    // Writing a record out again recurses once a level, so a body nested past any record's
    // depth is refused before it can exhaust a server thread's stack.
    bool tooDeep = false;
    // The outermost object starts at depth 0 and its members are at 1, so anything at depth 33
    // sets the flag. The flag stays set, so everything after it is discarded too.
    auto limitDepth = [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        tooDeep = tooDeep || depth > kMaxDepth;
        return !tooDeep;
    };
    // The false turns parse exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json parsed = nlohmann::json::parse(body, limitDepth, false);
    if (tooDeep) {
        throw BadRequest("the body is nested too deeply");
    }
    if (parsed.is_discarded() || !parsed.is_object()) {
        throw BadRequest("the body must be one JSON object");
    }
    return JsonBody(std::move(parsed));
}

const nlohmann::json* JsonBody::Member(const std::string& name) const {
    auto found = _object.find(name);
    return found == _object.end() ? nullptr : &*found;
}

bool JsonBody::Has(const std::string& name) const {
    return Member(name) != nullptr;
}

std::string JsonBody::Text(const std::string& name) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr || !member->is_string()) {
        throw BadRequest("\"" + name + "\" must be a text");
    }
    return member->get<std::string>();
}

JsonBody JsonBody::Object(const std::string& name) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr || !member->is_object()) {
        throw BadRequest("\"" + name + "\" must be an object");
    }
    // The member is copied, so the result does not depend on this body's lifetime.
    return JsonBody(*member);
}

std::string JsonBody::OptionalText(const std::string& name, const std::string& fallback) const {
    const nlohmann::json* member = Member(name);
    // An explicit null counts as missing here, although Has answers true for it.
    if (member == nullptr || member->is_null()) {
        return fallback;
    }
    if (!member->is_string()) {
        throw BadRequest("\"" + name + "\" must be a text");
    }
    return member->get<std::string>();
}

}  // namespace server
