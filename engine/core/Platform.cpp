/*
 * Maps platforms to names and back, and tells which platform the binary was compiled for. One
 * table of lower-case names serves lookup by name, lookup by platform and the printed list, so
 * these three agree. The reported names come from a separate switch, so a new platform needs an
 * entry in both.
 */
#include "engine/core/Platform.h"

namespace engine {
namespace {
struct Named {
  RuntimePlatform platform;
  const char* name;
};
constexpr Named names[] = {{RuntimePlatform::Android, "android"},
                           {RuntimePlatform::IPhonePlayer, "ios"},
                           {RuntimePlatform::LinuxPlayer, "linux"},
                           {RuntimePlatform::WindowsPlayer, "windows"},
                           {RuntimePlatform::OSXPlayer, "macos"}};
}  // namespace

RuntimePlatform platformFromName(const std::string& name, bool* ok) {
  for (auto& n : names)
    if (name == n.name) {
      if (ok) *ok = true;
      return n.platform;
    }
  if (ok) *ok = false;
  // An unknown name still yields a usable platform, so only `ok` tells the caller that the name
  // was not found.
  return buildPlatform();
}

const char* platformName(RuntimePlatform p) {
  for (auto& n : names)
    if (n.platform == p) return n.name;
  return "unknown";
}

std::string platformNames() {
  std::string list;
  for (auto& n : names) list += (list.empty() ? "" : ", ") + std::string(n.name);
  return list;
}

const char* runtimePlatformName(RuntimePlatform p) {
  switch (p) {
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer: return "OSXPlayer";
  }
  return "unknown";
}

RuntimePlatform buildPlatform() {
#if defined(__ANDROID__)
  // Tested ahead of the fallback, where an Android build would otherwise report LinuxPlayer.
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

}  // namespace engine
