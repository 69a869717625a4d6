/*
 * Plays effects and music on two separate sources, which Start fills in and the static methods
 * share. Effects overlap through PlayOneShot, while music replaces the clip and restarts. Calls
 * made before Start log a warning and play nothing. Where a switch in Setting applies, it is
 * checked first, so a sound that is switched off gives no warning either.
 */
#include "game/shell/AudioManager.h"

#include "engine/core/SceneObject.h"
#include "game/net/debug.h"
#include "game/shell/Setting.h"

namespace game {
namespace {

constexpr std::string_view kSoundFolder = "GameData/Sound/";

std::string SoundPath(std::string_view name) {
  std::string p(kSoundFolder);
  p += name;
  return p;
}

}  // namespace

void AudioManager::Start() {
  SoundBg = GetComponent<engine::AudioSource>();
  if (!SoundBg) debug::LogWarning("AudioManager: no AudioSource for the music on its object");
  // A source of its own, so effects never stop or restart the music.
  auto* fx = sceneObject()->AddComponent<engine::AudioSource>();
  // This source should sound only through PlaySound, never by itself.
  fx->SetPlayOnAwake(false);
  effects = fx;
}

void AudioManager::PlaySound(std::string_view namesound) {
  if (!Setting::hieuungamthanh) return;
  engine::AudioSource* fx = effects.Get();
  if (!fx) {
    debug::LogWarning("AudioManager: not started; the effect \"" + std::string(namesound) +
                      "\" is not played");
    return;
  }
  // A clip that doesn't load is skipped here, whereas SetSoundBg passes the null on and so takes
  // the previous track away.
  if (auto clip = engine::AudioClip::Load(SoundPath(namesound))) fx->PlayOneShot(clip);
}

void AudioManager::SetSoundBg(std::string_view sound, bool linkkhac) {
  if (!Setting::amthanh) return;
  engine::AudioSource* music = SoundBg.Get();
  if (!music) {
    debug::LogWarning("AudioManager: not started; no music can be set");
    return;
  }
  // For "nhacnen1" the path is "GameData/Sound/nhacnen1", or just "nhacnen1" when linkkhac is
  // true.
  music->SetClip(engine::AudioClip::Load(linkkhac ? std::string(sound) : SoundPath(sound)));
  music->Play();
}

void AudioManager::SetSoundBg(std::shared_ptr<engine::AudioClip> audio) {
  engine::AudioSource* music = SoundBg.Get();
  if (!music) {
    debug::LogWarning("AudioManager: not started; no music can be set");
    return;
  }
  music->SetClip(std::move(audio));
  music->Play();
}

void SoundBG::Awake() {
  engine::DontDestroyOnLoad(sceneObject());
}

}  // namespace game
