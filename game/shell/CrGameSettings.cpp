// CrGame's sound and quality switches and their start-up reading.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/net/SettingsStore.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Setting.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kMusicKey = "nhac";
constexpr const char* kEffectsKey = "amthanh";
constexpr const char* kQualityKey = "cauhinh";

void SetLabel(engine::Text* label, const char* text) {
  if (label) label->text = text;
}

// Without a store the switch still holds for the running game; only the saved copy is missing, so
// the next start does not see it.
void Store(const char* key, std::string_view value) {
  if (engine::Prefs* prefs = SettingsStore::Current()) {
    prefs->SetString(key, value);
  } else {
    debug::LogWarning(std::string("CrGame: no settings store; \"") + key + "\" is not kept");
  }
}

engine::Text* FirstChildText(const SceneObject* o) {
  return o && o->ChildCount() > 0 ? o->Child(0)->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

// There is no direct reference to this label, so it is reached from the effects label: up two
// levels, down to "btnChatLuongGame", then its first child. A missing link gives null, and the
// caller then leaves the text alone.
engine::Text* CrGame::QualityLabel() const {
  SceneObject* group = txtamthanh ? txtamthanh->sceneObject()->parent() : nullptr;
  SceneObject* row = group ? group->parent() : nullptr;
  return FirstChildText(row ? row->FindChild("btnChatLuongGame") : nullptr);
}

void CrGame::ReadSettings() {
  engine::Prefs* prefs = SettingsStore::Current();
  if (!prefs) {
    debug::Log(
        "CrGame: no settings store installed; the sound and quality settings keep their values");
    return;
  }
  // Only the exact text "false" switches a sound off; a missing key or any
  // other text leaves it on.
  if (prefs->GetString(kMusicKey) == "false") {
    Setting::amthanh = false;
    SetLabel(txtnhac.Get(), "Nhạc: Tắt");
  }
  if (prefs->GetString(kEffectsKey) == "false") {
    Setting::hieuungamthanh = false;
    SetLabel(txtamthanh.Get(), "Âm thanh: Tắt");
  }
  // HasKey tells a level that was never stored, which is normal and silent, from one that Parse
  // does not accept, which is logged. Both keep the current level.
  if (prefs->HasKey(kQualityKey)) {
    const std::string stored = prefs->GetString(kQualityKey);
    if (auto level = Setting::Parse(stored)) {
      Setting::cauhinh = *level;
      if (engine::Text* label = QualityLabel()) label->text = Setting::GetStrCauHinh(*level);
    } else {
      debug::LogWarning("CrGame: stored graphics quality \"" + stored + "\" is not a level; kept " +
                        std::string(Setting::NameOf(Setting::cauhinh)));
    }
  }
}

void CrGame::SettingAmThanh() {
  engine::AudioSource* music = AudioManager::SoundBg.Get();
  // The flag still holds the old state here, so true means the music is to be stopped. The flag,
  // label and stored value change even when there is no music source.
  if (Setting::amthanh) {
    if (music) music->Stop();
    Setting::amthanh = false;
    SetLabel(txtnhac.Get(), "Nhạc: Tắt");
    Store(kMusicKey, "false");
  } else {
    if (music) music->Play();
    Setting::amthanh = true;
    SetLabel(txtnhac.Get(), "Nhạc: Bật");
    Store(kMusicKey, "true");
  }
}

void CrGame::SettingHieuUngAmThanh() {
  // Effects have no running source to stop here, so flipping the flag is enough; the label and the
  // stored text follow the new value.
  Setting::hieuungamthanh = !Setting::hieuungamthanh;
  SetLabel(txtamthanh.Get(), Setting::hieuungamthanh ? "Âm thanh: Bật" : "Âm thanh: Tắt");
  Store(kEffectsKey, Setting::hieuungamthanh ? "true" : "false");
}

void CrGame::SettingCauHinh() {
  engine::EventSystem* events = engine::EventSystem::current();
  // The label is taken from the button just pressed, not from QualityLabel. If nothing is
  // selected, the level still changes and is stored, only without new text.
  engine::Text* label = FirstChildText(events ? events->currentSelectedGameObject() : nullptr);
  switch (Setting::cauhinh) {
    case CauHinh::CauHinhCao:
      Setting::cauhinh = CauHinh::CauHinhTrungBinh;
      break;
    case CauHinh::CauHinhTrungBinh:
      Setting::cauhinh = CauHinh::CauHinhThap;
      break;
    // Closes the cycle from high to medium to low and back to high; a value outside the three also
    // lands on high.
    default:
      Setting::cauhinh = CauHinh::CauHinhCao;
      break;
  }
  if (label) label->text = Setting::GetStrCauHinh(Setting::cauhinh);
  // Stores the NameOf form, not the label text, because ReadSettings hands this string to
  // Setting::Parse at the next start.
  Store(kQualityKey, Setting::NameOf(Setting::cauhinh));
}

}  // namespace game
