// A Java VM inside the test process (one per process, started on first use,
// with the bridge's classes on its class path and JNI checking on), and a
// fixture that puts the game's SDK layer on top of the Java side: the Java
// HostBridge with the local publisher SDK behind it, installed as the host
// activity through the real JNI boundary.
#pragma once
#include <gtest/gtest.h>
#include <jni.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/host/Host.h"
#include "platform/host/JniBridge.h"
#include "platform/host/JniText.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"
#include "sdk/GameSetting.h"
#include "sdk/GlobalObjectManager.h"
#include "sdk/KesSDKManager.h"
#include "sdk/sim/HostSetup.h"

void registerSdkTypes(eng::Registry& reg);
void registerAdsTypes(eng::Registry& reg);

namespace jvmtest {

// The VM's environment for the calling (main) thread; starts the VM once.
JNIEnv* env();
// Everything the VM has printed so far (its JNI checker's warnings among it).
std::string vmOutput();
// Why the VM cannot run in this build ("" when it can).
std::string unavailable();

// Local-reference helpers for the tests' own JNI calls.
jclass findClass(const char* name);  // a local reference; fails the test when missing
jobject make(const char* cls, const char* ctorSig, ...);
std::string javaString(jobject s);
// After a call into Java: fails the test on a pending exception (and clears it).
void check(const char* where);

class JvmTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes a HostBridge over `sdk` the host activity, as the phone's start-up
  // does before the first scene; the SDK starts when the game's SDK manager
  // is made (manager()).
  void installBridge(jobject sdk);
  // Calls a no-argument boolean/void method or a one-argument setter on the SDK.
  void sdkCall(const char* method, const char* sig, ...);
  std::vector<std::string> sdkReceived();
  // Runs frames until `done` holds or `seconds` of wall time pass.
  bool until(const std::function<bool()>& done, double seconds = 10);
  KesSDK::KesSDKManager& manager() { return *KesSDK::KesSDKManager::Instance(); }
  bool hasError(size_t since) const { return !errors(since).empty(); }
  // The error lines logged from `since` on, one a line.
  std::string errors(size_t since) const;
  // Those about the host bridge (the scene's missing singletons aside).
  std::string bridgeErrors(size_t since) const;

  JNIEnv* jni = nullptr;
  jobject sdk = nullptr;     // global reference: the LocalPublisherSdk
  jobject bridge = nullptr;  // global reference: the HostBridge
  std::shared_ptr<eng::JniHostActivity> activity;
  std::unique_ptr<eng::Runtime> rt;
};

}  // namespace jvmtest
