#pragma once
// One failure of the localization library: its kind, the exception that was caught and, rarely,
// a message of its own.

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "services/localization/LocalizationErrorType.h"

namespace localization {

struct LocalizationError {
    LocalizationError() = default;
    LocalizationError(LocalizationErrorType type, std::exception_ptr exception,
                      std::optional<std::string> errorMessage = std::nullopt)
        : Type(type), Exception(std::move(exception)), ErrorMessage(std::move(errorMessage)) {}

    LocalizationErrorType Type = LocalizationErrorType::LocalizationErrorNotInitialized;
    std::exception_ptr Exception;
    std::optional<std::string> ErrorMessage;
};

// The embedded texts have no document for the language asked for.
class SupportedLanguageException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace localization
