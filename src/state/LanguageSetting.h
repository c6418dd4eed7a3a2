// LanguageSetting: the settings dialog's language row: buttons bind to
// SetLanguage with the code ("en", "zh-Hans") as argument; Languages and
// LanguageName give the choices and the name to show for each (in its own
// language). The choice is saved and applied at once to every text on screen
// (state/Language.h).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "state/Language.h"

namespace state {

class LanguageSetting : public eng::Behaviour {
 public:
  static void bind(eng::Registry& reg);

  // Refuses an unknown code with an error line and changes nothing.
  void SetLanguage(const std::string& code) { state::lang::choose(code); }
  std::string GetLanguage();
  std::vector<std::string> Languages();
  std::string LanguageName(const std::string& code);
};

}  // namespace state
