/*
 * Keeps one table from name to factory and makes interfaces from it, ending at the Android bridge
 * so that create does not return null.
 */
#include "sdk/KesSDKInterfaceRegistry.h"

#include <map>

#include "platform/core/Log.h"
#include "sdk/KesSDKInterfaceAndroid.h"

namespace KesSDK {
namespace {
std::map<std::string, KesSDKInterfaceRegistry::Factory>& table() {
  // Built on first use, so a registration from another file's static initializer finds a ready
  // table.
  static std::map<std::string, KesSDKInterfaceRegistry::Factory> t;
  return t;
}
}  // namespace

void KesSDKInterfaceRegistry::add(const std::string& name, Factory factory) { table()[name] = std::move(factory); }
void KesSDKInterfaceRegistry::remove(const std::string& name) { table().erase(name); }
bool KesSDKInterfaceRegistry::has(const std::string& name) { return table().count(name) > 0; }

std::shared_ptr<KesSDKInterface> KesSDKInterfaceRegistry::create(const std::string& name) {
  // "TiTokInterfaceMini" is tried as "KesSDK.TiTokInterfaceMini", then as it stands. A factory
  // that returns null or throws a std::exception logs an error and the next key is tried.
  for (const std::string& key : {"KesSDK." + name, name}) {
    auto it = table().find(key);
    if (it == table().end() || !it->second) continue;
    try {
      if (auto made = it->second()) return made;
      eng::Log::error("KesSDKInterface " + key + " could not be made");
    } catch (const std::exception& e) {
      eng::Log::error("KesSDKInterface " + key + " could not be made: " + e.what());
    }
  }
  eng::Log::error("no SDK interface is registered as " + name + "; using the Android bridge instead");
  return std::make_shared<KesSDKInterfaceAndroid>();
}

std::vector<std::string> KesSDKInterfaceRegistry::names() {
  std::vector<std::string> out;
  for (const auto& [n, f] : table()) out.push_back(n);
  return out;
}

}  // namespace KesSDK
