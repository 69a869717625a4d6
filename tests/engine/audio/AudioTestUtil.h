#pragma once
// Sound files made in memory for the audio tests.

#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
inline void Tag(std::vector<uint8_t>& b, const char* t) {
  b.insert(b.end(), t, t + 4);
}

struct WavSpec {
  uint16_t format = 1;  // 1 PCM, 3 float, 0xFFFE extensible, 2 ADPCM ...
  uint16_t channels = 1;
  uint32_t rate = 8000;
  uint16_t bits = 16;
  double seconds = 0.5;
  int factSamples = -1;     // write a fact chunk with this count
  int truncateData = 0;     // bytes cut off the end of the file
  bool extraChunk = false;  // a LIST chunk (odd size, padded) before the data
};

// A silent (or square-wave) WAV of the given layout.
inline std::vector<uint8_t> MakeWav(const WavSpec& s) {
  uint16_t blockAlign = static_cast<uint16_t>(s.channels * (s.bits / 8));
  uint32_t frames = static_cast<uint32_t>(s.seconds * s.rate + 0.5);
  uint32_t dataBytes = frames * blockAlign;
  std::vector<uint8_t> b;
  Tag(b, "RIFF");
  Put32(b, 0);  // patched below
  Tag(b, "WAVE");
  Tag(b, "fmt ");
  Put32(b, 16);
  Put16(b, s.format);
  Put16(b, s.channels);
  Put32(b, s.rate);
  Put32(b, s.rate * blockAlign);
  Put16(b, blockAlign);
  Put16(b, s.bits);
  if (s.extraChunk) {
    Tag(b, "LIST");
    Put32(b, 3);
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  if (s.factSamples >= 0) {
    Tag(b, "fact");
    Put32(b, 4);
    Put32(b, static_cast<uint32_t>(s.factSamples));
  }
  Tag(b, "data");
  Put32(b, dataBytes);
  for (uint32_t i = 0; i < dataBytes; ++i)
    b.push_back(static_cast<uint8_t>((i / 64) % 2 ? 0x10 : 0xF0));
  uint32_t riff = static_cast<uint32_t>(b.size() - 8);
  for (int i = 0; i < 4; ++i) b[4 + static_cast<size_t>(i)] = static_cast<uint8_t>(riff >> (8 * i));
  b.resize(b.size() - static_cast<size_t>(s.truncateData));
  return b;
}

// One Ogg page with the given granule position and body.
inline void OggPage(std::vector<uint8_t>& b, uint64_t granule, uint32_t serial, uint32_t seq,
                    const std::vector<uint8_t>& body) {
  Tag(b, "OggS");
  b.push_back(0);  // version
  b.push_back(seq == 0 ? 2 : 0);
  for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(granule >> (8 * i)));
  Put32(b, serial);
  Put32(b, seq);
  Put32(b, 0);  // checksum (not read)
  size_t n = body.size();
  std::vector<uint8_t> lacing;
  while (n >= 255) {
    lacing.push_back(255);
    n -= 255;
  }
  lacing.push_back(static_cast<uint8_t>(n));
  b.push_back(static_cast<uint8_t>(lacing.size()));
  b.insert(b.end(), lacing.begin(), lacing.end());
  b.insert(b.end(), body.begin(), body.end());
}

// The pages an Ogg file's length is read from: the identification header
// (Vorbis or Opus), some audio pages and the last granule position.
inline std::vector<uint8_t> MakeOgg(bool opus, uint32_t rate, uint8_t channels, uint16_t preSkip,
                                    uint64_t lastGranule) {
  std::vector<uint8_t> id;
  if (opus) {
    id = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, channels};
    Put16(id, preSkip);
    Put32(id, rate);
    Put16(id, 0);
    id.push_back(0);
  } else {
    id = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    Put32(id, 0);
    id.push_back(channels);
    Put32(id, rate);
    for (int i = 0; i < 12; ++i) id.push_back(0);
    id.push_back(0xB8);
    id.push_back(1);
  }
  std::vector<uint8_t> b;
  OggPage(b, 0, 77, 0, id);
  OggPage(b, lastGranule / 2, 77, 1, std::vector<uint8_t>(300, 0x55));
  OggPage(b, lastGranule, 77, 2, std::vector<uint8_t>(40, 0x66));
  return b;
}

}  // namespace audiotest
