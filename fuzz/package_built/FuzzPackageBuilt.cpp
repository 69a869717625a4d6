// The asset package reader on zip archives built here from fuzzed entry
// names, contents and manifest, so that inputs get past the archive checks
// to the manifest and digest checks. A package whose manifest was made
// honestly from safe, distinct names must open and give back every entry.

#include <fuzzer/FuzzedDataProvider.h>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/crypto/Crypto.h"
#include "engine/data/package/Package.h"

namespace {

struct Entry {
  std::string name;
  std::string data;
  bool deflate = false;
};

// The bytes of a zip archive holding `entries` in order; empty when libzip
// refuses one (a name it cannot store, say).
std::vector<std::uint8_t> Zip(const std::vector<Entry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_error_fini(&error);
  if (!buffer) return {};
  zip_source_keep(buffer);
  zip_t* za = zip_open_from_source(buffer, ZIP_TRUNCATE, nullptr);
  if (!za) {
    zip_source_free(buffer);
    return {};
  }
  bool ok = true;
  for (const Entry& e : entries) {
    zip_source_t* s = zip_source_buffer(za, e.data.data(), e.data.size(), 0);
    const zip_int64_t index =
        s ? zip_file_add(za, e.name.c_str(), s, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE) : -1;
    if (index < 0) {
      if (s) zip_source_free(s);
      ok = false;
      break;
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index),
                             e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  if (!ok || zip_close(za) != 0) {
    if (za && !ok) zip_discard(za);
    zip_source_free(buffer);
    return {};
  }
  std::vector<std::uint8_t> bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(buffer, &st) == 0 && (st.valid & ZIP_STAT_SIZE) != 0 &&
      zip_source_open(buffer) == 0) {
    bytes.resize(st.size);
    if (zip_source_read(buffer, bytes.data(), st.size) != static_cast<zip_int64_t>(st.size)) {
      bytes.clear();
    }
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return bytes;
}

bool IsUtf8(const std::string& text) {
  using Json = nlohmann::ordered_json;
  return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace) ==
         Json(text).dump(-1, ' ', false, Json::error_handler_t::ignore);
}

std::string Manifest(const std::vector<Entry>& entries, FuzzedDataProvider& in, bool& honest) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Entry& e : entries) {
    const auto digest =
        engine::crypto::ToHex(engine::crypto::Sha256(e.data.data(), e.data.size()));
    nlohmann::ordered_json m = {{"name", e.name}, {"sha256", digest}, {"size", e.data.size()}};
    switch (in.ConsumeIntegralInRange(0, 7)) {
      case 0: honest = false; continue;                                        // left out
      case 1: honest = false; m["sha256"] = std::string(64, '0'); break;       // wrong digest
      case 2: honest = false; m["size"] = e.data.size() + 1; break;            // wrong size
      case 3: honest = false; m["size"] = in.ConsumeIntegral<std::int64_t>(); break;
      case 4: honest = false; list.push_back(m); break;                        // named twice
      default: break;
    }
    list.push_back(std::move(m));
  }
  return nlohmann::ordered_json({{"entries", list}})
      .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<Entry> entries(in.ConsumeIntegralInRange<std::size_t>(0, 6));
  std::set<std::string> names;
  bool honest = true;
  for (Entry& e : entries) {
    e.name = in.ConsumeRandomLengthString(48);
    e.data = in.ConsumeRandomLengthString(512);
    e.deflate = in.ConsumeBool();
    // A name that is not UTF-8 is written replaced in the manifest.
    if (!engine::Package::IsSafeEntryName(e.name) || e.name == engine::Package::kManifestName ||
        !IsUtf8(e.name) || !names.insert(e.name).second) {
      honest = false;
    }
  }
  Entry manifest{std::string(engine::Package::kManifestName), {}, in.ConsumeBool()};
  if (in.ConsumeBool()) {
    manifest.data = Manifest(entries, in, honest);
  } else {
    manifest.data = in.ConsumeRandomLengthString(1024);
    honest = false;
  }
  std::vector<Entry> archive = entries;
  archive.insert(archive.begin() + static_cast<std::ptrdiff_t>(
                                       in.ConsumeIntegralInRange<std::size_t>(0, entries.size())),
                 manifest);

  std::vector<std::uint8_t> bytes = Zip(archive);
  if (bytes.empty()) return 0;
  // Damage: one byte changed or the tail cut off.
  if (in.remaining_bytes() > 0 && in.ConsumeBool()) {
    const std::size_t at = in.ConsumeIntegralInRange<std::size_t>(0, bytes.size() - 1);
    if (in.ConsumeBool()) {
      bytes[at] ^= in.ConsumeIntegralInRange<std::uint8_t>(1, 255);
    } else {
      bytes.resize(at);
    }
    honest = false;
  }

  auto package = engine::Package::OpenBytes(std::span<const std::uint8_t>(bytes));
  if (!package) {
    if (honest) std::abort();
    return 0;
  }
  for (const std::string& name : package->Names()) {
    if (!package->Read(name)) std::abort();
  }
  if (honest) {
    for (const Entry& e : entries) {
      auto text = package->ReadText(e.name);
      if (!text || *text != e.data) std::abort();
    }
  }
  return 0;
}
