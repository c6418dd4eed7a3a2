// bus-game: the game's executable. A window where a display exists; headless
// with --headless; driven by JSON lines with --automation stdio; the bot plays a
// level with --autoplay route:N.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>

#include "app/GameApp.h"
#include "app/Modes.h"
#include "app/ScriptIndex.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#ifdef BUS_HAS_WINDOW
#include "app/WindowMode.h"
// SDL's entry: on a phone SDL's activity starts the game by calling this main()
// (SDL_main.h names it SDL_main there); on the desktop it stays the program's main.
#include <SDL_main.h>
#endif
#ifdef __ANDROID__
#include "app/AndroidEntry.h"
#endif

// Turns the command line into Options and returns the exit code of the run it picks. Values that
// need more than storing are kept in local strings and converted after the parse, so that runMode
// receives settled options.
int main(int argc, char** argv) {
  CLI::App cli{"City bus driving game"};
  app::Options opt;
  std::string automation, size = "1280x720";
  cli.add_flag("--headless", opt.headless, "run without a window, GL or audio");
  cli.add_option("--data-dir", opt.dataDir, "folder for the saved progress");
  cli.add_option("--seed", opt.seed, "seed of the random source");
  cli.add_option("--size", size, "screen size WxH in pixels");
  cli.add_option("--channel", opt.channel, "publisher channel: android, ios, weixin, tiktok, noad")
      ->check(CLI::IsMember({"android", "ios", "weixin", "tiktok", "noad"}));
  cli.add_option("--host", opt.host, "native SDK side: sim or none")->check(CLI::IsMember({"sim", "none"}));
  cli.add_option("--host-config", opt.hostConfig, "settings of the simulated SDK: JSON or key=value,...");
  cli.add_option("--automation", automation, "drive the game through JSON lines (stdio)")
      ->check(CLI::IsMember({"stdio"}));
  cli.add_option("--autoplay", opt.autoplay, "let the bot play: route:N, parking:N or chain");
  cli.add_flag("--demo", opt.demo, "headless demo: the bot plays a route level");
  cli.add_option("--scene", opt.startScene, "start in this scene instead of the boot scene");
  cli.add_option("--quality", opt.quality,
                 "graphics quality for this run: 0 (lowest) to 5, or auto (the saved choice when not given)")
      ->check(CLI::IsMember({"auto", "0", "1", "2", "3", "4", "5"}));
  cli.add_option("--lang", opt.lang,
                 "language of the game's texts for this run: en or zh-Hans (the saved choice when not given)")
      ->check(CLI::IsMember({"en", "zh-Hans"}));
  cli.add_option("--gl", opt.gl, "the window's OpenGL: es (OpenGL ES 3, the default) or desktop")
      ->check(CLI::IsMember({"es", "desktop"}));
  std::string listTypesTo;
  // The value is optional, so listTypesTo is empty both when the option is absent and when it is
  // given bare. The count after the parse tells the two apart.
  cli.add_option("--list-types", listTypesTo,
                 "write the index of the game's scripts (every registered type, its file, purpose, fields and "
                 "operations) to FILE, by default docs/scripts.md of the source tree, and stop")
      ->expected(0, 1)
      ->type_name("[FILE]");
  try {
    // CLI11 also throws for --help; exit() prints the fitting text and gives 0 for help and a
    // nonzero code for a real error.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  // Handled before the size check and before any game is made, so writing the index starts nothing
  // else.
  if (cli.count("--list-types")) return app::listTypes(listTypesTo);
  int w = 0, h = 0;
  char x = 0;
  // "1280x720" fills 1280, 'x' and 720, three conversions. "1280*720" also converts three, which
  // is why the separator is tested on its own. Each side may be from 64 to 8192, both included.
  if (std::sscanf(size.c_str(), "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 64 || h < 64 || w > 8192 || h > 8192) {
    std::cerr << "--size must be WxH, for example 1280x720\n";
    return 2;
  }
  opt.width = w;
  opt.height = h;
  // The parser accepts only stdio here, so any text at all means automation is on.
  opt.automation = !automation.empty();
  // The bot's runs have no window. If automation is asked for as well, runMode takes that branch
  // first and the bot does not play.
  if (!opt.autoplay.empty() || opt.demo) opt.headless = true;
#ifdef __ANDROID__
  // Runs once the options are settled; false ends the program before runMode makes the game.
  if (!app::prepareAndroid(opt)) return 1;
#endif
#ifdef BUS_HAS_WINDOW
  return app::runMode(opt, &app::runWindowed);
#else
  // A null runner makes runMode fall back to headless even without --headless.
  return app::runMode(opt, nullptr);
#endif
}
