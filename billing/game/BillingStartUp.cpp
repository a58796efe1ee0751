/*
 * Sets up billing for the game. InstallBillingStore decides whether the desktop store is needed
 * and fills it from a JSON catalogue; PlaceBilling instantiates the persistent billing objects;
 * StartBilling places them too, then links the controller's session event to the products manager
 * and starts it. The state they share is the products manager's singleton, which both placing
 * functions ask for first, so a running manager is returned instead of a second one.
 */
#include "billing/game/BillingStartUp.h"

#include "account/game/AuthenticationController.h"
#include "billing/game/IAPProductsManager.h"
#include "billing/store/OstrelBillingPlugins.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "sdk/store/StoreSdk.h"

namespace game {
namespace {

constexpr const char* kCatalogue = "billing/StoreCatalogue";
constexpr const char* kServices = "billing/BillingServices";

std::vector<sdk::StoreProduct> CatalogueProducts() {
    std::vector<sdk::StoreProduct> products;
    const nlohmann::json* document = engine::Assets::Document(kCatalogue);
    // The tests run left to right, so "products" is looked up only in a document that exists and
    // is an object. The caller gets an empty list when one of them fails.
    if (document == nullptr || !document->is_object() || !document->contains("products") ||
        !(*document)["products"].is_array()) {
        engine::Log::Warning("The desktop store catalogue is missing; the store sells nothing", "BillingStartUp");
        return products;
    }
    for (const nlohmann::json& entry : (*document)["products"]) {
        // One malformed entry is passed over and the rest still sell. An entry holding nothing but
        // a sku becomes a product with empty texts, price 0, currency "USD" and type "inapp".
        if (!entry.is_object()) {
            continue;
        }
        sdk::StoreProduct product;
        product.sku = entry.value("sku", "");
        product.title = entry.value("title", "");
        product.description = entry.value("description", "");
        product.price = entry.value("price", 0.0f);
        product.currencyCode = entry.value("currencyCode", "USD");
        product.type = entry.value("type", "inapp");
        products.push_back(std::move(product));
    }
    return products;
}

}  // namespace

void InstallBillingStore() {
    if (engine::NativeBridge::HasJavaClass(billing::OstrelBillingPluginAndroid::JavaClass())) {
        return;
    }
    sdk::StoreSdk::Install(sdk::StoreSdkOptions::Desktop(CatalogueProducts()));
}

IAPProductsManager* PlaceBilling() {
    if (IAPProductsManager* running = IAPProductsManager::Instance()) {
        return running;
    }
    std::shared_ptr<engine::Template> services = engine::Assets::Load<engine::Template>(kServices);
    if (!services) {
        engine::Log::Error("The billing objects are missing; the game runs without billing", "BillingStartUp");
        return nullptr;
    }
    engine::SceneObject& object = services->Instantiate();
    engine::SceneManager::DontDestroyOnLoad(object);
    IAPProductsManager* products = object.GetComponent<IAPProductsManager>();
    if (products == nullptr) {
        engine::Log::Error("The billing objects have no products manager", "BillingStartUp");
        return nullptr;
    }
    return products;
}

IAPProductsManager* StartBilling(AuthenticationController& authentication) {
    if (IAPProductsManager* running = IAPProductsManager::Instance()) {
        return running;
    }
    IAPProductsManager* products = PlaceBilling();
    if (products == nullptr) {
        return nullptr;
    }
    // The lambda captures nothing and asks for the instance at each change, so it keeps no pointer
    // to a manager that may be gone by then.
    authentication.OnSessionChanged().Add([](const UserSessionPtr& session) {
        if (session == nullptr) {
            return;
        }
        if (IAPProductsManager* current = IAPProductsManager::Instance()) {
            current->UpdateSession(session);
        }
    });
    products->Init();
    return products;
}

}  // namespace game
