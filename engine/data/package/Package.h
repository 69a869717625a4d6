#pragma once
// Asset packages: zip archives of data files (templates, pictures, animator
// data; never code) with a manifest entry "manifest.json":
//   {"entries": [{"name": "GameData/x.json", "sha256": "<64 hex>", "size": 123}, ...]}
// Opening a package checks all of it before any of it can be used: a file
// that is not a sound zip archive, a digest or size that does not match, an
// entry the manifest names but the archive lacks, an archive entry the
// manifest does not name, a duplicate, or an unsafe entry name refuses the
// whole package with a message saying which. The digests guard integrity;
// where a package comes from is the downloader's business (TLS).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

using PackageBytes = std::vector<std::uint8_t>;

class Package {
 public:
  static constexpr std::string_view kManifestName = "manifest.json";

  // A relative path of non-empty segments separated by "/": no leading "/",
  // no "." or ".." segment, no backslash, no NUL character.
  static bool IsSafeEntryName(std::string_view name);

  static Result<Package> OpenFile(const std::filesystem::path& path);
  static Result<Package> OpenBytes(std::span<const std::uint8_t> bytes);

  bool Contains(std::string_view name) const;
  // Entry names in manifest order (the manifest itself not included).
  const std::vector<std::string>& Names() const;
  // The verified bytes of an entry; empty when the package has no such entry.
  // Valid as long as this package or a copy of it lives.
  std::span<const std::uint8_t> View(std::string_view name) const;
  Result<PackageBytes> Read(std::string_view name) const;
  Result<std::string> ReadText(std::string_view name) const;

 private:
  struct Data;
  explicit Package(std::shared_ptr<const Data> data) : data_(std::move(data)) {}
  std::shared_ptr<const Data> data_;  // immutable: copies share it
};

// Builds a package: entries from bytes or files, written as a zip archive
// with its manifest. Entry names must be safe and unique; a refused entry is
// reported by the Add call and again by Build/WriteFile.
class PackageBuilder {
 public:
  bool AddBytes(std::string name, PackageBytes data);
  bool AddFile(std::string name, const std::filesystem::path& file);

  Result<PackageBytes> Build() const;
  // Writes through a temporary file and a rename. Returns the size written.
  Result<std::uintmax_t> WriteFile(const std::filesystem::path& path) const;

  std::size_t size() const { return entries_.size(); }
  const std::string& error() const { return error_; }

 private:
  bool Refuse(std::string why);
  std::vector<std::pair<std::string, PackageBytes>> entries_;
  std::string error_;
};

}  // namespace engine
