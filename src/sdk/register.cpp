// Registrations of the publisher SDK layer: its components, their scene-set
// fields and public operations, and its static fields (read-only: they are
// the singletons' identities).
#include "platform/core/Registry.h"
#include "sdk/BtnPage.h"
#include "sdk/FirstIn.h"
#include "sdk/GameSetting.h"
#include "sdk/Helper.h"
#include "sdk/HostToIOSManager.h"
#include "sdk/IOSSDKManager.h"
#include "sdk/IosHostCallBack.h"
#include "sdk/KesSDKCallback.h"
#include "sdk/KesSDKManager.h"
#include "sdk/RegistryExtras.h"
#include "sdk/ToastMgr.h"
#include "sdk/WireCodes.h"

// The chosen SDK interface reads as its class name (null before the first request).
template <>
struct eng::FieldCodec<std::shared_ptr<KesSDK::KesSDKInterface>> {
  static Json toJson(const std::shared_ptr<KesSDK::KesSDKInterface>& v) { return v ? Json(v->toString()) : Json(); }
  static void fromJson(const Json&, std::shared_ptr<KesSDK::KesSDKInterface>&, RefResolver&) {
    throw FieldError("the SDK interface is chosen by the channel");
  }
};

void registerSdkTypes(eng::Registry& reg) {
  using namespace KesSDK;
  using sdkreg::operation;
  using sdkreg::readOnlyStatic;

  reg.type<GameSetting>("GameSetting")
      .field("appChannelType", &GameSetting::appChannelType)
      .method("IsAndroid", &GameSetting::IsAndroid)
      .method("IsIos", &GameSetting::IsIos)
      .method("IsWeiXin", &GameSetting::IsWeiXin)
      .method("IsTiKTok", &GameSetting::IsTiKTok)
      .method("IsNoAd", &GameSetting::IsNoAd);
  operation<GameSetting>(reg, "CheckInstance", [](GameSetting& g) { return g.CheckInstance(); });
  readOnlyStatic(reg, "GameSetting.instance", &GameSetting::instance);

  reg.type<KesSDKManager>("KesSDKManager")
      .field("IsLogin", &KesSDKManager::IsLogin)
      .method("HidenBanner", &KesSDKManager::HidenBanner)
      .method("IsInterFlag", &KesSDKManager::IsInterFlag)
      .method("IsVideoFlag", &KesSDKManager::IsVideoFlag)
      .method("IsHiddenVideoFlag", &KesSDKManager::IsHiddenVideoFlag)
      .method("IsNativeIntersFlag", &KesSDKManager::IsNativeIntersFlag)
      .method("ShowNativeInters", &KesSDKManager::ShowNativeInters)
      .method("IsBigNativeFlag", &KesSDKManager::IsBigNativeFlag)
      .method("HidenBigNative", &KesSDKManager::HidenBigNative)
      .method("checkBigNative", &KesSDKManager::checkBigNative)
      .method("HidenFloatIcon", &KesSDKManager::HidenFloatIcon)
      .method("HideNativeLucency", &KesSDKManager::HideNativeLucency)
      .method("SelectmutualPush", &KesSDKManager::SelectmutualPush)
      .method("CentermutualPush", &KesSDKManager::CentermutualPush)
      .method("HiddenMutualPush", &KesSDKManager::HiddenMutualPush)
      .method("OpenMoreGame", &KesSDKManager::OpenMoreGame)
      .method("Login", &KesSDKManager::Login)
      .method("LogOut", &KesSDKManager::LogOut)
      .method("SwitchAccount", &KesSDKManager::SwitchAccount)
      .method("Exit", &KesSDKManager::Exit)
      .method("RequestChannelValue", &KesSDKManager::RequestChannelValue)
      .method("isSingleGame", &KesSDKManager::isSingleGame)
      .method("getCustomSwitch", &KesSDKManager::getCustomSwitch)
      .method("UmCustomeEvent", &KesSDKManager::UmCustomeEvent)
      .method("ShowAchievementUI", &KesSDKManager::ShowAchievementUI)
      .method("getWidth", &KesSDKManager::getWidth)
      .method("getHeight", &KesSDKManager::getHeight)
      .method("Cloudload", &KesSDKManager::Cloudload)
      .method("Rate", &KesSDKManager::Rate)
      .method("CopyCommentContent", &KesSDKManager::CopyCommentContent)
      .method("GameCenter", &KesSDKManager::GameCenter);
  // Requests whose C++ form also takes callbacks: reachable without them.
  operation<KesSDKManager>(reg, "ShowSplash", [](KesSDKManager& m) { m.ShowSplash(); });
  operation<KesSDKManager>(reg, "ShowBanner", [](KesSDKManager& m, const std::string& id) { m.ShowBanner(id); });
  operation<KesSDKManager>(reg, "ShowInters", [](KesSDKManager& m) { m.ShowInters(); });
  operation<KesSDKManager>(reg, "ShowReward", [](KesSDKManager& m) { m.ShowReward(); });
  operation<KesSDKManager>(reg, "ShowHidenVideo", [](KesSDKManager& m) { m.ShowHidenVideo(); });
  operation<KesSDKManager>(reg, "ShowBigNative", [](KesSDKManager& m) { m.ShowBigNative(); });
  operation<KesSDKManager>(reg, "GetGameArchive", [](KesSDKManager& m, const std::string& id) { m.GetGameArchive(id); });
  operation<KesSDKManager>(reg, "ClearGameArchive",
                           [](KesSDKManager& m, const std::string& id) { m.ClearGameArchive(id); });
  operation<KesSDKManager>(reg, "getGameObbRes", [](KesSDKManager& m, const std::string& v) { m.getGameObbRes(v); });
  operation<KesSDKManager>(reg, "GetBlockedWords",
                           [](KesSDKManager& m, const std::string& s) { m.GetBlockedWords(s); });
  readOnlyStatic(reg, "KesSDKManager._instance", &KesSDKManager::_instance);
  readOnlyStatic(reg, "KesSDKManager._interface", &KesSDKManager::_interface);

  reg.type<KesSDKCallback>("KesSDKCallback")
      .method(KesSDK::wire::kReceiverMethod, &KesSDKCallback::recieveMessageFromAndroid);
  readOnlyStatic(reg, "KesSDKCallback._instance", &KesSDKCallback::_instance);

  reg.type<FirstIn>("FirstIn").method("Init", &FirstIn::Init);
  readOnlyStatic(reg, "FirstIn.Instance", &FirstIn::_Instance);

  reg.type<IOSSDKManager>("IOSSDKManager")
      .method("Login", &IOSSDKManager::Login)
      .method("Logout", &IOSSDKManager::Logout)
      .method("SwitchAccount", &IOSSDKManager::SwitchAccount)
      .method("ShowBanner", &IOSSDKManager::ShowBanner)
      .method("HideBanner", &IOSSDKManager::HideBanner)
      .method("ShowInters", &IOSSDKManager::ShowInters)
      .method("ShowVideo", &IOSSDKManager::ShowVideo)
      .method("ShowNative", &IOSSDKManager::ShowNative)
      .method("HideNative", &IOSSDKManager::HideNative)
      .method("ShowFloatIcon", &IOSSDKManager::ShowFloatIcon)
      .method("HideFloatIcon", &IOSSDKManager::HideFloatIcon)
      .method("MutualPush", &IOSSDKManager::MutualPush)
      .method("OpenForum", &IOSSDKManager::OpenForum)
      .method("SetGameArchive", &IOSSDKManager::SetGameArchive)
      .method("GetGameArchive", &IOSSDKManager::GetGameArchive)
      .method("GetBlockedWords", &IOSSDKManager::GetBlockedWords)
      .method("UmEvent", &IOSSDKManager::UmEvent)
      .method("SetKeyValueICloudStore", &IOSSDKManager::SetKeyValueICloudStore)
      .method("Rate", &IOSSDKManager::Rate)
      .method("CopyCommentContent", &IOSSDKManager::CopyCommentContent)
      .method("ShowGameCenter", &IOSSDKManager::ShowGameCenter)
      .method("ShowAchievements", &IOSSDKManager::ShowAchievements)
      .method("ShowLeaderboards", &IOSSDKManager::ShowLeaderboards)
      .method("SubmitRoleData", &IOSSDKManager::SubmitRoleData)
      .method("GetSplashFlag", &IOSSDKManager::GetSplashFlag)
      .method("GetIntersFlag", &IOSSDKManager::GetIntersFlag)
      .method("GetBannerFlag", &IOSSDKManager::GetBannerFlag)
      .method("GetVideoFlag", &IOSSDKManager::GetVideoFlag)
      .method("GetNativeFlag", &IOSSDKManager::GetNativeFlag)
      .method("GetCustomSwitch", &IOSSDKManager::GetCustomSwitch)
      .method("GetResult", &IOSSDKManager::GetResult)
      .method("GetKeyValueICloudStoreWithKey", &IOSSDKManager::GetKeyValueICloudStoreWithKey)
      .method("KesRequestChannelValue", &IOSSDKManager::KesRequestChannelValue)
      .method("isSingleGame", &IOSSDKManager::isSingleGame);
  readOnlyStatic(reg, "IOSSDKManager._instance", &IOSSDKManager::_instance);

  reg.type<IosHostCallBack>("IosHostCallBack")
      .method("LogoInCallBack", &IosHostCallBack::LogoInCallBack)
      .method("LogoOutCallBack", &IosHostCallBack::LogoOutCallBack)
      .method("ShowVideoCallBack", &IosHostCallBack::ShowVideoCallBack)
      .method("GameCenterCallBack", &IosHostCallBack::GameCenterCallBack)
      .method("OnAdStatusResult", &IosHostCallBack::OnAdStatusResult)
      .method("IsLogin", &IosHostCallBack::IsLogin);
  readOnlyStatic(reg, "IosHostCallBack._instance", &IosHostCallBack::_instance);

  reg.type<HostToIOSManager>("HostToIOSManager");

  reg.type<Helper>("Helper").method("Init", &Helper::Init);
  readOnlyStatic(reg, "Helper.Instance", &Helper::Instance);

  reg.type<ToastMgr>("ToastMgr")
      .field("toastText", &ToastMgr::toastText)
      .field("panel", &ToastMgr::panel)
      .field("showSeconds", &ToastMgr::showSeconds)
      .field("message", &ToastMgr::message)
      .field("visible", &ToastMgr::visible);
  operation<ToastMgr>(reg, "CheckInstance", [](ToastMgr& t) { return t.CheckInstance(); });
  operation<ToastMgr>(reg, "Show", [](ToastMgr& t, const std::string& mess) { t.Show(mess); });
  readOnlyStatic(reg, "ToastMgr.instance", &ToastMgr::instance);

  reg.type<BtnPage>("BtnPage")
      .field("Index", &BtnPage::Index)
      .field("Btn", &BtnPage::Btn)
      .field("ObjSelected", &BtnPage::ObjSelected)
      .method("OnClickBtn", &BtnPage::OnClickBtn);
}
