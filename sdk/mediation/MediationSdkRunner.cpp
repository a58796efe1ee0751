#include "sdk/mediation/MediationSdkRunner.h"

#include "sdk/mediation/MediationSdk.h"

namespace sdk {

void MediationSdkRunner::Update() { MediationSdk::Tick(); }

}  // namespace sdk
