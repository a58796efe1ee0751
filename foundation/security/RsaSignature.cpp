/*
 * Holds one OpenSSL key and signs or verifies with it. The constructor imports the key's numbers,
 * and the presence of D decides between a public key and a full pair. Signing hashes the payload,
 * signs the digest and encodes the result as Base64. Every verify method ends in VerifyDigest:
 * those taking a payload hash it first, while VerifyHash decodes a digest that is ready. Each
 * operation builds its own context, so nothing but the key and the algorithm lasts between calls.
 */
#include "foundation/security/RsaSignature.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>  // OSSL_PKEY_PARAM_RSA_*
#include <openssl/crypto.h>      // CRYPTO_memcmp
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>  // RSA_PKCS1_PADDING

#include <stdexcept>
#include <vector>

#include "foundation/security/Base64.h"
#include "foundation/security/OpenSslError.h"

namespace foundation {
namespace {

using BigNumber = std::unique_ptr<BIGNUM, decltype(&BN_free)>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)>;
using Params = std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)>;
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

// Pairs OpenSSL's name for a number with a pointer into the caller's RsaParameters. It owns
// nothing, so a list of these must not outlive the parameters.
struct NamedNumber {
    const char* name = nullptr;
    const Bytes* value = nullptr;
};

// The private numbers OpenSSL takes besides D; used only when all of them are given.
std::vector<NamedNumber> FactorNumbers(const RsaParameters& parameters) {
    return {{OSSL_PKEY_PARAM_RSA_FACTOR1, &parameters.P},
            {OSSL_PKEY_PARAM_RSA_FACTOR2, &parameters.Q},
            {OSSL_PKEY_PARAM_RSA_EXPONENT1, &parameters.DP},
            {OSSL_PKEY_PARAM_RSA_EXPONENT2, &parameters.DQ},
            {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &parameters.InverseQ}};
}

// Picks the numbers to import: the modulus and exponent, then D if present, then the factors if
// all five are there. A key with D, P and Q but no DP, for example, is imported from three numbers
// only.
std::vector<NamedNumber> KeyNumbers(const RsaParameters& parameters) {
    std::vector<NamedNumber> numbers = {{OSSL_PKEY_PARAM_RSA_N, &parameters.Modulus},
                                        {OSSL_PKEY_PARAM_RSA_E, &parameters.Exponent}};
    // Factors without D are left out as well. ImportKey tests D the same way to choose its
    // selection, and the two must agree.
    if (parameters.D.empty()) {
        return numbers;
    }
    numbers.push_back({OSSL_PKEY_PARAM_RSA_D, &parameters.D});
    std::vector<NamedNumber> factors = FactorNumbers(parameters);
    bool allFactors = true;
    for (const NamedNumber& factor : factors) {
        allFactors = allFactors && !factor.value->empty();
    }
    if (allFactors) {
        numbers.insert(numbers.end(), factors.begin(), factors.end());
    }
    return numbers;
}

// Returns a key the caller must free; the constructor puts it straight into its unique_ptr. The
// intermediate objects are released on every path, including a throw.
EVP_PKEY* ImportKey(const RsaParameters& parameters) {
    // Tested before OpenSSL is involved, so missing numbers give std::invalid_argument and not
    // OpenSslError.
    if (parameters.Modulus.empty() || parameters.Exponent.empty()) {
        throw std::invalid_argument("RSA parameters lack the modulus or exponent");
    }
    ParamBuilder builder(OSSL_PARAM_BLD_new(), &OSSL_PARAM_BLD_free);
    if (!builder) {
        throw OpenSslError("cannot import RSA key");
    }
    // The builder keeps pointers to the numbers until the parameters are made.
    std::vector<BigNumber> kept;
    for (const NamedNumber& number : KeyNumbers(parameters)) {
        // BN_bin2bn reads unsigned big-endian bytes, so 01 00 01 becomes 65537.
        BigNumber value(BN_bin2bn(number.value->data(), static_cast<int>(number.value->size()), nullptr), &BN_free);
        if (!value || OSSL_PARAM_BLD_push_BN(builder.get(), number.name, value.get()) != 1) {
            throw OpenSslError("cannot import RSA key");
        }
        // Moving the pointer leaves the BIGNUM at its address, so the builder's pointer stays
        // good. Freed at the end of this pass, it would dangle when OSSL_PARAM_BLD_to_param reads
        // it.
        kept.push_back(std::move(value));
    }
    Params params(OSSL_PARAM_BLD_to_param(builder.get()), &OSSL_PARAM_free);
    KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
    EVP_PKEY* key = nullptr;
    int selection = parameters.D.empty() ? EVP_PKEY_PUBLIC_KEY : EVP_PKEY_KEYPAIR;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, selection, params.get()) != 1) {
        throw OpenSslError("cannot import RSA key");
    }
    return key;
}

// Asks the key itself whether it holds D. The null start makes OpenSSL allocate the number, which
// then has to be freed here.
bool HasPrivatePart(const EVP_PKEY* key) {
    BIGNUM* d = nullptr;
    bool has = EVP_PKEY_get_bn_param(key, OSSL_PKEY_PARAM_RSA_D, &d) == 1 && d != nullptr;
    // Wipes the copy of the private exponent before freeing it; a null pointer is accepted.
    BN_clear_free(d);
    // The lookup fails for a public key, and a reason left in the queue would turn up in the text
    // of a later OpenSslError.
    ERR_clear_error();
    return has;
}

// A context set for PKCS#1 v1.5 with the digest's identifier in the signed block.
KeyContext SignatureContext(EVP_PKEY* key, HashAlgorithm algorithm, int (*init)(EVP_PKEY_CTX*)) {
    KeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr), &EVP_PKEY_CTX_free);
    // The order matters: padding and digest are settings of an operation, so `init` must have
    // started one. The || chain stops at the first failure.
    if (!context || init(context.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_CTX_set_signature_md(context.get(), HashAlgorithmDigest(algorithm)) != 1) {
        throw OpenSslError("cannot set up RSA signature");
    }
    return context;
}

}  // namespace

void RsaSignature::KeyDeleter::operator()(EVP_PKEY* key) const {
    EVP_PKEY_free(key);
}

RsaSignature::RsaSignature(const RsaParameters& parameters, HashAlgorithm hashAlgorithm)
    : _hashAlgorithm(hashAlgorithm), _rsaCryptoServiceProvider(ImportKey(parameters)) {}

std::string RsaSignature::Sign(std::string_view payload) const {
    // Checked first so that a public key gives std::logic_error and not a general OpenSSL failure.
    if (!HasPrivatePart(_rsaCryptoServiceProvider.get())) {
        throw std::logic_error("RSA signing needs the key's private part");
    }
    // EVP_PKEY_sign takes a digest and not the message, and its size must fit the algorithm set on
    // the context.
    Bytes digest = ComputeHash(_hashAlgorithm, AsBytes(payload));
    KeyContext context = SignatureContext(_rsaCryptoServiceProvider.get(), _hashAlgorithm, &EVP_PKEY_sign_init);
    std::size_t length = 0;
    // With a null buffer the call only reports the room needed, 256 bytes for a 2048-bit key.
    if (EVP_PKEY_sign(context.get(), nullptr, &length, digest.data(), digest.size()) != 1) {
        throw OpenSslError("RSA signing failed");
    }
    Bytes signature(length);
    if (EVP_PKEY_sign(context.get(), signature.data(), &length, digest.data(), digest.size()) != 1) {
        throw OpenSslError("RSA signing failed");
    }
    // The second call sets `length` to the bytes really written, which may be fewer than the room
    // asked for.
    signature.resize(length);
    return Base64::Encode(signature);
}

bool RsaSignature::VerifyPayload(std::string_view payload, std::string_view signature) const {
    return VerifyPayload(AsBytes(payload), signature);
}

bool RsaSignature::VerifyPayload(std::span<const std::uint8_t> payload, std::string_view signature) const {
    return VerifyDigest(ComputeHash(_hashAlgorithm, payload), signature);
}

bool RsaSignature::VerifyHash(std::string_view hash, std::string_view signature) const {
    // A hash of the wrong length is not an error here; it fails the size comparison in
    // VerifyDigest.
    return VerifyDigest(Base64::Decode(hash), signature);
}

// Recovers the hash from the signature (OpenSSL checks the padding and the digest's
// identifier) and compares it here, so the comparison is ours and constant-time.
bool RsaSignature::VerifyDigest(std::span<const std::uint8_t> digest, std::string_view signature) const {
    // Malformed Base64 throws here, before any verification, so it stays distinct from a signature
    // that is merely wrong.
    Bytes signatureBytes = Base64::Decode(signature);
    KeyContext context =
        SignatureContext(_rsaCryptoServiceProvider.get(), _hashAlgorithm, &EVP_PKEY_verify_recover_init);
    std::size_t length = 0;
    // This call only asks for the buffer size, so a failure is an error of the operation and not a
    // refusal of the signature.
    if (EVP_PKEY_verify_recover(context.get(), nullptr, &length, signatureBytes.data(), signatureBytes.size()) != 1) {
        throw OpenSslError("RSA verification failed");
    }
    Bytes recovered(length);
    if (EVP_PKEY_verify_recover(context.get(), recovered.data(), &length, signatureBytes.data(),
                                signatureBytes.size()) != 1) {
        // A wrong signature is an ordinary outcome, so its reasons are dropped to keep them out of
        // the next OpenSslError on this thread.
        ERR_clear_error();
        return false;
    }
    recovered.resize(length);
    // A genuine signature of another payload gets this far and differs only in the hash. Sizes go
    // first because CRYPTO_memcmp reads equal lengths from both sides.
    return recovered.size() == digest.size() && CRYPTO_memcmp(recovered.data(), digest.data(), digest.size()) == 0;
}

}  // namespace foundation
