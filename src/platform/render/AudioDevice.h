// AudioDevice: the sound card, through SDL: opens a stereo float stream and
// fills it from the AudioMixer on SDL's audio thread. Where there is no sound
// device (a test display, a server) open() logs one information line and
// returns false, and the game goes on silent (the mixer then keeps time by
// itself). Owned by the WindowFrontEnd; opened with the window, closed with it.
#pragma once
#include <cstdint>

namespace eng {

class AudioMixer;

class AudioDevice {
 public:
  AudioDevice() = default;
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  bool open(AudioMixer& mixer);
  void close();
  bool isOpen() const { return device_ != 0; }
  // Holds the stream while the application is paused.
  void pause(bool paused);

 private:
  static void callback(void* self, uint8_t* stream, int bytes);
  AudioMixer* mixer_ = nullptr;
  uint32_t device_ = 0;
  bool ownsAudio_ = false;
};

}  // namespace eng
