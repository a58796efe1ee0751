#pragma once

namespace billing {

// Registers the names and fields scene data uses for the billing library's types.
void RegisterBillingTypes();

}  // namespace billing
