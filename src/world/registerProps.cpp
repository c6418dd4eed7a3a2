// Registrations of the world's props: barriers and signals, lamps, arrows,
// volumes, traffic halts, the looping mover, the opponent bus, the minimap
// markers, the spinners and the small UI picture script.
#include "platform/core/Registry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "world/Signals.h"
#include "world/Traffic.h"

// registerWorldTypes calls this before it adds its own types, so a caller of that function must
// not call this one as well, or the same names would be registered twice.
void registerWorldPropTypes(eng::Registry& reg) {
  // Has no scene-set fields; the entry exists so that scene data can name the type.
  reg.type<barrierUpDown>("barrierUpDown");
  // The leading underscores belong to the keys as well as to the members.
  reg.type<RedBlue>("RedBlue").field("_Red", &RedBlue::_Red).field("_Blue", &RedBlue::_Blue).routine("Flash", &RedBlue::Flash);
  reg.type<MovingArrows>("MovingArrows")
      .field("one", &MovingArrows::one)
      .field("two", &MovingArrows::two)
      .field("three", &MovingArrows::three)
      .field("speed", &MovingArrows::speed)
      .routine("Arrows", &MovingArrows::Arrows);
  reg.type<pickTrigger>("pickTrigger").field("parkObj", &pickTrigger::parkObj);
  reg.type<DistCal>("DistCal").field("trafficbus", &DistCal::trafficbus);
  // The off and on fields form pairs, and a crossed pair compiles wherever the two types agree.
  reg.type<StatePose>("StatePose")
      .field("animator", &StatePose::animator)
      .field("state", &StatePose::state)
      .field("part", &StatePose::part)
      .field("offEuler", &StatePose::offEuler)
      .field("onEuler", &StatePose::onEuler)
      .field("seconds", &StatePose::seconds)
      .field("onShow", &StatePose::onShow)
      .field("offShow", &StatePose::offShow);

  reg.type<Mover>("Mover").field("speed", &Mover::speed).field("waypoint", &Mover::waypoint);
  // AIBus and TractorPointAi use the key BusAI while TractorPoint uses Bus; each key counts only
  // within its own type.
  reg.type<AIBus>("AIBus").field("BusAI", &AIBus::BusAI);
  reg.type<TractorPoint>("TractorPoint").field("Bus", &TractorPoint::Bus);
  reg.type<TractorPointAi>("TractorPointAi").field("BusAI", &TractorPointAi::BusAI);
  reg.type<wheelrotator>("wheelrotator")
      .field("speed", &wheelrotator::speed)
      .field("x", &wheelrotator::x)
      .field("y", &wheelrotator::y)
      .field("z", &wheelrotator::z);
  // A separate type from wheelrotator despite the similar name, with different fields, so the two
  // type strings cannot be exchanged in scene data.
  reg.type<wheelrotation>("wheelrotation").field("rotVal", &wheelrotation::rotVal).field("dist", &wheelrotation::dist);
  reg.type<rotObject>("rotObject")
      .field("rotSpeed", &rotObject::rotSpeed)
      .method("beginDrag", &rotObject::beginDrag)
      .method("endDrag", &rotObject::endDrag);
  reg.type<temp>("temp").field("img", &temp::img).field("tex", &temp::tex);
}
