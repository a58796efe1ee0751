#include "sdk/store/StoreSdkRunner.h"

#include "sdk/store/StoreSdk.h"

namespace sdk {

void StoreSdkRunner::Update() {
    StoreSdk::Tick();
}

}  // namespace sdk
