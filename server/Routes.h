#pragma once
// The services the local server stands in for, one route file each. Each function puts its
// service's routes on the router; the stores and settings outlive the router.

namespace server {

class AccountStore;
class GameStore;
class Router;
struct ServerSettings;

// The account service: identities, auth sessions, user sessions; signed requests only.
void AddAccountRoutes(Router& router, AccountStore& accounts, const ServerSettings& settings);
// The game backend, for the user of the bearer token.
void AddProfileRoutes(Router& router, AccountStore& accounts, GameStore& games);
void AddRewardRoutes(Router& router, AccountStore& accounts, GameStore& games, const ServerSettings& settings);
// Purchase registration, and the store stand-in's transaction ids it checks against.
void AddPurchaseRoutes(Router& router, AccountStore& accounts, GameStore& games, const ServerSettings& settings);
// The remote localization files.
void AddTextRoutes(Router& router, const ServerSettings& settings);
// The analytics web service, the lobby and the web-store catalogue.
void AddAnalyticsRoutes(Router& router, GameStore& games, const ServerSettings& settings);
void AddLobbyRoutes(Router& router, AccountStore& accounts, const ServerSettings& settings);
void AddCatalogueRoutes(Router& router, AccountStore& accounts, const ServerSettings& settings);

}  // namespace server
