// SimSettings: how the simulated publisher SDK behaves: which ads it has ready,
// how long things take, what its account and word services answer. Read from
// the command line (--host-config) and the automation command host.config as a
// JSON object whose member names are the field names below; a member that is
// not a setting, or a value of the wrong type, is refused with a clear reason
// and nothing is changed.
//
// A plain value; SimHost keeps the current one.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

struct SimSettings {
  // Start-up and account.
  bool init = true;         // start-up answers InitSDKSuccessful (false: InitSDKFail)
  double initDelay = 0.1;   // seconds after start
  bool login = true;        // Login answers LoginSuccess (false: LoginFail)
  double loginDelay = 0.5;  // seconds
  // Which ads are ready.
  bool video = true;
  bool hiddenVideo = true;
  bool inters = true;
  bool nativeInters = true;
  bool bigNative = true;
  bool banner = true;
  bool splash = true;
  bool floatIcon = true;
  bool nativeLucency = true;
  // Timing, in seconds of real time.
  double videoSeconds = 3;     // a video plays this long before its reward
  double splashSeconds = 2;    // a splash closes itself after this long
  double intersSeconds = 5;    // an interstitial closes itself after this long (0: only by the player)
  double intersInterval = 60;  // at most one interstitial in this interval
  double answerDelay = 0.1;    // archive, resource and word answers
  // Channel facts.
  bool supportExit = true;
  bool singleGame = true;
  bool customSwitch = false;
  int channelValue = 0;
  // Word service: a text containing one of these words (any letter case) is blocked.
  bool wordsOk = true;  // false: the word service answers that the request failed
  std::vector<std::string> blockedWords = {"fuck", "shit", "傻逼", "赌博", "毒品"};

  nlohmann::json toJson() const;
  // Applies the members of `j` (an object). False, with the reason in *why,
  // when a member is unknown or of the wrong type; then nothing changes.
  bool apply(const nlohmann::json& j, std::string* why);
  // The same from command-line text: a JSON object, or "key=value,key=value"
  // (values read as JSON where they parse, else as text).
  bool applyText(const std::string& text, std::string* why);
};

}  // namespace eng
