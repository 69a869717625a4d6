#pragma once
// Checks of what the client needs before it starts, each failing with one
// line that names the path and the reason (what the operating system said).

#include <optional>
#include <string>

namespace app {

// The whole file at `path`, or null with `why` set ("is a folder, not a file",
// "No such file or directory", "Permission denied" ...).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* why);

// "" when `assets` is a readable folder with its scene index; else the line.
std::string CheckAssets(const std::string& assets);
// Makes the data folder when missing; "" when it is a folder, else the line.
std::string PrepareDataDir(const std::string& dataDir);

}  // namespace app
