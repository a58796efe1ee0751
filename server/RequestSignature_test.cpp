/*
 * Checks the signature chain twice: first Compute and Verify on their own against an independent
 * chain built here, then over HTTP against a local server that must refuse requests signed with
 * the wrong label, secret or body. The second test signs with the server's own settings, so it
 * needs no fixed key.
 */
#include "server/RequestSignature.h"

#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include <string>
#include <vector>

#include "foundation/security/Base64.h"
#include "tests/support/LocalServer.h"

namespace server {
namespace {

// The chain written out with OpenSSL alone, so the server's own helpers are not checked
// against themselves.
std::string Chain(const std::string& secret, const std::vector<std::string>& items) {
    std::vector<unsigned char> key(secret.begin(), secret.end());
    for (const std::string& item : items) {
        unsigned char digest[32] = {};
        unsigned int length = 0;
        // The digest goes to its own buffer because the key is still being read during the call;
        // only afterwards does it replace the key for the next item.
        HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(item.data()), item.size(), digest, &length);
        key.assign(digest, digest + length);
    }
    return foundation::Base64::Encode(key);
}

TEST(RequestSignatureTest, ChainsVerbPathQueryBodyAndLabelAndSignsAnEmptyRecordAsNoBytes) {
    RequestSignature signature("s3cret", "label-1");
    std::string body = R"({"authToken":"abc"})";
    EXPECT_EQ(signature.Compute("POST", "/v1/users/sessions", "", body),
              Chain("s3cret", {"POST", "/v1/users/sessions", "", body, "label-1"}));
    // The body goes in as "{}" while the expected chain has an empty item in its place.
    EXPECT_EQ(signature.Compute("GET", "/v1/users/identities", "a=1", "{}"),
              Chain("s3cret", {"GET", "/v1/users/identities", "a=1", "", "label-1"}));
    // 32 bytes make ten groups of three (40 characters) and two left over, which take four more
    // with one '='.
    EXPECT_EQ(signature.Compute("GET", "/p", "", "").size(), 44u);
    EXPECT_TRUE(signature.Verify("POST", "/p", "", body, signature.Compute("POST", "/p", "", body)));
    // The two signers differ in the label alone, so only the last step of the chain sets the
    // signatures apart.
    EXPECT_FALSE(signature.Verify("POST", "/p", "", body,
                                  RequestSignature("s3cret", "label-2").Compute("POST", "/p", "", body)));
    // An empty signature fails on length, 0 against 44, before any bytes are compared.
    EXPECT_FALSE(signature.Verify("POST", "/p", "", body, ""));
}

TEST(RequestSignatureTest, TheAccountServiceRefusesASignatureMadeWithAnotherLabelOrKey) {
    testsupport::LocalServer server;
    const ServerSettings& settings = server.Settings();
    std::string path = "/v1/identity/anonymous/sign-up";
    std::string body = R"({"deviceInfo":{"platform":"ANDROID"}})";
    struct Case {
        std::string key;
        std::string signature;
        int status;
        std::string word;
    };
    std::string good =
        RequestSignature(settings.applicationSecret, settings.signingLabel).Compute("POST", path, "", body);
    // The first case is the control: the same signature that passes here is sent again with a
    // missing and a wrong application key, so those refusals can only come from the key. The cases
    // between keep the right key and change one input of the signature each: label, secret, then
    // body.
    std::vector<Case> cases{
        {settings.applicationKey, good, 200, ""},
        {settings.applicationKey,
         RequestSignature(settings.applicationSecret, "other-label").Compute("POST", path, "", body), 401,
         "INVALID_SIGNATURE"},
        {settings.applicationKey,
         RequestSignature("other-secret", settings.signingLabel).Compute("POST", path, "", body), 401,
         "INVALID_SIGNATURE"},
        {settings.applicationKey,
         RequestSignature(settings.applicationSecret, settings.signingLabel)
             .Compute("POST", path, "", R"({"deviceInfo":{}})"),
         401, "INVALID_SIGNATURE"},
        {"", good, 401, "INVALID_APPLICATION_KEY"},
        {"wrong-key", good, 401, "INVALID_APPLICATION_KEY"},
    };
    for (const Case& c : cases) {
        testsupport::LocalAnswer answer =
            server.Send("POST", path, body, {{"x-ostx-application-key", c.key}, {"x-ostx-signature", c.signature}});
        EXPECT_EQ(answer.status, c.status) << c.word << " " << answer.body;
        if (c.status == 401) {
            // The description is taken from the answer itself, and dump() puts its quotes back.
            // This pins the member order, the spacing and the status word while leaving the
            // wording of the description free.
            EXPECT_EQ(answer.body, R"({"statusCode":401,"status":")" + c.word + R"(","description":)" +
                                       nlohmann::json::parse(answer.body)["description"].dump() + "}");
        }
    }
}

}  // namespace
}  // namespace server
