/*
 * Turns an Android start into ordinary options for the game. The assets are read through SDL and
 * unpacked first, then the folders are filled in, and the activity hookup is left in the options
 * as a callback to run later. Any failure is reported by a false result.
 */
#include "app/AndroidEntry.h"

#include <SDL.h>
#include <SDL_system.h>
#include <jni.h>

#include <filesystem>

#include "app/AssetUnpack.h"
#include "platform/core/Log.h"
#include "platform/host/JniBridge.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) { return eng::jni::onLoad(vm); }

namespace app {
namespace {

// A file of the APK's assets: SDL's file reader opens relative paths there.
std::optional<std::string> readPackaged(const std::string& path) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return std::nullopt;
  std::string bytes;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    // A short read drops what was read, so that the check after closing can tell a failed read
    // from a file that really is empty: size 0 gives an empty string, size 10 with no bytes gives
    // nullopt.
    if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear(), bytes.shrink_to_fit();
  }
  SDL_RWclose(rw);
  if (size < 0 || (size > 0 && bytes.empty())) return std::nullopt;
  return bytes;
}

bool installActivity() {
  auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
  auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
  if (!env || !activity) {
    eng::Log::error(std::string("android: no activity to reach the publisher SDK through: ") + SDL_GetError());
    return false;
  }
  bool ok = true;
  try {
    eng::jni::install(env, activity);
  } catch (const std::exception& e) {
    eng::Log::error(std::string("android: the host activity cannot be used: ") + e.what());
    ok = false;
  }
  // SDL hands out a new local reference to the activity, which the caller has to release, on the
  // failure path too.
  env->DeleteLocalRef(activity);
  return ok;
}

}  // namespace

bool prepareAndroid(Options& opt) {
  namespace fs = std::filesystem;
  const char* internal = SDL_AndroidGetInternalStoragePath();
  if (!internal) {
    eng::Log::error(std::string("android: no internal storage: ") + SDL_GetError());
    return false;
  }
  const fs::path base = internal;
  // Unpacking comes before any change to opt, so a failure leaves the options as they were.
  if (!unpackAssets(&readPackaged, base / "assets")) return false;
  // A folder the caller has already chosen is kept.
  if (opt.assetDir.empty()) opt.assetDir = (base / "assets").string();
  if (opt.dataDir.empty()) opt.dataDir = (base / "save").string();
  opt.host = "none";
  opt.attachHost = &installActivity;
  return true;
}

}  // namespace app
