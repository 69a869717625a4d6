// The SDL_mixer backend: the silent fallback when no device opens, and real
// playback through SDL's dummy driver (which consumes audio in real time).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Log.h"

namespace audiotest {
namespace {

using engine::AudioClip;
using engine::VoiceState;

// Runs the backend from MakeSdlMixerAudio under a chosen SDL_AUDIODRIVER, first a name SDL does
// not know, then its dummy driver. A Driver object sets the variable and must exist before the
// backend is made; being declared first, it puts the old value back after the backend is gone.
// Voices end by the device's pace and not by a test clock, so the playback test polls State
// between Update calls.
std::shared_ptr<AudioClip> Clip(double seconds) {
  return AudioClip::FromBytes("tone", MakeWav({1, 1, 22050, 16, seconds})).value();
}

class Driver {
 public:
  explicit Driver(const char* name) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    if (old) saved_ = old;
    // Tells a variable that was set but empty from one that was not set, so that the destructor
    // restores the right one.
    had_ = old != nullptr;
    ::setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~Driver() {
    if (had_) {
      ::setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
    } else {
      ::unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  std::string saved_;
  bool had_ = false;
};

TEST(SdlMixerAudio, FallsBackToSilenceWithAWarningWhenNoDeviceOpens) {
  Driver d("velmora-no-such-driver");
  std::string warned;
  auto old = engine::log::SetSink([&](engine::log::Level l, std::string_view t) {
    if (l == engine::log::Level::Warning) warned += std::string(t);
  });
  auto audio = engine::MakeSdlMixerAudio();
  // The sink refers to the local string, so it is taken out as soon as the backend has been made.
  engine::log::SetSink(old);
  EXPECT_STREQ(audio->name(), "NullAudio");
  EXPECT_NE(warned.find("audio"), std::string::npos) << warned;
  EXPECT_STREQ(engine::MakeAudioBackend(true)->name(), "NullAudio");
}

TEST(SdlMixerAudio, PlaysStopsLoopsAndSwitchesMusicOnADevice) {
  Driver d("dummy");
  auto audio = engine::MakeSdlMixerAudio();
  if (std::string(audio->name()) != "SdlMixerAudio")
    GTEST_SKIP() << "SDL has no dummy audio driver here";

  // Polls (with a generous deadline) until the mixer reports the voice finished.
  auto waitUntilEnded = [&](engine::VoiceId voice) {
    // After ten seconds the wait gives up and returns false, so a stuck voice fails the test
    // instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (audio->State(voice) != VoiceState::None && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      audio->Update(0.02, 0.02);
    }
    return audio->State(voice) == VoiceState::None;
  };

  auto shortClip = Clip(0.1);
  auto id = audio->Play(shortClip, {});
  ASSERT_NE(id, 0u);
  EXPECT_EQ(audio->State(id), VoiceState::Playing);
  EXPECT_TRUE(waitUntilEnded(id)) << "a clip ends by itself";

  // The same clip once, started with the loop: when it has ended, the loop
  // has passed its end too, however slowly the device consumes audio.
  auto loop = audio->Play(shortClip, {1, true, false});
  auto once = audio->Play(shortClip, {1, false, false});
  ASSERT_TRUE(waitUntilEnded(once));
  EXPECT_EQ(audio->State(loop), VoiceState::Playing);
  auto other = audio->Play(Clip(2), {0.5f, false, false});
  // Paused at once, the 2 s clip cannot run out before its state is read.
  audio->SetPaused(other, true);
  EXPECT_EQ(audio->State(other), VoiceState::Paused);
  audio->Stop(loop);
  audio->Stop(other);
  audio->Update(0, 0);
  EXPECT_EQ(audio->State(loop), VoiceState::None);
  EXPECT_EQ(audio->State(other), VoiceState::None);

  auto m1 = audio->Play(Clip(3), {1, true, true});
  ASSERT_NE(m1, 0u);
  EXPECT_EQ(audio->State(m1), VoiceState::Playing);
  // The first track loops and would not end by itself, so its None state below comes from this
  // Play taking the music stream.
  auto m2 = audio->Play(Clip(3), {1, false, true});
  ASSERT_NE(m2, 0u);
  audio->Update(0, 0);
  EXPECT_EQ(audio->State(m1), VoiceState::None) << "one music track at a time";
  EXPECT_EQ(audio->State(m2), VoiceState::Playing);
  audio->Stop(m2);
  EXPECT_EQ(audio->State(m2), VoiceState::None);

  std::vector<uint8_t> junk(100, 7);
  auto bad = AudioClip::FromBytes("junk", junk);
  EXPECT_FALSE(bad.ok());
}

}  // namespace
}  // namespace audiotest
