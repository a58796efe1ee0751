#pragma once
// On the desktop no store answers the Java bridge: the store stand-in takes its place, selling
// what the desktop store catalogue ("billing/StoreCatalogue") lists and asking in the window
// before each purchase. On a device, or when something registered the store's Java class
// already, nothing is installed.

namespace game {

void InstallBillingStore();

}  // namespace game
