#pragma once
// NullAudio: the silent backend for tests and --headless. It keeps every
// voice's state and reports it playing for its clip's length, counted on
// real time (default) or on game time (then timeScale 0 holds it), and lets
// tests read what is playing.
//
//   auto audio = std::make_unique<engine::NullAudio>();
//   engine::NullAudio* a = audio.get();
//   engine::Audio::SetBackend(std::move(audio));
//   ... a->voices()  a->started()

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class NullAudio : public IAudioBackend {
 public:
  enum class Clock { Real, Game };
  explicit NullAudio(Clock clock = Clock::Real) : clock_(clock) {}

  struct VoiceInfo {
    VoiceId id;
    std::string clip;  // the clip's name
    double position;   // seconds into the clip
    float volume;
    bool loop, music, paused;
  };
  // Live voices in the order they started.
  std::vector<VoiceInfo> voices() const;
  // Names of the clips started so far, in order.
  const std::vector<std::string>& started() const { return started_; }

  const char* name() const override { return "NullAudio"; }
  VoiceId Play(const std::shared_ptr<AudioClip>& clip, const PlayParams& params) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  VoiceState State(VoiceId voice) const override;
  void Update(double realSeconds, double gameSeconds) override;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    double position = 0;
    PlayParams params;
    bool paused = false;
  };
  Clock clock_;
  std::map<VoiceId, Voice> voices_;
  std::vector<std::string> started_;
};

}  // namespace engine
