/*
 * Posts a main-thread task holding a handle, not a raw pointer, so an object's death is noticed.
 */
#include "sdk/KeepAcrossLoads.h"

#include "platform/core/MainThread.h"
#include "platform/core/World.h"

namespace KesSDK {

void keepAcrossLoadsSoon(eng::GameObject* go) {
  eng::Handle<eng::GameObject> h(go);
  eng::MainThread::post([h] {
    if (eng::GameObject* g = h.get()) eng::World::keepAcrossLoads(g);
  });
}

}  // namespace KesSDK
