/*
 * Turns pointer movement on a wheel picture into a steering value, and button clicks or gear lever
 * movement into changes on the player's vehicles or the game. Pointer listeners only record the
 * finger's position and whether the wheel is held; the per-frame step turns that into the wheel
 * angle, the indicators and the picture's rotation, and `input` is then taken from the angle.
 * Clicks and the lever write straight to the vehicles. Both paths share `carControllers`, a list
 * of handles that Check fills on activation and OnClicked renews, so the wheel, the lever and
 * pinterUp work on the vehicles found by the latest search.
 */
#include "controls/UISteeringWheelController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/graphics/QualitySettings.h"
#include "platform/ui/EnumNames.h"
#include "platform/vehicle/VehicleSettings.h"

using eng::VehicleController;

namespace {

// Entry n is the name of the ButtonType with value n ("Gear" is entry 7), so the order must follow
// the enum; a new type needs its name at the same position.
const char* const kButtonTypes[] = {
    "Start", "ABS", "ESP",  "TCS", "Headlights", "LeftIndicator", "RightIndicator", "Gear",
    "Low",   "Med", "High", "SH",  "GearUp",     "GearDown",      "HazardLights",   "SlowMo"};

const eng::Color kBright{1, 1, 1, 1};
// Alpha stays 1, so an "off" picture gets darker but not transparent.
const eng::Color kDim{0.25f, 0.25f, 0.25f, 1};

// Equal within a tiny tolerance relative to the values' size.
bool approximately(float a, float b) {
  // The tolerance scales with the larger value: about 0.00002 for values near 20. Against 0 it
  // shrinks along with the other value, so in practice only 0 itself, or a number too small to
  // matter, counts as equal to 0.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

// Accepts null, so loops can pass the result of a handle's get() directly, even when that vehicle
// is gone.
bool playerControlled(const VehicleController* vc) { return vc && vc->playerControlled(); }

}  // namespace

eng::Json eng::FieldCodec<ctl::UISteeringWheelController::ButtonType>::toJson(
    const ctl::UISteeringWheelController::ButtonType& t) {
  return eng::enumToJson(t, kButtonTypes);
}
void eng::FieldCodec<ctl::UISteeringWheelController::ButtonType>::fromJson(
    const Json& j, ctl::UISteeringWheelController::ButtonType& t, RefResolver&) {
  eng::enumFromJson(j, t, kButtonTypes, "button type");
}

namespace ctl {

// ---------------------------------------------------------------- lifecycle

void UISteeringWheelController::onCreate() { steeringWheelTexture = gameObject()->getComponent<eng::Image>(); }

// Only a Gear button needs a listener here. Without a Scrollbar on or below it `gearSlider` stays
// empty, and ChangeGear then returns at once.
void UISteeringWheelController::onStart() {
  if (_buttonType != ButtonType::Gear) return;
  eng::Scrollbar* lever = gameObject()->getComponentInChildren<eng::Scrollbar>();
  if (!lever) return;
  gearSlider = lever;
  // The listener holds a handle instead of `this`, because the lever may outlive this component; a
  // late call then finds null and does nothing.
  eng::Handle<UISteeringWheelController> self(this);
  lever->addListener([self](float) {
    if (UISteeringWheelController* c = self.get()) c->ChangeGear();
  });
}

void UISteeringWheelController::onEnable() { Check(); }

// Letting go here matters because the end of the drag may not reach a disabled wheel. The angle is
// kept, so after enabling the wheel springs back from where it stood.
void UISteeringWheelController::onDisable() {
  steeringWheelPressed = false;
  input = 0.f;
}

void UISteeringWheelController::onFrame() {
  if (!eng::VehicleSettings::useSteeringWheelForSteering) return;
  // Initialisation is tried once: a picture without a rect never gets one, and
  // trying again every frame would attach the listeners again and again.
  if (!initialised_ && !steeringWheelRect && steeringWheelTexture) SteeringWheelInit();
  SteeringWheelControlling();
  // Read after the wheel step, so the published value belongs to this frame's angle and not to the
  // one before.
  input = GetSteeringWheelInput();
}

// ---------------------------------------------------------------- the wheel

void UISteeringWheelController::SteeringWheelInit() {
  eng::Image* img = steeringWheelTexture.get();
  if (!img) return;
  // Set before the parts are looked up, so a missing rect, fade group or receiver also counts as
  // the one attempt.
  initialised_ = true;
  eng::GameObject* go = img->gameObject();
  steeringWheelGameObject = go;
  steeringWheelRect = go->getComponent<eng::RectTransform>();
  steeringWheelCanvasGroup = go->getComponent<eng::CanvasGroup>();
  // Every finger angle is measured from this point, so it is taken before the listeners that use
  // it are attached.
  if (eng::RectTransform* r = steeringWheelRect.get()) steeringWheelCenter = r->screenPosition();
  SteeringWheelEventsInit();
}

// Each call adds another set of listeners to the receiver, so it should run once per wheel.
// Without a receiver nothing is attached.
void UISteeringWheelController::SteeringWheelEventsInit() {
  eng::GameObject* go = steeringWheelGameObject.get();
  eventTrigger = go ? go->getComponent<eng::PointerEventReceiver>() : nullptr;
  eng::PointerEventReceiver* r = eventTrigger.get();
  if (!r) return;
  eng::Handle<UISteeringWheelController> self(this);
  r->addListener(eng::PointerEventType::PointerDown, [self](eng::PointerEventData& e) {
    UISteeringWheelController* c = self.get();
    if (!c) return;
    e.Use();
    c->steeringWheelPressed = true;
    c->steeringWheelTouchPos = e.position;
    // The finger's angle at the press becomes the reference, so touching the wheel does not make
    // it jump: pressed at 40 degrees and moved to 50, it turns by 10, not by 50.
    c->steeringWheelTempAngle = c->fingerAngle(e.position);
  });
  // Only the position is stored; the next wheel step works out the turn, so several drag events
  // within one frame count as a single movement.
  r->addListener(eng::PointerEventType::Drag, [self](eng::PointerEventData& e) {
    UISteeringWheelController* c = self.get();
    if (!c) return;
    e.Use();
    c->steeringWheelTouchPos = e.position;
  });
  r->addListener(eng::PointerEventType::EndDrag, [self](eng::PointerEventData&) {
    if (UISteeringWheelController* c = self.get()) c->steeringWheelPressed = false;
  });
}

// Being unsigned, the result does not tell the sides apart: a point directly right of the centre
// and one directly left both give 90. The caller settles the side by comparing x.
float UISteeringWheelController::fingerAngle(const eng::Vec2& p) const {
  const eng::Vec2 d = p - steeringWheelCenter;
  const float len = glm::length(d);
  // At the centre itself there is no direction, and dividing by the length would fail.
  if (len < 1e-15f) return 0.f;
  // Rounding can push the quotient just past 1, for which acos gives NaN; one NaN would then stay
  // in the wheel angle.
  const float cosine = eng::clampf(d.y / len, -1.f, 1.f);  // dot with (0, 1)
  return glm::degrees(std::acos(cosine));
}

void UISteeringWheelController::SteeringWheelControlling() {
  if (!steeringWheelCanvasGroup || !steeringWheelRect || !eng::VehicleSettings::useSteeringWheelForSteering) {
    if (eng::GameObject* go = steeringWheelGameObject.get()) go->setActive(false);
    return;
  }
  if (eng::GameObject* go = steeringWheelGameObject.get(); go && !go->activeSelf()) go->setActive(true);

  if (steeringWheelPressed) {
    steeringWheelNewAngle = fingerAngle(steeringWheelTouchPos);
    // Close to the centre a tiny movement swings the finger angle widely, so the wheel holds still
    // there. The reference angle is still updated below, so leaving this zone causes no jump.
    if (glm::length(steeringWheelTouchPos - steeringWheelCenter) > steeringWheelCenterDeadZoneRadius) {
      const float d = steeringWheelNewAngle - steeringWheelTempAngle;
      // The finger angle grows clockwise on the right half but counterclockwise on the left, hence
      // the opposite signs. Moving from 80 to 90 on the right adds 10, and moving from 90 to 80 on
      // the left (d = -10) adds 10 as well.
      if (steeringWheelTouchPos.x > steeringWheelCenter.x) steeringWheelAngle += d;
      else steeringWheelAngle -= d;
    }
    // Turning past the stop is dropped, not stored: at 270 a further 30 degrees changes nothing,
    // and 10 degrees back gives 260 at once.
    if (steeringWheelAngle > steeringWheelMaximumsteerAngle) steeringWheelAngle = steeringWheelMaximumsteerAngle;
    else if (steeringWheelAngle < -steeringWheelMaximumsteerAngle) steeringWheelAngle = -steeringWheelMaximumsteerAngle;
    steeringWheelTempAngle = steeringWheelNewAngle;

    // The indicators are touched only while the wheel is held; during the spring back they keep
    // their last state.
    if (steeringWheelAngle > 0) {
      for (auto& h : carControllers)
        if (VehicleController* vc = h.get(); playerControlled(vc) && vc->indicatorsOn != VehicleController::Right)
          vc->indicatorsOn = VehicleController::Right;
    } else if (steeringWheelAngle < 0) {
      for (auto& h : carControllers)
        if (VehicleController* vc = h.get(); playerControlled(vc) && vc->indicatorsOn != VehicleController::Left)
          vc->indicatorsOn = VehicleController::Left;
    } else {
      for (auto& h : carControllers)
        if (VehicleController* vc = h.get()) vc->indicatorsOn = VehicleController::Off;
    }
  } else if (!approximately(steeringWheelAngle, 0.f)) {
    // When less than one step remains the angle goes straight to 0, since a full step would
    // overshoot and make the wheel swing around the centre. With a speed of 20, an angle of 50
    // goes to 30, 10 and then 0.
    if (std::fabs(steeringWheelResetPosSpeed) > std::fabs(steeringWheelAngle)) {
      steeringWheelAngle = 0.f;
      return;  // the picture catches up next frame
    }
    if (steeringWheelAngle > 0) steeringWheelAngle -= steeringWheelResetPosSpeed;
    else steeringWheelAngle += steeringWheelResetPosSpeed;
  }

  // The sign flips because the wheel angle counts clockwise as positive, while a positive z
  // rotation turns counterclockwise.
  steeringWheelRect->setRotation({0.f, 0.f, -steeringWheelAngle});
}

float UISteeringWheelController::GetSteeringWheelInput() const {
  // A wheel that cannot turn (maximum 0) steers nowhere, rather than dividing by zero.
  if (steeringWheelMaximumsteerAngle == 0.f) return 0.f;
  // Rounds to whole hundredths: 100 of 270 degrees is 37.04 percent, which becomes 37 and is
  // returned as 0.37.
  const float x = std::nearbyint(steeringWheelAngle / steeringWheelMaximumsteerAngle * 100.f);  // halves to even
  return x / 100.f;
}

// Looks the components up afresh instead of using the stored handles, so the answer is right even
// before the first frame has initialised the wheel.
bool UISteeringWheelController::isSteeringWheel() const {
  const eng::Image* img = steeringWheelTexture.get();
  const eng::GameObject* go = img ? img->gameObject() : gameObject();
  return go && go->getComponent<eng::CanvasGroup>() && go->getComponent<eng::PointerEventReceiver>();
}

// ---------------------------------------------------------------- the buttons

void UISteeringWheelController::refreshControllers() {
  // Rebuilt from nothing, so new vehicles are picked up and handles of destroyed ones dropped.
  // Between searches a handle may become empty, which is why the loops test each one.
  carControllers.clear();
  for (VehicleController* vc : eng::World::findObjectsOfType<VehicleController>()) carControllers.emplace_back(vc);
}

void UISteeringWheelController::OnClicked() {
  refreshControllers();
  // These act on the game as a whole, so they run once, outside the vehicle loop; toggling slow
  // motion per vehicle would cancel itself out with two of them.
  switch (_buttonType) {
    case ButtonType::Low: eng::QualitySettings::setQualityLevel(1); break;
    case ButtonType::Med: eng::QualitySettings::setQualityLevel(3); break;
    case ButtonType::High: eng::QualitySettings::setQualityLevel(5); break;
    // The exact comparison relies on the time scale coming back as the same 0.2f that was set
    // here. Any other scale switches to slow motion.
    case ButtonType::SlowMo: eng::Time::setTimeScale(eng::Time::timeScale() == 0.2f ? 1.f : 0.2f); break;
    default: break;
  }
  for (auto& h : carControllers) {
    VehicleController* vc = h.get();
    if (!playerControlled(vc)) continue;
    // A break inside the switch leaves only the switch, so this flag carries the wish to stop the
    // vehicle loop.
    bool endPass = false;
    switch (_buttonType) {
      case ButtonType::Start: vc->KillOrStartEngine(); break;
      case ButtonType::ABS: vc->ABS = !vc->ABS; break;
      case ButtonType::ESP: vc->ESP = !vc->ESP; break;
      case ButtonType::TCS: vc->TCS = !vc->TCS; break;
      case ButtonType::SH: vc->steeringHelper = !vc->steeringHelper; break;
      case ButtonType::Headlights:
        // Successive clicks go from off to low beam, to low and high together, and back to off.
        // High beam alone also goes to off.
        if (!vc->lowBeamHeadLightsOn && !vc->highBeamHeadLightsOn) {
          vc->lowBeamHeadLightsOn = true;
        } else if (vc->lowBeamHeadLightsOn && !vc->highBeamHeadLightsOn) {
          vc->highBeamHeadLightsOn = true;
          endPass = true;  // later vehicles keep theirs this click
        } else {
          vc->lowBeamHeadLightsOn = false;
          vc->highBeamHeadLightsOn = false;
        }
        break;
      case ButtonType::LeftIndicator:
        // Only Left itself switches off; from Off, Right or All a click selects Left.
        vc->indicatorsOn =
            vc->indicatorsOn == VehicleController::Left ? VehicleController::Off : VehicleController::Left;
        break;
      case ButtonType::RightIndicator:
        vc->indicatorsOn =
            vc->indicatorsOn == VehicleController::Right ? VehicleController::Off : VehicleController::Right;
        break;
      case ButtonType::HazardLights:
        vc->indicatorsOn = vc->indicatorsOn == VehicleController::All ? VehicleController::Off : VehicleController::All;
        break;
      case ButtonType::GearUp:
        // Gears count from 0, so with 6 gears nothing happens at gear 5. A vehicle in reverse goes
        // to gear 0 first, whatever its current gear says.
        if (vc->currentGear < vc->totalGears() - 1 && !vc->changingGear)
          vc->StartShifting(vc->direction == -1 ? 0 : vc->currentGear + 1);
        break;
      case ButtonType::GearDown:
        // From gear 0 this requests -1, the same request the lever makes in position 2.
        if (vc->currentGear >= 0) vc->StartShifting(vc->currentGear - 1);
        break;
      default: break;  // Gear: the lever acts; Low, Med, High, SlowMo: done above
    }
    if (endPass) break;
  }
  // Repaints the button from the vehicles' state after the click.
  Check();
}

void UISteeringWheelController::Check() {
  // Comes before the picture test because the wheel and the lever need the vehicle list too, even
  // on an object without an Image.
  refreshControllers();
  eng::Image* img = gameObject()->getComponent<eng::Image>();
  if (!img) return;
  switch (_buttonType) {
    case ButtonType::ABS:
    case ButtonType::ESP:
    case ButtonType::TCS:
    case ButtonType::SH:
      for (auto& h : carControllers) {
        const VehicleController* vc = h.get();
        if (!playerControlled(vc)) continue;
        const bool on = _buttonType == ButtonType::ABS   ? vc->ABS
                        : _buttonType == ButtonType::ESP ? vc->ESP
                        : _buttonType == ButtonType::TCS ? vc->TCS
                                                         : vc->steeringHelper;
        // With several player-controlled vehicles the last one decides the colour; with none the
        // picture keeps the colour it has.
        img->color = on ? kBright : kDim;
      }
      break;
    case ButtonType::Headlights:
      for (auto& h : carControllers) {
        const VehicleController* vc = h.get();
        if (!vc) continue;
        const bool pc = playerControlled(vc);
        if ((pc && vc->lowBeamHeadLightsOn) || vc->highBeamHeadLightsOn) img->color = kBright;
        else if (pc) img->color = kDim;
      }
      break;
    default: break;
  }
}

void UISteeringWheelController::ChangeGear() {
  eng::Scrollbar* lever = gearSlider.get();
  if (!lever) return;
  // Rounding up leaves position 0 only at the very end of the lever: 0 gives 0, 0.1 to 0.5 give 1,
  // and 0.6 gives 2. The clamp keeps values outside 0..1 within the three positions.
  const int position = std::clamp(static_cast<int>(std::ceil(2.f * lever->value)), 0, 2);
  // The lever reports every small movement; without this test each one within the same position
  // would start another shift.
  if (position == gearDirection) return;
  gearDirection = position;
  for (auto& h : carControllers) {
    VehicleController* vc = h.get();
    if (!playerControlled(vc)) continue;
    vc->semiAutomaticGear = true;
    if (position == 2) {
      vc->StartShifting(-1);
      vc->NGear = false;
    } else if (position == 1) {
      // The middle position requests no shift, so the gear stays selected while NGear is set; the
      // two end positions clear it again.
      vc->NGear = true;
    } else {
      vc->StartShifting(0);
      vc->NGear = false;
    }
  }
}

// Works on the list as last filled, without a new search, and includes vehicles the player does
// not control.
void UISteeringWheelController::pinterUp() {
  for (auto& h : carControllers)
    if (VehicleController* vc = h.get()) vc->indicatorsOn = VehicleController::Off;
}

// Scene data refers to members by these strings, so a renamed member should keep its string or
// existing scenes lose the link.
void UISteeringWheelController::bind(eng::Registry& reg) {
  reg.type<UISteeringWheelController>("UISteeringWheelController")
      .field("steeringWheelGameObject", &UISteeringWheelController::steeringWheelGameObject)
      .field("steeringWheelTexture", &UISteeringWheelController::steeringWheelTexture)
      .field("input", &UISteeringWheelController::input)
      .field("steeringWheelAngle", &UISteeringWheelController::steeringWheelAngle)
      .field("steeringWheelMaximumsteerAngle", &UISteeringWheelController::steeringWheelMaximumsteerAngle)
      .field("steeringWheelResetPosSpeed", &UISteeringWheelController::steeringWheelResetPosSpeed)
      .field("steeringWheelCenterDeadZoneRadius", &UISteeringWheelController::steeringWheelCenterDeadZoneRadius)
      .field("steeringWheelRect", &UISteeringWheelController::steeringWheelRect)
      .field("steeringWheelCanvasGroup", &UISteeringWheelController::steeringWheelCanvasGroup)
      .field("steeringWheelTempAngle", &UISteeringWheelController::steeringWheelTempAngle)
      .field("steeringWheelNewAngle", &UISteeringWheelController::steeringWheelNewAngle)
      .field("steeringWheelPressed", &UISteeringWheelController::steeringWheelPressed)
      .field("steeringWheelCenter", &UISteeringWheelController::steeringWheelCenter)
      .field("steeringWheelTouchPos", &UISteeringWheelController::steeringWheelTouchPos)
      .field("eventTrigger", &UISteeringWheelController::eventTrigger)
      .field("_buttonType", &UISteeringWheelController::_buttonType)
      .field("gearSlider", &UISteeringWheelController::gearSlider)
      .field("carControllers", &UISteeringWheelController::carControllers)
      .field("gearDirection", &UISteeringWheelController::gearDirection)
      .method("SteeringWheelInit", &UISteeringWheelController::SteeringWheelInit)
      .method("SteeringWheelEventsInit", &UISteeringWheelController::SteeringWheelEventsInit)
      .method("SteeringWheelControlling", &UISteeringWheelController::SteeringWheelControlling)
      .method("GetSteeringWheelInput", &UISteeringWheelController::GetSteeringWheelInput)
      .method("isSteeringWheelPressed", &UISteeringWheelController::isSteeringWheelPressed)
      .method("OnClicked", &UISteeringWheelController::OnClicked)
      .method("Check", &UISteeringWheelController::Check)
      .method("ChangeGear", &UISteeringWheelController::ChangeGear)
      .method("pinterUp", &UISteeringWheelController::pinterUp);
}

}  // namespace ctl
