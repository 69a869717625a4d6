#pragma once
// Going home from an event screen: the borrowed gift button back on the main
// HUD, the current island shown with the camera on it, the home music, the
// HUD and the pinch zoom back, and the screen's shell menu destroyed. One
// component serves every event screen; a screen owns one as a member, sets
// its configuration in its constructor and forwards its home button's
// method to it.
//
//   MenuX() { venha.config.menu = "MenuEventX"; }
//   void VeNha() { venha.Run(*this); }

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class EventManager;

class GoHome {
 public:
  struct Config {
    // The screen's shell menu, destroyed last.
    std::string menu;
    // Objects of the screen destroyed before anything else (null ones and
    // ones already on their way out are skipped).
    std::function<std::vector<engine::SceneObject*>()> destroyFirst;
    // Objects moved out of the screen, destroyed right after the click sound
    // (skipped like destroyFirst).
    std::function<std::vector<engine::SceneObject*>()> destroyAfterSound;
    // The click sound first of all, or right after the gift button is back;
    // none when clickSound is off.
    bool soundFirst = false;
    bool clickSound = true;
    // The current island shown, the camera moved onto it (x, y, z -10) and
    // the main HUD shown.
    bool showIsland = true;
    bool moveCamera = true;
    bool showHud = true;
    std::string music = "nhacnen0";
  };

  Config config;

  // Leaving a screen that neither moved the camera nor hid the HUD: the
  // click sound first, then the rest.
  static Config InPlace(std::string menu) {
    Config c;
    c.menu = std::move(menu);
    c.soundFirst = true;
    c.moveCamera = false;
    c.showHud = false;
    return c;
  }

  void Run(EventManager& screen);
  // The same for a screen that is no EventManager: gift is the HUD button it
  // borrowed, or null.
  void Run(engine::SceneObject* gift);

  // The borrowed gift button back under the challenge lobby's HUD
  // (LoiDai.GiaoDien), keeping its world position; null is skipped.
  static void GiftBack(engine::SceneObject* gift);

  // What every event screen does when the player leaves it, whatever way:
  // the camera's pinch zoom goes back on.
  static void Leave();
};

}  // namespace game
