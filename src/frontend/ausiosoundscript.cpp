/*
 * Keeps one background music object alive across scene loads and gives other code its AudioSource
 * through music().
 */
#include "frontend/ausiosoundscript.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace frontend {

eng::Handle<eng::GameObject> ausiosoundscript::kept_;

void ausiosoundscript::onCreate() {
  // The search counts this object too if it carries the tag, so more than one means that music
  // already exists and this copy goes.
  if (eng::World::findAllWithTag("bgmusic").size() > 1) {
    eng::World::destroy(gameObject());
  } else {
    kept_ = eng::Handle<eng::GameObject>(gameObject());
  }
  eng::World::keepAcrossLoads(gameObject());
}

void ausiosoundscript::onDestroy() {
  // A duplicate being destroyed must not clear the handle to the object that was kept.
  if (kept_.get() == gameObject()) kept_ = {};
}

// Returns null when no music object is kept or it has no AudioSource, so callers have to check.
eng::AudioSource* ausiosoundscript::music() {
  eng::GameObject* go = kept_.get();
  return go ? go->getComponent<eng::AudioSource>() : nullptr;
}

void ausiosoundscript::bind(eng::Registry& reg) { reg.type<ausiosoundscript>("ausiosoundscript"); }

}  // namespace frontend
