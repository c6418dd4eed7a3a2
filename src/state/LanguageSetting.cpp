/*
 * Answers the language row's questions straight from eng::Strings and keeps no state of its own,
 * while a change of language goes through state::lang::choose in the header. bind registers the
 * four methods under their own names.
 */
#include "state/LanguageSetting.h"

#include "platform/core/Registry.h"
#include "platform/ui/Strings.h"

namespace state {

std::string LanguageSetting::GetLanguage() { return eng::Strings::current(); }

std::vector<std::string> LanguageSetting::Languages() { return eng::Strings::languages(); }

std::string LanguageSetting::LanguageName(const std::string& code) { return eng::Strings::nameOf(code); }

void LanguageSetting::bind(eng::Registry& reg) {
  reg.type<LanguageSetting>("LanguageSetting")
      .method("SetLanguage", &LanguageSetting::SetLanguage)
      .method("GetLanguage", &LanguageSetting::GetLanguage)
      .method("Languages", &LanguageSetting::Languages)
      .method("LanguageName", &LanguageSetting::LanguageName);
}

}  // namespace state
