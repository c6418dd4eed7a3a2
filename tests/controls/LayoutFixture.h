// The control layout in miniature, inside the game as it runs headless (a
// fresh store in a temporary folder, statics at their start values): an
// editor screen of ten controls with their markers, opacity and size sliders
// and the editor's scripts, and a driving screen of the same ten controls
// with buttonsetGamePlay. Both are scene data built through the scene loader,
// loaded by name like any scene.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "bot/BotFixture.h"
#include "controls/ControlLayout.h"
#include "controls/buttonIndex.h"
#include "controls/buttonReset.h"
#include "controls/buttonset.h"
#include "controls/buttonsetGamePlay.h"
#include "controls/mousedrag.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Screen.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace layouttest {

// The layout key names, as the tests spell them.
using ctl::alphaFlagKey;
using ctl::alphaKey;
using ctl::positionFlagKey;
using ctl::positionKey;
using ctl::scaleFlagKey;
using ctl::scaleKey;

using Json = nlohmann::json;

// Design of control k: 40 x 40 pixels on a 1280 x 720 screen, centred at
// (100 + 100 k, 100); drawn from a 96-unit rect at the default size.
inline eng::Vec2 designCentre(int k) { return {100.f + 100.f * static_cast<float>(k), 100.f}; }
constexpr float kSide = 96.f;
constexpr float kAlphaMin = 0.2f, kScaleMin = 0.25f, kScaleMax = 0.8f;

inline Json rect(eng::Vec2 centre, eng::Vec2 size, float scale = 1.f) {
  return {{"type", "RectTransform"},       {"anchorMin", {0, 0}},
          {"anchorMax", {0, 0}},           {"anchoredPosition", {centre.x, centre.y}},
          {"sizeDelta", {size.x, size.y}}, {"scale", {scale, scale, scale}}};
}

// prefix + k (built by appending, which GCC's bounds check does not misread).
inline std::string numbered(const char* prefix, int k) {
  std::string p(prefix);
  p.append(std::to_string(k));
  return p;
}

inline std::string controlPath(int k) {
  std::string p("Canvas/Controls/C");
  p.append(std::to_string(k));
  return p;
}

inline Json controlList() {
  Json l = Json::array();
  for (int k = 0; k < 10; ++k) l.push_back(controlPath(k));
  return l;
}

inline Json canvas(Json children) {
  return {{"name", "Canvas"},
          {"components", {{{"type", "Canvas"}}, {{"type", "RectTransform"}}}},
          {"children", std::move(children)}};
}

inline Json editorScene() {
  Json controls = Json::array(), sliders = Json::array(), alphas = Json::array(), scales = Json::array();
  for (int k = 0; k < 10; ++k) {
    alphas.push_back(numbered("Canvas/Sliders/A", k));
    scales.push_back(numbered("Canvas/Sliders/S", k));
  }
  for (int k = 0; k < 10; ++k) {
    const std::string me = controlPath(k);
    Json recv = {{"type", "PointerEventReceiver"},
                 {"triggers",
                  {{{"eventID", "PointerDown"},
                    {"callback", {{{"path", me}, {"component", "buttonIndex"}, {"method", "brakedown"}, {"arg", k}}}}},
                   {{"eventID", "PointerUp"},
                    {"callback", {{{"path", me}, {"component", "buttonIndex"}, {"method", "brakeUp"}}}}}}}};
    controls.push_back(
        {{"name", numbered("C", k)},
         {"components",
          {rect(designCentre(k), {kSide, kSide}, ctl::kDefaultScale),
           {{"type", "Image"}, {"color", {0.5, 0.6, 0.7, 1}}},
           recv,
           {{"type", "buttonIndex"}, {"Buttons", controlList()}, {"AlphaSliders", alphas}, {"ScaleSliders", scales}},
           {{"type", "mousedrag"}}}},
         {"children",
          {{{"name", "Marker"},
            {"active", false},
            {"components",
             {{{"type", "RectTransform"}, {"sizeDelta", {kSide, kSide}}},
              {{"type", "Image"}, {"raycastTarget", false}}}}}}}});
    sliders.push_back({{"name", numbered("A", k)},
                       {"components",
                        {rect({400, 600}, {300, 30}),
                         {{"type", "Image"}},
                         {{"type", "Slider"}, {"minValue", kAlphaMin}, {"maxValue", 1}, {"value", 1}},
                         {{"type", "buttonAlpha"},
                          {"alpha", 1},
                          {"volume", {{"path", "."}, {"component", "Slider"}}},
                          {"btn", me},
                          {"j", k}}}}});
    sliders.push_back(
        {{"name", numbered("S", k)},
         {"components",
          {rect({400, 550}, {300, 30}),
           {{"type", "Image"}},
           {{"type", "Slider"}, {"minValue", kScaleMin}, {"maxValue", kScaleMax}, {"value", ctl::kDefaultScale}},
           {{"type", "buttonScale"},
            {"alpha", ctl::kDefaultScale},
            {"volume", {{"path", "."}, {"component", "Slider"}}},
            {"btn", me},
            {"j", k}}}}});
  }
  Json objects = Json::array();
  objects.push_back(
      {{"name", "Layout"},
       {"components",
        {{{"type", "buttonReset"}, {"buttons", controlList()}}, {{"type", "buttonset"}, {"buttons", controlList()}}}}});
  // The sliders come first: they start (showing the saved looks) before the controls hide them.
  objects.push_back(
      canvas({{{"name", "Sliders"}, {"components", {rect({640, 360}, {1280, 720})}}, {"children", sliders}},
              {{"name", "Controls"}, {"components", {rect({640, 360}, {1280, 720})}}, {"children", controls}}}));
  return objects;
}

inline Json drivingScene() {
  Json controls = Json::array();
  for (int k = 0; k < 10; ++k)
    controls.push_back({{"name", numbered("C", k)},
                        {"components",
                         {rect(designCentre(k), {kSide, kSide}, ctl::kDefaultScale),
                          {{"type", "Image"}, {"color", {0.5, 0.6, 0.7, 1}}}}}});
  Json objects = Json::array();
  objects.push_back(
      canvas({{{"name", "Controls"},
               {"components", {rect({640, 360}, {1280, 720}), {{"type", "buttonsetGamePlay"}, {"btn", controlList()}}}},
               {"children", controls}}}));
  return objects;
}

class LayoutTest : public bottest::GameFixture {
 protected:
  void SetUp() override {
    bottest::GameFixture::SetUp();
    eng::Registry& reg = eng::Registry::get();
    const auto dir = rt().assetDir();
    reg.sceneFactory("LayoutEditor", [dir](eng::Scene& s) {
      eng::SceneLoader::buildEntries(dir, editorScene(), s, nullptr, "LayoutEditor");
    });
    reg.sceneFactory("LayoutDriving", [dir](eng::Scene& s) {
      eng::SceneLoader::buildEntries(dir, drivingScene(), s, nullptr, "LayoutDriving");
    });
  }
  void TearDown() override {
    eng::Screen::setSize(1280, 720);
    bottest::GameFixture::TearDown();
  }

  // Loads a screen and runs its first frame (the scripts start).
  void open(const std::string& scene) {
    ASSERT_TRUE(rt().loadSceneNow(scene)) << scene;
    frames(1);
  }
  void openEditor() { open("LayoutEditor"); }
  void openDriving() { open("LayoutDriving"); }
  void frames(int n) { rt().frames(n, 1.0 / 60); }
  void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }

  eng::GameObject* control(int k) { return rt().scene()->find(controlPath(k)); }
  eng::RectTransform* rectOf(int k) { return control(k)->getComponent<eng::RectTransform>(); }
  eng::Vec2 centre(int k) { return rectOf(k)->screenPosition(); }
  eng::Vec3 scale(int k) { return rectOf(k)->scale; }
  eng::Color colour(int k) { return control(k)->getComponent<eng::Image>()->color; }
  eng::GameObject* marker(int k) { return control(k)->child(0); }
  eng::GameObject* slider(char kind, int k) {
    std::string p("Canvas/Sliders/");
    p.push_back(kind);
    p.append(std::to_string(k));
    return rt().scene()->find(p);
  }
  eng::Slider* sliderOf(char kind, int k) { return slider(kind, k)->getComponent<eng::Slider>(); }
  // The editor's own on-screen check of control k.
  bool dragCheck(int k) { return control(k)->getComponent<ctl::mousedrag>()->IsRectTransformInsideSreen(rectOf(k)); }
  bool slidersShown(int k) { return slider('A', k)->activeSelf() && slider('S', k)->activeSelf(); }

  // Pointer input as the window or automation sends it, one event per frame.
  void pointer(eng::PointerInput::Kind kind, eng::Vec2 p) {
    eng::EventSystem::current()->queue({kind, 0, p});
    frames(1);
  }
  void press(eng::Vec2 p) { pointer(eng::PointerInput::Down, p); }
  void moveTo(eng::Vec2 p) { pointer(eng::PointerInput::Move, p); }
  void release(eng::Vec2 p) { pointer(eng::PointerInput::Up, p); }
  void tap(int k) {
    press(centre(k));
    release(centre(k));
  }
  // Drags control k by d in steps of at most 20 pixels.
  void drag(int k, eng::Vec2 d) {
    eng::Vec2 p = centre(k);
    press(p);
    const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(d) / 20.f)));
    for (int s = 1; s <= steps; ++s) moveTo(p + d * (static_cast<float>(s) / static_cast<float>(steps)));
    release(p + d);
  }

  static float f(const std::string& key) { return eng::Prefs::getFloat(key); }
  static void setF(const std::string& key, float v) { eng::Prefs::setFloat(key, v); }
};

}  // namespace layouttest
