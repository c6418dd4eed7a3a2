// The automation commands of the windowed front end.
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/core/Commands.h"
#include "platform/render/WindowFrontEnd.h"

namespace eng {

void registerRenderCommands(WindowFrontEnd& fe) {
  WindowFrontEnd* frontEnd = &fe;
  Commands::add("screenshot", [frontEnd](const nlohmann::json& req) -> nlohmann::json {
    const std::string name = Commands::str(req, "file");
    std::filesystem::path file(name);
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    // Only PNG files are written, so a request cannot overwrite anything else.
    if (name.empty() || ext != ".png" || file.filename() == ".png")
      throw CommandError("badArgument", "screenshot file must be a .png file name, got \"" + name + "\"");
    std::error_code ec;
    const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!std::filesystem::is_directory(dir, ec))
      throw CommandError("badArgument", "screenshot folder " + dir.string() + " does not exist");
    if (std::filesystem::is_directory(file, ec))
      throw CommandError("badArgument", "screenshot file " + name + " is a folder");
    if (!frontEnd->isOpen()) throw CommandError("unavailable", "no window to take a screenshot of");
    if (!frontEnd->screenshot(file)) throw CommandError("unavailable", "the screenshot could not be written to " + name);
    return {{"file", std::filesystem::absolute(file, ec).string()},
            {"width", frontEnd->width()},
            {"height", frontEnd->height()}};
  });
}

}  // namespace eng
