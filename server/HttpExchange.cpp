/*
 * Reads headers from a request and builds the replies that route handlers return. BearerToken
 * looks up its header through FindHeader, and Error fills an ordered record that Json writes out
 * as the body.
 */
#include "server/HttpExchange.h"

#include "engine/web/WebResponse.h"  // SameName

namespace server {

using engine::WebResponse;

std::string FindHeader(const HttpHeaders& headers, const std::string& name) {
    for (const auto& [key, value] : headers) {
        if (WebResponse::SameName(key, name)) {
            return value;
        }
    }
    return {};
}

std::string HttpRequest::BearerToken() const {
    static const std::string kPrefix = "Bearer ";
    std::string value = Header("Authorization");
    // "Bearer " is 7 characters, so a value of 7 or fewer carries no token and gives empty.
    // "bearer abc" passes, as case is ignored, and yields "abc".
    if (value.size() <= kPrefix.size() || !WebResponse::SameName(value.substr(0, kPrefix.size()), kPrefix)) {
        return {};
    }
    return value.substr(kPrefix.size());
}

HttpReply HttpReply::Json(int status, const nlohmann::ordered_json& record) {
    HttpReply reply;
    reply.status = status;
    reply.body = record.dump();
    return reply;
}

HttpReply HttpReply::Error(int status, const std::string& statusWord, const std::string& description) {
    nlohmann::ordered_json record;
    record["statusCode"] = status;
    record["status"] = statusWord;
    record["description"] = description;
    return Json(status, record);
}

HttpReply HttpReply::Empty(int status) {
    HttpReply reply;
    reply.status = status;
    return reply;
}

}  // namespace server
