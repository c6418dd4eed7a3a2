#include "sdk/KesSDKInterface.h"

#include "sdk/KesSDKManager.h"

namespace KesSDK {

void KesSDKInterface::loginLocally() {
  KesSDKManager::setLogin(true);
  LoginSuccess handler = OnLoginSuccess;  // a copy: the handler may replace the slot
  if (handler) handler();
}

void KesSDKInterface::logoutLocally() {
  KesSDKManager::setLogin(false);
  LoginOut handler = OnLoginOut;
  if (handler) handler();
}

}  // namespace KesSDK
