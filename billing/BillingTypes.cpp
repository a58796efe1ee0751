/*
 * Gathers the RegisterType calls of six billing types, so that one call at start-up covers them; a
 * further type that scene data is to name needs its own line in the function below.
 */
#include "billing/BillingTypes.h"

#include "billing/ZtCoreBillingManager.h"
#include "billing/currency/CurrencyLocalization.h"
#include "billing/currency/PriceTiers.h"
#include "billing/external/OstrelExternalBilling.h"
#include "billing/external/ZtCoreExternalBillingManager.h"
#include "billing/store/OstrelBillingImpl.h"

namespace billing {

void RegisterBillingTypes() {
    CurrencyLocalization::RegisterType();
    PriceTiers::RegisterType();
    OstrelBillingImpl::RegisterType();
    ZtCoreBillingManager::RegisterType();
    OstrelExternalBillingImpl::RegisterType();
    ZtCoreExternalBillingManager::RegisterType();
}

}  // namespace billing
