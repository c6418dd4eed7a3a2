// Prefs: the game scripts' way to the preference store. Every call forwards to
// the store the runtime bound; until one is bound (tests, tools, a script run
// before start-up) it forwards to a private in-memory store, so a read or write
// never fails. A bound store unbinds itself when it is destroyed.
//
// It owns no file and decides nothing: the bound PrefStore keeps the values and
// the runtime commits them each frame. Main thread only.
#pragma once
#include <string>

namespace eng {

class PrefStore;

class Prefs {
 public:
  static void bind(PrefStore* store);  // nullptr goes back to the private store
  static PrefStore* bound();           // the bound store, or nullptr
  static PrefStore& store();           // the store calls go to

  static int getInt(const std::string& key, int def = 0);
  static float getFloat(const std::string& key, float def = 0.f);
  static std::string getString(const std::string& key, const std::string& def = "");
  static void setInt(const std::string& key, int v);
  static void setFloat(const std::string& key, float v);
  static void setString(const std::string& key, const std::string& v);
  // Saves the changes now instead of at the end of the frame.
  static void save();
};

}  // namespace eng
