// Cost of one call from Java into the game: a message (object, method, text)
// delivered from Java through HostBridge.nativeDeliver, queued for the main
// thread and dispatched there to a scene object's operation, against a plain
// native call from Java with one string that the native side reads. Both run
// in batches of 1,000 calls from a Java loop, so the C++ to Java call that
// starts a batch is spread over it; the message batch then drains the main
// thread's queue. Items are calls; compare "items_per_second" (the ratio is in
// docs/android.md). Needs a JDK (the benchmark starts a Java VM).
#include <benchmark/benchmark.h>
#include <jni.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/host/Host.h"
#include "platform/host/JniBridge.h"
#include "platform/host/JniText.h"

namespace {

constexpr int kBatch = 1000;
// An ad report as the SDK sends it.
const char* const kText =
    R"({"type":14,"msg":"{\"adCode\":\"video_1\",\"adSource\":1,\"adType\":4,\"adStatus\":504,\"error\":null}"})";

class BenchProbe : public eng::Behaviour {
 public:
  size_t calls = 0, bytes = 0;
  void take(const std::string& s) {
    ++calls;
    bytes += s.size();
  }
};

size_t g_plainBytes = 0;
void JNICALL nativePlain(JNIEnv* env, jclass, jstring text) { g_plainBytes += eng::jni::fromJava(env, text).size(); }

struct Vm {
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jclass driver = nullptr;  // global reference
  Vm() {
    std::string cp = std::string("-Djava.class.path=") + BUS_HOST_CLASSPATH;
    JavaVMOption options[] = {{const_cast<char*>(cp.c_str()), nullptr}, {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 2;
    args.options = options;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return;
    eng::jni::onLoad(vm);
    jclass c = env->FindClass("citybus/host/testing/BridgeDriver");
    if (!c) return;
    JNINativeMethod m{const_cast<char*>("nativePlain"), const_cast<char*>("(Ljava/lang/String;)V"),
                      reinterpret_cast<void*>(&nativePlain)};
    env->RegisterNatives(c, &m, 1);
    driver = static_cast<jclass>(env->NewGlobalRef(c));
    env->DeleteLocalRef(c);
  }
};
Vm& vm() {
  static Vm v;
  return v;
}

void BM_PlainJniCallWithString(benchmark::State& state) {
  Vm& v = vm();
  if (!v.driver) return state.SkipWithError("no Java VM");
  JNIEnv* env = v.env;
  jmethodID plain = env->GetStaticMethodID(v.driver, "plain", "(Ljava/lang/String;I)V");
  jstring text = eng::jni::toJava(env, kText);
  for (auto _ : state) env->CallStaticVoidMethod(v.driver, plain, text, jint{kBatch});
  env->DeleteLocalRef(text);
  benchmark::DoNotOptimize(g_plainBytes);
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_PlainJniCallWithString);

void BM_MessageFromJavaToMainThread(benchmark::State& state) {
  Vm& v = vm();
  if (!v.driver) return state.SkipWithError("no Java VM");
  eng::Log::setEcho(false);
  eng::Registry::get().type<BenchProbe>("BenchProbe").method("take", &BenchProbe::take);
  eng::Runtime rt;
  rt.newEmptyScene("Bench");
  auto* probe = eng::World::create("KesReceive")->addComponent<BenchProbe>();
  JNIEnv* env = v.env;
  jmethodID deliver =
      env->GetStaticMethodID(v.driver, "deliver", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V");
  jstring object = eng::jni::toJava(env, "KesReceive"), method = eng::jni::toJava(env, "take"),
          text = eng::jni::toJava(env, kText);
  for (auto _ : state) {
    env->CallStaticVoidMethod(v.driver, deliver, object, method, text, jint{kBatch});
    eng::MainThread::drain();
  }
  env->DeleteLocalRef(object);
  env->DeleteLocalRef(method);
  env->DeleteLocalRef(text);
  if (probe->calls != static_cast<size_t>(state.iterations()) * kBatch) state.SkipWithError("calls were lost");
  eng::Host::clearJournal();
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_MessageFromJavaToMainThread);

}  // namespace

BENCHMARK_MAIN();
