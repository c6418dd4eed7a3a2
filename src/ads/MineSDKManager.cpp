/*
 * Passes ad requests on to the SDK manager, which kes() looks up again for each request instead of
 * keeping a pointer. When the manager is missing, kes() logs an error and the request ends there
 * without a callback. The facade object itself is made on demand by Instance() and held through a
 * static handle, so callers must be ready for a null result while no scene is running.
 */
#include "ads/MineSDKManager.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "sdk/KesSDKManager.h"
#include "sdk/RegistryExtras.h"

namespace ads {

using KesSDK::KesSDKManager;

eng::Handle<MineSDKManager> MineSDKManager::instance_;

MineSDKManager* MineSDKManager::Instance() {
  // An empty handle leads to a new object, so callers should ask for the instance when they need
  // it and not store the pointer.
  if (!instance_) {
    eng::GameObject* go = eng::World::create("MineSDKManager");
    if (!go) {
      eng::Log::error("MineSDKManager: there is no running scene to put the ad facade in");
      return nullptr;
    }
    instance_ = eng::Handle<MineSDKManager>(go->addComponent<MineSDKManager>());
    eng::World::keepAcrossLoads(go);
  }
  return instance_.get();
}

namespace {
KesSDKManager* kes() {
  KesSDKManager* m = KesSDKManager::Instance();
  if (!m) eng::Log::error("MineSDKManager: the SDK manager is not available; the ad request is dropped");
  return m;
}
}  // namespace

void MineSDKManager::ShowBanner(const std::string& id) {
  // Both callbacks are null, so the game does not learn how the banner request ended.
  if (auto* m = kes()) m->ShowBanner(id, nullptr, nullptr);
}

void MineSDKManager::HidenBanner() {
  if (auto* m = kes()) m->HidenBanner();
}

void MineSDKManager::ShowInters() {
  if (auto* m = kes()) m->ShowInters();
}

void MineSDKManager::ShowReward(std::function<void()> action) {
  // The lambda owns a copy of action, because the reward may be reported after this call has
  // returned. An empty action is allowed and the video still counts. The count is read after
  // action has run: with 4 stored, action sees 4 and the store then holds 5.
  auto completed = [action] {
    if (action) action();
    eng::Prefs::setInt("AdsNum", eng::Prefs::getInt("AdsNum", 0) + 1);
  };
  if (auto* m = kes()) m->ShowReward(completed);
}

void MineSDKManager::ShowHiddenVideo(std::function<void()> action) {
  if (auto* m = kes()) m->ShowHidenVideo(std::move(action), nullptr);
  eng::Log::info("特殊激励视频播放");
}

void MineSDKManager::ShowNativeLucency(float posx, float posy) {
  if (auto* m = kes()) m->ShowNativeLucency(posx, posy);
}

void MineSDKManager::HidenNativeLucency() {
  if (auto* m = kes()) m->HideNativeLucency();
}

void MineSDKManager::ShowBigNative() {
  if (auto* m = kes()) m->ShowBigNative();
}

void MineSDKManager::ShowSplash() {
  if (auto* m = kes()) m->ShowSplash();
}

void MineSDKManager::ShowFloatIcon(float, float) {}
void MineSDKManager::HidenFloatIcon() {}

void MineSDKManager::bind(eng::Registry& reg) {
  reg.type<MineSDKManager>("MineSDKManager")
      .method("ShowBanner", &MineSDKManager::ShowBanner)
      .method("HidenBanner", &MineSDKManager::HidenBanner)
      .method("ShowInters", &MineSDKManager::ShowInters)
      .method("HidenNativeLucency", &MineSDKManager::HidenNativeLucency)
      .method("ShowBigNative", &MineSDKManager::ShowBigNative)
      .method("ShowSplash", &MineSDKManager::ShowSplash)
      .method("HidenFloatIcon", &MineSDKManager::HidenFloatIcon);
  // Without a completion action (a button or automation cannot pass one).
  KesSDK::sdkreg::operation<MineSDKManager>(reg, "ShowReward", [](MineSDKManager& m) { m.ShowReward(); });
  KesSDK::sdkreg::operation<MineSDKManager>(reg, "ShowHiddenVideo", [](MineSDKManager& m) { m.ShowHiddenVideo(); });
}

}  // namespace ads
