// KesSDKCallback: the receiver of the native SDK's messages, on the scene
// object "KesReceive". The host delivers recieveMessageFromAndroid(text) on the
// main thread; the text is a JSON object {"type": integer (a number or a
// string of digits), "msg": string}. Dowork dispatches it to the current
// interface's result slots (looked up when the message arrives, so the latest
// request's handler gets it). A message that is not such an object, or whose
// parts do not read (a non-integer type, an ad report missing a member or
// holding a non-integer, a word answer that is not two booleans), is dropped
// with an error line and reaches no slot; a message for an empty slot is
// dropped silently.
//
// Made by InitCallback (KesSDKManager calls it when it is made); survives
// scene loads.
#pragma once
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "sdk/AdParams.h"

namespace KesSDK {

class KesSDKCallback : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static eng::Handle<KesSDKCallback> _instance;

  static KesSDKCallback* InitCallback();

  void recieveMessageFromAndroid(const std::string& data);
  void Dowork(int type, const std::string& msg);

  // The readers, shared with tests and the iOS receiver: an ad report, an
  // integer from a JSON number or a digit string, a boolean word in any case.
  static std::optional<AdParams> parseAdParams(const std::string& msg, std::string* why);
  static std::optional<int> readInt(const std::string& text);
  static std::optional<bool> readBool(const std::string& text);
};

}  // namespace KesSDK
