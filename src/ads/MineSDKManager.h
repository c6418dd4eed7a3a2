// MineSDKManager: the one door through which the game's scene scripts ask for
// ads. Each operation forwards to KesSDKManager with fixed arguments; the only
// thing of its own is the count of completed rewarded videos ("AdsNum").
//
// It holds no state, so any number of them behave the same; Instance() makes
// one on first use on a scene object "MineSDKManager" that survives scene
// loads (so automation and buttons can reach it too). Main thread.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

namespace ads {

class MineSDKManager : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  static MineSDKManager* Instance();

  void ShowBanner(const std::string& id);
  void HidenBanner();
  void ShowInters();
  // Runs action, then counts the video in "AdsNum", when the SDK reports the reward.
  void ShowReward(std::function<void()> action = nullptr);
  void ShowHiddenVideo(std::function<void()> action = nullptr);
  void ShowNativeLucency(float posx, float posy);
  void HidenNativeLucency();
  void ShowBigNative();
  void ShowSplash();
  // The floating icon is not used by this game: both do nothing.
  void ShowFloatIcon(float x, float y);
  void HidenFloatIcon();

 private:
  static eng::Handle<MineSDKManager> instance_;
};

}  // namespace ads
