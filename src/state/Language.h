// Language: which language the game's texts are shown in. The player's
// choice is kept in the string key "Language" ("en" or "zh-Hans"; empty: not
// chosen yet). Without a choice the game follows the system's language (the
// window's preferred locales, or LC_ALL, LC_MESSAGES and LANG headless):
// Chinese for a Chinese system, English for any other. `--lang` sets the
// language of one run without saving it. Every scene applies the language as
// it starts; a choice made in the settings dialog (state/LanguageSetting.h) is
// saved and applied at once to every text on screen.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "state/PlayerSettings.h"

namespace state::lang {

inline constexpr const char* kKey = state::settings::LanguageKey;

// Joins the player's settings: their language switch and their change
// listener (once; the game's start does it).
void install();

// The language of this run from the command line; false (with an error line)
// for a code the game does not have, which then changes nothing.
bool setRunLanguage(const std::string& code);
void clearRunLanguage();
// The window's preferred locales, best first ("zh-Hans-CN", "en-GB"...).
void setSystemLocales(const std::vector<std::string>& locales);
// The system's language: the window's locales when known, else the environment's.
std::string systemLanguage();
// The saved choice ("" when none, or when the saved text is no language of the game).
std::string saved();
// What applies now: the run's language, else the saved choice, else the system's.
std::string wanted();
// Shows the texts in wanted(): at the start of the game and of every scene.
void apply();
// The player's choice: saved and shown at once (it also ends a --lang of the run).
bool choose(const std::string& code);

}  // namespace state::lang
