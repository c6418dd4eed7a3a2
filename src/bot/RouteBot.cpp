// RouteBot: plays a route level as a player would.
//
// Sections:
//   Session          run, findParts, step (the state machine)
//   driving          drive, steering, targetSpeed
//   stops            nextStop, stopHere, requestDoor
//   fuel             planFuel, refuel, buy
//   watching         passengers, hits
//   reporting        enter (a state), finish, log
//   RouteBot         play
#include "bot/RouteBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bot/BusSession.h"
#include "bot/RouteMap.h"
#include "bot/Tap.h"
#include "frontend/levelPlay.h"
#include "missions/GameControl.h"
#include "platform/core/Binding.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleInput.h"
#include "state/BusDefinition.h"
#include "state/LevelChain.h"
#include "state/SaveKeys.h"
#include "world/OilTankScript.h"
#include "world/trigger.h"

namespace bot {

using eng::GameObject;
using eng::Handle;
using eng::Vec3;

namespace {

constexpr float kStopSpeed = 8.f;  // m/s when the bus reaches a stop volume
constexpr float kParkSpeed = 6.f;
constexpr float kBrakeDecel = 3.0f;   // m/s² the bot plans to brake with
constexpr float kSideAccel = 3.2f;    // m/s² it allows in bends
constexpr float kStopSeconds = 7.5f;  // what one stop costs, for the fuel plan
constexpr float kPlanSpeed = 9.f;     // m/s average, for the fuel plan

// An empty handle counts as hidden, so callers can pass a panel or button the scene does not have.
bool activeObj(const Handle<GameObject>& h) { return h && h->activeInHierarchy(); }

// One attempt at one route level. run() finds the parts and loops, step() picks what to do from
// state_, and drive() works the pedals when nothing else holds the bus. step() refreshes s_, the
// place of the bus's centre along the route line in metres, and v_, its speed in m/s, before
// anything else; the helpers count on both being current.
class Session : public BusSession {
 public:
  Session(const BotOptions& o, int level) : opt_(o) { report_.level = level; }

  // The bus it drives, as the mission scene builds it.
  const state::BusDefinition& def_ = state::BusDefinition::drivenBody();
  float busHalfLength() const { return def_.HalfLength(); }  // bus centre to front bumper
  float rearAxle() const { return -def_.RearAxleZ(); }       // bus centre to the middle of the rear axles

  RouteReport run() {
    eng::Runtime* rt = eng::Runtime::current();
    if (!rt) return finish("no game running");
    if (!eng::PhysicsWorld::current()) return finish("no physics world in this runner");
    // As the route list starts a level.
    if (opt_.loadScene) {
      frontend::levelPlay::LevelNo1 = report_.level;
      state::LevelChain::setCurrentRoute(report_.level);
      eng::World::loadScene("GamePlayScene");
      rt->frame(opt_.dt);
    }
    if (eng::World::sceneName() != "GamePlayScene") return finish("GamePlayScene did not load");
    // Matters above all with loadScene off, when something else chose the level: the map read
    // below is that of report_.level and would not fit another one.
    if (frontend::levelPlay::LevelNo1 != report_.level)
      return finish("the loaded route level is " + std::to_string(frontend::levelPlay::LevelNo1) + ", not " +
                    std::to_string(report_.level));
    std::string why;
    auto map = RouteMap::read(report_.level, &why);
    if (!map) return finish(why);
    // Points at the map held by this function, so the helpers that use map_ may only be called
    // while run() is active.
    map_ = &*map;
    if (!findParts()) return finish(why_);
    report_.stops = static_cast<int>(map_->stops().size());
    lastCount_ = world::trigger::count;
    const double start = eng::Time::time();
    if (opt_.log)
      eng::Log::info("bot: route " + std::to_string(report_.level) + ", " + std::to_string(report_.stops) + " stops, " +
                     std::to_string(static_cast<int>(map_->length())) + " m");
    while (true) {
      const float t = static_cast<float>(eng::Time::time() - start);
      if (!sceneStillOurs()) return finish("the scene changed");
      // Completion is looked at before failure and time, so it wins when two panels show at once.
      if (activeObj(complete_)) {
        report_.completed = true;
        return finish("completed");
      }
      if (activeObj(fail_)) return finish("failed: " + failReason());
      if (activeObj(addTime_)) return finish("time up");
      if (t > opt_.maxSeconds)
        return finish("gave up after " + std::to_string(static_cast<int>(opt_.maxSeconds)) + " s");
      if (stuckFor_ > 10.f) return finish("stuck at " + std::to_string(static_cast<int>(s_)) + " m");
      step();
      rt->frame(opt_.dt);
      ++report_.frames;
      report_.seconds = static_cast<float>(eng::Time::time() - start);
      // Both watchers read the game after the frame, so a hit made in it is already counted when
      // the fail panel is looked at on the next turn. failReason() depends on that.
      watchPassengers();
      watchHits();
    }
  }

 private:
  // Driving goes to AtStop when a stop is served, AtStop to Boarding when the bus is released, and
  // Boarding back to Driving. Refuelling is entered from Driving at the station and returns to it.
  enum class State { Driving, AtStop, Boarding, Refuelling };

  bool findParts() {
    if (!findBus(trig_, "trigger script")) return false;
    control_ = Handle<mission::GameControl>(eng::World::findObjectOfType<mission::GameControl>());
    oil_ = Handle<world::OilTankScript>(eng::World::findObjectOfType<world::OilTankScript>());
    if (!control_ || !oil_) return failParts("the scene lacks its GameControl or OilTankScript");
    complete_ = trig_->complete;
    fail_ = trig_->fail;
    addTime_ = control_->addTime;
    scene_ = eng::World::scene();
    // Numbers without a set of standing passengers are skipped.
    for (int n = 2; n <= 10; ++n)
      if (auto* set = trig_->standingSet(n))
        for (auto& h : *set) standing_.push_back({h, false});
    for (auto& st : map_->stops())
      for (auto& w : st.walkers) walkers_.push_back({w, false, false});
    return true;
  }

  // ---- one frame of decisions

  void step() {
    const Vec3 p = bus_->transform().position();
    s_ = map_->project(p, hint_);
    v_ = vc_->forwardSpeed() / 3.6f;
    // Scaled by the game's time scale, so a paused game does not use up the waits in Boarding and
    // Refuelling.
    stateTime_ += static_cast<float>(opt_.dt) * eng::Time::timeScale();

    // An empty tank shows its dialog: take the free refill it offers.
    if (activeObj(oil_->waringLst)) {
      if (eng::Button* b = buttonFor(oil_->waringLst.get(), "Rewardedbutton")) {
        // Lets the button be pressed once for each showing of the dialog; without it every frame
        // would ask for another refill. The flag is cleared once the dialog is gone.
        if (!emptyClicked_) {
          log("tank empty at " + metres(s_) + ": free refill");
          click(b);
          emptyClicked_ = true;
          ++report_.refuels;
        }
      }
      hold();
      return;
    }
    emptyClicked_ = false;

    // The bus stands at a stop: open the door the bus script offers (it is
    // already open when the door was asked for on the way in).
    if (state_ == State::Driving && body_->isKinematic) {
      // With no unserved stop nearby the frame falls through to drive(), which holds a kinematic
      // bus.
      if (RouteStop* st = stopHere()) {
        GameObject* doorBtn = activeObj(trig_->door)    ? trig_->door.get()
                              : activeObj(trig_->door1) ? trig_->door1.get()
                                                        : nullptr;
        hold();
        if (doorBtn) {
          doorSeen_ += static_cast<float>(opt_.dt);
          if (doorSeen_ < 0.25f) return;  // a moment to look, as a player would
          log(std::string(doorBtn == trig_->door.get() ? "boarding" : "alighting") + " door opened at stop " +
              std::to_string(st->index) + ", " + metres(s_));
          if (auto* b = doorBtn->getComponent<eng::Button>()) click(b);
        } else {
          log("stop " + std::to_string(st->index) + " at " + metres(s_) + ": the door opened on arrival");
        }
        // Emptying the handle is what marks a stop as served: nextStop(), stopHere() and the fuel
        // plan skip stops without a volume. The index is kept in current_ for walkersBusy().
        st->volume = Handle<GameObject>();  // served
        current_ = st->index;
        ++report_.stopsServed;
        doorSeen_ = 0.f;
        enter(State::AtStop);
        return;
      }
    }

    switch (state_) {
      case State::AtStop:
        hold();
        if (!body_->isKinematic) enter(State::Boarding);  // released 5 s after the door opened
        return;
      case State::Boarding:
        // Let the passengers of this stop reach the door before pulling away.
        if (walkersBusy() && stateTime_ < 3.f) {
          hold();
          return;
        }
        // Leaves the switch and goes on to drive(), so the bus pulls away in this same frame.
        enter(State::Driving);
        break;
      case State::Refuelling: refuel(); return;
      case State::Driving: break;
    }
    drive();
  }

  void drive() {
    // Kinematic while not at a stop: the level is starting or ending.
    if (body_->isKinematic) {
      hold();
      return;
    }
    // Has to come before targetSpeed(), because the speed limit for the station applies only once
    // wantFuel_ is set.
    planFuel();
    requestDoor();
    const float vTarget = targetSpeed();
    // targetSpeed() asks for zero from 1 m before the station's point, which lies inside this 3 m
    // window.
    if (wantFuel_ && std::fabs(map_->fuelAt() - s_) < 3.f && std::fabs(v_) < 0.4f) {
      enter(State::Refuelling);
      // refuel() compares the tank against this amount to see whether the refill arrived.
      fuelBefore_ = world::OilTankScript::counter;
      hold();
      return;
    }
    const float steer = steering();
    float throttle = 0.f, brake = 0.f;
    bool handbrake = false;
    const float e = vTarget - v_;
    if (vTarget < 0.3f && std::fabs(v_) < 0.6f) {
      handbrake = true;  // holding the brake pedal at a standstill would select reverse
    } else if (e > 0.f) {
      // Being 1 m/s too slow gives 0.55 gas, and 2.3 m/s or more gives full gas. On the other side
      // 2 m/s too fast gives 0.6 brake, and in the band of 0.6 m/s between them a touch of gas
      // keeps the bus rolling.
      throttle = std::clamp(0.2f + 0.35f * e, 0.f, 1.f);
    } else if (e < -0.6f) {
      brake = std::clamp(0.3f * -e, 0.08f, 1.f);
    } else {
      throttle = 0.08f;
    }
    if (vc_->currentGear < 0 && !handbrake) {  // reverse was selected somehow: gas takes it back to first
      throttle = std::max(throttle, 0.3f);
      brake = 0.f;
    }
    input_->setAutomation(steer, throttle, brake, handbrake);
    if (opt_.trace && report_.frames % 30 == 0) {
      const Vec3 p = bus_->transform().position();
      const Vec3 q = map_->pointAt(s_);
      char buf[200];
      std::snprintf(buf, sizeof buf,
                    "at %.1f m: %.1f m/s (want %.1f), off the line %.2f m, steer %.2f gas %.2f brake %.2f gear %d", s_,
                    v_, vTarget, glm::length(Vec3(p.x - q.x, 0, p.z - q.z)), steer, throttle, brake, vc_->currentGear);
      log(buf);
    }
    // Time spent wanting to move without moving. Frames in which the bus is held on purpose do not
    // reach this line, so stops and refuelling do not add to it.
    stuckFor_ = (std::fabs(v_) < 0.3f && vTarget > 1.f) ? stuckFor_ + static_cast<float>(opt_.dt) : 0.f;
  }

  // Pure pursuit from the rear axle towards a point further along the line.
  float steering() const {
    const Vec3 p = bus_->transform().position();
    Vec3 f = bus_->transform().forward();
    f.y = 0.f;
    f = glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0, 0, 1);
    const Vec3 right(f.z, 0.f, -f.x);
    const Vec3 rear = p - f * rearAxle();
    // The look grows with speed, from 7 m at low speed to 15 m at most; at 10 m/s it is 5 + 5.5 =
    // 10.5 m. A longer look steers more calmly, a shorter one follows bends more tightly.
    const float look = std::clamp(5.f + 0.55f * std::fabs(v_), 7.f, 15.f);
    // s_ belongs to the bus's centre, so the rear axle's place on the line is rearAxle() metres
    // back, and the look is counted from there.
    const Vec3 target = map_->pointAt(s_ - rearAxle() + look);
    const Vec3 d = target - Vec3(rear.x, 0.f, rear.z);
    const float ld = std::max(1.f, glm::length(d));
    const float alpha = std::atan2(glm::dot(d, right), glm::dot(d, f));
    const float wheelbase = def_.Wheelbase();
    // 2 * sin(alpha) / ld is the curvature of the arc from the rear axle through the target: 10 m
    // away at 0.1 rad gives about 0.02, a radius of 50 m. The arctangent of wheelbase times
    // curvature is the wheel angle, here in degrees.
    const float delta = std::atan(2.f * wheelbase * std::sin(alpha) / ld) * 57.29578f;
    const float vk = std::fabs(v_) * 3.6f;
    const float share = std::clamp(vk / std::max(1.f, vc_->highSpeedSteerAngleAtSpeed), 0.f, 1.f);
    const float maxAngle = vc_->maxSteerAngle + (vc_->highSpeedSteerAngle - vc_->maxSteerAngle) * share;
    // Steering is given as a share of the largest angle at this speed, so the same wanted angle
    // needs a larger share as that angle shrinks. The floor of 1 avoids a division by zero.
    return std::clamp(delta / std::max(1.f, maxAngle), -1.f, 1.f);
  }

  // The lowest limit wins: cruise speed, bends, the next stop, the parking place and, when wanted,
  // the fuel station.
  float targetSpeed() {
    float v = opt_.cruise;
    auto limit = [&](float dist, float vAt) {
      const float d = std::max(0.f, dist);
      // The speed now from which kBrakeDecel still reaches vAt after d metres. For 8 m/s at a stop
      // 6 m ahead it is sqrt(64 + 2 * 3 * 6) = 10 m/s. At or past the place, d is 0 and vAt itself
      // applies.
      v = std::min(v, std::sqrt(vAt * vAt + 2.f * kBrakeDecel * d));
    };
    for (float d = 0.f; d <= 60.f; d += 4.f) {
      const float k = map_->curvatureAt(s_ + d);
      // A radius of 20 m (k = 0.05) allows sqrt(3.2 / 0.05) = 8 m/s. Taking 4 m off the distance,
      // one sampling step, has the bus down to that speed before the bend begins.
      if (k > 1e-4f) limit(d - 4.f, std::sqrt(kSideAccel / k));
    }
    // Stops and the parking place are measured from the front bumper, which gets there first;
    // bends and the station are measured from the centre.
    const float front = s_ + busHalfLength();
    if (RouteStop* st = nextStop()) limit(st->s - front, kStopSpeed);
    limit(map_->parkAt() - front, kParkSpeed);
    if (wantFuel_) {
      const float d = map_->fuelAt() - s_;
      // The station is approached with a gentler 1.8 m/s²: 11 m before it the limit is sqrt(2 *
      // 1.8 * 10) = 6 m/s. Once the bus is 2 m or more past the point, the limit falls away.
      if (d > -2.f) v = std::min(v, d < 1.f ? 0.f : std::sqrt(2.f * 1.8f * (d - 1.f)));
    }
    return v;
  }

  RouteStop* nextStop() {
    // The first match is returned, so this relies on stops() listing them in order along the
    // route. An unserved stop remains the next one until half a bus length behind the centre.
    for (auto& st : map_->stops())
      if (st.volume && st.s > s_ - busHalfLength()) return &st;
    return nullptr;
  }
  // The stop whose volume the bus stands in.
  RouteStop* stopHere() {
    // Takes the unserved stop nearest to the front bumper, ahead or behind, and accepts it only
    // within 8 m. A bus made kinematic elsewhere thus gets no stop.
    RouteStop* best = nullptr;
    float bestD = 1e9f;
    for (auto& st : map_->stops()) {
      if (!st.volume) continue;
      const float d = std::fabs(st.s - (s_ + busHalfLength()));
      if (d < bestD) {
        bestD = d;
        best = &st;
      }
    }
    return bestD < 8.f ? best : nullptr;
  }

  // A player who knows the stop is coming asks for the door beforehand: it
  // then opens the moment the bus stops.
  void requestDoor() {
    if (!opt_.askDoorEarly) return;
    RouteStop* st = nextStop();
    if (!st || st->index == requested_) return;
    if (st->s - (s_ + busHalfLength()) > 25.f) return;
    // Set before the button is looked up, so each stop gets one attempt, even when no button is
    // found.
    requested_ = st->index;
    // The Door button of the controls (DoorButton.press) asks for either door.
    if (eng::Button* b = buttonFor(trig_->controlsCanvas.get(), "press")) {
      log("door asked for before stop " + std::to_string(st->index));
      click(b);
    }
  }

  // ---- fuel

  void planFuel() {
    // A negative fuelAt() switches the plan off. Otherwise the decision is made once, when the
    // station is 40 m ahead or less.
    if (wantFuel_ || fuelDecided_ || map_->fuelAt() < 0.f) return;
    if (map_->fuelAt() - s_ > 40.f) return;  // decide on the way in
    fuelDecided_ = true;
    int stopsLeft = 0;
    for (auto& st : map_->stops())
      if (st.volume) ++stopsLeft;
    // Fuel is reckoned as one unit per frame. With 900 m and 3 stops left, 900 / 9 + 3 * 7.5 + 10
    // = 132.5 s, which at 60 frames per second needs 7950 units.
    const float seconds = (map_->parkAt() - s_) / kPlanSpeed + static_cast<float>(stopsLeft) * kStopSeconds + 10.f;
    const float need = seconds / static_cast<float>(opt_.dt);
    wantFuel_ = static_cast<float>(world::OilTankScript::counter) < need;
    if (wantFuel_)
      log("fuel " + std::to_string(world::OilTankScript::counter) + " will not last (" +
          std::to_string(static_cast<int>(need)) + " needed): stopping at the station");
  }

  // Called each frame while the bus stands at the station. The first call asks for the refill;
  // later ones wait until the tank has gained more than 1000 units or 4 s have passed. Either way
  // the bus drives on, but only a gain counts as a refuel.
  void refuel() {
    hold();
    if (!asked_) {
      asked_ = true;
      // The station's dialog when it is open, else the operation its refill button calls.
      eng::Button* b = buttonFor(oil_->filDai.get(), "Rewardedbutton");
      if (!b) b = buttonFor(oil_->oilDia.get(), "Rewardedbutton");
      if (b) click(b);
      else eng::callMethod(*oil_.get(), "Rewardedbutton", nullptr);
      log("free refill asked at " + metres(s_) + " with " + std::to_string(world::OilTankScript::counter) +
          " in the tank");
      return;
    }
    if (activeObj(oil_->inter) && !bought_) {
      // Offline: no free refill; buy what the coins pay for.
      bought_ = true;
      buy();
    }
    if (world::OilTankScript::counter > fuelBefore_ + 1000 || stateTime_ > 4.f) {
      if (world::OilTankScript::counter > fuelBefore_ + 1000) ++report_.refuels;
      log("fuel now " + std::to_string(world::OilTankScript::counter));
      if (eng::Button* ok = buttonFor(oil_->inter.get(), "okb")) click(ok);
      // fuelDecided_ stays set, so planFuel() does not send the bus back to the station, even when
      // no fuel came.
      wantFuel_ = false;
      enter(State::Driving);
    }
  }

  void buy() {
    eng::Slider* amount = oil_->OilFillSlider.get();
    const int coins = eng::Prefs::getInt(state::keys::TotalCoins);
    if (!amount || coins <= 0) return;
    // Each coin pays for 8 units, and the tank is filled to 8000 at most: 200 coins with 7000 in
    // the tank give min(1600, 1000) = 1000 units.
    const float units =
        std::min(static_cast<float>(coins * 8), 8000.f - static_cast<float>(world::OilTankScript::counter));
    if (units < 8.f) return;
    // The amount must be on the slider before PetrolFill is called, because the call itself passes
    // none.
    amount->setValue(units);
    eng::callMethod(*oil_.get(), "PetrolFill", nullptr);
    log("bought " + std::to_string(static_cast<int>(units)) + " units of fuel");
  }

  // ---- watching the game

  bool walkersBusy() const {
    // Busy means that a walker belonging to the stop last served, matched by object, is still
    // active, or that any standing passenger is, whichever set it came from.
    for (auto& w : walkers_)
      if (w.obj && w.obj->activeInHierarchy()) {
        for (auto& st : map_->stops())
          if (st.index == current_)
            for (auto& x : st.walkers)
              if (x.get() == w.obj.get()) return true;
      }
    for (auto& s : standing_)
      if (s.obj && s.obj->activeInHierarchy()) return true;
    return false;
  }

  void watchPassengers() {
    for (auto& w : walkers_) {
      if (!w.obj) continue;
      const bool on = w.obj->activeInHierarchy();
      if (on) w.seen = true;
      // A walker who was shown and is now hidden has boarded. The parent must still be active,
      // since switching off the whole group hides its walkers too without anyone boarding.
      if (w.seen && !on && !w.counted && w.obj->parent() && w.obj->parent()->activeInHierarchy()) {
        w.counted = true;
        ++report_.passengersIn;
      }
    }
    for (auto& s : standing_) {
      if (!s.obj) continue;
      const bool on = s.obj->activeInHierarchy();
      // Counts the change from hidden to shown, so a passenger who stays visible for many frames
      // is counted once.
      if (on && !s.was) ++report_.passengersOut;
      s.was = on;
    }
  }

  void watchHits() {
    // The sequence 4, 3, 2, 1 makes three hits, and the jump back up from 1 is the fourth, which
    // matches the limit in failReason(). A rise from any other value is not counted.
    if (world::trigger::count < lastCount_) report_.hits += lastCount_ - world::trigger::count;
    else if (world::trigger::count > lastCount_ && lastCount_ == 1)
      ++report_.hits;  // the last life went (the count starts again)
    lastCount_ = world::trigger::count;
  }

  std::string failReason() const { return report_.hits >= 4 ? "the fourth hit" : "the bus entered a hazard"; }

  // Uses the handbrake and no pedal, because a brake pedal held at a standstill would select
  // reverse.
  void hold() { input_->setAutomation(0.f, 0.f, 0.f, true); }

  // State changes go through here so that the timer and the flags of refuel() start afresh each
  // time.
  void enter(State s) {
    state_ = s;
    stateTime_ = 0.f;
    asked_ = bought_ = false;
  }

  // Also reached before the parts were found, hence the tests on the handles. Clearing the
  // automation keeps the last pedals from staying on the bus.
  RouteReport finish(const std::string& result) {
    report_.result = result;
    if (input_) input_->clearAutomation();
    if (control_) report_.timeLeft = control_->timer;
    report_.fuelLeft = world::OilTankScript::counter;
    if (opt_.log) eng::Log::info("bot: " + summary(report_));
    return report_;
  }

  void log(const std::string& line) const {
    if (opt_.log) eng::Log::info("bot: " + line);
  }
  static std::string metres(float s) { return std::to_string(static_cast<int>(s)) + " m"; }

  // seen is set once the walker has been active, and counted once it has been added to the
  // passengers, so one who was never shown is not taken for boarded.
  struct Walker {
    Handle<GameObject> obj;
    bool seen, counted;
  };
  // was holds whether the passenger was active at the previous look.
  struct Standing {
    Handle<GameObject> obj;
    bool was;
  };

  BotOptions opt_;
  RouteReport report_;
  RouteMap* map_ = nullptr;
  Handle<GameObject> complete_, fail_, addTime_;
  Handle<world::trigger> trig_;
  Handle<mission::GameControl> control_;
  Handle<world::OilTankScript> oil_;
  std::vector<Walker> walkers_;
  std::vector<Standing> standing_;
  State state_ = State::Driving;
  float stateTime_ = 0.f, doorSeen_ = 0.f, stuckFor_ = 0.f;
  float s_ = 0.f, v_ = 0.f;
  int hint_ = -1, current_ = 0, requested_ = 0, lastCount_ = 4, fuelBefore_ = 0;
  bool wantFuel_ = false, fuelDecided_ = false, asked_ = false, bought_ = false, emptyClicked_ = false;
};

}  // namespace

RouteReport RouteBot::play(int level) {
  Session s(opt_, level);
  return s.run();
}

RouteReport playRoute(int level, const BotOptions& options) { return RouteBot(options).play(level); }

}  // namespace bot
