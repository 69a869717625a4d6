#pragma once
// Application control, through the running Runtime.
//
//   Application::SetTargetFrameRate(60);  Application::targetFrameRate()
//   Application::SetRunInBackground(true);
//   Application::Quit();                   the run loop stops after this frame
//   Application::OpenURL("https://...");   http and https only; other schemes
//                                          are refused with a warning
//   Application::SetUrlOpener(fn);         the platform's opener (default: log)

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Application {
 public:
  using UrlOpener = std::function<void(const std::string&)>;

  static int targetFrameRate();            // default 60
  static void SetTargetFrameRate(int fps); // <= 0 restores the default
  static bool runInBackground();
  static void SetRunInBackground(bool run);
  static bool isFocused();

  static void Quit();
  static bool isQuitting();

  // Returns whether the address was handed to the opener.
  static bool OpenURL(std::string_view url);
  static void SetUrlOpener(UrlOpener opener);
};

}  // namespace engine
