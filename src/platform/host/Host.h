// Host: the one bridge between the game and the host application.
//
//   game -> host   a coded message (int type, string payload) through the
//                  activity method "ReciveMessageFromHost", and named queries
//                  answering a bool or an int; every call is recorded in a
//                  journal (automation's host.sent reads it).
//   host -> game   deliver(object, method, text): a named operation with one
//                  string argument, called on a named scene object on the main
//                  thread. Any thread may deliver; the call is queued on
//                  eng::MainThread and runs at the start of the next frame.
//
// It does not know the game: the receiver object and method are names, and the
// call goes through the reflection registry. Without a host application
// (--host none) there is no activity, and every call through it fails with a
// HostError, which the caller turns into false or 0.
//
// Static facade; the activity is set by setupHost (or a test) and lives until
// replaced. The journal is thread-safe.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host/HostActivity.h"

namespace eng {

class Host {
 public:
  // The current activity of the host application; null when there is none.
  static std::shared_ptr<HostActivity> currentActivity();
  static void setActivity(std::shared_ptr<HostActivity> activity);

  // Tells the current activity that the game's receiver of host messages
  // exists (HostActivity::gameReady): the SDK manager calls it once it has made
  // its receiver. A failure on the host side is an error line; without an
  // activity nothing happens.
  static void gameReady();

  // The window's hit test for the host's own buttons: asks the current
  // activity (HostActivity::pointerDown) with every pointer press before the
  // UI gets it. False without an activity.
  static bool pointerDown(float x, float y);

  // Calls through an activity handle, recording the call first. A null handle,
  // a missing method, a wrong result type or a failure on the host side throws
  // HostError.
  static void callVoid(const std::shared_ptr<HostActivity>& jo, const std::string& method, const nlohmann::json& args);
  static bool callBool(const std::shared_ptr<HostActivity>& jo, const std::string& method);
  static int callInt(const std::shared_ptr<HostActivity>& jo, const std::string& method);

  // Queues `method`(text) on the scene object named `object`, to run on the
  // main thread. At delivery the object is looked up by path from a scene root
  // (the loaded scene, then the objects kept across loads), then by name among
  // the active objects; every component of it that has the operation gets the
  // call. A missing object or operation drops the call with an error line.
  static void deliver(const std::string& object, const std::string& method, const std::string& text);

  // The journal of what the game sent: coded messages and query names in one
  // sequence. Entries from index `since` on; `next` gets the index after the last.
  // Indices count from the start of the program; only the latest 100,000
  // entries and 8 MB of text are kept, a text over 64 kB cut with its length.
  struct Sent {
    bool query = false;
    int type = 0;     // message type code (messages)
    std::string msg;  // message payload (messages) or query name (queries)
  };
  static std::vector<Sent> sent(size_t since, size_t* next = nullptr);
  // What was delivered to the game (object, method, text), in order.
  struct Delivered {
    std::string object, method, text;
  };
  static std::vector<Delivered> delivered(size_t since, size_t* next = nullptr);
  static void clearJournal();
};

}  // namespace eng
