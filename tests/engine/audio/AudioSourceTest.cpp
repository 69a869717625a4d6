// AudioSource over the silent backend: play and stop, overlapping one-shots,
// loops, pause, live volume, enable/disable, the clock NullAudio counts on,
// and the single music stream.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AudioTestUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

namespace audiotest {
namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::NullAudio;
using engine::SceneObject;
using engine::VoiceState;

// Drives AudioSource over NullAudio and checks both ends: what the source reports and which voices
// the backend holds. The Sources fixture registers the audio types, installs the backend and only
// then creates the source. Sound moves on when the harness steps, so a test sets a clip, plays it,
// steps some time and looks at the voices. ClockedSources repeats the fixture with each NullAudio
// clock to compare real time with scaled game time.
std::shared_ptr<AudioClip> Clip(const char* name, double seconds) {
  return AudioClip::FromBytes(name, MakeWav({1, 1, 8000, 16, seconds})).value();
}

class Sources : public ::testing::Test {
 protected:
  explicit Sources(NullAudio::Clock clock = NullAudio::Clock::Real) {
    h.Register(engine::RegisterAudio);
    auto backend = std::make_unique<NullAudio>(clock);
    // The plain pointer is taken before the backend is moved into Audio, which owns it from then
    // on; tests use it just to look at voices.
    audio = backend.get();
    engine::Audio::SetBackend(std::move(backend));
    src = SceneObject::Create("AudioManager")->AddComponent<AudioSource>();
  }
  // Steps of 0.05 s divide the times used below, so 0.45 s is nine frames and ends just before a
  // 0.5 s clip does.
  engine::testing::Harness h{{.frameTime = 0.05f}};
  NullAudio* audio;
  AudioSource* src;
};

TEST_F(Sources, PlaysForTheClipsLengthAndStops) {
  EXPECT_EQ(engine::Audio::backend(), audio);
  src->SetClip(Clip("sound1", 0.5));
  EXPECT_FALSE(src->isPlaying());
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  h.StepSeconds(0.45);
  EXPECT_TRUE(src->isPlaying());
  h.StepSeconds(0.1);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio->voices().empty());

  src->Play();
  h.StepSeconds(0.2);
  src->Play();  // again: from the start, one voice
  ASSERT_EQ(audio->voices().size(), 1u);
  EXPECT_EQ(audio->voices()[0].position, 0);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio->voices().empty());
  // The list gets a name for each Play, the restart included: the first, the one after the clip
  // ended and the one that cut in at 0.2 s.
  EXPECT_EQ(audio->started(), (std::vector<std::string>{"sound1", "sound1", "sound1"}));
}

TEST_F(Sources, OneShotsOverlapEachOtherAndTheClip) {
  src->SetClip(Clip("nhacnen0", 1.0));
  src->Play();
  auto click = Clip("soundClick", 0.3);
  src->PlayOneShot(click);
  h.StepSeconds(0.1);
  src->PlayOneShot(click, 0.5f);
  EXPECT_EQ(audio->voices().size(), 3u);
  h.StepSeconds(0.25);  // the first click is over, the second still sounds
  EXPECT_EQ(audio->voices().size(), 2u);
  // The second click began at 0.1 s and is over by 0.45 s, which leaves the 1 s clip as the one
  // voice.
  h.StepSeconds(0.1);
  EXPECT_EQ(audio->voices().size(), 1u);
  EXPECT_TRUE(src->isPlaying());

  // one-shots alone keep the source playing, and Stop ends them too
  src->Stop();
  src->PlayOneShot(click);
  src->PlayOneShot(click);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio->voices().empty());
}

TEST_F(Sources, LoopsUntilStopped) {
  src->SetClip(Clip("thuatran", 0.5));
  src->SetLoop(true);
  src->Play();
  h.StepSeconds(1.7);
  ASSERT_TRUE(src->isPlaying());
  ASSERT_EQ(audio->voices().size(), 1u);
  // Three full passes take 1.5 of the 1.7 s, so the fourth stands at 0.2 s.
  EXPECT_NEAR(audio->voices()[0].position, 0.2, 1e-4);
  EXPECT_TRUE(audio->voices()[0].loop);
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(Sources, PauseHoldsThePlaceAndUnPauseGoesOn) {
  src->SetClip(Clip("sound2", 0.5));
  src->Play();
  h.StepSeconds(0.2);
  src->Pause();
  EXPECT_FALSE(src->isPlaying());
  // Four times the clip's length goes by, yet the voice stays at 0.2 s and is not dropped.
  h.StepSeconds(2);
  ASSERT_EQ(audio->voices().size(), 1u);
  EXPECT_TRUE(audio->voices()[0].paused);
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  // The voice goes on from 0.2 s to 0.45 s, still short of its end; the next 0.1 s takes it past
  // 0.5 s.
  h.StepSeconds(0.25);
  EXPECT_TRUE(src->isPlaying());
  h.StepSeconds(0.1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(Sources, VolumeAndMuteApplyToWhatIsPlaying) {
  src->SetClip(Clip("nhacnen1", 5));
  src->SetVolume(0.5f);
  src->Play();
  src->PlayOneShot(Clip("soundClick", 5), 0.5f);
  // Lists each voice's volume as a whole percentage, in the order the backend holds them: the clip
  // first, then the one-shot.
  auto vols = [&] {
    std::string s;
    for (const auto& v : audio->voices())
      s += std::to_string(static_cast<int>(v.volume * 100)) + " ";
    return s;
  };
  // The one-shot's own scale multiplies the source volume: 0.5 * 0.5 = 0.25.
  EXPECT_EQ(vols(), "50 25 ");
  src->SetMute(true);
  EXPECT_EQ(vols(), "0 0 ");
  EXPECT_TRUE(src->isPlaying()) << "muted is still playing";
  src->SetMute(false);
  // A volume above 1 is held to 1, so the clip reads 100 and the one-shot 50, not 200 and 100.
  src->SetVolume(2);
  EXPECT_EQ(vols(), "100 50 ");
}

TEST_F(Sources, PlayOnAwakeStartsWhenShownAndHidingStops) {
  SceneObject* o = SceneObject::Create("Bg");
  o->SetActive(false);
  // Added to a hidden object, the source does not start by itself until the object is shown.
  auto* bg = o->AddComponent<AudioSource>();
  bg->SetClip(Clip("nhacnoel", 3));
  EXPECT_FALSE(bg->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(bg->isPlaying());
  o->SetActive(false);
  EXPECT_FALSE(bg->isPlaying());
  EXPECT_TRUE(audio->voices().empty());
  bg->SetPlayOnAwake(false);
  o->SetActive(true);
  EXPECT_FALSE(bg->isPlaying());
  bg->Play();
  // Destroying the object while its clip plays must also end the voice, which is checked after one
  // frame.
  engine::Destroy(o);
  h.Step();
  EXPECT_TRUE(audio->voices().empty());
}

TEST_F(Sources, MissingClipsPlayNothing) {
  src->Play();
  src->PlayOneShot(nullptr);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(audio->voices().empty());
}

TEST_F(Sources, MusicSourceSwitchesTracksOnTheSingleStream) {
  src->SetMusic(true);
  src->SetLoop(true);
  src->SetClip(Clip("nhacnen0", 2));
  src->Play();
  h.StepSeconds(0.5);
  // Setting the clip stops the track but does not start the new one; that takes another Play.
  src->SetClip(Clip("nhacnen1", 3));
  EXPECT_FALSE(src->isPlaying()) << "a new clip stops the old track";
  src->Play();
  ASSERT_EQ(audio->voices().size(), 1u);
  EXPECT_EQ(audio->voices()[0].clip, "nhacnen1");
  EXPECT_EQ(audio->voices()[0].position, 0);
  EXPECT_TRUE(audio->voices()[0].music);
  // Four seconds outlast the 3 s track, so the source could not be playing without the loop.
  h.StepSeconds(4);
  EXPECT_TRUE(src->isPlaying()) << "music loops";

  // effects from the music source overlap the music
  src->PlayOneShot(Clip("soundClick", 0.2));
  EXPECT_EQ(audio->voices().size(), 2u);

  // a second music source takes the stream over
  auto* event = SceneObject::Create("EventMusic")->AddComponent<AudioSource>();
  event->SetMusic(true);
  event->SetClip(Clip("nhacnentet", 3));
  event->Play();
  h.Step();
  EXPECT_TRUE(event->isPlaying());
  EXPECT_TRUE(src->isPlaying()) << "its one-shot still sounds";
  // isPlaying also counts one-shots, so src turns silent only when its 0.2 s click ends, not when
  // it loses the stream.
  h.StepSeconds(0.3);
  EXPECT_FALSE(src->isPlaying());
  ASSERT_EQ(audio->voices().size(), 1u);
  EXPECT_EQ(audio->voices()[0].clip, "nhacnentet");

  // stopped and played again, the source resumes its own track
  event->Stop();
  src->Play();
  // at() throws if no voice was started, where an index would read past the end.
  EXPECT_EQ(audio->voices().at(0).clip, "nhacnen1");
}

struct ClockCase {
  const char* name;
  NullAudio::Clock clock;
  // What isPlaying should give after one second at time scale zero.
  bool playingAfterFrozenSecond;
};

class ClockedSources : public Sources, public ::testing::WithParamInterface<ClockCase> {
 protected:
  // GetParam is static in GoogleTest, so it can be used here although the Sources base is built
  // before the parameter base.
  ClockedSources() : Sources(GetParam().clock) {}
};

TEST_P(ClockedSources, TimeScaleZeroHoldsOnlyGameTimeVoices) {
  src->SetClip(Clip("sound1", 0.5));
  src->Play();
  engine::Time::SetTimeScale(0);
  // In real time the 0.5 s clip runs out during this second. In game time it stays at its start
  // and needs the 0.6 s after the scale is back at 1.
  h.StepSeconds(1);
  EXPECT_EQ(src->isPlaying(), GetParam().playingAfterFrozenSecond);
  engine::Time::SetTimeScale(1);
  h.StepSeconds(0.6);
  EXPECT_FALSE(src->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Table, ClockedSources,
                         ::testing::Values(ClockCase{"RealTime", NullAudio::Clock::Real, false},
                                           ClockCase{"GameTime", NullAudio::Clock::Game, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace audiotest
