#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex g_mutex;
std::vector<LogLine> g_lines;
bool g_echo = true;

void add(bool error, const std::string& text) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.push_back({error, text});
  if (g_echo) std::fprintf(stderr, "%s%s\n", error ? "ERROR " : "", text.c_str());
}
}  // namespace

void Log::info(const std::string& text) { add(false, text); }
void Log::error(const std::string& text) { add(true, text); }

std::vector<LogLine> Log::lines(size_t since, size_t* next) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<LogLine> out;
  if (since < g_lines.size()) out.assign(g_lines.begin() + static_cast<long>(since), g_lines.end());
  if (next) *next = g_lines.size();
  return out;
}

size_t Log::size() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_lines.size();
}

bool Log::contains(const std::string& text, size_t since) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (size_t i = since; i < g_lines.size(); ++i)
    if (g_lines[i].text == text) return true;
  return false;
}

void Log::clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lines.clear();
}

void Log::setEcho(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_echo = on;
}

}  // namespace eng
