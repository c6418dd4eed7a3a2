// EventManager: the registry of client event listeners (a GlobalObject of
// itself, made on first use and kept for the run). Dispatch calls the
// listeners of a type from the last registered to the first, so a listener may
// unregister itself inside its handler. Main thread.
#pragma once
#include <map>
#include <vector>

#include "sdk/ClientEventType.h"
#include "sdk/GlobalObject.h"
#include "sdk/IClientEventListener.h"

namespace KesSDK {

class EventManager : public GlobalObject<EventManager> {
 public:
  EventManager() = default;

  // A listener already registered for the type stays once, with a log line.
  void RegisterClientEventListener(ClientEventType type, IClientEventListener* listener);
  // Removes the first entry equal to the listener; nothing when absent.
  void UnRegisterClientEventListener(ClientEventType type, IClientEventListener* listener);
  void DispatchClientEvent(ClientEventType type, const ClientEventParams& param = {});

  std::map<ClientEventType, std::vector<IClientEventListener*>> _clientEventListener;
};

}  // namespace KesSDK
