// LevelPanels: the screen panels a level brings with it: the instruction panel
// of a route level (inactive; title, instruction text and an OK button bound
// to an operation of the controller at `controller`), and the level caption a
// parking level shows on its driving screen. Panels are screen-space entries
// for a 1280x720 canvas; their children are laid out in panel coordinates.
#pragma once
#include <string>

#include "world/LevelJson.h"

namespace world {

// "job<n>": "Level n: title", the text, and an OK button calling
// component.method on the object at `controller`.
lj::Json instructionPanel(int n, const std::string& title, const std::string& job, const std::string& controller,
                          const std::string& component, const std::string& method);
// A one-line caption entry (no raycasts) at y in its parent, w x h.
lj::Json caption(const std::string& name, const std::string& text, int fontSize, float y, float w, float h);

}  // namespace world
