// UiImages: the GL textures of the theme's pictures (PNG files under the
// asset folder, such as theme/panel.png), loaded on first use and kept for
// the run. A file that cannot be read gives one error line and 0 (the UI
// then draws a rounded rectangle). Owned by the UiRenderer; GL context current.
#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace eng {

class UiImages {
 public:
  struct Picture {
    unsigned texture = 0;
    int width = 0, height = 0;
  };
  // The picture of a file under `assetDir`; texture 0 when it cannot be read.
  const Picture& get(const std::filesystem::path& assetDir, const std::string& file);
  // Deletes the textures (the UiRenderer calls it while the GL context lives).
  void release();

 private:
  std::map<std::string, Picture> pictures_;
};

}  // namespace eng
