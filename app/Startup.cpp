/*
 * Tests the folders and files the client depends on and reports trouble as text instead of
 * throwing it. The folder checks return an empty string for success, and the assets check reads
 * its index through the same whole-file reader that is offered to callers.
 */
#include "app/Startup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace app {
namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* why) {
  std::error_code ec;
  // On some systems a folder opens like a file and fails only when read, so it is ruled out first.
  if (fs::is_directory(path, ec)) {
    *why = "is a folder, not a file";
    return std::nullopt;
  }
  // Cleared so that an older failure is not reported as this one's reason.
  errno = 0;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) {
    *why = errno ? std::strerror(errno) : "cannot be opened";
    return std::nullopt;
  }
  std::string text;
  char buffer[16384];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f.get())) text.append(buffer, n);
  if (std::ferror(f.get())) {
    *why = errno ? std::strerror(errno) : "read error";
    return std::nullopt;
  }
  return text;
}

std::string CheckAssets(const std::string& assets) {
  const std::string name = "assets folder '" + assets + "'";
  std::error_code ec;
  fs::file_status status = fs::status(assets, ec);
  if (!fs::exists(status)) return name + " not found";
  if (!fs::is_directory(status)) return name + " is a file, not a folder";
  // Opened only to learn whether the folder can be listed; its entries are not used.
  fs::directory_iterator list(assets, ec);
  if (ec) return name + " cannot be read: " + ec.message();
  std::string why;
  const std::string index = "Scenes/index.json";
  if (!ReadWholeFile((fs::path(assets) / index).string(), &why)) {
    return name + " has no readable " + index + ": " + why;
  }
  return {};
}

std::string PrepareDataDir(const std::string& dataDir) {
  const std::string name = "data folder '" + dataDir + "'";
  std::error_code ec;
  fs::file_status status = fs::status(dataDir, ec);
  if (fs::exists(status) && !fs::is_directory(status)) return name + " is a file, not a folder";
  // An existing folder is no error here, and missing parents are made too.
  fs::create_directories(dataDir, ec);
  if (ec) return name + " cannot be made: " + ec.message();
  return {};
}

}  // namespace app
