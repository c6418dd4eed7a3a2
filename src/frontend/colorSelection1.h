// colorSelection1: the paint screen's scheme keeper.
#pragma once
#include "platform/core/Behaviour.h"
#include "state/SharedStatics.h"

// selectedVehicleNo (the paint scheme) lives in state/SharedStatics.h.
class colorSelection1 : public eng::Behaviour, public shared::colorSelection1 {};
