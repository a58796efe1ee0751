#pragma once
// An RSA key as its numbers, each big-endian without sign. A public key has only `Modulus`
// and `Exponent`; a private one adds `D` and, for faster signing, the prime factors and
// their exponents.

#include "foundation/security/Bytes.h"

namespace foundation {

struct RsaParameters {
    Bytes Modulus;
    Bytes Exponent;
    Bytes D;
    Bytes P;
    Bytes Q;
    Bytes DP;
    Bytes DQ;
    Bytes InverseQ;
};

}  // namespace foundation
