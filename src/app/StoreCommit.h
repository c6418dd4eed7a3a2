// StoreCommit: the subsystem that saves the preference store once at the end of
// every frame that changed something (a store waiting for its file tries it
// again there), and at pause, focus loss and quit.
#pragma once
#include "platform/core/Runtime.h"
#include "platform/store/PrefStore.h"

namespace app {

class StoreCommit : public eng::Subsystem {
 public:
  explicit StoreCommit(eng::PrefStore& s) : store_(s) {}
  void onEndFrame() override { store_.update(); }
  void onPause(bool paused) override {
    if (paused) store_.commit();
  }
  void onFocus(bool focus) override {
    if (!focus) store_.commit();
  }
  void onQuit() override { store_.commit(); }

 private:
  eng::PrefStore& store_;
};

}  // namespace app
