#pragma once
// AudioManager: every sound of the game. Effects play as overlapping
// one-shots on an effects source of their own; the background music is
// the AudioSource on AudioManager's object (SoundBg), taken when the
// component first runs. Clips live under "GameData/Sound/".
//
//   AudioManager::PlaySound("nhatvang");          // obeys the effects switch
//   AudioManager::SetSoundBg("nhacnen1", false);    // obeys the music switch
//   AudioManager::SetSoundBg(clip);                 // plays whatever the switch says
//
// SoundButton plays the click on a button's click; SoundBG keeps its object
// across scene loads.

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/EventSystem.h"

namespace game {

class AudioManager : public engine::Component {
 public:
  static void Reflect(engine::Reflector<AudioManager>& r) {}

  // The background-music source (null until the component first ran).
  static inline engine::Ref<engine::AudioSource> SoundBg;
  // The source the one-shot effects play on.
  static inline engine::Ref<engine::AudioSource> effects;

  // When effects are on: "GameData/Sound/" + namesound once.
  static void PlaySound(std::string_view namesound);
  static void SoundClick() { PlaySound("soundClick"); }
  // When music is on: the clip at `sound` (linkkhac) or "GameData/Sound/" +
  // sound becomes the music and plays from the start (a missing clip leaves
  // the music source without one). When music is off: nothing at all.
  static void SetSoundBg(std::string_view sound, bool linkkhac);
  // `audio` becomes the music and plays, whatever the music switch says.
  static void SetSoundBg(std::shared_ptr<engine::AudioClip> audio);

 protected:
  void Start() override;
};

// Plays the click sound when the button on its object is clicked.
class SoundButton : public engine::Component, public engine::IPointerClickHandler {
 public:
  static void Reflect(engine::Reflector<SoundButton>& r) {}
  void OnPointerClick(engine::PointerEventData&) override { AudioManager::SoundClick(); }
};

// Keeps its object across scene loads from the moment it is made.
class SoundBG : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SoundBG>& r) {}

 protected:
  void Awake() override;
};

}  // namespace game
