#include "server/HttpExchange.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::string HttpRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (SameName(key, name)) {
            return value;
        }
    }
    return {};
}

std::string HttpRequest::BearerToken() const {
    static const std::string kPrefix = "Bearer ";
    std::string value = Header("Authorization");
    if (value.size() <= kPrefix.size() || !SameName(value.substr(0, kPrefix.size()), kPrefix)) {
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
