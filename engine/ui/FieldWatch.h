#pragma once
// FieldWatch: how the layout pass learns of changes made through the plain
// public fields of UI components (Text::text, a LayoutElement's sizes, a
// layout group's spacing, Mask::showMaskGraphic ...), which have no setter
// to report them. Every component that has such fields is a FieldWatch: it
// digests the fields the layout pass reads, and the UiSystem compares each
// digest with the one it saw last, once per layout. Together with
// SceneObject::hierarchyVersion (objects, transforms, components, the
// RectTransform setters) this tells the UiSystem whether its draw and
// raycast lists still hold.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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

 private:
  std::size_t index_;
};

// Digest helpers (FNV-1a over the values' bytes).
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  Digest& Add(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return *this;
  }
  template <class T>
  Digest& Add(const T& v) {
    return Add(&v, sizeof v);
  }
  Digest& Add(std::string_view s) {
    std::size_t n = s.size();
    Add(n);
    return Add(s.data(), n);
  }
};

}  // namespace engine
