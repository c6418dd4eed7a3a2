// The protocol with the native side has one definition (sdk/WireCodes.h); the
// Java side of the bridge writes its constants by hand, so this reads its
// sources and holds every code, the receiver's names and the activity's
// methods to that table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "sdk/AdParams.h"
#include "sdk/FromAndroid.h"
#include "sdk/SendAndroid.h"
#include "sdk/WireCodes.h"

namespace {

namespace fs = std::filesystem;

// BUS_ASSET_DIR comes from the build and must have no trailing slash: parent_path() of "x/assets/"
// only drops the slash, and the Java folder would then be sought inside the assets.
const fs::path kJavaDir = fs::path(BUS_ASSET_DIR).parent_path() / "android" / "java" / "citybus" / "host";

// A file that cannot be opened gives an empty string, not a failure, so callers notice it only
// because what they search for is absent.
std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The pointers are not owned. They point at string literals, which outlive every map that holds a
// Row.
struct Row {
  const char* table;
  const char* name;
  int code;
};

// Java name -> the row of the table it names.
std::map<std::string, Row> javaNames() {
  std::map<std::string, Row> out;
  // emplace keeps the first row when a Java name comes twice, and its false result fails the test
  // while the rest of the table is still added.
  auto add = [&](const char* table, const char* java, const char* name, int code) {
    EXPECT_TRUE(out.emplace(java, Row{table, name, code}).second) << "the Java name " << java << " is used twice";
  };
// ROW binds a table label and swaps the first two arguments: the wire lists give name before java,
// while add takes the Java name first because it is the map's key.
#define ROW(table) [&](const char* name, const char* java, int code) { add(table, java, name, code); }
  auto toNative = ROW("to native");
  auto fromNative = ROW("from native");
  auto adType = ROW("ad type");
  auto adStatus = ROW("ad status");
#undef ROW
#define X_TO(name, java, code) toNative(#name, #java, code);
#define X_FROM(name, java, code) fromNative(#name, #java, code);
#define X_TYPE(name, java, code) adType(#name, #java, code);
#define X_STATUS(name, java, code) adStatus(#name, #java, code);
  KES_WIRE_TO_NATIVE(X_TO)
  KES_WIRE_FROM_NATIVE(X_FROM)
  KES_WIRE_AD_TYPES(X_TYPE)
  KES_WIRE_AD_STATUSES(X_STATUS)
#undef X_TO
#undef X_FROM
#undef X_TYPE
#undef X_STATUS
  out.emplace("AD_SOURCE", Row{"ad source", "kAdSource", KesSDK::wire::kAdSource});
  return out;
}

// Every "static final int A = 1, B = 2;" of a Java source, by name.
std::map<std::string, long> javaIntConstants(const std::string& src) {
  std::map<std::string, long> out;
  const std::regex decl(R"(static\s+final\s+int\s+([^;]*);)");
  // Accepts a name and a plain decimal number, with a minus if needed. A hex value, an expression
  // or a comment inside the list does not match and is reported below instead of being skipped.
  const std::regex item(R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s*=\s*(-?[0-9]+)\s*$)");
  for (auto it = std::sregex_iterator(src.begin(), src.end(), decl); it != std::sregex_iterator(); ++it) {
    std::stringstream list((*it)[1].str());
    std::string one;
    // "A = 1, B = 2" splits into "A = 1" and " B = 2"; the pattern's leading \s* takes the space,
    // or the line break of a declaration that runs over several lines.
    while (std::getline(list, one, ',')) {
      std::smatch m;
      if (std::regex_match(one, m, item)) out[m[1]] = std::stol(m[2]);
      else ADD_FAILURE() << "a Java int constant this test cannot read: " << one;
    }
  }
  return out;
}

}  // namespace

// Codes must be unique within a table, not across tables: 14 is onAdResult coming in and also the
// hide-banner request going out, so one common set would report false duplicates.
TEST(WireCodesTest, EachDirectionHasEachCodeOnce) {
  struct Table {
    const char* name;
    std::vector<int> codes;
  };
  std::vector<Table> tables = {{"to native", {}}, {"from native", {}}, {"ad types", {}}, {"ad statuses", {}}};
// The index ties each lambda to a position in tables, so the order of that list and of t0 to t3
// must stay the same.
#define CODE_OF(i) [&](int code) { tables[i].codes.push_back(code); }
  auto t0 = CODE_OF(0);
  auto t1 = CODE_OF(1);
  auto t2 = CODE_OF(2);
  auto t3 = CODE_OF(3);
#undef CODE_OF
#define X0(name, java, code) t0(code);
#define X1(name, java, code) t1(code);
#define X2(name, java, code) t2(code);
#define X3(name, java, code) t3(code);
  KES_WIRE_TO_NATIVE(X0)
  KES_WIRE_FROM_NATIVE(X1)
  KES_WIRE_AD_TYPES(X2)
  KES_WIRE_AD_STATUSES(X3)
#undef X0
#undef X1
#undef X2
#undef X3
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    // A set drops repeats: codes {3, 5, 3} leave two members against three entries.
    EXPECT_EQ(std::set<int>(t.codes.begin(), t.codes.end()).size(), t.codes.size());
  }
  // The game's names are the table's: a few the scripts and the receiver use.
  static_assert(KesSDK::SendAndroid::ShowRewardedVideo == 5 && KesSDK::SendAndroid::HideNativeLucency == 43);
  // Like its neighbours this is checked by the compiler, so a changed code stops the build before
  // any test runs.
  static_assert(KesSDK::FromAndroid::onAdResult == 14 && KesSDK::FromAndroid::getGameArchive == 12);
  static_assert(KesSDK::AdParams::AD_TYPE_NATIVE_LUCENCY == 7 && KesSDK::AdParams::AD_SKIP == 510);
}

TEST(WireCodesTest, TheJavaSideSpeaksTheTable) {
  // Fatal, because directory_iterator throws on a folder that does not exist.
  ASSERT_TRUE(fs::is_directory(kJavaDir)) << kJavaDir;
  const auto table = javaNames();
  size_t files = 0, constants = 0;
  for (const auto& entry : fs::directory_iterator(kJavaDir)) {
    if (entry.path().extension() != ".java") continue;
    ++files;
    SCOPED_TRACE(entry.path().filename().string());
    // Runs from Java to the table: an entry that no Java file declares is not reported here.
    for (const auto& [name, value] : javaIntConstants(readText(entry.path()))) {
      ++constants;
      auto it = table.find(name);
      if (it == table.end()) {
        ADD_FAILURE() << "the Java constant " << name << " = " << value << " is not in sdk/WireCodes.h";
        continue;
      }
      EXPECT_EQ(value, it->second.code) << name << " (" << it->second.table << " " << it->second.name << ")";
    }
  }
  // Without these two counts, a folder with no Java files or a pattern that matches nothing would
  // let the loop pass with nothing compared.
  EXPECT_GT(files, 0u);
  EXPECT_GT(constants, 0u) << "no message codes found on the Java side";

  const std::string bridge = readText(kJavaDir / "HostBridge.java");
  // The name goes into the pattern as it is, so it must hold no regex characters. A constant that
  // is not found returns "<missing>", which then shows in the failed comparison.
  auto stringConstant = [&](const std::string& name) {
    std::smatch m;
    const std::regex re("static\\s+final\\s+String\\s+" + name + "\\s*=\\s*\"([^\"]*)\"");
    return std::regex_search(bridge, m, re) ? m[1].str() : std::string("<missing>");
  };
  EXPECT_EQ(stringConstant("RECEIVER"), KesSDK::wire::kReceiver);
  EXPECT_EQ(stringConstant("RECEIVER_METHOD"), KesSDK::wire::kReceiverMethod);

  // The activity's methods, as the bridge class declares them.
  std::vector<std::string> methods = {std::string("public void ") + KesSDK::wire::kMessageMethod +
                                      "(int type, String msg)"};
// The search is for exact text, so the bridge must keep this spacing and, for the message method,
// these parameter names too. A list entry q is looked up as "public boolean q()".
#define BOOL_QUERY(name) methods.push_back("public boolean " #name "()");
#define INT_QUERY(name) methods.push_back("public int " #name "()");
  KES_WIRE_BOOL_QUERIES(BOOL_QUERY)
  KES_WIRE_INT_QUERIES(INT_QUERY)
#undef BOOL_QUERY
#undef INT_QUERY
  for (const std::string& m : methods) EXPECT_NE(bridge.find(m), std::string::npos) << m;
}
