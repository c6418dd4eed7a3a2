/*
 * Reads, writes and saves pick their store at the moment of the call, so a bind() takes effect
 * from the next one; values set earlier stay in the fallback store and are not carried over.
 */
#include "platform/store/Prefs.h"

#include "platform/store/PrefStore.h"

namespace eng {
namespace {
PrefStore* g_bound = nullptr;

PrefStore& fallback() {
  // Built at the first unbound call, so static initialisers in other files can use it too.
  static PrefStore memory;
  return memory;
}
}  // namespace

void Prefs::bind(PrefStore* store) { g_bound = store; }
PrefStore* Prefs::bound() { return g_bound; }
PrefStore& Prefs::store() { return g_bound ? *g_bound : fallback(); }

int Prefs::getInt(const std::string& key, int def) { return store().getInt(key, def); }
float Prefs::getFloat(const std::string& key, float def) { return store().getFloat(key, def); }
std::string Prefs::getString(const std::string& key, const std::string& def) { return store().getString(key, def); }
void Prefs::setInt(const std::string& key, int v) { store().setInt(key, v); }
void Prefs::setFloat(const std::string& key, float v) { store().setFloat(key, v); }
void Prefs::setString(const std::string& key, const std::string& v) { store().setString(key, v); }
void Prefs::save() { store().commit(); }

}  // namespace eng
