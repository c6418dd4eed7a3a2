// levelPlay: the route level list ("LevelPlay").
#pragma once
#include "platform/core/Behaviour.h"
#include "state/SharedStatics.h"

// LevelNo1 (the route level in play) lives in state/SharedStatics.h.
class levelPlay : public eng::Behaviour, public shared::levelPlay {};
