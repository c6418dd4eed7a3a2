/*
 * Turns a channel name into a ChannelType and applies the run-wide choice to each GameSetting as
 * it is created. Without a choice the component keeps the value it already has.
 */
#include "sdk/GameSetting.h"

#include "platform/core/Registry.h"
#include "sdk/RegistryExtras.h"

#include <cctype>

namespace KesSDK {

std::optional<ChannelType> GameSetting::runChannel;

// Compares whole words after lowercasing, so "TikTok" matches but " ios" with a leading space does
// not. out is written only on a match.
bool GameSetting::parseChannel(const std::string& text, ChannelType& out) {
  std::string t;
  // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
  // cast.
  for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "android") out = ChannelType::Android;
  else if (t == "ios") out = ChannelType::Ios;
  else if (t == "weixin") out = ChannelType::WeiXin;
  else if (t == "tiktok") out = ChannelType::TiKTok;
  else if (t == "noad") out = ChannelType::NoAd;
  else return false;
  return true;
}

void GameSetting::onCreate() {
  // Set before CheckInstance, so the channel is already final when that runs.
  if (runChannel) appChannelType = *runChannel;
  CheckInstance();
}

void GameSetting::bind(eng::Registry& reg) {
  reg.type<GameSetting>("GameSetting")
      .field("appChannelType", &GameSetting::appChannelType)
      .method("IsAndroid", &GameSetting::IsAndroid)
      .method("IsIos", &GameSetting::IsIos)
      .method("IsWeiXin", &GameSetting::IsWeiXin)
      .method("IsTiKTok", &GameSetting::IsTiKTok)
      .method("IsNoAd", &GameSetting::IsNoAd);
  KesSDK::sdkreg::operation<GameSetting>(reg, "CheckInstance", [](GameSetting& g) { return g.CheckInstance(); });
  KesSDK::sdkreg::readOnlyStatic(reg, "GameSetting.instance", &GameSetting::instance);
}

}  // namespace KesSDK
