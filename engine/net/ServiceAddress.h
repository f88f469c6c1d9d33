// ServiceAddress: where this run's cloud-save service is when the command line names one (--sync), and
// whether a run that names none may use the build's own address. A window may; a headless run or a test
// never reaches a real service by accident. A per-world service: world.service<ServiceAddress>().
#pragma once

#include <string>

namespace engine {

struct ServiceAddress {
  std::string sync;
  bool buildAddressAllowed = false;
};

}  // namespace engine
