// The asset package reader on any bytes: a package opens whole or is
// refused, never half; what opens can be read entry by entry.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/data/package/Package.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto package = engine::Package::OpenBytes(std::span<const std::uint8_t>(data, size));
  if (!package) return 0;
  for (const std::string& name : package->Names()) {
    auto bytes = package->Read(name);
    if (!bytes || bytes->size() != package->View(name).size()) std::abort();
  }
  return 0;
}
