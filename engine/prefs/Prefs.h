#pragma once
// The key-value settings store: strings and integers kept across runs in one
// SQLite file under the data folder. Every write is its own committed
// transaction (rollback journal, synchronous=FULL), so a crash or a kill loses
// nothing that was already written. A file that is corrupt or cannot be read
// is renamed aside with a warning and a fresh store starts.
//
// A key holds either a string or an integer. Reading it as the other kind
// gives the default, as the runtime's store does. Game thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

class Prefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens or creates dataDir/prefs.sqlite (creating dataDir when needed).
  // Fails only when no working store can be had (folder not writable, file
  // locked by another process).
  static Result<Prefs> Open(const std::filesystem::path& dataDir);

  Prefs(Prefs&&) noexcept;
  Prefs& operator=(Prefs&&) noexcept;
  ~Prefs();

  bool HasKey(std::string_view key) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  int GetInt(std::string_view key, int defaultValue = 0) const;

  // Return false (and log the key, never the value) when the write failed.
  bool SetString(std::string_view key, std::string_view value);
  bool SetInt(std::string_view key, int value);
  bool DeleteKey(std::string_view key);
  bool DeleteAll();
  // Writes are already on disk when the setters return; kept for callers
  // that save at known points. True while the store is usable.
  bool Save();

  const std::filesystem::path& path() const;

 private:
  struct Impl;
  explicit Prefs(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
