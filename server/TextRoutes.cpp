// Answers the remote localization fetch: GET and HEAD "/texts/production/<code>.xml" serve the
// file of that name from the production folder of the texts folder, with an "ETag" that is the
// SHA-256 of its bytes, so it changes exactly when the file does. Only names of letters,
// digits, '-' and '_' followed by ".xml" are looked up, and the file found must lie inside the
// folder, so no request reaches any other file.
#include <filesystem>
#include <regex>

#include "engine/io/Files.h"
#include "foundation/security/HashGenerator.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerSettings.h"

namespace server {
namespace {

std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder, const std::string& name) {
    static const std::regex kName(R"([A-Za-z0-9_-]{1,32}\.xml)");
    if (!std::regex_match(name, kName)) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path root = std::filesystem::canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    std::filesystem::path file = std::filesystem::canonical(root / name, error);
    if (error || file.parent_path() != root || !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

HttpReply Serve(const ServerSettings& settings, const HttpRequest& request) {
    std::optional<std::filesystem::path> file = Resolve(settings.textsDir / "production", request.pathParameters.at(0));
    std::optional<std::string> content = file ? engine::Files::ReadAll(*file) : std::nullopt;
    if (!content) {
        return HttpReply::Error(404, "NOT_FOUND", "No such text file");
    }
    HttpReply reply;
    reply.body = std::move(*content);
    reply.contentType = "application/xml";
    reply.headers.emplace_back(
        "ETag", "\"" + foundation::HashGenerator::GetHash(foundation::HashAlgorithm::Sha256, reply.body) + "\"");
    return reply;
}

}  // namespace

void AddTextRoutes(Router& router, const ServerSettings& settings) {
    router.Add("GET", "/texts/production/{file}",
               [&settings](const HttpRequest& request) { return Serve(settings, request); });
}

}  // namespace server
