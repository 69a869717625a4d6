#pragma once
// Audio output: the backend interface and the runtime's current backend.
//
//   engine::Audio::SetBackend(engine::MakeAudioBackend(headless));  // app start-up
//   engine::RegisterAudio(registry);                                // AudioSource
//
// Game code plays sound through AudioSource (AudioSource.h). Backends:
// NullAudio (tests, --headless: keeps state and time, no sound) and the
// SDL_mixer one (SdlMixerAudio.h). Without SetBackend the first use installs
// a NullAudio on real time.
//
// Voices: Play starts one and returns its id (0: it could not start). A
// voice ends when stopped or when a non-looping clip has played through.
// Music voices go through the single music stream: starting one ends the
// music voice before it; other voices mix freely.

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;
class Registry;

using VoiceId = uint64_t;

enum class VoiceState { None, Playing, Paused };

struct PlayParams {
  float volume = 1;  // 0..1
  bool loop = false;
  bool music = false;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual const char* name() const = 0;
  virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, const PlayParams& params) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual VoiceState State(VoiceId voice) const = 0;
  // Once a frame, with the frame's real and game (scaled) seconds.
  virtual void Update(double realSeconds, double gameSeconds) {}
};

class Audio {
 public:
  // Replaces the backend of the running Runtime (voices of the old one end).
  static void SetBackend(std::unique_ptr<IAudioBackend> backend);
  // The current backend (made on first use), or null without a Runtime.
  static IAudioBackend* backend();
};

namespace audio_detail {
// Voice ids unique across backends, for backend implementations.
VoiceId NewVoiceId();
}  // namespace audio_detail

// Registers AudioSource.
void RegisterAudio(Registry& registry);

}  // namespace engine
