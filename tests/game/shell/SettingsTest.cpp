// Sound and quality settings: reading the store at start-up, the three
// switches and what they store, and the music and effects calls.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "ShellFixture.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/AudioManager.h"
#include "tests/CaseName.h"

namespace game::shelltest {
namespace {

using engine::SceneObject;

class SettingsTest : public ShellTest {
 protected:
  // The settings row as the scene has it: the two switch labels on their
  // buttons and the quality button beside them.
  void MakeGame() {
    // The stored settings are read by the step at the end of this method, so a test has to install
    // and fill the store before calling it.
    SceneObject* row = SceneObject::Create("CaiDat");
    SceneObject* btnNhac = SceneObject::Create("btnNhac", row);
    SceneObject* btnAmThanh = SceneObject::Create("btnAmThanh", row);
    quality = SceneObject::Create("btnChatLuongGame", row);
    // This text is none of the quality names. A test that still finds it knows that start-up left
    // the quality label alone.
    qualityLabel = MakeText("txt", quality, "scene label");
    game = SceneObject::Create("Main Camera")->AddComponent<CrGame>();
    game->txtnhac = MakeText("txtnhac", btnNhac, "Nhạc: Bật");
    game->txtamthanh = MakeText("txtamthanh", btnAmThanh, "Âm thanh: Bật");
    SceneObject* sound = SceneObject::Create("AudioManager");
    // The source is in place before AudioManager joins the same object. It is marked as music,
    // which is how Playing(true) tells its voice from the effects, and it does not start by
    // itself, so silence is the starting point.
    auto* source = sound->AddComponent<engine::AudioSource>();
    source->SetMusic(true);
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    sound->AddComponent<AudioManager>();
    events = SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    h.Step();  // start-up reads the store
  }

  // Gives the clip names of the voices sounding now, either music or effects. An empty list means
  // silence of that sort, and a clip played twice at once appears twice.
  std::vector<std::string> Playing(bool music) const {
    std::vector<std::string> out;
    for (const auto& v : audio_->voices()) {
      if (v.music == music) out.push_back(v.clip);
    }
    return out;
  }

  // These stay null until MakeGame has run; each test calls it after preparing the store.
  CrGame* game = nullptr;
  SceneObject* quality = nullptr;
  engine::Text* qualityLabel = nullptr;
  engine::EventSystem* events = nullptr;
};

struct StoredCase {
  const char* name;
  // An unset value leaves the key out of the store, which is a different case from an empty text
  // stored under it.
  std::optional<std::string> nhac, amthanh, cauhinh;
  bool music, effects;
  CauHinh level;
  const char* musicLabel;
  const char* effectsLabel;
  const char* qualityLabel;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.name;
}

class StoredSettings : public SettingsTest, public testing::WithParamInterface<StoredCase> {};

TEST_P(StoredSettings, AreReadAtStartUp) {
  const StoredCase& c = GetParam();
  // Each row writes just the keys it has a value for, before the scene exists, because the
  // settings are read while MakeGame runs.
  engine::Prefs& prefs = InstallPrefs();
  if (c.nhac) prefs.SetString("nhac", *c.nhac);
  if (c.amthanh) prefs.SetString("amthanh", *c.amthanh);
  if (c.cauhinh) prefs.SetString("cauhinh", *c.cauhinh);
  MakeGame();
  // The names cross over: the key "nhac" drives Setting::amthanh and the music label, while the
  // key "amthanh" drives Setting::hieuungamthanh and the effects label.
  EXPECT_EQ(Setting::amthanh, c.music);
  EXPECT_EQ(Setting::hieuungamthanh, c.effects);
  EXPECT_EQ(Setting::cauhinh, c.level);
  EXPECT_EQ(game->txtnhac->text, c.musicLabel);
  EXPECT_EQ(game->txtamthanh->text, c.effectsLabel);
  EXPECT_EQ(qualityLabel->text, c.qualityLabel);
  // Nothing is written back at start-up.
  EXPECT_EQ(prefs.HasKey("nhac"), c.nhac.has_value());
  // Comparing with has_value() covers both directions: a key that was absent must not appear, and
  // one that was stored must not vanish.
  EXPECT_EQ(prefs.HasKey("amthanh"), c.amthanh.has_value());
  EXPECT_EQ(prefs.HasKey("cauhinh"), c.cauhinh.has_value());
}

// Just the exact text "false" switches a sound off; "False", "0" and an empty text leave it on.
// Quality names are matched by case as well, so "cauhinhthap" keeps the high level. The quality
// label is rewritten for a valid stored level and otherwise keeps its scene text.
INSTANTIATE_TEST_SUITE_P(Table, StoredSettings,
                         testing::Values(StoredCase{"empty store",
                                                    {},
                                                    {},
                                                    {},
                                                    true,
                                                    true,
                                                    CauHinh::CauHinhCao,
                                                    "Nhạc: Bật",
                                                    "Âm thanh: Bật",
                                                    "scene label"},
                                         StoredCase{"both off",
                                                    "false",
                                                    "false",
                                                    {},
                                                    false,
                                                    false,
                                                    CauHinh::CauHinhCao,
                                                    "Nhạc: Tắt",
                                                    "Âm thanh: Tắt",
                                                    "scene label"},
                                         StoredCase{"only false switches off",
                                                    "False",
                                                    "0",
                                                    {},
                                                    true,
                                                    true,
                                                    CauHinh::CauHinhCao,
                                                    "Nhạc: Bật",
                                                    "Âm thanh: Bật",
                                                    "scene label"},
                                         StoredCase{"empty texts",
                                                    "",
                                                    "",
                                                    {},
                                                    true,
                                                    true,
                                                    CauHinh::CauHinhCao,
                                                    "Nhạc: Bật",
                                                    "Âm thanh: Bật",
                                                    "scene label"},
                                         StoredCase{"low quality",
                                                    {},
                                                    {},
                                                    "CauHinhThap",
                                                    true,
                                                    true,
                                                    CauHinh::CauHinhThap,
                                                    "Nhạc: Bật",
                                                    "Âm thanh: Bật",
                                                    "Cấu hình thấp"},
                                         StoredCase{"medium quality",
                                                    {},
                                                    "true",
                                                    "CauHinhTrungBinh",
                                                    true,
                                                    true,
                                                    CauHinh::CauHinhTrungBinh,
                                                    "Nhạc: Bật",
                                                    "Âm thanh: Bật",
                                                    "Cấu hình trung bình"},
                                         StoredCase{"an invalid quality keeps high",
                                                    {},
                                                    {},
                                                    "cauhinhthap",
                                                    true,
                                                    true,
                                                    CauHinh::CauHinhCao,
                                                    "Nhạc: Bật",
                                                    "Âm thanh: Bật",
                                                    "scene label"}),
                         ::testsupport::CaseName{});

TEST_F(SettingsTest, TheQualityButtonStepsDownAndWraps) {
  engine::Prefs& prefs = InstallPrefs();
  MakeGame();
  // Starting from high with an empty store, three presses lead to medium, low and back to high.
  // Label and stored text share an index, so each press is checked on the screen and in the store.
  const char* expected[] = {"Cấu hình trung bình", "Cấu hình thấp", "Cấu hình cao"};
  const char* stored[] = {"CauHinhTrungBinh", "CauHinhThap", "CauHinhCao"};
  for (int i = 0; i < 3; ++i) {
    events->SetSelectedGameObject(quality);  // a press selects the button first
    game->SettingCauHinh();
    EXPECT_EQ(qualityLabel->text, expected[i]);
    // The store receives the level's identifier and not the label. It is the same form that the
    // start-up table reads back, so a saved level survives a restart.
    EXPECT_EQ(prefs.GetString("cauhinh"), stored[i]);
  }
  EXPECT_EQ(Setting::cauhinh, CauHinh::CauHinhCao);
  // A number outside the three levels gives an empty text.
  EXPECT_EQ(Setting::GetStrCauHinh(static_cast<CauHinh>(7)), "");
}

TEST_F(SettingsTest, TheSwitchesStoreTheirState) {
  engine::Prefs& prefs = InstallPrefs();
  MakeGame();
  game->SettingHieuUngAmThanh();
  // The first press turns the effects off because an empty store starts with both switches on.
  EXPECT_FALSE(Setting::hieuungamthanh);
  EXPECT_EQ(game->txtamthanh->text, "Âm thanh: Tắt");
  EXPECT_EQ(prefs.GetString("amthanh"), "false");
  EXPECT_FALSE(prefs.HasKey("nhac")) << "the effects switch is stored under \"amthanh\"";
  game->SettingHieuUngAmThanh();
  // Switching back on writes "true" and does not remove the key, so after one use the store always
  // states the choice.
  EXPECT_EQ(prefs.GetString("amthanh"), "true");
  EXPECT_EQ(game->txtamthanh->text, "Âm thanh: Bật");

  game->SettingAmThanh();
  EXPECT_FALSE(Setting::amthanh);
  EXPECT_EQ(game->txtnhac->text, "Nhạc: Tắt");
  // The music switch writes its own key, "nhac", in the same two forms as the effects switch.
  EXPECT_EQ(prefs.GetString("nhac"), "false");
  game->SettingAmThanh();
  EXPECT_EQ(prefs.GetString("nhac"), "true");
}

TEST_F(SettingsTest, MusicByNameObeysTheSwitchAReadyClipDoesNot) {
  InstallPrefs();
  MakeGame();
  // With false as second argument the name is a bare track name; the later call with true gives
  // the folder as well.
  AudioManager::SetSoundBg("nhacnen0", false);
  EXPECT_EQ(Playing(true), std::vector<std::string>{"nhacnen0"});

  game->SettingAmThanh();  // off: the music stops
  EXPECT_TRUE(Playing(true).empty());
  AudioManager::SetSoundBg("nhacnen1", false);
  EXPECT_TRUE(Playing(true).empty());
  // The source keeps its clip while the music is off. A request by name in that state changes
  // nothing, neither the sound nor the clip, and the next press relies on that.
  EXPECT_EQ(AudioManager::SoundBg->clip()->name(), "nhacnen0") << "the request is not remembered";

  game->SettingAmThanh();  // on: the track set before resumes
  // nhacnen0 comes back and not nhacnen1, which was asked for while the switch was off.
  EXPECT_EQ(Playing(true), std::vector<std::string>{"nhacnen0"});

  game->SettingAmThanh();
  // The switch is off again here. This overload takes a loaded clip instead of a name and plays it
  // without asking the switch.
  AudioManager::SetSoundBg(engine::AudioClip::Load("GameData/Sound/nhacnen1"));
  EXPECT_EQ(Playing(true), std::vector<std::string>{"nhacnen1"})
      << "an event's own clip plays anyway";

  // A full path with linkkhac; a missing track leaves the source without a clip.
  game->SettingAmThanh();
  // The switch has to be on again for this part, because a request by path obeys it just like one
  // by name.
  AudioManager::SetSoundBg("GameData/Sound/nhacnen0", true);
  EXPECT_EQ(Playing(true), std::vector<std::string>{"nhacnen0"});
  // Unlike a request made while the music is off, a missing track does replace the old one: the
  // clip becomes null and nhacnen0 stops.
  AudioManager::SetSoundBg("KhongCo", false);
  EXPECT_EQ(AudioManager::SoundBg->clip(), nullptr);
  EXPECT_TRUE(Playing(true).empty());
}

TEST_F(SettingsTest, EffectsObeyTheirSwitchAndLeaveTheMusicAlone) {
  InstallPrefs();
  MakeGame();
  // Music runs first, so that the effects can be shown to sound beside it without stopping or
  // replacing it.
  AudioManager::SetSoundBg("nhacnen0", false);
  // There is no step between the two clicks, so the second starts while the first still sounds and
  // both must be listed.
  AudioManager::SoundClick();
  AudioManager::SoundClick();
  EXPECT_EQ(Playing(false), (std::vector<std::string>{"soundClick", "soundClick"}))
      << "effects overlap";
  EXPECT_EQ(Playing(true), std::vector<std::string>{"nhacnen0"});

  game->SettingHieuUngAmThanh();
  // The two clicks may still be sounding, so the voices would not show whether a third began. The
  // list of started sounds is compared instead, and its length must not change.
  const size_t before = audio_->started().size();
  // This is the clip that played a moment ago, so it is known to load, and the switch is the one
  // thing that can keep it silent.
  AudioManager::PlaySound("soundClick");
  EXPECT_EQ(audio_->started().size(), before);
}

}  // namespace
}  // namespace game::shelltest
