// Costs of the SDK layer: a native message received by the receiver object and
// dispatched to its result slot, against the raw cost of reading it (parsing the
// envelope and the ad report inside it).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "sdk/KesSDKCallback.h"
#include "sdk/KesSDKInterfaceDefault.h"
#include "sdk/KesSDKManager.h"

namespace {

using Json = nlohmann::json;

// A video status report as the native side sends it.
std::string videoReport() {
  const Json report{{"adCode", "1"}, {"adSource", 3}, {"adType", 4}, {"adStatus", 5}, {"error", nullptr}};
  return Json{{"type", 14}, {"msg", report.dump()}}.dump();
}

void BM_NativeMessageRawParse(benchmark::State& st) {
  const std::string text = videoReport();
  for (auto _ : st) {
    Json env = Json::parse(text);
    Json msg = Json::parse(env["msg"].get_ref<const std::string&>());
    benchmark::DoNotOptimize(msg["adStatus"].get<int>());
  }
}
BENCHMARK(BM_NativeMessageRawParse);

void BM_NativeMessageDispatch(benchmark::State& st) {
  eng::Log::setEcho(false);
  eng::Runtime rt;
  rt.newEmptyScene("Bench");
  auto iface = std::make_shared<KesSDK::KesSDKInterfaceDefault>();
  long seen = 0;
  iface->OnVideoResult = [&seen](const KesSDK::AdParams& p) { seen += p.adStatus; };
  KesSDK::KesSDKManager::_interface = iface;
  KesSDK::KesSDKCallback* r = KesSDK::KesSDKCallback::InitCallback();
  const std::string text = videoReport();
  for (auto _ : st) r->recieveMessageFromAndroid(text);
  if (seen == 0) st.SkipWithError("the report reached no slot");
  KesSDK::KesSDKManager::_interface.reset();
  KesSDK::KesSDKCallback::_instance.reset();
}
BENCHMARK(BM_NativeMessageDispatch);

}  // namespace

BENCHMARK_MAIN();
