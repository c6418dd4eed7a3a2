#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>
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
void (*g_sink)(const std::string&) = nullptr;
// The status line the echo printed last and how many repeats of it it held back.
std::string g_status;
size_t g_repeats = 0;
bool g_flushAtExit = false;

void write(bool error, const std::string& text) {
  if (g_sink) {
    g_sink(error ? "ERROR " + text : text);
    return;
  }
#ifdef __ANDROID__
  // A phone's standard error goes nowhere: the lines go to the system log (adb logcat -s bus-game).
  __android_log_write(error ? ANDROID_LOG_ERROR : ANDROID_LOG_INFO, "bus-game", text.c_str());
#else
  std::fprintf(stderr, "%s%s\n", error ? "ERROR " : "", text.c_str());
#endif
}

// Lock held.
void flushRepeats() {
  if (g_repeats == 1) write(false, g_status + " (repeated once)");
  else if (g_repeats > 1) write(false, g_status + " (repeated " + std::to_string(g_repeats) + " times)");
  g_repeats = 0;
}

// Lock held. A plain information line leaves a run of repeats open: the
// status line may come back after it.
void echo(bool error, bool status, const std::string& text) {
  if (!g_echo) return;
  if (status) {
    if (!g_status.empty() && text == g_status) {
      ++g_repeats;
      return;
    }
    flushRepeats();
    g_status = text;
    if (!g_flushAtExit) {
      g_flushAtExit = true;
      std::atexit([] { Log::flushEcho(); });
    }
  } else if (error) {
    flushRepeats();
    g_status.clear();
  }
  write(error, text);
}

void add(bool error, bool status, std::string text) {
  if (text.size() > Log::kMaxLine) text = Log::clip(text, Log::kMaxLine);
  if (text.capacity() > 2 * text.size() + 64) text.shrink_to_fit();  // what is kept is what is counted
  std::lock_guard<std::mutex> lock(g_mutex);
  echo(error, status, text);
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

void Log::info(std::string text) { add(false, false, std::move(text)); }
void Log::error(std::string text) { add(true, false, std::move(text)); }
void Log::status(std::string text) { add(false, true, std::move(text)); }

std::vector<LogLine> Log::lines(size_t since, size_t* next) {
  std::lock_guard<std::mutex> lock(g_mutex);
  std::vector<LogLine> out;
  const size_t at = indexOf(since);
  // A number at or past the end gives an empty result.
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
  if (!on) flushRepeats();
  g_echo = on;
  g_status.clear();
}

void Log::setEchoSink(void (*sink)(const std::string& line)) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_echo) flushRepeats();
  g_status.clear();
  g_sink = sink;
}

void Log::flushEcho() {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_echo) flushRepeats();
  g_status.clear();
}

}  // namespace eng
