#pragma once
// Presses named buttons for a run without a player (--press NAME): each
// time a button of that name (or path) comes into view, active and
// interactable, its onClick runs once; it is pressed again only after it
// has been out of view. Runs after each frame of the game loop.

#include <string>
#include <vector>

namespace app {

class AutoPress {
 public:
  explicit AutoPress(std::vector<std::string> names);

  // Presses what came into view since the last call; returns how many.
  int Frame();

 private:
  struct Entry {
    std::string name;
    bool shown = false;  // pressed, and still in view since
  };
  std::vector<Entry> entries_;
};

}  // namespace app
