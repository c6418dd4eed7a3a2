#include "platform/core/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {
namespace {
std::mutex g_mutex;
std::deque<LogLine> g_lines;  // numbers g_base .. g_base + size - 1
size_t g_base = 0;
size_t g_bytes = 0;  // text held by g_lines
bool g_echo = true;

void add(bool error, std::string text) {
  if (text.size() > Log::kMaxLine) text = Log::clip(text, Log::kMaxLine);
  if (text.capacity() > 2 * text.size() + 64) text.shrink_to_fit();  // what is kept is what is counted
  std::lock_guard<std::mutex> lock(g_mutex);
#ifdef __ANDROID__
  // A phone's standard error goes nowhere: the lines go to the system log (adb logcat -s bus-game).
  if (g_echo) __android_log_write(error ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO, "bus-game", text.c_str());
#else
  if (g_echo) std::fprintf(stderr, "%s%s\n", error ? "ERROR " : "", text.c_str());
#endif
  while (!g_lines.empty() && (g_lines.size() >= Log::kKeep || g_bytes + text.size() > Log::kKeepBytes)) {
    g_bytes -= g_lines.front().text.size();
    g_lines.pop_front();
    ++g_base;
  }
  g_bytes += text.size();
  g_lines.push_back({error, std::move(text)});
}

// Index into g_lines of line number `since` (0 when it was dropped).
size_t indexOf(size_t since) { return since < g_base ? 0 : since - g_base; }
}  // namespace

std::string Log::clip(const std::string& text, size_t max) {
  if (text.size() <= max) return text;
  size_t n = max;
  // Back to the start of a UTF-8 character (at most three continuation bytes).
  for (int k = 0; k < 3 && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80; ++k) --n;
  return text.substr(0, n) + "\xE2\x80\xA6 (" + std::to_string(text.size()) + " bytes)";
}

void Log::info(std::string text) { add(false, std::move(text)); }
void Log::error(std::string text) { add(true, std::move(text)); }

std::vector<LogLine> Log::lines(size_t since, size_t* next) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<LogLine> out;
  const size_t at = indexOf(since);
  if (at < g_lines.size()) out.assign(g_lines.begin() + static_cast<long>(at), g_lines.end());
  if (next) *next = g_base + g_lines.size();
  return out;
}

size_t Log::size() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_base + g_lines.size();
}

size_t Log::first() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_base;
}

bool Log::contains(const std::string& text, size_t since) {
  std::lock_guard<std::mutex> lock(g_mutex);
  for (size_t i = indexOf(since); i < g_lines.size(); ++i)
    if (g_lines[i].text == text) return true;
  return false;
}

void Log::clear() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_base += g_lines.size();
  g_lines.clear();
  g_bytes = 0;
}

void Log::setEcho(bool on) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_echo = on;
}

}  // namespace eng
