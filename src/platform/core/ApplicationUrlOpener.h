// The desktop's opener for web addresses. Application::openURL records every
// address; the window front end of a played game (not tests, not automation)
// hands http and https addresses to this opener, which starts the desktop's
// opener program with the address as its one argument: an argument vector
// given to posix_spawn, never a command line for a shell.
#pragma once
#include <string>
#include <vector>

namespace eng {

class UrlOpener {
 public:
  // An address that may go to the desktop: http:// or https:// followed by a
  // host, with no whitespace or control characters.
  static bool isWebAddress(const std::string& url);
  // The program run as `program url`: BUS_URL_OPENER when set, else xdg-open.
  static std::string program();
  // Starts the opener for `url` and reaps it when it ends; false (with a
  // reason in why) for an address that is not a web address or a program
  // that could not be started. Does not wait for the opener.
  static bool open(const std::string& url, std::string* why = nullptr);
  // Starts argv[0] (searched in PATH) with these arguments, without a shell;
  // the child's id, or -1 with a reason in why.
  static int spawn(const std::vector<std::string>& argv, std::string* why = nullptr);
};

}  // namespace eng
