// Reading clip lengths from WAV and Ogg headers, and loading clips by asset
// path with outside-controlled paths refused.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/Resources.h"
#include "engine/testing/Harness.h"

namespace audiotest {
namespace {

using engine::AudioClip;

// Builds WAV and Ogg bytes in memory and checks what AudioClip reads from them, then loads clips
// by path from a temporary asset tree. The header tests hand bytes straight to
// AudioClip::FromBytes and need no harness. The ClipLoading tests write real files, register the
// audio types and point Resources at their folder before the first load. The loader and the folder
// outlive a single test unless the fixture's destructor clears them.
struct WavCase {
  const char* name;
  WavSpec spec;
  bool ok;
  float length;
};

class WavHeaders : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavHeaders, GiveLengthOrARefusal) {
  const WavCase& c = GetParam();
  auto clip = AudioClip::FromBytes("x", MakeWav(c.spec));
  ASSERT_EQ(clip.ok(), c.ok) << (clip.ok() ? "" : clip.error());
  // A refused row ends here, since its result holds no clip to ask for a length.
  if (!c.ok) return;
  EXPECT_NEAR(clip.value()->length(), c.length, 1e-4);
  EXPECT_EQ(clip.value()->channels(), c.spec.channels);
  EXPECT_EQ(clip.value()->frequency(), static_cast<int>(c.spec.rate));
  EXPECT_EQ(clip.value()->format(), AudioClip::Format::Wav);
}

// The inner braces follow WavSpec: format, channels, rate, bits, seconds, fact count, bytes cut,
// extra chunk; a fact count of -1 writes no fact chunk. The truncated row declares 8000 * 2 =
// 16000 data bytes and loses 8000, which leaves 0.5 s. The ADPCM row takes its length from the
// fact chunk, 4000 / 8000 = 0.5 s, not from the 0.1 s of data. HeaderOnly has 8000 data bytes and
// loses 8008, so the data chunk's own 8-byte header goes too.
INSTANTIATE_TEST_SUITE_P(
    Table, WavHeaders,
    ::testing::Values(
        WavCase{"PcmMono16", {1, 1, 8000, 16, 0.5}, true, 0.5f},
        WavCase{"PcmStereo8", {1, 2, 22050, 8, 0.25}, true, 0.25f},
        WavCase{"FloatStereo", {3, 2, 48000, 32, 1.0}, true, 1.0f},
        WavCase{"Extensible", {0xFFFE, 2, 44100, 16, 0.75}, true, 0.75f},
        WavCase{"OddChunkBeforeData", {1, 1, 8000, 16, 0.5, -1, 0, true}, true, 0.5f},
        WavCase{"TruncatedDataPlaysWhatItHas", {1, 1, 8000, 16, 1.0, -1, 8000}, true, 0.5f},
        WavCase{"AdpcmWithSampleCount", {2, 1, 8000, 16, 0.1, 4000}, true, 0.5f},
        WavCase{"AdpcmWithoutSampleCount", {2, 1, 8000, 16, 0.1}, false, 0},
        WavCase{"NoChannels", {1, 0, 8000, 16, 0.5}, false, 0},
        WavCase{"HeaderOnly", {1, 1, 8000, 16, 0.5, -1, 8008}, false, 0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(OggHeaders, VorbisAndOpusLengthsFromTheLastPage) {
  // The last granule position counts samples: 88200 / 44100 Hz = 2 s.
  auto vorbis = AudioClip::FromBytes("v", MakeOgg(false, 44100, 2, 0, 88200));
  ASSERT_TRUE(vorbis.ok()) << vorbis.error();
  EXPECT_NEAR(vorbis.value()->length(), 2.0f, 1e-5);
  EXPECT_EQ(vorbis.value()->format(), AudioClip::Format::Ogg);
  EXPECT_EQ(vorbis.value()->channels(), 2);

  // The rate of 16000 in the header plays no part in the length: (48312 - 312) / 48000 = 1 s.
  auto opus = AudioClip::FromBytes("o", MakeOgg(true, 16000, 1, 312, 48000 + 312));
  ASSERT_TRUE(opus.ok()) << opus.error();
  EXPECT_NEAR(opus.value()->length(), 1.0f, 1e-5) << "Opus counts at 48 kHz after the pre-skip";

  // MakeOgg gives the middle page half the last granule, so without the final page the length is
  // 44100 / 44100 = 1 s.
  auto cut = MakeOgg(false, 44100, 2, 0, 88200);
  cut.resize(cut.size() - 10);  // the last page is torn: the one before counts
  auto torn = AudioClip::FromBytes("t", cut);
  ASSERT_TRUE(torn.ok()) << torn.error();
  EXPECT_NEAR(torn.value()->length(), 1.0f, 1e-5);
}

TEST(OggHeaders, MalformedStreamsAreRefused) {
  std::vector<uint8_t> headerOnly;
  // The only page has granule 0 and no audio page follows it, so no playing time can be worked
  // out.
  OggPage(headerOnly, 0, 1, 0,
          {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2, 0x44, 0xAC, 0, 0, 0, 0});
  EXPECT_FALSE(AudioClip::FromBytes("h", headerOnly).ok());
  std::vector<uint8_t> other;
  // The page itself is well framed, but its body is neither a Vorbis nor an Opus header.
  OggPage(other, 100, 1, 0, std::vector<uint8_t>(30, 'z'));
  EXPECT_FALSE(AudioClip::FromBytes("z", other).ok());
  // This page breaks off inside its fixed header, before the granule position is complete.
  std::vector<uint8_t> shortPage = {'O', 'g', 'g', 'S', 0, 2, 1, 2};
  EXPECT_FALSE(AudioClip::FromBytes("s", shortPage).ok());
  EXPECT_FALSE(AudioClip::FromBytes("e", {}).ok());
  std::string text = "not a sound at all";
  EXPECT_FALSE(AudioClip::FromBytes("t", std::vector<uint8_t>(text.begin(), text.end())).ok());
}

class ClipLoading : public ::testing::Test {
 protected:
  ClipLoading() {
    // The process id keeps test processes that run at the same time out of each other's folders.
    root = std::filesystem::temp_directory_path() / ("velmora_audio_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "GameData/Sound");
    Write("GameData/Sound/soundClick.wav", MakeWav({1, 1, 8000, 16, 0.25}));
    Write("GameData/Sound/nhacnen0.ogg", MakeOgg(false, 44100, 2, 0, 44100 * 3));
    // The file exists and starts like a WAV, so a failed load of it comes from its content and not
    // from a missing file.
    std::ofstream(root / "GameData/Sound/broken.wav") << "RIFF....nonsense";
    h.Register(engine::RegisterAudio);
    engine::Resources::SetRoot(root);
  }
  ~ClipLoading() override {
    // The loader is static and may hold a lambda that refers to locals of the finished test, so it
    // must not stay installed.
    AudioClip::SetLoader(nullptr);
    std::filesystem::remove_all(root);
  }
  // The folder must already exist, as a failed open is not reported here. The temporary stream
  // closes at the end of the statement, so the file is complete before a load reads it.
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(root / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  engine::testing::Harness h;
  std::filesystem::path root;
};

TEST_F(ClipLoading, ThroughResourcesByAssetPathSharedWhileUsed) {
  auto clip = AudioClip::Load("GameData/Sound/soundClick");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "soundClick");
  EXPECT_EQ(clip->path(), "GameData/Sound/soundClick");
  EXPECT_NEAR(clip->length(), 0.25f, 1e-4);
  EXPECT_EQ(AudioClip::Load("GameData/Sound/soundClick"), clip) << "one copy while in use";
  EXPECT_EQ(engine::Resources::Load<AudioClip>("GameData/Sound/soundClick"), clip);
  auto music = AudioClip::Load("GameData/Sound/nhacnen0");
  ASSERT_TRUE(music);
  EXPECT_EQ(music->format(), AudioClip::Format::Ogg);
  EXPECT_NEAR(music->length(), 3.0f, 1e-4);
  EXPECT_FALSE(AudioClip::Load("GameData/Sound/missing"));
  EXPECT_FALSE(AudioClip::Load("GameData/Sound/broken"));
  // LoadFile takes a file system path with its extension. The clip still gets its name from the
  // file, but its asset path stays empty.
  auto file = AudioClip::LoadFile((root / "GameData/Sound/soundClick.wav").string());
  ASSERT_TRUE(file);
  EXPECT_EQ(file->name(), "soundClick");
  EXPECT_EQ(file->path(), "");
}

TEST_F(ClipLoading, PathsFromOutsideThatLeaveTheAssetsAreRefused) {
  std::filesystem::create_directories(root / "inside");
  Write("inside/x.wav", MakeWav({}));
  // Shows that the file loads by its plain path, so the refusals below are not due to a missing
  // file. The first of them even resolves to this same file.
  ASSERT_TRUE(AudioClip::Load("inside/x"));
  for (const char* p :
       {"inside/../inside/x", "../x", "/inside/x", "inside\\x", "inside//x", "./inside/x", ""}) {
    EXPECT_FALSE(AudioClip::Load(p)) << p;
  }
}

TEST_F(ClipLoading, ClipFieldsAreWrittenAndReadAsPaths) {
  auto* src = engine::SceneObject::Create("Music")->AddComponent<engine::AudioSource>();
  const engine::TypeInfo* t = src->typeInfo();
  const engine::FieldInfo* f = t->FindField("clip");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->resourceType, "AudioClip");
  ASSERT_TRUE(t->SetField(*src, "clip", engine::Value("GameData/Sound/nhacnen0")));
  ASSERT_TRUE(src->clip());
  EXPECT_NEAR(src->clip()->length(), 3.0f, 1e-4);
  engine::Value back;
  ASSERT_TRUE(t->GetField(*src, "clip", back));
  EXPECT_EQ(*back.AsString(), "GameData/Sound/nhacnen0");
  // Setting a path that finds no clip still counts as success; the old clip is dropped rather than
  // kept.
  ASSERT_TRUE(t->SetField(*src, "clip", engine::Value("GameData/Sound/none")));
  EXPECT_FALSE(src->clip()) << "a missing clip leaves the field empty";
}

TEST_F(ClipLoading, AnInstalledLoaderReplacesResources) {
  int calls = 0;
  AudioClip::SetLoader([&](std::string_view path) -> std::shared_ptr<AudioClip> {
    ++calls;
    return AudioClip::FromBytes("fake", MakeWav({1, 1, 8000, 16, 2.0})).value();
  });
  auto clip = AudioClip::Load("GameData/Sound/soundClick");
  ASSERT_TRUE(clip);
  // The file on disk lasts 0.25 s, so 2 s can only come from the loader. The loader sets no path,
  // yet the clip carries the one that was asked for.
  EXPECT_NEAR(clip->length(), 2.0f, 1e-4);
  EXPECT_EQ(clip->path(), "GameData/Sound/soundClick");
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace audiotest
