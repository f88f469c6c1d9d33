// Device settings and facts the game reads or sets: the running platform, screen size, frame rate,
// screen-sleep timeout, multi-touch, quitting.
#pragma once

#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

RuntimePlatform platformFromName(const std::string& name, bool* ok = nullptr);
const char* platformName(RuntimePlatform p);
// The names platformFromName knows, for help and refusals: "android, ios, linux, windows, macos".
std::string platformNames();
// The platform as the running game reports it: "Android", "IPhonePlayer", "LinuxPlayer", ...
const char* runtimePlatformName(RuntimePlatform p);
// The platform this binary was built for.
RuntimePlatform buildPlatform();

// The edges of the screen a notch, rounded corners or a home indicator cover, in canvas units: top bars
// stay below `top` and bottom trays above `bottom`.
struct SafeInsets {
  float top = 0;
  float bottom = 0;
  float left = 0;
  float right = 0;
};

struct Platform {
  RuntimePlatform platform = buildPlatform();
  int screenWidth = 828;  // pixels
  int screenHeight = 1792;
  // Pixels in one of the system's points, the unit a finger's reach is measured in (2 on most phones); the
  // windowed app reads it from the system, every other run counts a pixel a point.
  float pixelsPerPoint = 1;
  SafeInsets safeArea;
  int targetFrameRate = -1;
  // Seconds of inactivity before the screen may sleep; negative: never.
  int sleepTimeout = -2;
  bool multiTouchEnabled = true;
  bool quitRequested = false;
  // A text field took or lost the focus since the app last looked (a phone's keyboard follows it).
  bool textFocusChanged = false;

  void quit() { quitRequested = true; }
  bool isAndroid() const { return platform == RuntimePlatform::Android; }
  bool isIos() const { return platform == RuntimePlatform::IPhonePlayer; }
  float aspect() const { return screenHeight > 0 ? float(screenWidth) / float(screenHeight) : 1.0f; }
};

}  // namespace engine
