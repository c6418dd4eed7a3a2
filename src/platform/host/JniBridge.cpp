/*
 * Connects the Java bridge class to Host. Loading the library registers the native method, through
 * which Java threads queue calls for the game; installing an activity opens the other direction.
 */
#include "platform/host/JniBridge.h"

#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/host/JniText.h"

namespace eng::jni {
namespace {

// Nothing may unwind into the Java VM: every failure becomes an error line.
void JNICALL nativeDeliver(JNIEnv* env, jclass, jstring object, jstring method, jstring text) {
  try {
    // Must come before the conversion, because fromJava turns a null into "" and the difference
    // would be lost.
    if (!object || !method) {
      Log::error("host call from Java dropped: " + std::string(!object ? "no object name" : "no method name"));
      return;
    }
    Host::deliver(fromJava(env, object), fromJava(env, method), fromJava(env, text));
  } catch (const std::exception& e) {
    Log::error(std::string("host call from Java dropped: ") + e.what());
  } catch (...) {
    Log::error("host call from Java dropped");
  }
}

}  // namespace

bool registerNatives(JNIEnv* env, const char* bridgeClass, std::string* why) {
  // Called from JNI_OnLoad, FindClass uses the loader that loaded the library and so sees the
  // application's classes.
  jclass cls = env->FindClass(bridgeClass);
  if (!cls) {
    // Needed even when `why` is null, since it also clears the pending exception.
    const std::string e = JniHostActivity::takeException(env);
    if (why) *why = std::string("no Java class ") + bridgeClass + ": " + e;
    return false;
  }
  // The signature stands for three Strings and no result; it must match the Java declaration and
  // nativeDeliver's parameters.
  static const JNINativeMethod methods[] = {
      {const_cast<char*>("nativeDeliver"),
       const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&nativeDeliver)},
  };
  const jint r = env->RegisterNatives(cls, methods, 1);
  // Allowed with an exception pending, so it can precede the check of r.
  env->DeleteLocalRef(cls);
  if (r != JNI_OK) {
    const std::string e = JniHostActivity::takeException(env);
    if (why) *why = std::string("the native methods of ") + bridgeClass + " were not registered: " + e;
    return false;
  }
  return true;
}

jint onLoad(JavaVM* vm) {
  JNIEnv* env = nullptr;
  if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  std::string why;
  if (!registerNatives(env, kBridgeClass, &why)) {
    Log::error("host bridge: " + why);
    // Returning JNI_ERR makes the VM refuse to load the library.
    return JNI_ERR;
  }
  return JNI_VERSION_1_6;
}

std::shared_ptr<JniHostActivity> install(JNIEnv* env, jobject activity) {
  // If the constructor throws, setActivity is not reached and the previous activity stays in
  // place.
  auto a = std::make_shared<JniHostActivity>(env, activity);
  Host::setActivity(a);
  return a;
}

}  // namespace eng::jni
