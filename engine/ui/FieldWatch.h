#pragma once
// FieldWatch: how the layout pass learns of changes made through the public
// fields of UI components (Text::text, a LayoutElement's sizes, a layout
// group's spacing ...), which have no setter to report them. Those fields
// are Watched<T> (engine/core/Watched.h), which count every write. Every
// component that has such fields is a FieldWatch: it digests the fields the
// layout pass reads, and in a layout that follows a watched write (or a
// hierarchy change) the UiSystem compares each digest with the one it saw
// last, so it knows which component changed. Together with
// SceneObject::hierarchyVersion (objects, transforms, components, the
// RectTransform setters) this tells the UiSystem whether its draw and
// raycast lists still hold. A watched field of a type that is not Watched
// would be missed in frames without other writes: keep them Watched.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Watched.h"

namespace engine {

class FieldWatch {
 public:
  FieldWatch();
  FieldWatch(const FieldWatch&) = delete;
  FieldWatch& operator=(const FieldWatch&) = delete;
  virtual ~FieldWatch();

  // A digest of the watched fields; differs when one of them changed.
  virtual std::uint64_t FieldDigest() const = 0;
  // Called once per layout before the digest is compared (controls refresh
  // their state tint here).
  virtual void WatchFrame() {}

  // Every live watch, in no particular order.
  static const std::vector<FieldWatch*>& All();

  std::uint64_t seenDigest = 0;  // the UiSystem's copy

  // WatchedWrites::count() when the layout pass last compared every digest
  // (and noted a change on each object whose fields moved): while the count
  // is still this, no watched field changed unnoticed.
  static std::uint64_t DigestedWrites() { return digestedWrites_; }
  static void NoteDigested(std::uint64_t writes) { digestedWrites_ = writes; }

 private:
  std::size_t index_;
  static inline std::uint64_t digestedWrites_ = ~std::uint64_t{0};
};

// Digest helpers: the bytes are mixed eight at a time (a multiply and a
// shift per word, each step one-to-one in the running value, so a digest
// whose inputs differ in a single word always differs). Cheap enough to run
// over every watched field of a large screen each frame.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void Mix(std::uint64_t w) {
    h = (h ^ w) * 0x9e3779b97f4a7c15ull;
    h ^= h >> 29;
  }
  Digest& Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      Mix(w);
    }
    if (n > 0) {
      std::uint64_t w = 0;
      std::memcpy(&w, p, n);
      Mix(w);
    }
    return *this;
  }
  template <class T>
    requires std::is_trivially_copyable_v<T>
  Digest& Add(const T& v) {
    return Add(&v, sizeof v);
  }
  template <class T>
  Digest& Add(const Watched<T>& v) {
    return Add(v.value());
  }
  Digest& Add(std::string_view s) {
    Mix(s.size());
    return Add(s.data(), s.size());
  }
};

}  // namespace engine
