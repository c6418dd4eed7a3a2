// JniHostActivity: the host application's activity reached through JNI, the
// HostActivity the game talks to on Android. It calls the Java object's
// methods "ReciveMessageFromHost"(int, String), the nine queries (eight
// answering a boolean, "requestChannelValue" an int) and the start notice
// "onGameReady"() through method ids looked up once, when it is made.
//
// Every call: the arguments are checked against the method (an int that fits
// 32 bits and a string; no arguments for a query), strings cross as UTF-16
// (JniText), local references are made in a local frame that is popped before
// returning, and a Java exception is cleared and thrown as a HostError
// carrying the exception's class and message, so the game goes on. A method
// the Java class lacks or a name it never had is a HostError too.
//
// Who makes it: install() of JniBridge, or a test, with a JNIEnv of the
// calling thread and the activity object; it keeps a global reference to the
// object until it is destroyed. Threads: call() comes from the game's main
// thread (an unattached thread is attached on first use and detached when it
// ends).
#pragma once
#include <jni.h>

#include <string>

#include "platform/host/HostActivity.h"

namespace eng {

class JniHostActivity : public HostActivity {
 public:
  JniHostActivity(JNIEnv* env, jobject activity);
  ~JniHostActivity() override;
  JniHostActivity(const JniHostActivity&) = delete;
  JniHostActivity& operator=(const JniHostActivity&) = delete;

  nlohmann::json call(const std::string& method, const nlohmann::json& args) override;
  // Calls the activity's "onGameReady"(), on which the Java side starts the
  // publisher SDK (HostBridge.onGameReady).
  void gameReady() override;

  // The methods the activity's class lacks (empty when it has them all).
  const std::string& missing() const { return missing_; }
  jobject object() const { return activity_; }
  JavaVM* vm() const { return vm_; }

  // The JNIEnv of the calling thread, attaching it to `vm` when needed.
  static JNIEnv* envFor(JavaVM* vm);
  // Clears a pending Java exception and answers its description ("" when
  // none is pending).
  static std::string takeException(JNIEnv* env);

 private:
  enum class Kind { Message, Bool, Int, Notice };
  struct Method {
    const char* name;
    const char* signature;
    Kind kind;
    jmethodID id;
  };
  static constexpr int kMethods = 11;

  JavaVM* vm_ = nullptr;
  jobject activity_ = nullptr;  // global reference
  Method methods_[kMethods];
  std::string missing_;
};

}  // namespace eng
