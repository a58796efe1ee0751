/*
 * Maps an application id to its setting and reads that setting anew on each call.
 */
#include "account/KeyManager.h"

#include "engine/core/Settings.h"

namespace account {

std::string KeyManager::GetApplicationId(ApplicationIds applicationId) {
    switch (applicationId) {
        case ApplicationIds::ApplicationKey:
            return engine::Settings::GetString("account.application_key");
        case ApplicationIds::ApplicationSecret:
            return engine::Settings::GetString("account.application_secret");
    }
    // Reached when a value outside the two enumerators was cast in.
    return {};
}

}  // namespace account
