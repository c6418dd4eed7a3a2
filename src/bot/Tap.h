// Tap: how the bots press on-screen buttons as a finger would: pointer down
// and up at the button's centre through the event system (or, without one,
// the button's own click), and how they find the button that runs an
// operation below a panel.
#pragma once
#include <string>

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace bot {

// A button below (or on) root, active in the hierarchy, whose click runs `method`.
eng::Button* buttonFor(eng::GameObject* root, const std::string& method);
// Taps it; false when there is no button.
bool click(eng::Button* b);

}  // namespace bot
