/*
 * Turns WAV and Ogg files into clips that keep the encoded bytes and know their rate, channels and
 * length. Nothing is decoded: the parsers read only headers and page positions. Both LoadFile and
 * the resource loader end in FromBytes, which picks a parser and fills the clip. Load goes through
 * the runtime's resource store, registering the type on first use, while LoadFile reads a path
 * directly and needs no runtime.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {

// Reads little-endian, whatever the host's order. These helpers check no bounds; the caller must
// have made sure the bytes are there.
uint16_t U16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t U64(const uint8_t* p) {
  return static_cast<uint64_t>(U32(p)) | (static_cast<uint64_t>(U32(p + 4)) << 32);
}

struct Info {
  AudioClip::Format format;
  int frequency;
  int channels;
  int64_t samples;
};

// Besides rejecting nonsense, this keeps the rate above zero for the length division in FromBytes
// and small enough for an int.
bool Plausible(int channels, int64_t rate) {
  return channels >= 1 && channels <= 8 && rate >= 1 && rate <= 384000;
}

// Walks the RIFF chunks up to the data chunk. The walk stops there, so a fmt or fact chunk counts
// only if it comes earlier.
Result<Info> ParseWav(const std::vector<uint8_t>& b) {
  const size_t n = b.size();
  if (n < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
      std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    return Result<Info>::Fail("not a RIFF/WAVE file");
  }
  bool haveFmt = false;
  uint16_t fmt = 0, channels = 0, blockAlign = 0;
  uint32_t rate = 0;
  std::optional<uint32_t> fact;
  std::optional<uint64_t> dataBytes;
  size_t pos = 12;
  while (pos + 8 <= n) {
    const uint8_t* h = b.data() + pos;
    uint64_t size = U32(h + 4);
    size_t body = pos + 8;
    uint64_t avail = n - body;
    if (std::memcmp(h, "fmt ", 4) == 0) {
      if (size < 16 || avail < 16) return Result<Info>::Fail("short fmt chunk");
      fmt = U16(b.data() + body);
      channels = U16(b.data() + body + 2);
      rate = U32(b.data() + body + 4);
      blockAlign = U16(b.data() + body + 12);
      haveFmt = true;
    } else if (std::memcmp(h, "fact", 4) == 0) {
      if (size >= 4 && avail >= 4) fact = U32(b.data() + body);
    } else if (std::memcmp(h, "data", 4) == 0) {
      dataBytes = std::min<uint64_t>(size, avail);  // a truncated file plays what it has
      break;
    }
    // Chunks are padded to an even length, so a size of 5 advances by 6. The sum is made in 64
    // bits and capped at what is left, which keeps pos within the buffer even for a huge size.
    pos = body + static_cast<size_t>(std::min<uint64_t>(size + (size & 1), avail));
    if (size > avail) break;
  }
  if (!haveFmt) return Result<Info>::Fail("no fmt chunk");
  if (!dataBytes) return Result<Info>::Fail("no data chunk");
  if (!Plausible(channels, rate) || blockAlign == 0)
    return Result<Info>::Fail("implausible WAV format values");
  int64_t samples;
  // For these encodings each sample frame takes blockAlign bytes, so the data size gives the
  // count: 176400 bytes at 4 per frame are 44100 samples. Other encodings need the count from the
  // fact chunk.
  if (fmt == 1 || fmt == 3 || fmt == 0xFFFE) {
    samples = static_cast<int64_t>(*dataBytes / blockAlign);
  } else if (fact) {
    samples = *fact;
  } else {
    return Result<Info>::Fail("WAV encoding " + std::to_string(fmt) + " without a sample count");
  }
  return Result<Info>::Ok({AudioClip::Format::Wav, static_cast<int>(rate), channels, samples});
}

// One Ogg page at `pos`: its granule position, serial and body, or nothing.
struct Page {
  uint64_t granule;
  uint32_t serial;
  size_t body;
  size_t bodySize;
};
// The 27-byte header is followed by a table of segs lengths whose sum is the body size: lengths
// 255 and 10 mean a body of 265 bytes starting at pos + 29. A page that does not fit whole in the
// buffer is refused.
std::optional<Page> PageAt(const std::vector<uint8_t>& b, size_t pos) {
  if (pos + 27 > b.size() || std::memcmp(b.data() + pos, "OggS", 4) != 0 || b[pos + 4] != 0)
    return std::nullopt;
  size_t segs = b[pos + 26];
  if (pos + 27 + segs > b.size()) return std::nullopt;
  size_t bodySize = 0;
  for (size_t i = 0; i < segs; ++i) bodySize += b[pos + 27 + i];
  size_t body = pos + 27 + segs;
  if (body + bodySize > b.size()) return std::nullopt;
  return Page{U64(b.data() + pos + 6), U32(b.data() + pos + 14), body, bodySize};
}

Result<Info> ParseOgg(const std::vector<uint8_t>& b) {
  auto first = PageAt(b, 0);
  if (!first) return Result<Info>::Fail("not an Ogg stream");
  const uint8_t* p = b.data() + first->body;
  int channels = 0;
  int64_t rate = 0, preSkip = 0;
  if (first->bodySize >= 16 && p[0] == 1 && std::memcmp(p + 1, "vorbis", 6) == 0) {
    channels = p[11];
    rate = U32(p + 12);
  } else if (first->bodySize >= 19 && std::memcmp(p, "OpusHead", 8) == 0) {
    channels = p[9];
    // Opus counts granules at 48 kHz whatever the source rate was, and its first preSkip samples
    // are to be discarded.
    preSkip = U16(p + 10);
    rate = 48000;
  } else {
    return Result<Info>::Fail("Ogg stream is neither Vorbis nor Opus");
  }
  if (!Plausible(channels, rate)) return Result<Info>::Fail("implausible Ogg header values");
  // The last page of the stream carries the total sample count.
  for (size_t pos = b.size() >= 27 ? b.size() - 27 : 0;; --pos) {
    // Scans backwards from the last place a header fits. The letters may also occur inside audio
    // data, so a hit must frame a whole page with the first page's serial. A granule of all ones
    // means that no packet ends on the page, so the search goes on.
    if (b[pos] == 'O') {
      if (auto page = PageAt(b, pos);
          page && page->serial == first->serial && page->granule != ~uint64_t{0}) {
        if (pos == 0 && page->granule == 0) break;
        // With granule 96312 and preSkip 312 this gives 96000 samples, two seconds at 48 kHz.
        int64_t samples = static_cast<int64_t>(page->granule) - preSkip;
        if (samples < 0 || page->granule > (uint64_t{1} << 40))
          return Result<Info>::Fail("bad Ogg granule position");
        return Result<Info>::Ok(
            {AudioClip::Format::Ogg, static_cast<int>(rate), channels, samples});
      }
    }
    // pos is unsigned, so the loop has to leave here before the decrement wraps around.
    if (pos == 0) break;
  }
  return Result<Info>::Fail("Ogg stream without audio pages");
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.find_last_of('.');
  // A leading dot is not taken for an extension: "a/click.wav" gives "click", but ".wav" stays as
  // it is.
  if (dot != std::string::npos && dot > 0) base.resize(dot);
  return base;
}

std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

ResourceType<AudioClip> AudioClip::ResourceTypeInfo() {
  ResourceType<AudioClip> type;
  type.name = "AudioClip";
  type.extensions = {".wav", ".ogg"};
  type.load = [](const ResourceLoadContext& c) -> Result<std::shared_ptr<AudioClip>> {
    auto clip = AudioClip::FromBytes(BaseName(c.path),
                                     std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
    if (!clip) return Result<std::shared_ptr<AudioClip>>::Fail(c.file + ": " + clip.error());
    // FromBytes knows no path, so the loader records it here.
    clip.value()->path_ = c.path;
    return clip;
  };
  return type;
}

Result<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::string name,
                                                        std::vector<uint8_t> bytes) {
  using R = Result<std::shared_ptr<AudioClip>>;
  // The first four bytes decide the parser, not the file name, so an Ogg stream named .wav still
  // loads.
  Result<Info> info = bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0
                          ? ParseOgg(bytes)
                          : ParseWav(bytes);
  if (!info) return R::Fail(info.error());
  auto clip = std::make_shared<AudioClip>();
  clip->name_ = std::move(name);
  clip->format_ = info->format;
  clip->frequency_ = info->frequency;
  clip->channels_ = info->channels;
  clip->samples_ = info->samples;
  // Divided as double and narrowed last, since a float cannot hold large sample counts exactly.
  clip->length_ = static_cast<float>(static_cast<double>(info->samples) / info->frequency);
  clip->bytes_ = std::move(bytes);
  return R::Ok(std::move(clip));
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& filePath) {
  auto bytes = ReadAll(filePath);
  if (!bytes) {
    log::Warning("audio file \"" + filePath + "\" cannot be read");
    return nullptr;
  }
  auto clip = FromBytes(BaseName(filePath), std::move(*bytes));
  if (!clip) {
    log::Warning("audio file \"" + filePath + "\" is unreadable: " + clip.error());
    return nullptr;
  }
  return clip.value();
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view assetPath) {
  if (!Runtime::Current()) {
    log::Warning("audio clip \"" + std::string(assetPath) + "\" asked for with no runtime running");
    return nullptr;
  }
  ResourceStore& store = Resources::store();
  // Registered only when missing, so a loader installed earlier through SetLoader stays in place.
  if (!store.HasType<AudioClip>()) store.RegisterType<AudioClip>(ResourceTypeInfo());
  auto clip = store.Load<AudioClip>(assetPath);  // checks the path, logs a miss
  // Fills the path only when it is empty, as it can be for a clip supplied by a custom loader.
  if (clip && clip->path_.empty()) clip->path_ = std::string(assetPath);
  return clip;
}

// Needs a running runtime; without one the loader is dropped. An empty loader registers the plain
// type again.
void AudioClip::SetLoader(Loader loader) {
  if (!Runtime::Current()) return;
  ResourceType<AudioClip> type = ResourceTypeInfo();
  if (loader) type.find = std::move(loader);
  Resources::store().RegisterType<AudioClip>(std::move(type));
}

}  // namespace engine
