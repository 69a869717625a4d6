#pragma once
// AudioSource: plays clips from a scene object.
//
//   auto* src = obj->AddComponent<engine::AudioSource>();
//   src->SetClip(engine::AudioClip::Load("GameData/Sound/nhacnen0"));
//   src->SetLoop(true);  src->SetMusic(true);   // the background-music source
//   src->Play();         // from the start; a voice already playing stops
//   src->PlayOneShot(engine::AudioClip::Load("GameData/Sound/soundClick"));
//   src->isPlaying();    // the clip or any one-shot still sounding
//
// One-shots overlap each other and the source's own clip; Stop and Pause
// act on all of them. Volume and mute apply at once to what is playing;
// loop and music take effect at the next Play. A music source plays through
// the single music stream, so starting one stops the music of any other.
// With playOnAwake the clip starts whenever the component is enabled;
// disabling the component or hiding its object stops it.

#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

class AudioSource : public Component {
 public:
  static void Reflect(Reflector<AudioSource>& r);

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what the source's own voice plays.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool music() const { return music_; }
  void SetMusic(bool music) { music_ = music; }

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  void Prune() const;

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool music_ = false;

  VoiceId voice_ = 0;
  struct OneShot {
    VoiceId id;
    float scale;
  };
  mutable std::vector<OneShot> oneShots_;
};

}  // namespace engine
