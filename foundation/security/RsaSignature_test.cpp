/*
 * Checks RsaSignature and the XML converter against a key and a signature made by the openssl
 * command. The suite's setup writes the payload, runs the commands and loads their results into
 * static members, which the tests only read. Verification goes through the public XML form and the
 * converter, while signing uses the private numbers directly. The malformed-key test needs no key
 * and so stands outside the fixture.
 */
#include "foundation/security/RsaSignature.h"

#include <gtest/gtest.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>  // OSSL_PKEY_PARAM_RSA_*
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdlib>  // std::system
#include <memory>

#include "engine/io/Files.h"
#include "foundation/security/Base64.h"
#include "foundation/security/RsaParametersConverter.h"
#include "tests/support/TempDir.h"

namespace foundation {
namespace {

// The same string is written to the file the command signs, so both signers see identical bytes,
// including the multi-byte characters.
const std::string Payload = "signed payload, with UTF-8: Grüße ✓";

// Gives a number in the form RsaParameters holds, big-endian without leading zeros. ADD_FAILURE
// does not leave the function, so a missing number needs the explicit return.
Bytes NumberOf(EVP_PKEY* key, const char* name) {
    // Starting from null makes OpenSSL allocate the number, which is freed below.
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key, name, &number) != 1) {
        ADD_FAILURE() << "key lacks " << name;
        return {};
    }
    // BN_bn2bin writes exactly BN_num_bytes bytes, 3 for 65537, so the buffer must have that size
    // beforehand.
    Bytes bytes(static_cast<std::size_t>(BN_num_bytes(number)));
    BN_bn2bin(number, bytes.data());
    BN_clear_free(number);
    return bytes;
}

// On failure the test is marked failed and empty parameters come back, which RsaSignature's
// constructor refuses.
RsaParameters ReadPrivateKey(const std::filesystem::path& pem) {
    std::unique_ptr<BIO, decltype(&BIO_free)> file(BIO_new_file(pem.c_str(), "r"), &BIO_free);
    if (!file) {
        ADD_FAILURE() << "cannot open " << pem;
        return {};
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(file.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (!key) {
        ADD_FAILURE() << "cannot read " << pem;
        return {};
    }
    RsaParameters parameters;
    parameters.Modulus = NumberOf(key.get(), OSSL_PKEY_PARAM_RSA_N);
    parameters.Exponent = NumberOf(key.get(), OSSL_PKEY_PARAM_RSA_E);
    parameters.D = NumberOf(key.get(), OSSL_PKEY_PARAM_RSA_D);
    // With all five factor numbers filled in, the signing test covers the import of a complete
    // private key.
    parameters.P = NumberOf(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR1);
    parameters.Q = NumberOf(key.get(), OSSL_PKEY_PARAM_RSA_FACTOR2);
    parameters.DP = NumberOf(key.get(), OSSL_PKEY_PARAM_RSA_EXPONENT1);
    parameters.DQ = NumberOf(key.get(), OSSL_PKEY_PARAM_RSA_EXPONENT2);
    parameters.InverseQ = NumberOf(key.get(), OSSL_PKEY_PARAM_RSA_COEFFICIENT1);
    return parameters;
}

// A key and a signature made by the openssl command, so the check is against an independent
// signer. The commands hold only paths of the test's own folder.
class RsaSignatureTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test. The payload and the key must both exist before the
    // signing command runs. A failed ASSERT leaves the function at once, so the members set after
    // it stay empty.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<testsupport::TempDir>();
        const std::string dir = s_dir->Path().string();
        ASSERT_TRUE(engine::Files::WriteAtomic(s_dir->Path() / "payload.txt", Payload));
        const std::string generate =
            "openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out '" + dir + "/key.pem' 2>/dev/null";
        // Zero means the command succeeded, so these tests need an openssl program that the shell
        // can find.
        ASSERT_EQ(std::system(generate.c_str()), 0) << generate;
        const std::string sign =
            "openssl dgst -sha256 -sign '" + dir + "/key.pem' -out '" + dir + "/payload.sig' '" + dir + "/payload.txt'";
        ASSERT_EQ(std::system(sign.c_str()), 0) << sign;
        s_private = ReadPrivateKey(s_dir->Path() / "key.pem");
        std::optional<std::string> signature = engine::Files::ReadAll(s_dir->Path() / "payload.sig");
        ASSERT_TRUE(signature);
        // The command writes raw signature bytes, while RsaSignature takes Base64.
        s_signature = Base64::Encode(AsBytes(*signature));
    }

    static void TearDownTestSuite() { s_dir.reset(); }

    // The public half in the XML key form, the Base64 wrapped as key files often are.
    static std::string PublicXml() {
        std::string modulus = Base64::Encode(s_private.Modulus);
        // A 2048-bit modulus is 256 bytes, or 344 Base64 characters, so position 64 falls inside
        // the text and the decoder has to skip the line break and spaces.
        modulus.insert(64, "\n    ");
        return "<RSAKeyValue>\n  <Modulus>" + modulus + "</Modulus>\n  <Exponent>" +
               Base64::Encode(s_private.Exponent) + "</Exponent>\n</RSAKeyValue>";
    }

    // googletest makes a new fixture object for each test, so what the setup prepares once has to
    // be static.
    static std::unique_ptr<testsupport::TempDir> s_dir;
    static RsaParameters s_private;
    static std::string s_signature;
};

std::unique_ptr<testsupport::TempDir> RsaSignatureTest::s_dir;
RsaParameters RsaSignatureTest::s_private;
std::string RsaSignatureTest::s_signature;

TEST_F(RsaSignatureTest, VerifiesTheCommandsSignatureFromThePublicXmlKey) {
    RsaSignature verifier(RsaParametersConverter::ToRsaParameters(PublicXml()), HashAlgorithm::Sha256);

    EXPECT_TRUE(verifier.VerifyPayload(Payload, s_signature));
    EXPECT_TRUE(verifier.VerifyPayload(AsBytes(Payload), s_signature));
    // VerifyHash does no hashing of its own, so the digest is computed here and passed as Base64.
    EXPECT_TRUE(verifier.VerifyHash(Base64::Encode(ComputeHash(HashAlgorithm::Sha256, AsBytes(Payload))), s_signature));
}

TEST_F(RsaSignatureTest, RefusesAChangedPayloadSignatureHashOrAlgorithm) {
    RsaParameters publicPart = RsaParametersConverter::ToRsaParameters(PublicXml());
    RsaSignature verifier(publicPart, HashAlgorithm::Sha256);
    Bytes signature = Base64::Decode(s_signature);
    Bytes flipped = signature;
    // The signature has 256 bytes, so index 100 lies well inside it, and one flipped bit is enough
    // to spoil the recovered block.
    flipped[100] ^= 0x01;
    // Drops a byte before encoding, so the text is still valid Base64 and the refusal has to come
    // from verification.
    const Bytes truncated(signature.begin(), signature.end() - 1);
    Bytes otherHash = ComputeHash(HashAlgorithm::Sha256, AsBytes(Payload));
    // The signature itself is good in this case, so only the final hash comparison can notice the
    // changed bit.
    otherHash.back() ^= 0x01;

    EXPECT_FALSE(verifier.VerifyPayload(Payload + " ", s_signature));
    EXPECT_FALSE(verifier.VerifyPayload(Payload, Base64::Encode(flipped)));
    EXPECT_FALSE(verifier.VerifyPayload(Payload, Base64::Encode(truncated)));
    // An empty signature counts as a refusal, unlike the malformed Base64 below, which throws.
    EXPECT_FALSE(verifier.VerifyPayload(Payload, ""));
    EXPECT_FALSE(verifier.VerifyHash(Base64::Encode(otherHash), s_signature));
    // The signed block names SHA-256, so a verifier set to SHA-512 must refuse it although the key
    // is right.
    EXPECT_FALSE(RsaSignature(publicPart, HashAlgorithm::Sha512).VerifyPayload(Payload, s_signature));
    EXPECT_THROW(verifier.VerifyPayload(Payload, "not base64!"), std::invalid_argument);
}

// PKCS#1 v1.5 signatures are deterministic, so ours must equal the command's byte for byte.
TEST_F(RsaSignatureTest, SignsExactlyAsTheCommandDoesAndNeedsThePrivatePart) {
    EXPECT_EQ(RsaSignature(s_private, HashAlgorithm::Sha256).Sign(Payload), s_signature);

    RsaSignature publicOnly(RsaParametersConverter::ToRsaParameters(PublicXml()), HashAlgorithm::Sha256);
    // The converter leaves D empty, so this object can verify but not sign.
    EXPECT_THROW(publicOnly.Sign(Payload), std::logic_error);
    EXPECT_THROW(RsaSignature(RsaParameters{}, HashAlgorithm::Sha256), std::invalid_argument);
}

TEST_F(RsaSignatureTest, ConverterKeepsOnlyThePublicPart) {
    // D is put into the XML on purpose, so that its absence from the result shows the converter
    // ignored it.
    const std::string privateXml = "<RSAKeyValue><Modulus>" + Base64::Encode(s_private.Modulus) +
                                   "</Modulus><Exponent>" + Base64::Encode(s_private.Exponent) + "</Exponent><D>" +
                                   Base64::Encode(s_private.D) + "</D></RSAKeyValue>";

    RsaParameters parameters = RsaParametersConverter::ToRsaParameters(privateXml);

    EXPECT_EQ(parameters.Modulus, s_private.Modulus);
    EXPECT_EQ(parameters.Exponent, s_private.Exponent);
    EXPECT_TRUE(parameters.D.empty());
}

TEST(RsaParametersConverter, RefusesDoctypesAndMalformedKeys) {
    // Entries with a valid number in both places must fail for another reason: the first for its
    // DOCTYPE, the one under Key for its root name. The last two, an unclosed root and empty text,
    // already fail in the parser.
    const std::string_view bad[] = {
        "<!DOCTYPE RSAKeyValue><RSAKeyValue><Modulus>AQAB</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
        "<!DOCTYPE r [<!ENTITY e 'AQAB'>]><RSAKeyValue><Modulus>&e;</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
        "<RSAKeyValue><Modulus>AQAB</Modulus></RSAKeyValue>",
        "<RSAKeyValue><Modulus></Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
        "<RSAKeyValue><Modulus>A*AB</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>",
        "<Key><Modulus>AQAB</Modulus><Exponent>AQAB</Exponent></Key>",
        "<RSAKeyValue><Modulus>AQAB</Modulus>",
        "",
    };
    for (std::string_view xml : bad) {
        EXPECT_THROW(RsaParametersConverter::ToRsaParameters(xml), std::invalid_argument) << xml;
    }
}

}  // namespace
}  // namespace foundation
