/*
 * Gathers the registration of the games manager and the identity provider types in one call.
 */
#include "account/AccountTypes.h"

#include "account/identity/AccountGamesManager.h"
#include "account/identity/OstrelGamesIdentityProviderImpl.h"

namespace account {

void RegisterAccountTypes() {
    AccountGamesManager::RegisterType();
    OstrelGamesIdentityProviderImpl::RegisterType();
}

}  // namespace account
