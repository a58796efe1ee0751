#pragma once
// The account service's body encoding: members in field order, exactly named, texts always
// written ("" when unset). Reading matches members by name, ignores the others and leaves a
// missing or null member unset; a member of the wrong type is a parse failure
// (nlohmann::json::type_error), which the client turns into its own exception.

#include <string>

#include <nlohmann/json.hpp>

namespace account {

using Json = nlohmann::ordered_json;

class OstrelJson {
public:
    static std::string Text(const Json& object, const char* name) { return Read<std::string>(object, name, {}); }
    static bool Bool(const Json& object, const char* name) { return Read<bool>(object, name, false); }
    static int Int(const Json& object, const char* name) { return Read<int>(object, name, 0); }
    // The member as a JSON value, or an empty object when missing.
    static const Json& Member(const Json& object, const char* name) {
        static const Json kEmpty = Json::object();
        auto found = object.find(name);
        return found == object.end() || found->is_null() ? kEmpty : *found;
    }

private:
    template <class T>
    static T Read(const Json& object, const char* name, T fallback) {
        auto found = object.find(name);
        if (found == object.end() || found->is_null()) {
            return fallback;
        }
        return found->template get<T>();
    }
};

}  // namespace account
