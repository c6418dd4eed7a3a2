// FirstIn: starts the publisher SDK layer. It sits on an object of the first
// scene; on creation it installs the account handlers in the chosen SDK
// interface, logs the player in, asks for the splash ad when the login has not
// completed at once, and answers a successful login by submitting the role
// data. The first copy survives scene loads (its object moves to the kept set
// at the start of the next frame, see KeepAcrossLoads.h); a later copy
// destroys its own object (at the end of the frame) but still installs the
// same handlers and asks for the login.
#pragma once
#include "platform/core/Behaviour.h"

namespace KesSDK {

class FirstIn : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static eng::Handle<FirstIn> _Instance;
  static FirstIn* Instance() { return _Instance.get(); }
  static void setInstance(FirstIn* f) { _Instance = eng::Handle<FirstIn>(f); }

  void onCreate() override;
  void Init();

  // The six handlers, shared by every copy (the same functions each time).
  static void onLoginSuccess();
  static void onLoginFail();
  static void onLoginOut();
  static void onInitSDKSuccessful();
  static void onInitSDKFail();
  static void onSwitchAccount();
};

}  // namespace KesSDK
