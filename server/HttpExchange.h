#pragma once
// A request as the routes see it and the reply they give, free of the HTTP library so the
// routes read as what each service answers.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

using HttpHeaders = std::multimap<std::string, std::string>;

// The first value of the header, or empty; names compare without regard to case.
std::string FindHeader(const HttpHeaders& headers, const std::string& name);

struct HttpRequest {
    std::string method;
    std::string path;      // decoded
    std::string rawPath;   // as sent, escapes kept: what a client signs
    std::string rawQuery;  // as sent, without the '?'
    HttpHeaders headers;
    std::string body;
    std::vector<std::string> pathParameters;  // the route pattern's groups, decoded

    std::string Header(const std::string& name) const { return FindHeader(headers, name); }
    // The token of "Authorization: Bearer <token>", or empty when there is none.
    std::string BearerToken() const;
};

struct HttpReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;

    // Compact JSON, members in the order the record was built.
    static HttpReply Json(int status, const nlohmann::ordered_json& record);
    // The services' error record: {"statusCode", "status", "description"} in this order.
    static HttpReply Error(int status, const std::string& statusWord, const std::string& description);
    static HttpReply Empty(int status);
};

}  // namespace server
