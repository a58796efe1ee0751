#pragma once
// On the desktop no store answers the Java bridge: the store stand-in takes its place, selling
// what the desktop store catalogue ("billing/StoreCatalogue") lists and asking in the window
// before each purchase. On a device, or when something registered the store's Java class
// already, nothing is installed.

namespace game {

class AuthenticationController;
class IAPProductsManager;

void InstallBillingStore();

// Places the persistent billing objects ("billing/BillingServices") without starting them.
// Null when the template is missing (logged). A second call answers the manager of the first.
IAPProductsManager* PlaceBilling();

// Places the persistent billing objects ("billing/BillingServices"), starts the products
// manager's start-up without waiting (it waits for the controller to be ready and signs in
// anonymously when nobody is) and hands every later non-null session of the controller to it.
// Null when the template is missing (logged): the game plays on without billing. A second call
// answers the manager of the first.
IAPProductsManager* StartBilling(AuthenticationController& authentication);

}  // namespace game
