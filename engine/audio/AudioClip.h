#pragma once
// AudioClip: a sound file (WAV or Ogg Vorbis/Opus) held in memory, with its
// length read from the file's headers. Backends decode it when they play it.
//
//   auto clip = engine::AudioClip::Load("GameData/Sound/soundClick");  // asset path
//   auto file = engine::AudioClip::LoadFile("/tmp/x.wav");             // a file path
//   auto mem  = engine::AudioClip::FromBytes("beep", bytes);           // Result<...>
//   clip->length();  clip->name();  // "soundClick"
//
// Load reads "<path>.wav" or "<path>.ogg" through Resources (the assets
// folder and the added packages, cached and shared; the type "AudioClip" is
// registered with the store on first use), so paths from outside data are
// checked there and refused like a missing file. A missing or unreadable
// clip is logged and gives null. A loader set with SetLoader finds clips by
// path in place of the store's sources (tests); they are still cached and
// counted by Resources.
//
// Components keep clips as std::shared_ptr<AudioClip>; as a reflected field
// that is a resource of type "AudioClip" written and read as its asset path.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {

template <class T>
struct ResourceType;

class AudioClip {
 public:
  enum class Format { Wav, Ogg };

  // Reads the headers of `bytes`; fails on anything but a well-formed WAV
  // (PCM, float, or any format with a sample count) or Ogg Vorbis/Opus.
  static Result<std::shared_ptr<AudioClip>> FromBytes(std::string name, std::vector<uint8_t> bytes);
  static std::shared_ptr<AudioClip> LoadFile(const std::string& filePath);
  static std::shared_ptr<AudioClip> Load(std::string_view assetPath);

  // The resource type "AudioClip": "<path>.wav" or "<path>.ogg".
  static ResourceType<AudioClip> ResourceTypeInfo();
  // Needs a running Runtime; null: back to the store's sources.
  using Loader = std::function<std::shared_ptr<AudioClip>(std::string_view assetPath)>;
  static void SetLoader(Loader loader);

  const std::string& name() const { return name_; }
  // The asset path it was loaded by ("" for files and memory).
  const std::string& path() const { return path_; }
  Format format() const { return format_; }
  float length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  int64_t samples() const { return samples_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  std::string name_;
  std::string path_;
  Format format_ = Format::Wav;
  float length_ = 0;
  int frequency_ = 0;
  int channels_ = 0;
  int64_t samples_ = 0;
  std::vector<uint8_t> bytes_;
};

template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
  static constexpr FieldKind kind = FieldKind::Resource;
  static void Describe(FieldInfo& f) { f.resourceType = "AudioClip"; }
  static Value Get(const std::shared_ptr<AudioClip>& v) { return v ? v->path() : std::string(); }
  static std::string Set(std::shared_ptr<AudioClip>& f, const Value& v) {
    if (v.IsNone()) {
      f = nullptr;
      return {};
    }
    auto* s = v.AsString();
    if (!s) return std::string("expected a clip path, got ") + v.KindName();
    f = s->empty() ? nullptr : AudioClip::Load(*s);  // a missing clip is logged by Load
    return {};
  }
  static void Remap(std::shared_ptr<AudioClip>&, const RefRemap&) {}
};

}  // namespace engine
