/*
 * Carries calls both ways between the game and the host's activity. Outgoing calls are journalled
 * first and then passed to the activity handle, with failures raised there turned into HostError.
 * Incoming calls are journalled and posted to the main thread, where the scene object is looked up
 * and its matching components are called. The activity pointer and both journals share one mutex,
 * held for a copy or a push but not across a call into the host or a component.
 */
#include "platform/host/Host.h"

#include <deque>
#include <mutex>

#include "platform/core/Binding.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace eng {
namespace {

// A journal keeps its latest entries, at most kKeep of them and kKeepBytes of
// text (a text longer than kMaxText is kept cut, with its length); indices
// count from the program's start.
size_t textBytes(const Host::Sent& s) { return s.msg.size(); }
size_t textBytes(const Host::Delivered& d) { return d.object.size() + d.method.size() + d.text.size(); }
void clipText(Host::Sent& s, size_t max) { s.msg = Log::clip(s.msg, max); }
void clipText(Host::Delivered& d, size_t max) { d.text = Log::clip(d.text, max); }

// The entry at position i of `entries` has index base + i, and `bytes` equals the sum of textBytes
// over the entries. Whatever adds or removes an entry must keep both true.
template <class T>
struct Journal {
  static constexpr size_t kKeep = 100000;
  static constexpr size_t kKeepBytes = 8u << 20;
  static constexpr size_t kMaxText = 64u << 10;
  std::deque<T> entries;
  size_t base = 0;   // index of entries[0]
  size_t bytes = 0;  // text held by entries
  void push(T e) {
    if (textBytes(e) > kMaxText) clipText(e, kMaxText);
    // Measured after clipping, so that the same amount is subtracted when the entry leaves. Texts
    // of the full 64 kB reach the 8 MB limit after about 128 entries, long before the count limit.
    const size_t n = textBytes(e);
    // Stops once the journal is empty, so the new entry is stored in any case.
    while (!entries.empty() && (entries.size() >= kKeep || bytes + n > kKeepBytes)) {
      bytes -= textBytes(entries.front());
      entries.pop_front();
      ++base;
    }
    bytes += n;
    entries.push_back(std::move(e));
  }
  std::vector<T> from(size_t since, size_t* next) const {
    if (next) *next = base + entries.size();
    // With base 10 and five entries (10 to 14), since = 12 gives start 2 and returns 12 to 14,
    // with next = 15. since = 3 starts at 10, as the older ones are gone; since = 20 returns
    // nothing.
    const size_t start = since < base ? 0 : since - base;
    if (start >= entries.size()) return {};
    return std::vector<T>(entries.begin() + static_cast<long>(start), entries.end());
  }
  // Numbering begins again at 0, so a `since` obtained before this no longer points at the same
  // entries.
  void clear() {
    entries.clear();
    base = 0;
    bytes = 0;
  }
};

struct Bridge {
  std::mutex m;
  std::shared_ptr<HostActivity> activity;
  Journal<Host::Sent> sent;
  Journal<Host::Delivered> delivered;
};
// Built on first use, which C++ makes thread-safe, so it does not depend on the order of static
// initialisation.
Bridge& bridge() {
  static Bridge b;
  return b;
}

// Releases the lock before returning: the mutex is not recursive, and a host that answers a call
// by delivering at once on the same thread would otherwise block on it.
void record(Host::Sent s) {
  std::lock_guard<std::mutex> lock(bridge().m);
  bridge().sent.push(std::move(s));
}

nlohmann::json invoke(const std::shared_ptr<HostActivity>& jo, const std::string& method, const nlohmann::json& args) {
  if (!jo) throw HostError("no host activity to call " + method + " on");
  try {
    return jo->call(method, args);
  } catch (const HostError&) {
    throw;
  } catch (const std::exception& e) {
    throw HostError("host method " + method + " failed: " + e.what());
  } catch (...) {
    throw HostError("host method " + method + " failed");
  }
}

// Runs the delivered call on the main thread.
void runDelivery(const std::string& object, const std::string& method, const std::string& text) {
  // The lookup happens at delivery, not when the call was queued, so an object made in between is
  // found.
  GameObject* go = World::find(object);
  if (!go) go = World::findByName(object);
  if (!go) {
    Log::error("host call " + object + "." + method + " dropped: there is no scene object named " + object);
    return;
  }
  bool called = false;
  for (const auto& c : go->components()) {
    if (!c->alive() || !c->typeInfo() || !c->typeInfo()->method(method)) continue;
    // Set before the call, so an operation that throws gives its own error line and not the "no
    // component" one as well; the remaining components still get the call.
    called = true;
    try {
      callMethod(*c, method, text);
    } catch (const std::exception& e) {
      Log::error("host call " + object + "." + method + " failed: " + e.what());
    }
  }
  if (!called)
    Log::error("host call " + object + "." + method + " dropped: no component of " + object + " has that operation");
}

}  // namespace

std::shared_ptr<HostActivity> Host::currentActivity() {
  // Copying the shared pointer under the lock keeps the activity alive for the caller even if
  // setActivity replaces it meanwhile.
  std::lock_guard<std::mutex> lock(bridge().m);
  return bridge().activity;
}

void Host::setActivity(std::shared_ptr<HostActivity> activity) {
  std::lock_guard<std::mutex> lock(bridge().m);
  bridge().activity = std::move(activity);
}

void Host::gameReady() {
  const std::shared_ptr<HostActivity> a = currentActivity();
  if (!a) return;
  try {
    a->gameReady();
  } catch (const std::exception& e) {
    Log::error(std::string("host: the activity was not told that the game is ready: ") + e.what());
  }
}

bool Host::pointerDown(float x, float y) {
  const std::shared_ptr<HostActivity> a = currentActivity();
  return a && a->pointerDown(x, y);
}

void Host::callVoid(const std::shared_ptr<HostActivity>& jo, const std::string& method, const nlohmann::json& args) {
  Sent s;
  // The array and size tests must precede the indexing, which is undefined past the end of a const
  // JSON array. Other calls are journalled by method name alone, without their arguments.
  if (method == "ReciveMessageFromHost" && args.is_array() && args.size() == 2 && args[0].is_number_integer() &&
      args[1].is_string()) {
    s.type = args[0].get<int>();
    s.msg = args[1].get<std::string>();
  } else {
    s.query = true;
    s.msg = method;
  }
  record(std::move(s));
  invoke(jo, method, args);
}

bool Host::callBool(const std::shared_ptr<HostActivity>& jo, const std::string& method) {
  record(Sent{true, 0, method});
  nlohmann::json r = invoke(jo, method, nlohmann::json::array());
  if (!r.is_boolean())
    throw HostError("host method " + method + " answered " + r.dump() + " where a boolean was expected");
  return r.get<bool>();
}

int Host::callInt(const std::shared_ptr<HostActivity>& jo, const std::string& method) {
  record(Sent{true, 0, method});
  nlohmann::json r = invoke(jo, method, nlohmann::json::array());
  // The range is tested as long long because get<int>() narrows silently: 2147483648 throws here
  // instead of turning negative.
  if (!r.is_number_integer() || r.get<long long>() < INT32_MIN || r.get<long long>() > INT32_MAX)
    throw HostError("host method " + method + " answered " + r.dump() + " where an int was expected");
  return r.get<int>();
}

void Host::deliver(const std::string& object, const std::string& method, const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(bridge().m);
    bridge().delivered.push(Delivered{object, method, text});
  }
  // The strings are captured by copy, since the caller's references may be gone when the main
  // thread runs this.
  MainThread::post([object, method, text] { runDelivery(object, method, text); });
}

std::vector<Host::Sent> Host::sent(size_t since, size_t* next) {
  std::lock_guard<std::mutex> lock(bridge().m);
  return bridge().sent.from(since, next);
}

std::vector<Host::Delivered> Host::delivered(size_t since, size_t* next) {
  std::lock_guard<std::mutex> lock(bridge().m);
  return bridge().delivered.from(since, next);
}

void Host::clearJournal() {
  std::lock_guard<std::mutex> lock(bridge().m);
  bridge().sent.clear();
  bridge().delivered.clear();
}

}  // namespace eng
