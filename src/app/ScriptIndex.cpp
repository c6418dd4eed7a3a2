/*
 * Writes a Markdown index of what the registry holds, joined with text read from the source tree.
 * The types come from the registry grouped by the folder of their binding file, and each one's
 * purpose line is taken from the opening comment of its header on disk. Static fields and scene
 * builders follow. The text depends on both inputs, so registration has to run first and the
 * source folder has to be readable. The command-line entry checks the tree, registers, builds the
 * whole text and only then writes the file.
 */
#include "app/ScriptIndex.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <system_error>
#include <vector>

#include "app/GameRegistry.h"
#include "platform/core/Registry.h"

#ifndef BUS_SOURCE_DIR
#define BUS_SOURCE_DIR ""
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

// The folder a source file belongs to: "missions" for "missions/GameControl.cpp",
// "platform/ui" for "platform/ui/Button.cpp".
std::string folderOf(const std::string& file) {
  // A path without a slash has no folder and is gathered under "(elsewhere)".
  auto slash = file.find('/');
  if (slash == std::string::npos) return "(elsewhere)";
  std::string first = file.substr(0, slash);
  if (first == "platform") {
    // The second search starts after the first slash: in "platform/ui/Button.cpp" it finds the
    // slash at index 11, and the first 11 characters are "platform/ui". A file directly in
    // platform has no second slash and falls through to plain "platform".
    auto next = file.find('/', slash + 1);
    if (next != std::string::npos) return file.substr(0, next);
  }
  return first;
}

// The game's folders first, then the engine's.
bool folderBefore(const std::string& a, const std::string& b) {
  // rfind with position 0 can only match at the start, so it is a prefix test. When just one of
  // the two is an engine folder, a comes first exactly when b is that one; otherwise plain string
  // order decides.
  bool pa = a.rfind("platform", 0) == 0, pb = b.rfind("platform", 0) == 0;
  if (pa != pb) return pb;
  return a < b;
}

// Orders names without regard to case. Names that differ only in case fall back to the exact
// comparison, so two different names never count as equal and the sorted order does not vary
// between runs.
bool nameBefore(const std::string& a, const std::string& b) {
  auto lower = [](std::string s) {
    // tolower takes an int that must fit an unsigned char; a negative char passed directly would
    // be undefined behaviour.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::string la = lower(a), lb = lower(b);
  return la != lb ? la < lb : a < b;
}

// The header beside a source file ("missions/GameControl.h" for
// "missions/GameControl.cpp"), or the file itself when it has none.
std::string headerOf(const fs::path& srcRoot, const std::string& file) {
  // The name is returned relative to the source root, as it came in. The error_code form of exists
  // reports a failed look-up as false instead of throwing, and the source file itself is then
  // used.
  auto dot = file.rfind('.');
  if (dot == std::string::npos) return file;
  std::string h = file.substr(0, dot) + ".h";
  std::error_code ec;
  return fs::exists(srcRoot / h, ec) ? h : file;
}

// What a file says it is for: the first sentence of the comment it opens with
// (its first comment line, carried on to the end of the sentence).
std::string purposeOf(const fs::path& path) {
  // A file that cannot be opened gives no lines, so the result is empty and the index prints the
  // type without a purpose.
  std::ifstream in(path);
  std::string line, text;
  while (std::getline(in, line)) {
    auto at = line.find_first_not_of(" \t");
    // Only the unbroken run of // lines at the top counts: a blank line or the first line of code
    // ends it.
    if (at == std::string::npos || line.compare(at, 2, "//") != 0) break;
    std::string words = line.substr(at + 2);
    // For a line of blanks alone the search gives npos, and erase then clears all of it, so a bare
    // // also ends the text.
    words.erase(0, words.find_first_not_of(" "));
    if (words.empty()) break;
    if (!text.empty()) text += ' ';
    text += words;
    // A sentence ends at a full stop followed by a space or the line's end
    // (not the one of "e.g." or "i.e.").
    for (auto stop = text.find(". "); stop != std::string::npos; stop = text.find(". ", stop + 1)) {
      // stop is the last full stop of the abbreviation: in "See e.g. this" it is index 7, and the
      // three characters from index 4 are "e.g". The search then goes on from the next character.
      if (stop >= 3 && (text.compare(stop - 3, 3, "e.g") == 0 || text.compare(stop - 3, 3, "i.e") == 0)) continue;
      return text.substr(0, stop + 1);
    }
    // text cannot be empty here, because an empty line has already left the loop, so back() is
    // valid.
    if (text.back() == '.') return text;
  }
  return text;
}

// Inside a table cell: a '|' would end the cell.
std::string cell(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '|') out += "\\|";
    else out += c;
  }
  return out;
}

// None gives an empty name, so an operation without an argument prints as a name with empty
// brackets.
std::string argName(eng::ArgKind k) {
  switch (k) {
    case eng::ArgKind::Int: return "int";
    case eng::ArgKind::Float: return "float";
    case eng::ArgKind::Bool: return "bool";
    case eng::ArgKind::String: return "string";
    case eng::ArgKind::None: break;
  }
  return "";
}

// An operation Open with an Int argument and the result bool reads Open(int) → bool, arrow and
// result inside the same code marks.
std::string operationText(const eng::MethodInfo& m) {
  std::string s = "`" + m.name + "(" + argName(m.arg) + ")";
  if (!m.result.empty()) s += " → " + m.result;
  return s + "`";
}

}  // namespace

fs::path builtSourceTree() { return fs::path(BUS_SOURCE_DIR); }

std::string scriptIndex(const fs::path& sourceRoot) {
  const eng::Registry& reg = eng::Registry::get();
  const fs::path srcRoot = sourceRoot / "src";

  // Holds the registry's own TypeInfo pointers, not copies, so nothing may be registered while the
  // text is being built.
  std::map<std::string, std::vector<const eng::TypeInfo*>> byFolder;
  size_t count = 0;
  for (const std::string& name : reg.typeNames()) {
    const eng::TypeInfo* t = reg.find(name);
    // A name without a type record is left out before the count, so the total in the introduction
    // matches the entries printed.
    if (!t) continue;
    byFolder[folderOf(t->file)].push_back(t);
    ++count;
  }
  std::vector<std::string> folders;
  // The map's keys are in plain string order, which does not put the game's folders first, so they
  // are copied to a list and sorted apart.
  for (auto& [f, types] : byFolder) {
    folders.push_back(f);
    std::sort(types.begin(), types.end(),
              [](const eng::TypeInfo* a, const eng::TypeInfo* b) { return nameBefore(a->name, b->name); });
  }
  std::sort(folders.begin(), folders.end(), folderBefore);

  std::ostringstream o;
  o << "# The game's scripts\n\n"
    << "<!-- Written by `bus-game --list-types` from the registry; edit the classes, not this file. -->\n\n"
    << "Every component type a scene file can name (" << count << " in " << folders.size() << " folders), under its\n"
    << "registered name: the file that binds it (its static `bind`), what its header\n"
    << "says it is for, the fields a scene file or automation may set, and the\n"
    << "operations and routines that buttons, delayed calls and automation call by\n"
    << "name. An operation shows the kind of its argument and, after the arrow, its\n"
    << "result. A type with a base also has the base's fields and operations. After\n"
    << "the types: the static fields reached as \"Class.field\", and the scene builders.\n\n"
    << "After changing a binding, write this file again with\n"
    << "`build/release/src/bus-game --list-types` (a test fails while it is stale).\n\n"
    << "Folders:";
  for (size_t i = 0; i < folders.size(); ++i)
    o << (i ? ", " : " ") << "[" << folders[i] << "](#" <<
        [&] {
          // The link target drops the slash, as heading anchors commonly do: "platform/ui" links
          // to #platformui.
          std::string a = folders[i];
          a.erase(std::remove(a.begin(), a.end(), '/'), a.end());
          return a;
        }()
      << ")";
  o << ".\n";

  for (const std::string& folder : folders) {
    o << "\n## " << folder << "\n";
    for (const eng::TypeInfo* t : byFolder[folder]) {
      o << "\n### " << t->name << "\n\n";
      const std::string header = headerOf(srcRoot, t->file);
      o << "`" << t->file << "`";
      if (header != t->file) o << " (`" << header << "`)";
      std::string purpose = purposeOf(srcRoot / header);
      // "GameControl: the route level's controller." reads as "the route level's controller."
      const std::string stem = fs::path(header).stem().string();
      // For GameControl the stem has 11 characters, so 13 are erased with the colon and the space.
      // A purpose that opens any other way stays whole.
      if (purpose.rfind(stem + ": ", 0) == 0) purpose.erase(0, stem.size() + 2);
      o << (purpose.empty() ? "." : ": " + purpose) << "\n";
      if (t->base) o << "\nBase: `" << t->base->name << "`.\n";
      if (!t->factory) o << "\nNot added on its own: scenes add the types built on it.\n";
      if (!t->fields.empty()) {
        o << "\n| field | type |\n| --- | --- |\n";
        for (const eng::FieldInfo& f : t->fields) o << "| `" << cell(f.name) << "` | `" << cell(f.type) << "` |\n";
      }
      if (!t->methods.empty()) {
        o << "\nOperations:";
        for (size_t i = 0; i < t->methods.size(); ++i) o << (i ? ", " : " ") << operationText(t->methods[i]);
        o << ".\n";
      }
      if (!t->routines.empty()) {
        o << "\nRoutines:";
        // Routines are walked as name and value pairs with no index, so a counter of its own tells
        // the first from those that need a comma.
        size_t i = 0;
        for (const auto& [name, _] : t->routines) o << (i++ ? ", " : " ") << "`" << name << "`";
        o << ".\n";
      }
    }
  }

  std::vector<std::string> statics = reg.staticNames();
  std::sort(statics.begin(), statics.end(), nameBefore);
  o << "\n## Static fields\n\n"
    << "Shared across scenes for the whole run; automation reads and sets them by\n"
    << "name (the SDK layer's singletons only read).\n\n"
    << "| name | type | file |\n| --- | --- | --- |\n";
  for (const std::string& n : statics) {
    const eng::StaticField* f = reg.findStatic(n);
    if (!f) continue;
    o << "| `" << cell(n) << "` | `" << cell(f->type) << "` | `" << f->file << "` |\n";
  }

  o << "\n## Scene builders\n\n"
    << "An object entry of a scene file `{\"builder\": name, \"params\": {...}}`, or a\n"
    << "`LevelContent`'s `builder` field, names one; it makes the objects of a level\n"
    << "from its compact description.\n\n";
  // Builders are printed in the order the registry returns them, without a sort, so the text
  // follows that order.
  std::vector<std::string> builders = reg.builderNames();
  for (const std::string& b : builders) o << "- `" << b << "`\n";
  return o.str();
}

int listTypes(const std::string& out) {
  const fs::path root = builtSourceTree();
  std::error_code ec;
  // The tree is needed even when an output file is named, since the purpose lines are read from
  // it. Checking first means a missing tree leaves an existing index untouched.
  if (root.empty() || !fs::is_directory(root / "src", ec)) {
    std::cerr << "--list-types: the source tree the game was built from (" << root.string()
              << ") is not here; the index reads the scripts' headers from it\n";
    return 1;
  }
  registerGame();
  const fs::path path = out.empty() ? root / "docs" / "scripts.md" : fs::path(out);
  // Built in full before the file is opened, because opening truncates it: an exception during the
  // build leaves the old index as it was.
  const std::string text = scriptIndex(root);
  // Binary mode keeps the line ends as written on every platform, so the same registry gives the
  // same bytes.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  // Closing flushes the buffer and records a failure in the stream, so the one test below covers
  // opening, writing and flushing.
  f.close();
  if (!f) {
    std::cerr << "--list-types: cannot write " << path.string() << "\n";
    return 1;
  }
  std::cout << "wrote " << path.string() << " (" << eng::Registry::get().typeNames().size() << " types)\n";
  return 0;
}

}  // namespace app
