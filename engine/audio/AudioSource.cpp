/*
 * Turns the play, pause and volume requests of a component into calls on one audio backend, which
 * a Runtime subsystem holds and advances once a frame. A source keeps only voice ids, one for its
 * own clip and a list for one-shots, and asks the backend what state they are in. The first
 * request for a backend installs NullAudio if none was set; with no Runtime there is no backend
 * and playback requests do nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>

#include "engine/audio/NullAudio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Holds the backend for the Runtime and advances it once a frame.
class AudioSystem final : public Subsystem {
 public:
  explicit AudioSystem(std::unique_ptr<IAudioBackend> b) : backend(std::move(b)) { current = this; }
  ~AudioSystem() override {
    // The check keeps an older system that is destroyed late from clearing the pointer to a newer
    // one.
    if (current == this) current = nullptr;
  }
  void LateTick() override { backend->Update(Time::unscaledDeltaTime(), Time::deltaTime()); }

  static AudioSystem* Get(bool create) {
    if (!current && create) {
      // The AudioSystem constructor sets current, so the return below already sees the new system.
      if (Runtime* rt = Runtime::Current())
        rt->AddSubsystem(std::make_unique<AudioSystem>(std::make_unique<NullAudio>()));
    }
    return current;
  }

  std::unique_ptr<IAudioBackend> backend;
  static inline AudioSystem* current = nullptr;
};

IAudioBackend* Backend() {
  AudioSystem* s = AudioSystem::Get(true);
  return s ? s->backend.get() : nullptr;
}

}  // namespace

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
  if (!backend) return;
  if (AudioSystem* s = AudioSystem::Get(false)) {
    // Ids handed out by the old backend stay in the sources, and the new one reports them as None.
    s->backend = std::move(backend);
  } else if (Runtime* rt = Runtime::Current()) {
    rt->AddSubsystem(std::make_unique<AudioSystem>(std::move(backend)));
  }
}

IAudioBackend* Audio::backend() {
  return Backend();
}

VoiceId audio_detail::NewVoiceId() {
  // Pre-increment makes the first id 1, so 0 can mean "no voice". The backends share this counter,
  // so an id from a replaced backend cannot match a new voice.
  static std::atomic<VoiceId> next{0};
  return ++next;
}

void RegisterAudio(Registry& registry) {
  registry.Add<AudioSource>("AudioSource");
}

// ---- AudioSource --------------------------------------------------------------

void AudioSource::Reflect(Reflector<AudioSource>& r) {
  r.Field("clip", &AudioSource::clip_)
      .Field("loop", &AudioSource::loop_)
      .Field("volume", &AudioSource::volume_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake_)
      .Field("music", &AudioSource::music_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (voice_) {
    // Only the source's own voice stops here; one-shots play on.
    if (IAudioBackend* b = Backend()) b->Stop(voice_);
    voice_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  IAudioBackend* b = Backend();
  if (!b) return;
  if (voice_) b->SetVolume(voice_, Effective(1));
  // Each one-shot keeps its own scale: volume 0.5 with scale 0.8 gives 0.4. Ids that have already
  // ended are ignored by the backend.
  for (const OneShot& s : oneShots_) b->SetVolume(s.id, Effective(s.scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Sends the volumes again through Effective, which is 0 while muted. volume_ itself is
  // untouched, so unmuting brings the old level back.
  SetVolume(volume_);
}

void AudioSource::Play() {
  IAudioBackend* b = Backend();
  if (!b) return;
  if (voice_) b->Stop(voice_);
  voice_ = 0;
  if (!clip_) return;
  voice_ = b->Play(clip_, PlayParams{Effective(1), loop_, music_});
}

void AudioSource::Stop() {
  IAudioBackend* b = Backend();
  if (!b) return;
  if (voice_) b->Stop(voice_);
  voice_ = 0;
  for (const OneShot& s : oneShots_) b->Stop(s.id);
  oneShots_.clear();
}

void AudioSource::Pause() {
  IAudioBackend* b = Backend();
  if (!b) return;
  if (voice_) b->SetPaused(voice_, true);
  for (const OneShot& s : oneShots_) b->SetPaused(s.id, true);
}

void AudioSource::UnPause() {
  IAudioBackend* b = Backend();
  if (!b) return;
  if (voice_) b->SetPaused(voice_, false);
  for (const OneShot& s : oneShots_) b->SetPaused(s.id, false);
}

void AudioSource::Prune() const {
  IAudioBackend* b = Backend();
  if (!b) {
    oneShots_.clear();
    return;
  }
  // Paused one-shots report Paused, not None, so they stay listed and UnPause can still reach
  // them.
  std::erase_if(oneShots_, [b](const OneShot& s) { return b->State(s.id) == VoiceState::None; });
}

bool AudioSource::isPlaying() const {
  IAudioBackend* b = Backend();
  if (!b) return false;
  Prune();
  if (voice_ && b->State(voice_) == VoiceState::Playing) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [b](const OneShot& s) { return b->State(s.id) == VoiceState::Playing; });
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  IAudioBackend* b = Backend();
  if (!b || !clip) return;
  Prune();
  // The unclipped scale is stored for later SetVolume calls, while the starting volume is capped
  // at 1: scale 1.5 at volume 0.5 starts at 0.75, at volume 1 it starts at 1.
  float scale = std::max(volumeScale, 0.0f);
  if (VoiceId id = b->Play(clip, PlayParams{std::min(Effective(scale), 1.0f), false, false})) {
    oneShots_.push_back({id, scale});
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  // Get(false) avoids creating a backend just to stop voices, for instance when the audio system
  // has already gone.
  if (AudioSystem::Get(false)) Stop();
}

void AudioSource::OnDestroy() {
  if (AudioSystem::Get(false)) Stop();
}

}  // namespace engine
