// FromAndroid: the message type codes from the native SDK to the game.
#pragma once

namespace KesSDK {

struct FromAndroid {
  static constexpr int InitSDKSuccessful = 0;
  static constexpr int InitSDKFail = 1;
  static constexpr int LoginSuccess = 2;
  static constexpr int LoginFail = 3;
  static constexpr int Exit = 4;
  static constexpr int onResult = 7;
  static constexpr int onResourceResult = 8;
  static constexpr int LogOut = 9;
  static constexpr int onSwitchAccount = 10;
  static constexpr int getGameArchive = 12;
  static constexpr int OnSelectResult = 13;
  static constexpr int onAdResult = 14;
};

}  // namespace KesSDK
