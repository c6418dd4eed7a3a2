// ControlLayout: the saved layout of the ten on-screen driving controls, and
// the small operations the layout scripts share to read and show it.
//
// The layout lives in the preference store as float entries only (the flags
// and the mode too), one group per control index i (0..9; ii is the digit
// written twice):
//   "ButtonX"+i, "ButtonY"+i, "ButtonZ"+i   custom position, screen pixels
//   "ButtonX"+ii                           1: a custom position is saved
//   "s"+i, "s"+ii                          custom size (x and y) and its flag
//   "t"+i, "t"+ii                          custom opacity and its flag
//   "ButtonRX"+i, "ButtonRY"+i, "ButtonRZ"+i  default position captured once
//   "Reset"                                1: the defaults were captured
//   "Choice"                               0 custom (also when absent), 2 default
// A flag counts as set only when it holds exactly 1.
//
// A control is a UI object with a rect and an image. Its position is where
// its rect's pivot is drawn, in pixels of the screen it was saved on (x from
// the left, y from the bottom) plus the object's z; its size is the rect's
// scale; its opacity is the alpha of its image colour, the colour itself
// always white.
//
// A saved value a screen cannot show counts as not saved for that control (its
// design shows, with an error line; the store keeps what it holds): a value
// that is not a finite number, a coordinate beyond kMaxPixels either way (no
// screen has that many), a size at which the control would be smaller than
// kMinSide pixels or wider or taller than the screen, an opacity outside 0..1.
//
// Positions are kept as saved, never scaled. keepOnScreen() is how a screen
// makes sure a control put at a saved position stays where a finger can reach
// it: it shifts the control on screen only, the stored values stay.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace ctl {

inline constexpr int kControls = 10;
// The size every control gets in default mode, and the z of every applied size.
inline constexpr float kDefaultScale = 0.4166667f;
inline constexpr const char* kChoice = "Choice";
inline constexpr const char* kReset = "Reset";

// Key names of control i. axis is 'X', 'Y' or 'Z'.
std::string positionKey(char axis, int i);  // "ButtonX3"
std::string positionFlagKey(int i);         // "ButtonX33"
std::string defaultKey(char axis, int i);   // "ButtonRX3"
std::string scaleKey(int i);                // "s3"
std::string scaleFlagKey(int i);            // "s33"
std::string alphaKey(int i);                // "t3"
std::string alphaFlagKey(int i);            // "t33"
// Every key of the layout for the ten controls (112 names).
std::vector<std::string> allKeys();

// The layout mode as stored ("Choice"; absent reads 0, custom).
float choice();
// True when the float entry holds exactly 1.
bool flagSet(const std::string& key);
// Saved positions of control i (custom, default).
eng::Vec3 savedPosition(int i);
eng::Vec3 defaultPosition(int i);
void savePosition(int i, const eng::Vec3& p);  // with its flag

inline constexpr float kMaxPixels = 16384.f;
inline constexpr float kMinSide = 8.f;
bool usablePosition(const eng::Vec3& p);
bool usableAlpha(float a);
// The control at size s (x and y) measures kMinSide pixels or more and fits the screen.
bool usableScale(const eng::GameObject& control, float s);
// The saved values of control i that a screen can show, given that their flag
// (or, for defaults, the mode) says they are saved; nullopt, with an error line
// naming the key and the value, when they are unusable.
std::optional<eng::Vec3> usableSaved(int i, eng::Vec3 p, bool isDefault);
std::optional<float> usableSavedAlpha(int i, float a);
std::optional<float> usableSavedScale(int i, const eng::GameObject* control, float s);

// What a control shows. Without a rect (or an image) the part is left alone.
eng::Vec3 positionOf(const eng::GameObject& control);
void placeAt(eng::GameObject& control, const eng::Vec3& p);
void scaleTo(eng::GameObject& control, const eng::Vec3& s);
void fade(eng::GameObject& control, float alpha);  // image colour (1, 1, 1, alpha)

// The four corners of the control's rect on screen lie in 0 <= x < width,
// 0 <= y < height.
bool insideScreen(const eng::GameObject& control);
// Shifts the control by the least amount that brings its whole rect onto the
// screen (centred on an axis where it is larger than the screen). Answers
// whether it moved. Nothing is written to the store.
bool keepOnScreen(eng::GameObject& control);

}  // namespace ctl
