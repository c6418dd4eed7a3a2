// GameSetting: the build's publishing channel (`appChannelType`), set in the
// scene. A SingletonComponent: KesSDKManager finds it in the loaded scene or
// makes one (with the default channel, Android). The program's --channel
// option, when given, overrides the scene's value for the whole run
// (`runChannel`, applied whenever a GameSetting is created).
#pragma once
#include <optional>

#include "sdk/SingletonComponent.h"

namespace KesSDK {

enum class ChannelType : int { Android = 0, Ios = 1, WeiXin = 2, TiKTok = 3, NoAd = 4 };

class GameSetting : public SingletonComponent<GameSetting> {
 public:
  static void bind(eng::Registry& reg);

  static constexpr const char* kFullTypeName = "KesSDK.GameSetting";

  ChannelType appChannelType = ChannelType::Android;

  // The channel chosen on the command line; empty: the scene's value.
  static std::optional<ChannelType> runChannel;
  // "android", "ios", "weixin", "tiktok", "noad" (any letter case); false for anything else.
  static bool parseChannel(const std::string& text, ChannelType& out);

  bool IsAndroid() const { return appChannelType == ChannelType::Android; }
  bool IsIos() const { return appChannelType == ChannelType::Ios; }
  bool IsWeiXin() const { return appChannelType == ChannelType::WeiXin; }
  bool IsTiKTok() const { return appChannelType == ChannelType::TiKTok; }
  bool IsNoAd() const { return appChannelType == ChannelType::NoAd; }

  void onCreate() override;
};

}  // namespace KesSDK
