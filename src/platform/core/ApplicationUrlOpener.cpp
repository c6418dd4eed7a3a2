/*
 * Checks an address, starts the opener program with it and returns at once, leaving a detached
 * thread to collect the exit status, without which the ended child would stay a zombie.
 */
#include "platform/core/ApplicationUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace eng {

bool UrlOpener::isWebAddress(const std::string& url) {
  size_t rest = 0;
  if (url.rfind("https://", 0) == 0) rest = 8;
  else if (url.rfind("http://", 0) == 0) rest = 7;
  else return false;
  if (url.size() == rest || url[rest] == '/') return false;  // no host
  // Read as unsigned, so bytes above 0x7f, as in UTF-8, do not count as control characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

std::string UrlOpener::program() {
  const char* p = std::getenv("BUS_URL_OPENER");
  return p && *p ? p : "xdg-open";
}

int UrlOpener::spawn(const std::vector<std::string>& argv, std::string* why) {
  if (argv.empty() || argv[0].empty()) {
    if (why) *why = "no program to start";
    return -1;
  }
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers borrow the strings in argv, and the list must end in a null.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // The error number comes back as the result and not in errno, so strerror() takes rc.
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    if (why) *why = argv[0] + ": " + std::strerror(rc);
    return -1;
  }
  return static_cast<int>(pid);
}

bool UrlOpener::open(const std::string& url, std::string* why) {
  if (!isWebAddress(url)) {
    if (why) *why = "only http and https addresses are opened";
    return false;
  }
  const int pid = spawn({program(), url}, why);
  if (pid < 0) return false;
  // The opener hands the address on and ends; nobody waits for it but this.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace eng
