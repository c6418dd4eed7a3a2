// libFuzzer target for the receiver of the native SDK's messages: any text
// delivered to "KesReceive" (and any text inside an ad report, a word answer
// or an archive answer) must be handled or dropped with an error line, never
// crash, hang or touch freed memory. Every slot holds the manager's real
// callback sets, so the status mapping, reward codes and archive parsing run
// too.
//
// Build and run: scripts/fuzz (a clang build with -DBUS_FUZZ=ON in build/fuzz).
//
// Deep inputs: the byte 0x01 followed by a count byte c, a length byte n and n
// bytes stands for those n bytes repeated c * 400 times, so a short input
// reaches nesting far past any limit ("\x01\xff\x01[" is 102,000 brackets).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "RepeatMarks.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/host/Host.h"
#include "sdk/FromAndroid.h"
#include "sdk/GameSetting.h"
#include "sdk/KesSDKCallback.h"
#include "sdk/KesSDKManager.h"

void registerSdkTypes(eng::Registry& reg);

namespace {

struct Harness {
  std::unique_ptr<eng::Runtime> rt;
  KesSDK::KesSDKCallback* receiver = nullptr;
  long calls = 0;

  Harness() {
    eng::Log::setEcho(false);
    registerSdkTypes(eng::Registry::get());
    rt = std::make_unique<eng::Runtime>();
    rt->newEmptyScene("Fuzz");
    KesSDK::GameSetting::runChannel = KesSDK::ChannelType::Android;
    eng::Host::setActivity(nullptr);  // requests go nowhere; answers come from the fuzzer
    receiver = KesSDK::KesSDKCallback::InitCallback();
    install();
  }

  // Fresh callback sets in every slot, as the game's requests leave them.
  void install() {
    KesSDK::KesSDKManager* m = KesSDK::KesSDKManager::Instance();
    auto noop = [] {};
    m->ShowSplash(noop, noop, noop, noop, noop, noop, noop, noop);
    m->ShowBanner("0", noop, noop);
    m->ShowInters(noop, noop, noop, noop, noop, noop, noop, noop, noop, noop);
    m->ShowBigNative(noop, noop, noop, noop, noop, noop, noop, noop, noop);
    m->ShowFloatIcon(0.5f, 0.5f, noop, noop);
    m->ShowNativeLucency(0.6f, 0.4f, noop, noop);
    m->GetGameArchive("v", [](const std::string&) {});
    m->getGameObbRes("1", [](const std::string&) {});
    m->GetBlockedWords("w", [](bool, bool) {});
    m->ShowReward(noop, noop);  // no host: the no-ad path, the reward set stays installed
    eng::MainThread::drain();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Harness h;
  const std::string text = fuzzing::expandRepeatMarks(data, size);
  const uint8_t mode = size ? data[0] % 6 : 0;
  switch (mode) {
    case 0:
    case 1: h.receiver->recieveMessageFromAndroid(text); break;
    case 2:  // the same through the host bridge and the main-thread queue
      eng::Host::deliver("KesReceive", "recieveMessageFromAndroid", text);
      eng::MainThread::drain();
      break;
    case 3: h.receiver->Dowork(KesSDK::FromAndroid::onAdResult, text.substr(1)); break;
    case 4: h.receiver->Dowork(KesSDK::FromAndroid::OnSelectResult, text.substr(1)); break;
    default:
      h.receiver->Dowork(KesSDK::FromAndroid::getGameArchive, text.substr(1));
      h.receiver->Dowork(KesSDK::FromAndroid::onResult, text.substr(1));
      break;
  }
  if (++h.calls % 2000 == 0) {
    eng::Log::clear();
    eng::Host::clearJournal();
    h.install();
    eng::Time::setTimeScale(1.f);
  }
  return 0;
}
