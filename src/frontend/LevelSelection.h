// LevelSelection: the parking level list ("LevelSelection").
#pragma once
#include "platform/core/Behaviour.h"
#include "state/SharedStatics.h"

// LevelNo (the parking level in play) lives in state/SharedStatics.h.
class LevelSelection : public eng::Behaviour, public shared::LevelSelection {};
