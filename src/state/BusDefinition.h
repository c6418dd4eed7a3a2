// BusDefinition: the buses the player can drive, one definition per body of
// the selection screen's ring, each in its own frame (x to the right, y up, z
// forward, origin at the middle of the body's floor line). This table is the
// one source of a bus's size, mass, power and top speed: the mission scenes
// build the bus driven from it (BusBody), the level builders place stops,
// depots and bays so that every body fits, and the bots steer and brake by the
// body they drive.
//
// Which body is driven is saved under "BusDriven" (the ring's Select and the
// garage's select write it); a garage bus stands for a body and a paint
// scheme (garageBuses()).
#pragma once
#include <algorithm>
#include <array>

namespace state {

struct BusDefinition {
  struct Place {
    float x, y, z;
  };

  const char* name;  // as the selection screen shows it
  float Length;      // body, bumper to bumper
  float Width;
  float Height;       // the body's collision box
  float BodyCentreY;  // height of the collision box's centre
  float Mass;         // kg
  Place CentreOfMass;
  float MaxEngineTorque;  // N·m: the bus's power
  float MaxSpeed;         // km/h: the governor
  float MaxSteerAngle;    // degrees at low speed
  float WheelRadius;
  // FL, FR (steered), ML, MR, RL, RR (driven, with the handbrake).
  std::array<Place, 6> Wheels;
  // How far behind the front bumper the door's centre is.
  float DoorBehindFront;
  // How it looks, for the generated model (the same generator draws every
  // body from these figures): decks, side windows per deck and side, the
  // bonnet's length ahead of the windscreen (0: a flat front) and the door's
  // width (one door, on the right).
  int Decks;
  int SideWindows;
  float Bonnet;
  float DoorWidth;

  constexpr float HalfLength() const { return Length / 2.f; }
  constexpr float HalfWidth() const { return Width / 2.f; }
  constexpr float FrontAxleZ() const { return Wheels[0].z; }
  // The two rear axles act as one, midway between them.
  constexpr float RearAxleZ() const { return (Wheels[2].z + Wheels[4].z) / 2.f; }
  constexpr float Wheelbase() const { return FrontAxleZ() - RearAxleZ(); }

  static constexpr int City = 0, Double = 1, Mini = 2;
  static constexpr int Count = 3;

  // The bodies in the order of the selection ring (below).
  static const std::array<BusDefinition, 3> Bodies;

  // The body k, or the city bus for any k outside the table.
  static constexpr const BusDefinition& body(int k);
  // The envelope every level must take: the longest and the widest body.
  static constexpr float LongestLength();
  static constexpr float WidestHalfWidth();
  // Every body has its door the same way behind its front bumper, so one
  // stop layout serves them all.
  static constexpr float DoorBehindFrontOfAll = 1.5f;

  // The body saved as driven ("BusDriven"), the city bus when none is saved
  // or the saved one is unknown.
  static int driven();
  static const BusDefinition& drivenBody() { return body(driven()); }
  // Saves body k as the one driven (unknown k: no change, an error line).
  static void setDriven(int k);
  // The player may drive body k: a garage bus of that body is theirs (garage
  // bus 0, the city bus, always is; bus n once "Bus" + n is 1).
  static bool owned(int k);
};

// The bodies in the order of the selection ring.
inline constexpr std::array<BusDefinition, 3> BusDefinition::Bodies{{
    // A single-deck city bus: the all-rounder.
    {"City",
     11.f,
     2.5f,
     2.5f,
     1.95f,
     8000.f,
     {0.f, 0.8f, 0.f},
     1400.f,
     70.f,
     36.f,
     0.5f,
     {{{-1.05f, 0.76f, 3.6f},
       {1.05f, 0.76f, 3.6f},
       {-1.05f, 0.76f, -2.6f},
       {1.05f, 0.76f, -2.6f},
       {-1.05f, 0.76f, -3.9f},
       {1.05f, 0.76f, -3.9f}}},
     1.5f,
     1,
     6,
     0.f,
     1.2f},
    // A double-decker: shorter, heavy, tall, and the slowest.
    {"Double",
     10.f,
     2.5f,
     4.3f,
     2.85f,
     11000.f,
     {0.f, 0.85f, 0.f},
     1800.f,
     60.f,
     36.f,
     0.5f,
     {{{-1.05f, 0.76f, 3.3f},
       {1.05f, 0.76f, 3.3f},
       {-1.05f, 0.76f, -2.4f},
       {1.05f, 0.76f, -2.4f},
       {-1.05f, 0.76f, -3.5f},
       {1.05f, 0.76f, -3.5f}}},
     1.5f,
     2,
     5,
     0.f,
     1.1f},
    // A minibus: short, light, narrow and the quickest; a van-like body with
    // a short bonnet over its front wheels, three windows a side and small
    // wheels.
    {"Mini",
     8.2f,
     2.3f,
     2.3f,
     1.85f,
     4500.f,
     {0.f, 0.7f, 0.f},
     900.f,
     80.f,
     38.f,
     0.42f,
     {{{-0.95f, 0.76f, 3.3f},
       {0.95f, 0.76f, 3.3f},
       {-0.95f, 0.76f, -1.9f},
       {0.95f, 0.76f, -1.9f},
       {-0.95f, 0.76f, -2.8f},
       {0.95f, 0.76f, -2.8f}}},
     1.5f,
     1,
     3,
     0.8f,
     0.95f},
}};

constexpr const BusDefinition& BusDefinition::body(int k) {
  return (k >= 0 && k < Count) ? Bodies[static_cast<std::size_t>(k)] : Bodies[City];
}
constexpr float BusDefinition::LongestLength() {
  float m = 0.f;
  for (const auto& b : Bodies) m = std::max(m, b.Length);
  return m;
}
constexpr float BusDefinition::WidestHalfWidth() {
  float m = 0.f;
  for (const auto& b : Bodies) m = std::max(m, b.HalfWidth());
  return m;
}

static_assert(BusDefinition::LongestLength() == 11.f);
static_assert(
    [] {
      for (const auto& b : BusDefinition::Bodies)
        if (b.DoorBehindFront != BusDefinition::DoorBehindFrontOfAll) return false;
      return true;
    }(),
    "one stop layout serves every body");

// A bus of the garage: the body it is and the paint scheme it wears.
struct GarageBus {
  int body;
  int paint;
};
inline constexpr std::array<GarageBus, 5> garageBuses{{{BusDefinition::City, 0},
                                                       {BusDefinition::Double, 1},
                                                       {BusDefinition::Mini, 2},
                                                       {BusDefinition::City, 3},
                                                       {BusDefinition::Double, 4}}};

}  // namespace state
