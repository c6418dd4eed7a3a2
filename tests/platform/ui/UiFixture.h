// A fresh runtime with an empty scene, an event system in its input step and a
// screen-overlay canvas, plus helpers to build UI objects and press pointers.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventReceiver.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/register.h"

namespace uitest {

// A scene component whose operations buttons and sliders bind to.
class Probe : public eng::Behaviour {
 public:
  // Calls are kept in order as text. A float is written with six decimals, so take(0.5f) adds
  // "take 0.500000", while level(3) adds "level 3".
  std::vector<std::string> calls;
  void hit() { calls.push_back("hit"); }
  void take(float v) { calls.push_back("take " + std::to_string(v)); }
  void level(int v) { calls.push_back("level " + std::to_string(v)); }
};

class UiTest : public ::testing::Test {
 protected:
  // The types are registered before a scene exists, so that scene data can name them. The canvas
  // comes last because it must belong to the new empty scene. A derived fixture has to call this
  // before it builds anything.
  void SetUp() override {
    eng::Log::setEcho(false);
    // Lines logged by an earlier test would otherwise still be there.
    eng::Log::clear();
    eng::registerUITypes(eng::Registry::get());
    eng::registerUICommands();
    eng::Registry::get()
        .type<Probe>("Probe")
        .method("hit", &Probe::hit)
        .method("take", &Probe::take)
        .method("level", &Probe::level);
    rt = std::make_unique<eng::Runtime>();
    rt->newEmptyScene("Ui");
    es = std::make_unique<eng::EventSystem>();
    // The runtime gets a plain pointer and es stays the owner, so the event system has to outlive
    // the frames that use it.
    rt->addSubsystem(es.get());
    canvas = eng::World::create("Canvas");
    canvas->addComponent<eng::Canvas>();
  }
  void TearDown() override {
    // The event system goes first, while the runtime it was added to still exists.
    es.reset();
    rt.reset();
  }

  // A UI object with a rect (centre, size) and, when `image`, a raycast-target image.
  eng::GameObject* rect(const std::string& name, eng::GameObject* parent, eng::Vec2 pos, eng::Vec2 size = {100, 100},
                        bool image = true) {
    // Without a parent the object goes under the canvas, so its path is "Canvas/" and its name.
    eng::GameObject* go = eng::World::create(name, parent ? parent : canvas);
    auto* r = go->addComponent<eng::RectTransform>();
    // Directly under the canvas this counts in pixels from the bottom left of the screen. Inside
    // another rect it counts from that parent's centre, until the anchors are changed.
    r->anchoredPosition = pos;
    r->sizeDelta = size;
    if (image) go->addComponent<eng::Image>();
    return go;
  }
  eng::Button* button(const std::string& name, eng::Vec2 pos, int* clicks, eng::GameObject* parent = nullptr) {
    eng::GameObject* go = rect(name, parent, pos);
    auto* b = go->addComponent<eng::Button>();
    // The listener keeps the pointer, so the counter must live as long as the button can be
    // clicked.
    b->addListener([clicks] { ++*clicks; });
    return b;
  }
  // These helpers go straight to the event system and act at once, without a frame. Give different
  // ids to play several pointers together.
  eng::PointerResult down(eng::Vec2 p, int id = 0) { return es->dispatch({eng::PointerInput::Down, id, p}); }
  eng::PointerResult move(eng::Vec2 p, int id = 0) { return es->dispatch({eng::PointerInput::Move, id, p}); }
  eng::PointerResult up(eng::Vec2 p, int id = 0) { return es->dispatch({eng::PointerInput::Up, id, p}); }
  eng::PointerResult tap(eng::Vec2 p, int id = 0) {
    down(p, id);
    // The result is that of the release, and the one from the press is dropped.
    return up(p, id);
  }

  // Members are destroyed in reverse order, so es would go before rt even without TearDown.
  std::unique_ptr<eng::Runtime> rt;
  std::unique_ptr<eng::EventSystem> es;
  eng::GameObject* canvas = nullptr;
};

}  // namespace uitest
