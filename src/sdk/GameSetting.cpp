/*
 * Turns a channel name into its enum value and lets the run-wide choice replace the scene's
 * channel when the component is created.
 */
#include "sdk/GameSetting.h"

#include <cctype>

namespace KesSDK {

std::optional<ChannelType> GameSetting::runChannel;

bool GameSetting::parseChannel(const std::string& text, ChannelType& out) {
  std::string t;
  // tolower is undefined for negative char values, hence the unsigned cast.
  for (char c : text) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (t == "android") out = ChannelType::Android;
  else if (t == "ios") out = ChannelType::Ios;
  else if (t == "weixin") out = ChannelType::WeiXin;
  else if (t == "tiktok") out = ChannelType::TiKTok;
  else if (t == "noad") out = ChannelType::NoAd;
  else return false;
  // An unknown name returned earlier, leaving out untouched.
  return true;
}

void GameSetting::onCreate() {
  if (runChannel) appChannelType = *runChannel;
  CheckInstance();
}

}  // namespace KesSDK
