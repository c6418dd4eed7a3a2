// BtnPage: a page tab of the SDK layer's panels. Clicking its button announces
// its page (ShowPagePanel with `Index`); every tab shows its `ObjSelected` only
// while its own page is the one announced. Made by scene data; registers with
// EventManager on creation and unregisters on destruction.
#pragma once
#include <string>

#include "platform/ui/Button.h"
#include "sdk/IClientEventListener.h"

namespace KesSDK {

class BtnPage : public eng::Behaviour, public IClientEventListener {
 public:
  static void bind(eng::Registry& reg);

  int Index = 0;
  eng::Handle<eng::Button> Btn;
  eng::Handle<eng::GameObject> ObjSelected;

  void onCreate() override;
  void onDestroy() override;
  void OnClickBtn();
  void OnClientEventHandler(ClientEventType type, const ClientEventParams& param) override;
  std::string toString() const override;
};

}  // namespace KesSDK
