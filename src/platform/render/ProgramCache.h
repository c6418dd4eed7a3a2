// ProgramCache: linked shader programs kept on disk between runs, so that a
// start after the first skips compiling and linking. One file per program
// (its label) in the cache folder; each file names the GL driver and the
// program's sources it was made from (its key) and is used only when both
// match. A file that is short, damaged, made for another driver or other
// sources, or that the driver refuses, is passed over with one information
// line and the program is compiled from its sources and kept again. Drivers
// that offer no binary format leave the cache unused, without a word.
// Main thread, GL context current.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

class ProgramCache {
 public:
  // The folder the programs are kept in; empty turns the cache off.
  static void setFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& folder();

  // The key of a program: the driver (renderer and version text) and a hash
  // of both full shader sources.
  static std::string key(const std::string& driver, const std::string& vertex, const std::string& fragment);
  // The driver text of the current context ("" without one).
  static std::string currentDriver();

  // The file for a program label (characters other than letters, digits,
  // '-' and '_' become '_').
  static std::filesystem::path fileFor(const std::string& label);

  // One cache file's bytes, and back. decode() is false, with the reason,
  // for anything but a whole file of this key.
  static std::string encode(const std::string& key, unsigned format, const std::vector<unsigned char>& binary);
  static bool decode(const std::string& bytes, const std::string& key, unsigned& format,
                     std::vector<unsigned char>& binary, std::string& why);

  // Tries the kept program for this label and key into `program` (a new
  // program object); true when the driver linked it from the file.
  static bool load(unsigned program, const std::string& label, const std::string& key);
  // Keeps a freshly linked program (made with the retrievable hint).
  static void store(unsigned program, const std::string& label, const std::string& key);
  // True when the context offers at least one program binary format.
  static bool available();

  // What the cache did this run (for tests and the log).
  struct Counts {
    int loaded = 0;  // programs taken from files
    int stored = 0;  // programs written to files
    int passed = 0;  // files passed over (damaged, stale, refused)
  };
  static Counts counts();
  static void resetCounts();
};

}  // namespace eng
