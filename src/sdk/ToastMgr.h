// ToastMgr: the short message the SDK layer shows the player ("暂时没有广告！"
// when no video is ready). A SingletonComponent: found in the loaded scene or
// made on demand.
//
// Show() may be called from any thread: it only queues the showing for the
// main thread. The toast is state here (`message`, `visible`): with a scene
// `panel` the panel is switched on and `toastText` gets the text, and the panel
// hides itself (scene data); without one (the made-on-demand case) the toast
// is drawn on the frame overlay at the bottom of the screen and goes away
// after `showSeconds` of real time.
#pragma once
#include <functional>
#include <string>

#include "platform/ui/Text.h"
#include "sdk/SingletonComponent.h"

namespace KesSDK {

class ToastMgr : public SingletonComponent<ToastMgr> {
 public:
  static void bind(eng::Registry& reg);

  static constexpr const char* kFullTypeName = "ToastMgr";

  // Scene-set.
  eng::Handle<eng::Text> toastText;
  eng::Handle<eng::GameObject> panel;
  std::function<void(bool)> callBackSponsor;  // kept for the SDK's panels; unused here
  float showSeconds = 2.f;                    // how long an overlay toast stays

  // What is shown.
  std::string message;
  bool visible = false;
  double shownAt = 0;  // real time

  // callBack is ignored.
  void Show(const std::string& mess, std::function<void()> callBack = nullptr);
  void onLateFrame() override;
};

}  // namespace KesSDK
