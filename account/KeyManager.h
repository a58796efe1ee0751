#pragma once
// The application key and secret the account service knows the game by. Both are settings
// ("account.application_key", "account.application_secret"), never part of the code.

#include <string>

namespace account {

class KeyManager {
public:
    enum class ApplicationIds : int { ApplicationKey = 0, ApplicationSecret = 1 };

    // The configured value; the empty text for an id without an entry.
    static std::string GetApplicationId(ApplicationIds applicationId);
};

}  // namespace account
