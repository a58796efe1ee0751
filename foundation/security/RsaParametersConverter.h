#pragma once
// Reads an RSA key from the XML key-value form:
// <RSAKeyValue><Modulus>Base64</Modulus><Exponent>Base64</Exponent>...</RSAKeyValue>

#include <string_view>

#include "foundation/security/RsaParameters.h"

namespace foundation {

class RsaParametersConverter {
public:
    // Only the public part (modulus and exponent) is returned, even from a private key.
    // Throws std::invalid_argument for malformed XML, any document with a DOCTYPE, another
    // root element, or a missing, empty or non-Base64 modulus or exponent.
    static RsaParameters ToRsaParameters(std::string_view xmlString);
};

}  // namespace foundation
