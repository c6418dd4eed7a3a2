// The SDK layer's shared machinery: client events, global objects, find-or-
// create singletons, the keep-alive helper, the toast and the page tabs.
#include "SdkFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "sdk/BtnPage.h"
#include "sdk/Helper.h"
#include "sdk/ToastMgr.h"

using namespace sdktest;

namespace {

// Drives the SDK layer's shared objects through their life cycles: listeners registered and
// dispatched to, global objects and singletons made, found and released, toasts queued and drawn,
// page tabs switched by events. The listener here writes its name to a shared list on each call,
// so a test can compare the order of calls, and can run a hook in the middle of a dispatch. Much
// of the code turns on timing: some effects are expected at once, others only after rt->frame has
// run.
struct Listener : KesSDK::IClientEventListener {
  std::string name;
  std::vector<std::string>* order;
  std::function<void()> inside;
  Listener(std::string n, std::vector<std::string>* o) : name(std::move(n)), order(o) {}
  void OnClientEventHandler(KesSDK::ClientEventType, const KesSDK::ClientEventParams&) override {
    order->push_back(name);
    if (inside) inside();
  }
  std::string toString() const override { return name; }
};

using ClientEventsTest = SdkTest;

TEST_F(ClientEventsTest, DispatchRunsListenersFromTheLastRegistered) {
  std::vector<std::string> order;
  Listener a("a", &order), b("b", &order), c("c", &order);
  KesSDK::EventManager* em = KesSDK::EventManager::Instance();
  // Registered as a, b, c, so the expected order of calls is c, b, a.
  for (auto* l : {&a, &b, &c}) em->RegisterClientEventListener(KesSDK::ClientEventType::OpenInters, l);
  em->DispatchClientEvent(KesSDK::ClientEventType::OpenInters, {});
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  order.clear();
  em->DispatchClientEvent(KesSDK::ClientEventType::OpenBanner, {});  // nobody listens
  EXPECT_TRUE(order.empty());
}

TEST_F(ClientEventsTest, ListenersMayUnregisterDuringDispatch) {
  std::vector<std::string> order;
  Listener a("a", &order), b("b", &order), c("c", &order);
  KesSDK::EventManager* em = KesSDK::EventManager::Instance();
  for (auto* l : {&a, &b, &c}) em->RegisterClientEventListener(KesSDK::ClientEventType::ShowPagePanel, l);
  // b removes itself while the dispatch is running. c has already run and a is still to come, so a
  // must be reached even though the list shrank under the loop.
  b.inside = [&] { em->UnRegisterClientEventListener(KesSDK::ClientEventType::ShowPagePanel, &b); };
  em->DispatchClientEvent(KesSDK::ClientEventType::ShowPagePanel, {1});
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  order.clear();
  em->DispatchClientEvent(KesSDK::ClientEventType::ShowPagePanel, {1});
  EXPECT_EQ(order, (std::vector<std::string>{"c", "a"}));
  // One that removes the others: those not reached yet are skipped, nobody runs twice.
  order.clear();
  // By now only a and c are registered. c runs first as the later of the two and removes both, so
  // a, still waiting for its turn, must not be called.
  c.inside = [&] {
    em->UnRegisterClientEventListener(KesSDK::ClientEventType::ShowPagePanel, &a);
    em->UnRegisterClientEventListener(KesSDK::ClientEventType::ShowPagePanel, &c);
  };
  em->DispatchClientEvent(KesSDK::ClientEventType::ShowPagePanel, {1});
  EXPECT_EQ(order, (std::vector<std::string>{"c"}));
}

TEST_F(ClientEventsTest, RegisteringTwiceKeepsOneEntryAndLogs) {
  std::vector<std::string> order;
  Listener a("panelA", &order);
  KesSDK::EventManager* em = KesSDK::EventManager::Instance();
  em->RegisterClientEventListener(KesSDK::ClientEventType::OpenIcon, &a);
  // The log position is taken between the two registrations, so only a line written by the second
  // one can satisfy the check.
  const size_t at = eng::Log::size();
  em->RegisterClientEventListener(KesSDK::ClientEventType::OpenIcon, &a);
  EXPECT_TRUE(eng::Log::contains("The listener(panelA) has been registered for Client Event(OpenIcon).", at));
  em->DispatchClientEvent(KesSDK::ClientEventType::OpenIcon, {});
  EXPECT_EQ(order.size(), 1u);
  em->UnRegisterClientEventListener(KesSDK::ClientEventType::OpenIcon, &a);
  em->UnRegisterClientEventListener(KesSDK::ClientEventType::OpenIcon, &a);    // not there: nothing
  em->UnRegisterClientEventListener(KesSDK::ClientEventType::HiddenIcon, &a);  // never registered: nothing
  em->DispatchClientEvent(KesSDK::ClientEventType::OpenIcon, {});
  EXPECT_EQ(order.size(), 1u);
}

// Counts the calls to both hooks. Release passes on to the base version after counting, so the
// base's own release work still takes place.
struct Counter : KesSDK::GlobalObject<Counter> {
  int inits = 0, releases = 0;
  void Init() override { ++inits; }
  void Release() override {
    ++releases;
    KesSDK::GlobalObject<Counter>::Release();
  }
};

TEST_F(ClientEventsTest, GlobalObjectsAreMadeOnceRetainedAndReleased) {
  Counter* c = Counter::Instance();
  EXPECT_EQ(Counter::Instance(), c);
  EXPECT_EQ(c->inits, 1);
  // This is a reference to the live list, and the search compares it with the shared pointer in
  // _instance, not with the raw pointer c.
  auto& kept = KesSDK::GlobalObjectManager::_globalObjects();
  EXPECT_NE(std::find(kept.begin(), kept.end(), Counter::_instance), kept.end());
  auto* go = eng::World::create("Kept");
  KesSDK::GlobalObjectManager::Retain(go);
  EXPECT_TRUE(eng::World::isPersistent(go));
  // A weak pointer watches the object without keeping it alive, so it shows whether the manager
  // dropped the last owner. After the Release below, c no longer points to a live object.
  std::weak_ptr<Counter> weak = Counter::_instance;
  KesSDK::GlobalObjectManager::Release();
  EXPECT_EQ(Counter::_instance, nullptr);
  EXPECT_TRUE(weak.expired());
  // The retained object is looked up only after a frame has run, since destroyed objects may last
  // until the frame ends.
  rt->frame(1.0 / 60);
  EXPECT_EQ(eng::World::find("Kept"), nullptr);
  EXPECT_TRUE(KesSDK::GlobalObjectManager::_globalObjects().empty());
  EXPECT_NE(Counter::Instance(), nullptr);  // made again on demand
}

TEST_F(ClientEventsTest, SingletonKeepsTheFirstAndDestroysLaterComponents) {
  auto* first = eng::World::create("A")->addComponent<KesSDK::GameSetting>();
  auto* secondObject = eng::World::create("B");
  // Adding the second component is allowed; the duplicate is checked for only after the frame,
  // when it must be gone while its game object remains.
  secondObject->addComponent<KesSDK::GameSetting>();
  rt->frame(1.0 / 60);
  EXPECT_EQ(KesSDK::GameSetting::Instance(), first);
  EXPECT_EQ(secondObject->getComponent<KesSDK::GameSetting>(), nullptr);  // the component went
  EXPECT_NE(eng::World::find("B"), nullptr);                              // its object stays
  EXPECT_FALSE(eng::World::isPersistent(eng::World::find("A")));
}

TEST_F(ClientEventsTest, SingletonIsFoundInTheNewSceneOrMadeWithAnErrorLine) {
  size_t at = eng::Log::size();
  KesSDK::ToastMgr* made = KesSDK::ToastMgr::Instance();
  ASSERT_NE(made, nullptr);
  // The message joins the class name and the text without a space, and the check has to match it
  // in that form.
  EXPECT_TRUE(eng::Log::contains("ToastMgris nothing", at));
  EXPECT_EQ(made->gameObject()->name(), "ToastMgr");
  EXPECT_EQ(KesSDK::ToastMgr::Instance(), made);
  // The toast manager that was made on demand belongs to the old scene. After the change
  // Instance() must find the component placed in the new scene, and the missing error line shows
  // that it did not make another.
  rt->newEmptyScene("Next");  // the old one ends with its scene
  at = eng::Log::size();
  auto* inScene = eng::World::create("Toast")->addComponent<KesSDK::ToastMgr>();
  EXPECT_EQ(KesSDK::ToastMgr::Instance(), inScene);
  EXPECT_FALSE(eng::Log::contains("ToastMgris nothing", at));
}

TEST_F(ClientEventsTest, ToastWithAScenePanelShowsTheTextInIt) {
  auto* panel = eng::World::create("ToastPanel");
  auto* text = eng::World::create("Label", panel)->addComponent<eng::Text>();
  panel->setActive(false);
  auto* t = eng::World::create("Toasts")->addComponent<KesSDK::ToastMgr>();
  t->panel = eng::Handle<eng::GameObject>(panel);
  t->toastText = eng::Handle<eng::Text>(text);
  // The callback fails the test if it is ever run, on this call or in a later frame.
  t->Show("暂时没有广告！", [] { FAIL() << "the callback is ignored"; });
  EXPECT_FALSE(panel->activeSelf());  // queued for the main thread
  // Emptied before the frame, so whatever the list holds afterwards was drawn by that frame.
  eng::Overlay::clear();
  rt->frame(1.0 / 60);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(text->text, "暂时没有广告！");
  EXPECT_TRUE(eng::Overlay::items().empty());  // the scene's panel draws it
}

TEST_F(ClientEventsTest, ToastWithoutAPanelIsDrawnOnTheOverlayForAWhile) {
  KesSDK::ToastMgr* t = KesSDK::ToastMgr::Instance();
  t->Show("hello");
  eng::Overlay::clear();
  rt->frame(1.0 / 60);
  rt->frame(1.0 / 60);
  bool drawn = false;
  // The loop looks for one matching text item and ignores the others, so additional overlay items
  // do not matter.
  for (const auto& i : eng::Overlay::items()) drawn |= i.kind == eng::OverlayItem::Text && i.text == "hello";
  EXPECT_TRUE(drawn);
  // 150 frames of 1/60 s make 2.5 s, by which time the toast must have ended. The overlay is then
  // emptied and one more frame run, so old items can't be mistaken for a toast that is still
  // drawn.
  for (int k = 0; k < 150; ++k) rt->frame(1.0 / 60);
  eng::Overlay::clear();
  rt->frame(1.0 / 60);
  EXPECT_FALSE(t->visible);
  EXPECT_TRUE(eng::Overlay::items().empty());
}

TEST_F(ClientEventsTest, AToastWhoseSceneEndsBeforeItShowsIsDropped) {
  // Show only queues the toast. The scene change destroys its manager before the next frame, so
  // the queued work has to cope with an owner that is gone.
  KesSDK::ToastMgr::Instance()->Show("late");
  rt->newEmptyScene("Next");
  rt->frame(1.0 / 60);  // no crash, nothing shown
  EXPECT_EQ(eng::World::find("ToastMgr"), nullptr);
}

TEST_F(ClientEventsTest, HelperKeepsOneSurvivingCopy) {
  auto* a = eng::World::create("HelperA")->addComponent<KesSDK::Helper>();
  // The instance is set as soon as the component is added; persistence is checked only after a
  // frame.
  EXPECT_EQ(KesSDK::Helper::Instance.get(), a);
  rt->frame(1.0 / 60);
  EXPECT_TRUE(eng::World::isPersistent(eng::World::find("HelperA")));
  auto* bObj = eng::World::create("HelperB");
  bObj->addComponent<KesSDK::Helper>();
  rt->frame(1.0 / 60);
  EXPECT_EQ(bObj->getComponent<KesSDK::Helper>(), nullptr);  // gone by the end of the frame
  EXPECT_EQ(KesSDK::Helper::Instance.get(), a);
}

TEST_F(ClientEventsTest, PageTabsShowTheirMarkOnlyForTheirPage) {
  // The button goes on first, because BtnPage looks for it while being added: without one it
  // reports an error before any frame runs. Index and ObjSelected are set afterwards, so the
  // component can't rely on them at creation.
  auto makeTab = [&](const std::string& name, int index) {
    auto* go = eng::World::create(name);
    go->addComponent<eng::Button>();
    auto* mark = eng::World::create(name + "Mark");
    auto* tab = go->addComponent<KesSDK::BtnPage>();
    tab->Index = index;
    tab->ObjSelected = eng::Handle<eng::GameObject>(mark);
    return std::make_pair(tab, mark);
  };
  auto [tab2, mark2] = makeTab("Tab2", 2);
  auto [tab3, mark3] = makeTab("Tab3", 3);
  ASSERT_TRUE(tab2->Btn);
  // Both tabs get the same event and compare its page with their own Index, so 2 shows mark2 and
  // hides mark3.
  KesSDK::EventManager::Instance()->DispatchClientEvent(KesSDK::ClientEventType::ShowPagePanel, {2});
  EXPECT_TRUE(mark2->activeSelf());
  EXPECT_FALSE(mark3->activeSelf());
  tab3->Btn->click();  // a click announces its own page
  EXPECT_FALSE(mark2->activeSelf());
  EXPECT_TRUE(mark3->activeSelf());
  // The parameter is a float. Although 2.0 equals tab2's index as a number, it must not select
  // that tab.
  KesSDK::EventManager::Instance()->DispatchClientEvent(KesSDK::ClientEventType::ShowPagePanel,
                                                        {2.0f});  // not an int page
  EXPECT_FALSE(mark2->activeSelf());
  KesSDK::EventManager::Instance()->DispatchClientEvent(KesSDK::ClientEventType::ShowPagePanel, {});
  EXPECT_FALSE(mark3->activeSelf());
  // Destroyed tabs leave the registry.
  eng::World::destroy(tab3->gameObject());
  rt->frame(1.0 / 60);
  KesSDK::EventManager::Instance()->DispatchClientEvent(KesSDK::ClientEventType::ShowPagePanel,
                                                        {3});  // must not reach tab3
  EXPECT_FALSE(mark2->activeSelf());
}

TEST_F(ClientEventsTest, PageTabWithoutAButtonSaysSo) {
  const size_t at = eng::Log::size();
  eng::World::create("BareTab")->addComponent<KesSDK::BtnPage>();
  // No frame runs in between, so the error has to be logged while the component is being added.
  EXPECT_TRUE(hasError(at));
}

}  // namespace
