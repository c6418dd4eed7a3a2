// BusDefinition: the city bus the player drives, in its own frame (x to the
// right, y up, z forward, origin at the middle of the body's floor line). The
// level builder places stops and the depot for it, the bot steers and brakes
// by it, and the bus of the route scene (GamePlayScene/bus.json, which the
// physics reads its body and wheels from) is checked against it by the tests.
#pragma once
#include <array>

struct BusDefinition {
  struct Place {
    float x, y, z;
  };

  static constexpr float Length = 11.f;  // body, bumper to bumper
  static constexpr float Width = 2.5f;
  static constexpr float Height = 2.5f;  // the body's collision box
  static constexpr float BodyCentreY = 1.95f;
  static constexpr float HalfLength = Length / 2.f;
  static constexpr float HalfWidth = Width / 2.f;
  static constexpr float Mass = 8000.f;  // kg
  static constexpr Place CentreOfMass{0.f, 0.8f, 0.f};

  static constexpr float WheelRadius = 0.5f;
  // FL, FR (steered), ML, MR, RL, RR (driven, with the handbrake).
  static constexpr std::array<Place, 6> Wheels{{{-1.05f, 0.76f, 3.6f},
                                                {1.05f, 0.76f, 3.6f},
                                                {-1.05f, 0.76f, -2.6f},
                                                {1.05f, 0.76f, -2.6f},
                                                {-1.05f, 0.76f, -3.9f},
                                                {1.05f, 0.76f, -3.9f}}};
  static constexpr float FrontAxleZ = 3.6f;
  // The two rear axles act as one, midway between them.
  static constexpr float RearAxleZ = (-2.6f + -3.9f) / 2.f;
  static constexpr float Wheelbase = FrontAxleZ - RearAxleZ;  // 6.85 m

  // How far behind the front bumper the door's centre is.
  static constexpr float DoorBehindFront = 1.5f;
};
