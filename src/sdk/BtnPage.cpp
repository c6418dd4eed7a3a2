/*
 * A click only dispatches the tab's Index through EventManager; ObjSelected changes when that
 * event comes back to the handler, so the clicked tab and the others follow one path.
 */
#include "sdk/BtnPage.h"

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "sdk/EventManager.h"

namespace KesSDK {

void BtnPage::onCreate() {
  // Registered before the button check, so a tab without a button still follows pages announced
  // elsewhere.
  EventManager::Instance()->RegisterClientEventListener(ClientEventType::ShowPagePanel, this);
  Btn = eng::Handle<eng::Button>(gameObject()->getComponent<eng::Button>());
  if (!Btn) {
    eng::Log::error("BtnPage on " + gameObject()->path() + " has no button to click");
    return;
  }
  // The listener captures a handle instead of this, so a click after the tab is gone does nothing.
  eng::Handle<BtnPage> self(this);
  Btn->addListener([self] {
    if (BtnPage* p = self.get()) p->OnClickBtn();
  });
}

void BtnPage::onDestroy() {
  EventManager::Instance()->UnRegisterClientEventListener(ClientEventType::ShowPagePanel, this);
}

void BtnPage::OnClickBtn() { EventManager::Instance()->DispatchClientEvent(ClientEventType::ShowPagePanel, {Index}); }

void BtnPage::OnClientEventHandler(ClientEventType type, const ClientEventParams& param) {
  if (type != ClientEventType::ShowPagePanel || !ObjSelected) return;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an empty or
  // non-int parameter hides ObjSelected.
  const int* page = param.empty() ? nullptr : std::any_cast<int>(&param[0]);
  ObjSelected->setActive(page && *page == Index);
}

std::string BtnPage::toString() const { return (gameObject() ? gameObject()->name() : std::string()) + " (BtnPage)"; }

void BtnPage::bind(eng::Registry& reg) {
  reg.type<BtnPage>("BtnPage")
      .field("Index", &BtnPage::Index)
      .field("Btn", &BtnPage::Btn)
      .field("ObjSelected", &BtnPage::ObjSelected)
      .method("OnClickBtn", &BtnPage::OnClickBtn);
}

}  // namespace KesSDK
