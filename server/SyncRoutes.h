// SyncRoutes: players' progress on the service, under /v1 (JSON both ways): new accounts, syncs, transfer
// codes and joins. Every refusal is {"error": "<code>"} with its status. No secret or code is logged:
// only account ids, outcomes and addresses.
#pragma once

#include <httplib.h>

#include <functional>
#include <string>

class ServiceStore;

struct SyncLimits {
  // Per client address and hour: new accounts, and tries of transfer codes.
  int accountsPerHour = 30;
  int joinsPerHour = 20;
};

void addSyncRoutes(httplib::Server& server, ServiceStore& store, SyncLimits limits,
                   std::function<void(const std::string&)> log);
