/*
 * Runs the tests against one real Java VM, started by the first call of env() and kept for the
 * whole process. Because that VM and the game's static state outlive a test, SetUp clears that
 * state before making a new runtime, and TearDown silences the SDK before taking things apart. In
 * between, installBridge puts a Java SDK object behind the host's activity, and until() runs
 * frames so that answers from Java threads can arrive. What the VM prints is gathered in one
 * locked string.
 */
#include "JvmFixture.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "sdk/KesSDKInterfaceRegistry.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above, while Clang answers through __has_feature. That test sits in
// its own #if because a compiler without it could not parse the call.
#define BUS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BUS_ASAN 1
#endif
#endif

#ifdef BUS_ASAN
// The Java VM takes SIGSEGV on purpose (null checks, safepoint polls) and
// handles it itself: the address sanitizer must leave that signal to it.
extern "C" const char* __asan_default_options() { return "handle_segv=0:allow_user_segv_handler=1"; }
// The VM is never destroyed (a process can start only one), so what it
// allocated for itself is still held at exit: not the game's leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\nleak:libjava.so\nleak:libzip.so\nleak:libz.so\n";
}
#endif

namespace jvmtest {
namespace {

std::mutex g_outM;
std::string g_out;

// The VM may print from its own threads, hence the lock. vsnprintf returns the length it wanted,
// not what it wrote: for a text of 3000 characters the buffer holds 2047, so 2047 are appended. A
// negative result appends nothing.
jint JNICALL capture(FILE*, const char* format, va_list args) {
  char buf[2048];
  const int n = std::vsnprintf(buf, sizeof buf, format, args);
  std::lock_guard<std::mutex> lock(g_outM);
  g_out.append(buf, n < 0 ? 0 : std::min<size_t>(static_cast<size_t>(n), sizeof buf - 1));
  return n;
}

JavaVM* g_vm = nullptr;

void startVm() {
  std::vector<std::string> texts = {
      std::string("-Djava.class.path=") + BUS_HOST_CLASSPATH,
      "-Xcheck:jni",  // misuse of JNI and leaked local references print warnings
      "-Xmx64m",
      "-XX:+UseSerialGC",
      "-XX:TieredStopAtLevel=1",
  };
#ifdef BUS_ASAN
  texts.push_back("-Xrs");  // the VM leaves the process's signal handlers alone
#endif
  std::vector<JavaVMOption> options;
  // The options keep bare pointers into texts, so texts must not change or go away before
  // JNI_CreateJavaVM returns.
  for (auto& t : texts) options.push_back(JavaVMOption{const_cast<char*>(t.c_str()), nullptr});
  options.push_back(JavaVMOption{const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&capture)});
  JavaVMInitArgs args{};
  args.version = JNI_VERSION_1_8;
  args.nOptions = static_cast<jint>(options.size());
  args.options = options.data();
  // With JNI_FALSE an option the VM does not know fails the start instead of being skipped
  // silently.
  args.ignoreUnrecognized = JNI_FALSE;
  JNIEnv* env = nullptr;
  if (JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
    g_vm = nullptr;
    return;
  }
  if (eng::jni::onLoad(g_vm) != JNI_VERSION_1_6) g_vm = nullptr;
}

}  // namespace

std::string unavailable() { return ""; }

// A failed start is not tried again: call_once counts it as done, and later calls return null.
// GetEnv answers for the calling thread, so a thread not attached to the VM also gets null.
JNIEnv* env() {
  static std::once_flag once;
  std::call_once(once, startVm);
  if (!g_vm) return nullptr;
  JNIEnv* e = nullptr;
  g_vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
  return e;
}

std::string vmOutput() {
  std::lock_guard<std::mutex> lock(g_outM);
  return g_out;
}

jclass findClass(const char* name) {
  JNIEnv* e = env();
  jclass c = e->FindClass(name);
  if (!c) {
    e->ExceptionDescribe();
    ADD_FAILURE() << "no Java class " << name;
  }
  return c;
}

// The variable arguments must match ctorSig in number and type. The result is a local reference
// that the caller deletes, or null when the class is missing or its constructor threw.
jobject make(const char* cls, const char* ctorSig, ...) {
  JNIEnv* e = env();
  jclass c = findClass(cls);
  if (!c) return nullptr;
  jmethodID ctor = e->GetMethodID(c, "<init>", ctorSig);
  va_list args;
  va_start(args, ctorSig);
  jobject o = e->NewObjectV(c, ctor, args);
  va_end(args);
  check(cls);
  e->DeleteLocalRef(c);
  return o;
}

// Belongs right after a call into Java, since most JNI functions must not be called while an
// exception is pending.
void check(const char* where) {
  JNIEnv* e = env();
  if (!e->ExceptionCheck()) return;
  e->ExceptionDescribe();  // prints and clears it
  ADD_FAILURE() << "a Java exception in " << where;
}

std::string javaString(jobject s) { return eng::jni::fromJava(env(), static_cast<jstring>(s)); }

void JvmTest::SetUp() {
  const std::string why = unavailable();
  if (!why.empty()) GTEST_SKIP() << why;
  jni = env();
  ASSERT_NE(jni, nullptr) << "the Java VM did not start: " << vmOutput();
  static bool registered = false;
  if (!registered) {
    registerSdkTypes(eng::Registry::get());
    registerAdsTypes(eng::Registry::get());
    registered = true;
  }
  eng::Log::setEcho(false);
  eng::Log::clear();
  eng::Application::reset();
  eng::Prefs::bind(nullptr);
  eng::Prefs::store().deleteAll();
  eng::shutdownHost();
  KesSDK::KesSDKManager::_interface.reset();
  KesSDK::GameSetting::runChannel = KesSDK::ChannelType::Android;
  KesSDK::GlobalObjectManager::Release();
  eng::Host::setActivity(nullptr);
  eng::Host::clearJournal();
  rt = std::make_unique<eng::Runtime>();
  rt->newEmptyScene("Boot");
}

// Also runs when SetUp was skipped or failed early, with jni still null.
void JvmTest::TearDown() {
  if (!jni) return;
  // No answer from the SDK's thread may come once the test (or the process) ends.
  if (sdk) sdkCall("stop", "()V");
  rt.reset();
  KesSDK::KesSDKManager::_interface.reset();
  KesSDK::GameSetting::runChannel.reset();
  eng::Host::setActivity(nullptr);
  activity.reset();
  if (sdk) jni->DeleteGlobalRef(sdk);
  if (bridge) jni->DeleteGlobalRef(bridge);
  eng::MainThread::clear();
  eng::Application::reset();
  eng::Time::setTimeScale(1.f);
  EXPECT_FALSE(jni->ExceptionCheck()) << "a Java exception was left pending";
}

// Can be called again within a test to swap the SDK. If the new bridge cannot be made, the former
// bridge and activity stay in place.
void JvmTest::installBridge(jobject s) {
  jobject b = make("citybus/host/HostBridge", "(Lcitybus/host/PublisherSdk;)V", s);
  ASSERT_NE(b, nullptr);
  if (bridge) jni->DeleteGlobalRef(bridge);
  bridge = jni->NewGlobalRef(b);
  jni->DeleteLocalRef(b);
  activity = eng::jni::install(jni, bridge);
}

// For void methods. Arguments are read by the widths in sig, so a "(J)V" method needs jlong{300},
// not a plain 300.
void JvmTest::sdkCall(const char* method, const char* sig, ...) {
  jclass c = jni->GetObjectClass(sdk);
  jmethodID m = jni->GetMethodID(c, method, sig);
  ASSERT_NE(m, nullptr) << method;
  va_list args;
  va_start(args, sig);
  jni->CallVoidMethodV(sdk, m, args);
  va_end(args);
  check(method);
  jni->DeleteLocalRef(c);
}

std::vector<std::string> JvmTest::sdkReceived() {
  std::vector<std::string> out;
  jclass c = jni->GetObjectClass(sdk);
  jobject list = jni->CallObjectMethod(sdk, jni->GetMethodID(c, "received", "()Ljava/util/List;"));
  check("received");
  jclass lc = jni->GetObjectClass(list);
  jmethodID size = jni->GetMethodID(lc, "size", "()I"), get = jni->GetMethodID(lc, "get", "(I)Ljava/lang/Object;");
  const jint n = jni->CallIntMethod(list, size);
  check("List.size");
  for (jint i = 0; i < n; ++i) {
    jobject s = jni->CallObjectMethod(list, get, i);
    check("List.get");
    out.push_back(javaString(s));
    // This native thread does not return to Java between elements, so nothing else would free
    // these references and a long list would pile them up.
    jni->DeleteLocalRef(s);
  }
  jni->DeleteLocalRef(lc);
  jni->DeleteLocalRef(list);
  jni->DeleteLocalRef(c);
  return out;
}

// The condition is tested first, so one already true runs no frame. One that stays false simply
// runs frames for the given time. Each round sleeps at least 1 ms but passes 1/60 to the frame, so
// 0.2 real seconds can cover up to about 200 frames.
bool JvmTest::until(const std::function<bool()>& done, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    rt->frame(1.0 / 60);
  }
  return true;
}

std::string JvmTest::errors(size_t since) const {
  std::string out;
  for (const auto& l : eng::Log::lines(since))
    if (l.error) out += l.text + "\n";
  return out;
}

std::string JvmTest::bridgeErrors(size_t since) const {
  std::string out;
  for (const auto& l : eng::Log::lines(since))
    if (l.error && l.text.find("is nothing") == std::string::npos)  // a singleton made on first use
      out += l.text + "\n";
  return out;
}

}  // namespace jvmtest
