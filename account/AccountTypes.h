#pragma once

namespace account {

// Registers the account library's components with the type registry.
void RegisterAccountTypes();

}  // namespace account
