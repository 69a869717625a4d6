#pragma once
// The fixed-step clock of a part of the scene. A scene object that asks for
// it has the game time of its own subtree follow the fixed steps instead of
// the frames: its animators and particle systems advance inside each fixed
// step (after physics), its tweens likewise, and the game-time waits of
// routines hosted on its components (Wait, Invoke with a lambda, and named
// Invoke and InvokeRepeating calls) resume at the end of the first fixed
// step that reaches their time (counted from the step the wait began
// in, or from the frame's time for a wait begun outside the steps). Whatever the frame rate, the subtree
// then sees the same sequence of steps, so logic driven by animation events
// and waits plays the same at 25 or 144 frames a second. An object of such a
// subtree (or a component on one) destroyed inside a fixed step is freed at
// the end of that step, not of the frame: the frame's later steps no longer
// see it.
//
//   engine::SetFixedClock(stage->sceneObject(), true);   // the stage and everything below it
//   engine::OnFixedClock(unit);                          // true for a unit under the stage
//
// Real-time waits, WaitUntil, NextFrame and objects outside such a subtree
// keep the frame clock.

namespace engine {

class SceneObject;

// Asks (on) or stops asking for the fixed-step clock for o and its subtree.
void SetFixedClock(SceneObject* o, bool on);
// Whether o or one of its ancestors asked for the fixed-step clock.
bool OnFixedClock(const SceneObject* o);

}  // namespace engine
