#pragma once
// Presses and taps for a run without a player (walks, measurements). Runs
// after each frame of the game loop.
//
// --press NAME: each time a button of that name (or path) comes into view,
// active and interactable, its onClick runs once (with the button as the
// event system's selection, as a player's press sets it); it is pressed
// again only after it has been out of view.
//
// --step ACTION:NAME, in order, one at a time; a step waits until NAME (a
// name or a path of names; among siblings of one name, the first shown one)
// is shown:
//   press:NAME  presses the button NAME as above, once it is interactable
//   tap:NAME    a pointer press and release over NAME through the input
//               stage (the UI raycast, event triggers and 2D colliders see it
//               as a player's tap): the middle of its rectangle for UI, its
//               position through the main camera for a world object
//   type:NAME=TEXT  types TEXT into the input field NAME, as a player's
//               typing ends: the field's value changes, then its edit ends
//   wait:NAME   only waits for NAME to show; wait:NAME=TEXT also waits until
//               NAME's label (or input field) reads TEXT
//   gone:NAME   waits until NAME is no longer shown (closed or destroyed)
//   drag:NAME>TO  a pointer drag through the input stage: pressed over NAME
//               (as a tap), moved to TO in kDragMoves frames, released there;
//               the step is done once the pointer is released
// Each finished step logs "step N/M done: ACTION:NAME".
//
// --until NAME: once every step is done and NAME has been shown for
// kUntilFrames frames in a row, the run ends.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace app {

struct AutoStep {
  enum class Kind { Press, Tap, Type, Wait, Gone, Drag };
  Kind kind = Kind::Wait;
  std::string name;
  std::optional<std::string> text;  // after "=": what to type, or what to wait for
  std::string to;                   // a drag's end: after ">"
};

// "press:NAME", "tap:NAME", "type:NAME=TEXT", "wait:NAME",
// "wait:NAME=TEXT", "gone:NAME" or "drag:NAME>TO"; nullopt for anything else.
std::optional<AutoStep> ParseAutoStep(const std::string& text);

class AutoPress {
 public:
  static constexpr int kUntilFrames = 30;
  // Pointer moves of a drag, one a frame, from its start to its end.
  static constexpr int kDragMoves = 8;

  explicit AutoPress(std::vector<std::string> names, std::vector<AutoStep> steps = {},
                     std::string until = {});

  // Presses what came into view since the last call and takes the next step
  // when its object is shown; returns how many presses and taps it made.
  int Frame();

  // Steps done so far (a tap or drag once its pointer is released).
  int stepsDone() const { return pointerDown_ ? next_ - 1 : next_; }
  // Every step is done and the --until object (when one is named) is shown.
  bool Finished() const { return finished_; }

 private:
  struct Entry {
    std::string name;
    bool shown = false;  // pressed, and still in view since
  };
  bool TakeStep(const AutoStep& step);

  std::vector<Entry> entries_;
  std::vector<AutoStep> steps_;
  std::string until_;
  int next_ = 0;
  // A tap's or drag's pointer, still down: the moves left (one a frame; the
  // last point is where it is released).
  std::vector<engine::Vec2> pointerPath_;
  bool pointerDown_ = false;
  std::string coveredBy_;  // what was last logged in front of a tap's target
  int untilShown_ = 0;  // frames in a row with the --until object shown
  bool finished_ = false;
};

}  // namespace app
