/*
 * Reaches the activity's Java methods through a fixed table of names, signatures and kinds, whose
 * ids are looked up once in the constructor. A call first finds its table entry and checks the
 * arguments, then gets the thread's JNIEnv, opens a local frame and dispatches on the kind.
 * Afterwards it collects any Java exception and throws it as HostError. The environment and
 * exception helpers are shared by construction, calls and destruction.
 */
#include "platform/host/JniHostActivity.h"

#include <climits>

#include "platform/core/Log.h"
#include "platform/host/JniText.h"

namespace eng {
namespace {

// Detaches, when the thread ends, a thread that call() attached.
struct Detacher {
  // Stays null on a thread that was already attached, which is therefore not detached here.
  JavaVM* vm = nullptr;
  ~Detacher() {
    if (vm) vm->DetachCurrentThread();
  }
};
thread_local Detacher t_detacher;

// Pops the local frame of one call, whatever way it leaves.
struct LocalFrame {
  // Create this only after PushLocalFrame has succeeded, or the pop would have no matching push.
  JNIEnv* env;
  explicit LocalFrame(JNIEnv* e) : env(e) {}
  ~LocalFrame() { env->PopLocalFrame(nullptr); }
};

}  // namespace

JNIEnv* JniHostActivity::envFor(JavaVM* vm) {
  JNIEnv* env = nullptr;
  const jint r = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
  if (r == JNI_OK) return env;
  // Only a detached thread can be helped by attaching; another error, such as an unsupported JNI
  // version, is reported.
  if (r != JNI_EDETACHED)
    throw HostError("the Java VM gave no environment for this thread (error " + std::to_string(r) + ")");
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK || !env)
    throw HostError("this thread could not be attached to the Java VM");
  t_detacher.vm = vm;
  return env;
}

std::string JniHostActivity::takeException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return {};
  jthrowable t = env->ExceptionOccurred();
  // Must come before the lookups below, as most JNI functions may not be called with an exception
  // pending. `t` keeps the exception object reachable.
  env->ExceptionClear();
  std::string what = "a Java exception";
  if (env->PushLocalFrame(4) != JNI_OK) {
    // A failed push leaves an OutOfMemoryError of its own pending.
    env->ExceptionClear();
    env->DeleteLocalRef(t);
    return what;
  }
  jclass throwable = env->FindClass("java/lang/Throwable");
  jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
  if (toString) {
    auto text = static_cast<jstring>(env->CallObjectMethod(t, toString));
    if (env->ExceptionCheck()) env->ExceptionClear();  // toString itself threw: keep the plain words
    else if (text) what = jni::fromJava(env, text);
  } else {
    // Reached when the class or method lookup failed, which leaves a new exception behind.
    env->ExceptionClear();
  }
  env->PopLocalFrame(nullptr);
  // `t` was made before the frame was pushed, so popping the frame does not release it.
  env->DeleteLocalRef(t);
  return what;
}

JniHostActivity::JniHostActivity(JNIEnv* env, jobject activity)
    : methods_{{"ReciveMessageFromHost", "(ILjava/lang/String;)V", Kind::Message, nullptr},
               {"getIntersFlag", "()Z", Kind::Bool, nullptr},
               {"getVideoFlag", "()Z", Kind::Bool, nullptr},
               {"getHiddenVideoFlag", "()Z", Kind::Bool, nullptr},
               {"getNativeIntersFlag", "()Z", Kind::Bool, nullptr},
               {"getBigNativeFlag", "()Z", Kind::Bool, nullptr},
               {"isSupportExit", "()Z", Kind::Bool, nullptr},
               {"isSingleGame", "()Z", Kind::Bool, nullptr},
               {"getCustomSwitch", "()Z", Kind::Bool, nullptr},
               {"requestChannelValue", "()I", Kind::Int, nullptr},
               {"onGameReady", "()V", Kind::Notice, nullptr}} {
  // The checks that throw come before a global reference is held, because the destructor does not
  // run for an object whose constructor threw.
  if (!env || !activity) throw HostError("no Java activity object to call the host through");
  if (env->GetJavaVM(&vm_) != JNI_OK) throw HostError("the JNI environment has no Java VM");
  activity_ = env->NewGlobalRef(activity);
  if (!activity_) throw HostError("no global reference to the activity: " + takeException(env));
  jclass cls = env->GetObjectClass(activity_);
  // A missing method does not stop construction: its id stays null and call() refuses it. With two
  // missing, the text reads "getVideoFlag()Z, onGameReady()V".
  for (Method& m : methods_) {
    m.id = env->GetMethodID(cls, m.name, m.signature);
    if (!m.id) {
      env->ExceptionClear();  // NoSuchMethodError
      missing_ += (missing_.empty() ? "" : ", ") + std::string(m.name) + m.signature;
    }
  }
  env->DeleteLocalRef(cls);
  if (!missing_.empty())
    Log::error("host activity: the Java class has no method " + missing_ + "; calls to it will fail");
}

JniHostActivity::~JniHostActivity() {
  // An exception leaving a destructor would end the program. envFor is used because the last owner
  // may let go on a different thread from the one that made the object.
  try {
    envFor(vm_)->DeleteGlobalRef(activity_);
  } catch (const std::exception& e) {
    Log::error(std::string("host activity: the global reference to the activity was not released: ") + e.what());
  }
}

nlohmann::json JniHostActivity::call(const std::string& method, const nlohmann::json& args) {
  const Method* m = nullptr;
  for (const Method& c : methods_)
    if (method == c.name) m = &c;
  if (!m) throw HostError("the activity has no method " + method);
  // Calling through a null method id is undefined in JNI, so this must stay ahead of the dispatch.
  if (!m->id) throw HostError("the activity's Java class has no method " + method + m->signature);
  if (!args.is_array()) throw HostError(method + " takes an array of arguments, got " + args.dump());
  if (m->kind == Kind::Message) {
    if (args.size() != 2 || !args[0].is_number_integer() || !args[1].is_string())
      throw HostError(method + " expects (int, string), got " + args.dump());
    // Checked in 64 bits before the cast to jint below, which would otherwise cut 4294967297 down
    // to 1.
    const long long type = args[0].get<long long>();
    if (type < INT32_MIN || type > INT32_MAX)
      throw HostError(method + ": the type " + args[0].dump() + " does not fit an int");
  } else if (!args.empty()) {
    throw HostError(method + " takes no arguments, got " + args.dump());
  }

  JNIEnv* env = envFor(vm_);
  if (env->ExceptionCheck()) {
    // Someone left an exception pending on this thread: report it, do not call over it.
    Log::error("host activity: a Java exception was pending before " + method + ": " + takeException(env));
  }
  if (env->PushLocalFrame(4) != JNI_OK)
    throw HostError("no room for local references to call " + method + ": " + takeException(env));
  // From here on each way out, including the throws below, pops the frame and releases the payload
  // string.
  LocalFrame frame(env);
  // Stays null for Message and Notice, which have no result.
  nlohmann::json result;
  switch (m->kind) {
    case Kind::Message: {
      jstring text = jni::toJava(env, args[1].get_ref<const std::string&>());
      if (!text) throw HostError(method + ": the payload could not be made a Java string: " + takeException(env));
      env->CallVoidMethod(activity_, m->id, static_cast<jint>(args[0].get<long long>()), text);
      break;
    }
    // The comparison makes a C++ bool; a bare jboolean is an unsigned char and would be stored as
    // a number, which Host::callBool rejects.
    case Kind::Bool: result = env->CallBooleanMethod(activity_, m->id) == JNI_TRUE; break;
    case Kind::Int: result = static_cast<int>(env->CallIntMethod(activity_, m->id)); break;
    case Kind::Notice: env->CallVoidMethod(activity_, m->id); break;
  }
  // Must run before the result is used, since a value returned by a call that threw means nothing,
  // and before the frame is popped.
  std::string thrown = takeException(env);
  if (!thrown.empty()) throw HostError("host method " + method + " threw " + thrown);
  return result;
}

// Going through call() gives a class without this method the usual HostError, which
// Host::gameReady logs.
void JniHostActivity::gameReady() { call("onGameReady", nlohmann::json::array()); }

}  // namespace eng
