// IClientEventListener: what listens to client events (EventManager). A
// listener registers itself for the types it wants and must unregister before
// it is destroyed.
#pragma once
#include <string>

#include "sdk/ClientEventType.h"

namespace KesSDK {

class IClientEventListener {
 public:
  virtual ~IClientEventListener() = default;
  virtual void OnClientEventHandler(ClientEventType type, const ClientEventParams& param) = 0;
  // The text form used in log lines.
  virtual std::string toString() const { return "IClientEventListener"; }
};

}  // namespace KesSDK
