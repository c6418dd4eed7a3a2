#include "sdk/FirstIn.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "sdk/KESUserExtraDataBuilder.h"
#include "sdk/KeepAcrossLoads.h"
#include "sdk/KesSDKManager.h"
#include "sdk/RegistryExtras.h"

namespace KesSDK {

eng::Handle<FirstIn> FirstIn::_Instance;

void FirstIn::Init() {
  if (Instance() && Instance() != this) {
    // Gone at the end of this frame rather than at once: removing a scene's
    // root while the scene is being created makes the runtime skip the next root.
    eng::World::destroy(gameObject());
    return;
  }
  setInstance(this);
  keepAcrossLoadsSoon(gameObject());
}

void FirstIn::onCreate() {
  Init();
  KesSDKManager::_kesSDKInterface()->OnLoginSuccess = &FirstIn::onLoginSuccess;
  KesSDKManager::_kesSDKInterface()->OnLoginFail = &FirstIn::onLoginFail;
  KesSDKManager::_kesSDKInterface()->OnLoginOut = &FirstIn::onLoginOut;
  KesSDKManager::_kesSDKInterface()->OnInitSDKSuccessful = &FirstIn::onInitSDKSuccessful;
  KesSDKManager::_kesSDKInterface()->OnInitSDKFail = &FirstIn::onInitSDKFail;
  KesSDKManager* manager = KesSDKManager::Instance();
  if (manager) {
    manager->Login();
    if (!manager->IsLogin) manager->ShowSplash();
  }
  KesSDKManager::_kesSDKInterface()->OnSwitchAccount = &FirstIn::onSwitchAccount;
}

void FirstIn::onLoginSuccess() {
  eng::Log::info("登录成功,进入游戏...");
  // The game has no roles: fixed placeholder values, the times filled by the builder.
  KESUserExtraDataBuilder b;
  b.dataType = 2;
  b.roleID = "10001";
  b.roleName = "CityBusDriver";
  b.roleLevel = "1";
  b.serverID = 1;
  b.serverName = "CityBus";
  b.moneyNum = 0;
  b.vip = "0";
  b.roleGender = 0;
  b.professionID = "1";
  b.professionName = "driver";
  b.power = "1";
  b.partyID = "1";
  b.partyName = "none";
  if (KesSDKManager* m = KesSDKManager::Instance()) m->submitExtraData(b.builder());
}

void FirstIn::onLoginFail() { eng::Log::error("登录失败！"); }
void FirstIn::onLoginOut() { eng::Log::info("用户账号登出！"); }
void FirstIn::onInitSDKSuccessful() { eng::Log::info("初始化成功，登录游戏"); }
void FirstIn::onInitSDKFail() { eng::Log::info("SDK初始化失败！"); }
void FirstIn::onSwitchAccount() {
  eng::Log::error("切换账号成功！");
  eng::Log::error("Account switching succeeded");
}

void FirstIn::bind(eng::Registry& reg) {
  reg.type<FirstIn>("FirstIn").method("Init", &FirstIn::Init);
  KesSDK::sdkreg::readOnlyStatic(reg, "FirstIn.Instance", &FirstIn::_Instance);
}

}  // namespace KesSDK
