/*
 * Builds the exception text by draining OpenSSL's error queue, oldest reason first, as in "what:
 * first; second". With nothing queued the text is just `what`.
 */
#include "foundation/security/OpenSslError.h"

#include <openssl/err.h>

#include <string>

namespace foundation {
namespace {

std::string WithQueuedReasons(std::string_view what) {
    std::string message(what);
    const char* separator = ": ";
    // ERR_get_error removes the entry it returns, which is what ends the loop at 0.
    for (unsigned long code = ERR_get_error(); code != 0; code = ERR_get_error()) {
        char reason[256] = {};
        ERR_error_string_n(code, reason, sizeof reason);
        message += separator;
        message += reason;
        separator = "; ";
    }
    return message;
}

}  // namespace

OpenSslError::OpenSslError(std::string_view what) : std::runtime_error(WithQueuedReasons(what)) {}

}  // namespace foundation
