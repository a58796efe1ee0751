#include "server/JsonBody.h"

namespace server {

JsonBody JsonBody::Parse(const std::string& body) {
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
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
    return JsonBody(*member);
}

std::string JsonBody::OptionalText(const std::string& name, const std::string& fallback) const {
    const nlohmann::json* member = Member(name);
    if (member == nullptr || member->is_null()) {
        return fallback;
    }
    if (!member->is_string()) {
        throw BadRequest("\"" + name + "\" must be a text");
    }
    return member->get<std::string>();
}

}  // namespace server
