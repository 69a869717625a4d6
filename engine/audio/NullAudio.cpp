/*
 * Simulates playback without sound: Play adds a voice to a map, Update moves its position on, and
 * a voice that reaches its clip's end is erased. A missing entry is what State reports as None.
 * Ids only grow, so the map's order is also the order of starting.
 */
#include "engine/audio/NullAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

std::vector<NullAudio::VoiceInfo> NullAudio::voices() const {
  std::vector<VoiceInfo> out;
  for (const auto& [id, v] : voices_) {
    out.push_back(
        {id, v.clip->name(), v.position, v.params.volume, v.params.loop, v.params.music, v.paused});
  }
  return out;
}

VoiceId NullAudio::Play(const std::shared_ptr<AudioClip>& clip, const PlayParams& params) {
  if (!clip) return 0;
  if (params.music) {
    // Imitates a single music stream: new music ends the old, while effects are left alone.
    std::erase_if(voices_, [](const auto& e) { return e.second.params.music; });
  }
  VoiceId id = audio_detail::NewVoiceId();
  Voice v;
  v.clip = clip;
  v.params = params;
  v.params.volume = std::clamp(params.volume, 0.0f, 1.0f);
  voices_.emplace(id, std::move(v));
  started_.push_back(clip->name());
  return id;
}

void NullAudio::Stop(VoiceId voice) {
  voices_.erase(voice);
}

void NullAudio::SetPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudio::SetVolume(VoiceId voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end())
    it->second.params.volume = std::clamp(volume, 0.0f, 1.0f);
}

VoiceState NullAudio::State(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return VoiceState::None;
  return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

void NullAudio::Update(double realSeconds, double gameSeconds) {
  double dt = clock_ == Clock::Real ? realSeconds : gameSeconds;
  // Written as a negated test so that NaN, like a negative step, counts as no time passed.
  if (!(dt > 0)) dt = 0;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.position += dt;
    double length = v.clip->length();
    if (v.position >= length && !v.paused) {
      // A looping clip of length 0 is erased like a finished one, since fmod by 0 would give NaN.
      if (v.params.loop && length > 0) {
        // Keeps the overshoot, however many loops a long step covers: position 5 in a clip of
        // length 2 becomes 1.
        v.position = std::fmod(v.position, length);
      } else {
        it = voices_.erase(it);
        continue;
      }
    }
    ++it;
  }
}

}  // namespace engine
