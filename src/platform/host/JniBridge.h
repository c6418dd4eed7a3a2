// JniBridge: the native half of the Java bridge class (citybus.host.HostBridge
// on the device). Java delivers a named call with one string to a named scene
// object through the static native method
//
//   static native void nativeDeliver(String object, String method, String text);
//
// from any Java thread; the call is converted (UTF-16 to UTF-8) and queued
// through Host::deliver, so it runs on the game's main thread at the start of
// the next frame, in the order of the calls, never on the Java thread. A null
// object or method name is dropped with an error line; a null text is "".
//
// Start-up on the device: the library's JNI_OnLoad calls onLoad(vm), which
// registers the native method on the bridge class; once the activity exists,
// install(env, activity) makes it the game's host activity.
#pragma once
#include <jni.h>

#include <memory>
#include <string>

#include "platform/host/JniHostActivity.h"

namespace eng::jni {

// The bridge class, as JNI names it.
constexpr const char* kBridgeClass = "citybus/host/HostBridge";

// Registers nativeDeliver on `bridgeClass`. False (with the reason in `why`,
// and no exception left pending) when the class or its method is missing.
bool registerNatives(JNIEnv* env, const char* bridgeClass = kBridgeClass, std::string* why = nullptr);

// JNI_OnLoad's work: registers the natives on the bridge class through `vm`.
// Answers the JNI version the library needs, or JNI_ERR.
jint onLoad(JavaVM* vm);

// Makes `activity` (a Java object with the bridge's methods) the game's host
// activity (Host::setActivity) and answers it. Throws HostError.
std::shared_ptr<JniHostActivity> install(JNIEnv* env, jobject activity);

}  // namespace eng::jni
