/*
 * Builds UI entries as nested JSON trees, each sized by one shared rectangle helper. The
 * instruction panel is put together from the inside out: a dimming full-screen image holds a
 * dialog, which holds two captions and a button.
 */
#include "world/LevelPanels.h"

namespace world {

using namespace lj;

namespace {
Json rect(float x, float y, float w, float h) {
  return Json{{"type", "RectTransform"}, {"position", Json::array({x, y})}, {"size", Json::array({w, h})}};
}
}  // namespace

Json caption(const std::string& name, const std::string& s, int size, float y, float w, float h) {
  Json o = object(name);
  addComponent(o, rect(0, y, w, h));
  addComponent(o, Json{{"type", "Text"}, {"text", s}, {"fontSize", size}, {"raycastTarget", false}});
  return o;
}

Json instructionPanel(int n, const std::string& title, const std::string& job, const std::string& controller,
                      const std::string& component, const std::string& method) {
  Json panel = object("job" + std::to_string(n));
  panel["active"] = false;
  addComponent(panel, rect(0, 0, 1280, 720));
  addComponent(panel, Json{{"type", "Image"}, {"color", Json::array({0, 0, 0, 0.55})}});
  Json dialog = object("Dialog");
  addComponent(dialog, rect(0, 0, 640, 420));
  addComponent(dialog, Json{{"type", "Image"}, {"sprite", "dialog"}, {"color", Json::array({0.08, 0.1, 0.14, 0.92})}});
  // Offsets are from the dialog's middle, y up. In its 420 height the title covers 120 to 180, the
  // text -70 to 110 and the button -175 to -105, so none overlap.
  addChild(dialog, caption("Title", "Level " + std::to_string(n) + ": " + title, 38, 150, 600, 60));
  addChild(dialog, caption("Text", job, 24, 20, 580, 180));
  Json ok = object("Ok");
  addComponent(ok, rect(0, -140, 220, 70));
  addComponent(ok, Json{{"type", "Image"}, {"sprite", "button"}, {"color", Json::array({0.15, 0.7, 0.3, 1})}});
  addComponent(
      ok, Json{{"type", "Button"},
               {"onClick", Json::array({Json{{"path", controller}, {"component", component}, {"method", method}}})}});
  // The label covers the whole button; being a caption it takes no raycasts, so presses reach the
  // button beneath.
  addChild(ok, caption("Label", "Drive!", 28, 0, 220, 70));
  addChild(dialog, std::move(ok));
  addChild(panel, std::move(dialog));
  return panel;
}

}  // namespace world
