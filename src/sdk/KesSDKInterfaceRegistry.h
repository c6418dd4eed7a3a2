// KesSDKInterfaceRegistry: SDK interfaces that can be made by name. The
// TiKTok channel asks for the interface registered as "TiTokInterfaceMini"; a
// build for that channel registers its mini-game interface here at start-up.
// An unknown name gives the Android bridge interface and an error line, so the
// game keeps running (every ad then reads as unavailable without a host).
// Main thread.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/KesSDKInterface.h"

namespace KesSDK {

class KesSDKInterfaceRegistry {
 public:
  using Factory = std::function<std::shared_ptr<KesSDKInterface>()>;
  static void add(const std::string& name, Factory factory);
  static void remove(const std::string& name);
  static bool has(const std::string& name);
  // The interface registered under `name` (also tried as "KesSDK." + name),
  // or the Android bridge with an error line.
  static std::shared_ptr<KesSDKInterface> create(const std::string& name);
  static std::vector<std::string> names();
};

}  // namespace KesSDK
