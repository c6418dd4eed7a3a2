/*
 * Keeps a list of listeners for each client event type and calls them when an event of that type
 * is dispatched. Registering appends to the type's list, unregistering erases from it, and
 * dispatching walks a copy while checking the live list, so both may be called from inside a
 * handler. The lists hold raw pointers and own nothing. An event with no listeners is dropped, not
 * queued for those who register later.
 */
#include "sdk/EventManager.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace KesSDK {

const char* clientEventName(ClientEventType t) {
  switch (t) {
    case ClientEventType::HiddenIcon: return "HiddenIcon";
    case ClientEventType::OpenIcon: return "OpenIcon";
    case ClientEventType::OpenSettingPanel: return "OpenSettingPanel";
    case ClientEventType::OpenRewardVideo: return "OpenRewardVideo";
    case ClientEventType::OpenInters: return "OpenInters";
    case ClientEventType::OpenBigNative: return "OpenBigNative";
    case ClientEventType::OpenBanner: return "OpenBanner";
    case ClientEventType::HiddenBanner: return "HiddenBanner";
    case ClientEventType::SelectNoVideo: return "SelectNoVideo";
    case ClientEventType::SelectVideo: return "SelectVideo";
    case ClientEventType::HidenBigNative: return "HidenBigNative";
    case ClientEventType::ShowPagePanel: return "ShowPagePanel";
    case ClientEventType::ShowNativeLucency: return "ShowNativeLucency";
    case ClientEventType::HideNativeLucency: return "HideNativeLucency";
  }
  // Reached only for values outside the enum. The returned text stays valid until the next such
  // call on the same thread overwrites it, so two of these results cannot be held at once.
  static thread_local std::string other;
  other = std::to_string(static_cast<int>(t));
  return other.c_str();
}

void EventManager::RegisterClientEventListener(ClientEventType type, IClientEventListener* listener) {
  auto it = _clientEventListener.find(type);
  if (it == _clientEventListener.end()) {
    _clientEventListener[type] = {listener};
    return;
  }
  auto& list = it->second;
  if (std::find(list.begin(), list.end(), listener) != list.end()) {
    eng::Log::info("The listener(" + (listener ? listener->toString() : std::string("null")) +
                   ") has been registered for Client Event(" + clientEventName(type) + ").");
    return;
  }
  list.push_back(listener);
}

void EventManager::UnRegisterClientEventListener(ClientEventType type, IClientEventListener* listener) {
  auto it = _clientEventListener.find(type);
  if (it == _clientEventListener.end()) return;
  auto& list = it->second;
  auto pos = std::find(list.begin(), list.end(), listener);
  // The type keeps its entry in the map even when its list becomes empty; a later dispatch then
  // walks nothing.
  if (pos != list.end()) list.erase(pos);
}

void EventManager::DispatchClientEvent(ClientEventType type, const ClientEventParams& param) {
  auto it = _clientEventListener.find(type);
  if (it == _clientEventListener.end()) return;
  // From the last entry down, over a copy: a handler may unregister itself or
  // others (those not reached yet are skipped) or register new listeners
  // (called from the next dispatch on); nobody is called twice.
  const std::vector<IClientEventListener*> walk = it->second;
  for (size_t i = walk.size(); i > 0; --i) {
    IClientEventListener* l = walk[i - 1];
    // Looked up again on each turn because the previous handler may have changed the list. With A,
    // B, C registered, C runs first; if it unregisters A, B still runs and A is skipped.
    const auto& live = _clientEventListener[type];
    if (!l || std::find(live.begin(), live.end(), l) == live.end()) continue;
    l->OnClientEventHandler(type, param);
  }
}

}  // namespace KesSDK
