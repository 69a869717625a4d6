#pragma once
// The event task list: the sub-menu "MenuNhiemVu" filled from the server's
// "GetNhiemVu" answer. One component serves every event screen; a screen
// owns one as a member, sets its configuration in its constructor and
// forwards its task button's method to it.
//
// "MenuNhiemVu": child 0 the frame with its child "btnExit"; child 1's
// child 0's child 0 the task list, whose child 0 is the row template. In a
// row: child 0 the task text, child 1 the progress, child 2 the reward
// count, child 3 the reward picture.
//
//   MenuX() { nhiemvu.config.serverClass = "EventTrungThu2023"; }
//   void OpenMenuNhiemvu() { nhiemvu.Open(*this); }

#include <functional>
#include <string>

#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class EventManager;

class TaskList {
 public:
  struct Config {
    // The request's class: this one, or (empty) the screen's nameEvent.
    std::string serverClass;
    // Where the sub-menu goes in the screen's cache: under parent (the top
    // layer when unset) at sibling index.
    std::function<engine::SceneObject*()> parent;
    int index = 1;
    // Rows copied from the row template (one per task), or the template's
    // own rows filled in place (row i for task i).
    bool copyRows = true;
    // Which row children are written besides the progress: the task text,
    // the reward count and picture.
    bool writeText = true;
    bool writeCount = true;
    bool writePicture = true;
    // Progress numbers shortened with K, M, B, T (GamIns::FormatCash), or
    // written as received; the text before the reward count ("x").
    bool formatCash = true;
    std::string countPrefix;
    bool clickSound = true;
    // The frame's "btnExit" destroys the menu (off: the template's own binding).
    bool bindExit = true;
  };

  Config config;

  // The template's own rows filled in place: the progress as received and
  // the reward count only, no click sound.
  static Config InPlace() {
    Config c;
    c.copyRows = false;
    c.writeText = false;
    c.writePicture = false;
    c.formatCash = false;
    c.clickSound = false;
    return c;
  }

  // Asks the tasks and shows them; a refused answer shows nothing.
  void Open(EventManager& screen);

  // The progress text of one task: green when dalam has reached maxnhiemvu,
  // else red; values that are not whole numbers are written as received, red.
  static std::string Progress(const std::string& dalam, const std::string& maxnhiemvu, bool formatCash);

 private:
  void Fill(EventManager& screen, const RequestJson& answer);
};

}  // namespace game
