#include "platform/render/AudioDevice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace eng {

AudioDevice::~AudioDevice() { close(); }

namespace {
bool exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::exists(path, ec);
}

std::string runtimeDir(const char* leaf) {
  const char* d = std::getenv("XDG_RUNTIME_DIR");
  return d && *d ? std::string(d) + "/" + leaf : std::string();
}

// Whether a sound system can have anything to play to. Each one tried on a
// machine without it prints its own complaints, so only likely ones are tried.
bool worthTrying(const std::string& driver) {
  if (driver == "disk" || driver == "dummy") return false;  // files and nothing are no sound
  if (driver == "pulseaudio")
    return std::getenv("PULSE_SERVER") || exists(runtimeDir("pulse/native")) || exists("/run/pulse/native");
  if (driver == "pipewire") return std::getenv("PIPEWIRE_REMOTE") || exists(runtimeDir("pipewire-0"));
  if (driver == "alsa" || driver == "sndio") return exists("/dev/snd");
  if (driver == "dsp") return exists("/dev/dsp");
  return true;
}

// Starts the first sound system that works; one named in SDL_AUDIODRIVER is used as asked.
bool startAudioDriver() {
  const char* asked = std::getenv("SDL_AUDIODRIVER");
  if (asked && *asked) return SDL_AudioInit(nullptr) == 0;
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const std::string name = SDL_GetAudioDriver(i);
    if (worthTrying(name) && SDL_AudioInit(name.c_str()) == 0) return true;
  }
  return false;
}
}  // namespace

bool AudioDevice::open(AudioMixer& mixer) {
  if (device_) return true;
  if (!startAudioDriver()) {
    Log::info("no audio device; the game runs silent");
    return false;
  }
  ownsAudio_ = true;
  SDL_AudioSpec want{}, have{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioDevice::callback;
  want.userdata = this;
  mixer_ = &mixer;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    Log::info(std::string("no audio device: ") + SDL_GetError() + "; the game runs silent");
    mixer_ = nullptr;
    SDL_AudioQuit();
    ownsAudio_ = false;
    return false;
  }
  mixer.setDeviceRunning(true);
  SDL_PauseAudioDevice(device_, 0);
  Log::info(std::string("audio: ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
            std::to_string(have.freq) + " Hz");
  return true;
}

void AudioDevice::close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
  }
  if (mixer_) mixer_->setDeviceRunning(false);
  mixer_ = nullptr;
  if (ownsAudio_) {
    SDL_AudioQuit();
    ownsAudio_ = false;
  }
}

void AudioDevice::pause(bool paused) {
  if (!device_) return;
  // The mixer stays attached, so the sounds hold their place until the stream resumes.
  SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioDevice::callback(void* self, uint8_t* stream, int bytes) {
  auto* d = static_cast<AudioDevice*>(self);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  d->mixer_->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng
