#include "sdk/Helper.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "sdk/KeepAcrossLoads.h"
#include "sdk/RegistryExtras.h"

namespace KesSDK {

eng::Handle<Helper> Helper::Instance;

void Helper::onCreate() {
  if (Instance && Instance.get() != this) {
    // At the end of this frame: removing a component while its object is being
    // created makes the runtime skip the component after it.
    eng::World::destroy(this);
    return;
  }
  Instance = eng::Handle<Helper>(this);
  keepAcrossLoadsSoon(gameObject());
}

void Helper::bind(eng::Registry& reg) {
  reg.type<Helper>("Helper").method("Init", &Helper::Init);
  KesSDK::sdkreg::readOnlyStatic(reg, "Helper.Instance", &Helper::Instance);
}

}  // namespace KesSDK
