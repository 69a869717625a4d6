/*
 * Plays effects on a fixed set of mixer channels and music on the mixer's separate stream, giving
 * both the same kind of voice id. The mixer's callbacks may run on its audio thread, so they only
 * record what finished; Drain later applies those reports to the voice tables, at the start of
 * each Play and Update. The tables are therefore touched only by the calling thread and need no
 * lock. Effects are decoded once and cached per clip, while music is decoded as it streams.
 */
#include "engine/audio/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

int MixVolume(float v) {
  // Adding 0.5 before the cast rounds to the nearest mixer step: with a maximum of 128, 0.5 gives
  // 64 and 0.3 gives 38.
  return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

class SdlMixerAudio;
// Also marks that a backend is open, because the finished reports below are shared globals that
// two instances would mix up.
SdlMixerAudio* g_instance = nullptr;  // SDL_mixer's callbacks carry no user pointer

// Channels that the mixer reports finished (from its audio thread, or from
// inside Mix_HaltChannel on ours).
std::mutex g_finishedMu;
std::vector<int> g_finished;
std::atomic<bool> g_musicDone{false};

// Does nothing but queue the number, since SDL_mixer functions must not be called from inside this
// callback.
void OnChannelFinished(int channel) {
  std::lock_guard lock(g_finishedMu);
  g_finished.push_back(channel);
}
void OnMusicFinished() {
  g_musicDone = true;
}

class SdlMixerAudio final : public IAudioBackend {
 public:
  // Opens the device; check ok() afterwards.
  SdlMixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error_ = std::string("SDL audio: ") + SDL_GetError();
      return;
    }
    sdlUp_ = true;
    int flags = Mix_Init(MIX_INIT_OGG);
    // Not fatal: the device is still opened, and WAV clips can play.
    if ((flags & MIX_INIT_OGG) == 0)
      log::Warning(std::string("SDL_mixer has no Ogg support: ") + Mix_GetError());
    // Stereo at 44100 Hz with a buffer of 2048 sample frames, which is about 46 ms of sound per
    // buffer.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
      error_ = std::string("no audio device: ") + Mix_GetError();
      // Here sdlUp_ is set and open_ is not, so the destructor shuts SDL audio down but skips the
      // mixer's channels and caches.
      return;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
    channelBusy_.assign(kChannels, false);
    {
      // Drops reports left by an earlier instance before the callbacks are hooked up; otherwise
      // the first Drain would apply them to this one.
      std::lock_guard lock(g_finishedMu);
      g_finished.clear();
    }
    g_musicDone = false;
    g_instance = this;
    Mix_ChannelFinished(OnChannelFinished);
    Mix_HookMusicFinished(OnMusicFinished);
  }

  ~SdlMixerAudio() override {
    if (open_) {
      // Unhooked first so that the halts below report nothing. Playback must then stop before the
      // music and chunks it reads from are freed, and those go before the device closes.
      Mix_ChannelFinished(nullptr);
      Mix_HookMusicFinished(nullptr);
      Mix_HaltChannel(-1);
      Mix_HaltMusic();
      if (music_) Mix_FreeMusic(music_);
      for (auto& [clip, entry] : chunks_) Mix_FreeChunk(entry.chunk);
      Mix_CloseAudio();
    }
    if (sdlUp_) {
      Mix_Quit();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (g_instance == this) g_instance = nullptr;
  }

  bool ok() const { return open_; }
  const std::string& error() const { return error_; }

  const char* name() const override { return "SdlMixerAudio"; }

  VoiceId Play(const std::shared_ptr<AudioClip>& clip, const PlayParams& params) override {
    if (!clip) return 0;
    Drain();
    return params.music ? PlayMusic(clip, params) : PlayEffect(clip, params);
  }

  void Stop(VoiceId voice) override {
    if (voice == 0) return;
    // Id 0 has to be ruled out before this, because musicVoice_ is also 0 when no music plays.
    if (voice == musicVoice_) {
      StopMusic();
      return;
    }
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    int ch = it->second.channel;
    voices_.erase(it);
    // The voice is gone at once, but channelBusy_ stays true until Drain sees the report. If the
    // channel were reused earlier, the late report would remove the new voice.
    channelVoice_[static_cast<size_t>(ch)] = 0;
    Mix_HaltChannel(ch);  // the finished report frees the channel
  }

  void SetPaused(VoiceId voice, bool paused) override {
    if (voice != 0 && voice == musicVoice_) {
      musicPaused_ = paused;
      paused ? Mix_PauseMusic() : Mix_ResumeMusic();
      return;
    }
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    paused ? Mix_Pause(it->second.channel) : Mix_Resume(it->second.channel);
  }

  void SetVolume(VoiceId voice, float volume) override {
    if (voice != 0 && voice == musicVoice_) {
      Mix_VolumeMusic(MixVolume(volume));
      return;
    }
    auto it = voices_.find(voice);
    if (it != voices_.end()) Mix_Volume(it->second.channel, MixVolume(volume));
  }

  VoiceState State(VoiceId voice) const override {
    if (voice == 0) return VoiceState::None;
    if (voice == musicVoice_) return musicPaused_ ? VoiceState::Paused : VoiceState::Playing;
    auto it = voices_.find(voice);
    if (it == voices_.end()) return VoiceState::None;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
  }

  void Update(double, double) override {
    // Draining first releases the clips held by finished voices, so a chunk whose last user just
    // ended can be freed in this same pass.
    Drain();
    // Decoded clips whose AudioClip is gone are freed.
    for (auto it = chunks_.begin(); it != chunks_.end();) {
      if (it->second.clip.expired()) {
        Mix_FreeChunk(it->second.chunk);
        it = chunks_.erase(it);
      } else {
        ++it;
      }
    }
  }

 private:
  struct Voice {
    int channel;
    // Keeps the clip alive while it sounds, which also keeps its cached chunk from expiring and
    // being freed during playback.
    std::shared_ptr<AudioClip> clip;
    bool paused = false;
  };
  struct ChunkEntry {
    // Weak, so that the cache alone does not keep a clip in memory.
    std::weak_ptr<AudioClip> clip;
    Mix_Chunk* chunk;
  };

  void Drain() {
    std::vector<int> done;
    {
      std::lock_guard lock(g_finishedMu);
      // Swapping the list out keeps the lock short, so the audio thread is not held up while the
      // tables are updated.
      done.swap(g_finished);
    }
    for (int ch : done) {
      if (ch < 0 || ch >= kChannels) continue;
      auto c = static_cast<size_t>(ch);
      // The entry is 0 when Stop has already removed the voice; then only the channel is freed.
      if (VoiceId v = channelVoice_[c]) voices_.erase(v);
      channelVoice_[c] = 0;
      channelBusy_[c] = false;
    }
    // The exchange reads and clears the flag in one step, so an end reported meanwhile is not
    // lost.
    if (g_musicDone.exchange(false) && musicVoice_) {
      musicVoice_ = 0;
      musicPaused_ = false;
      if (music_) Mix_FreeMusic(music_);
      music_ = nullptr;
      musicClip_.reset();
    }
  }

  Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    // The key is a raw address, which a new clip can reuse after the old one is destroyed. The
    // expired weak pointer exposes such a stale entry, and it is replaced instead of playing the
    // wrong sound.
    if (it != chunks_.end() && !it->second.clip.expired()) return it->second.chunk;
    if (it != chunks_.end()) {
      Mix_FreeChunk(it->second.chunk);
      chunks_.erase(it);
    }
    const auto& bytes = clip->bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Despite its name this also decodes Ogg when the mixer supports it. The 1 makes the mixer
    // close rw, on failure too.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
      log::Warning("audio clip \"" + clip->name() + "\" cannot be decoded: " + Mix_GetError());
      return nullptr;
    }
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
  }

  VoiceId PlayEffect(const std::shared_ptr<AudioClip>& clip, const PlayParams& params) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    // The first channel not marked busy is taken. With all 32 in use the effect is dropped, and no
    // playing sound is cut off for it.
    auto free = std::find(channelBusy_.begin(), channelBusy_.end(), false);
    if (free == channelBusy_.end()) {
      log::Debug("audio: all channels busy, \"" + clip->name() + "\" not played");
      return 0;
    }
    int ch = static_cast<int>(free - channelBusy_.begin());
    // Set before starting, so the first buffer does not play at the volume of the channel's
    // previous sound.
    Mix_Volume(ch, MixVolume(params.volume));
    if (Mix_PlayChannel(ch, chunk, params.loop ? -1 : 0) < 0) {
      log::Warning("audio: cannot play \"" + clip->name() + "\": " + Mix_GetError());
      return 0;
    }
    VoiceId id = audio_detail::NewVoiceId();
    // A very short clip may already have finished by now, but its report waits in the queue until
    // the next Drain, after these tables are filled.
    channelBusy_[static_cast<size_t>(ch)] = true;
    channelVoice_[static_cast<size_t>(ch)] = id;
    voices_[id] = {ch, clip, false};
    return id;
  }

  VoiceId PlayMusic(const std::shared_ptr<AudioClip>& clip, const PlayParams& params) {
    // The old music stops before the new clip is decoded, so a clip that fails to load leaves
    // silence.
    StopMusic();
    const auto& bytes = clip->bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Music* m = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m) {
      log::Warning("music \"" + clip->name() + "\" cannot be decoded: " + Mix_GetError());
      return 0;
    }
    Mix_VolumeMusic(MixVolume(params.volume));
    if (Mix_PlayMusic(m, params.loop ? -1 : 0) != 0) {
      log::Warning("music \"" + clip->name() + "\" cannot be played: " + Mix_GetError());
      Mix_FreeMusic(m);
      return 0;
    }
    music_ = m;
    musicClip_ = clip;  // the stream reads from the clip's bytes
    musicPaused_ = false;
    musicVoice_ = audio_detail::NewVoiceId();
    return musicVoice_;
  }

  void StopMusic() {
    if (!musicVoice_) return;
    Mix_HaltMusic();
    // Without this reset the next Drain would take the old track's end for that of the music
    // PlayMusic starts next, and free it.
    g_musicDone = false;  // the halt reported itself
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicClip_.reset();
    musicVoice_ = 0;
    musicPaused_ = false;
  }

  bool sdlUp_ = false;
  bool open_ = false;
  std::string error_;
  std::vector<VoiceId> channelVoice_;
  std::vector<bool> channelBusy_;  // until the mixer reports the channel finished
  std::map<VoiceId, Voice> voices_;
  std::map<const AudioClip*, ChunkEntry> chunks_;
  Mix_Music* music_ = nullptr;
  std::shared_ptr<AudioClip> musicClip_;
  VoiceId musicVoice_ = 0;
  bool musicPaused_ = false;
};

}  // namespace

std::unique_ptr<IAudioBackend> MakeSdlMixerAudio() {
  if (g_instance) {
    log::Warning("audio: the SDL_mixer backend is already open; using NullAudio");
    return std::make_unique<NullAudio>();
  }
  auto audio = std::make_unique<SdlMixerAudio>();
  // On failure the half-opened object is destroyed on return, which undoes the SDL start-up it had
  // completed.
  if (!audio->ok()) {
    log::Warning("audio: " + audio->error() + "; playing silently");
    return std::make_unique<NullAudio>();
  }
  return audio;
}

std::unique_ptr<IAudioBackend> MakeAudioBackend(bool headless) {
  if (headless) return std::make_unique<NullAudio>();
  return MakeSdlMixerAudio();
}

}  // namespace engine
