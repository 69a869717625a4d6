#pragma once
// Quick notices: short texts popping up in a list of notice items (objects
// with menuinfoitem and a Text on their child 0), shared by the game screen
// (CrGame::OnThongBaoNhanh, the cached menu "infoitem") and the sign-in
// screen (the child "infoitem" of the object tagged "trencung").
//
// The first hidden item is reused; when every item is busy, item 0 is
// copied. A copy made while the list holds at most 3 items hides itself;
// a later one is removed by a routine on `host` after `time` (destroyed
// while the list holds 3 or more items, else kept hidden for reuse). A list
// of more than 5 items loses its item at position 1 (item 0 stays). The
// list then moves in front of its siblings.
//
// The styles differ in three points:
//   Game    an empty text shows nothing; items are named by the length of
//           their text in characters (OffThongBaoNhanh hides by that
//           length); only `disnable` asks a reused item to hide by itself
//   SignIn  a text already shown is not shown again; items are named by
//           their text; every item hides by itself
//
// Items being destroyed stay among the list's children until the end of
// the frame; they count as gone here, so several notices in one frame
// still reuse, count and cap correctly.

#include <string_view>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

enum class NoticeStyle { Game, SignIn };

// Shows `s` for `time` seconds on `list`. Returns the item shown, or null
// when nothing was shown.
engine::SceneObject* ShowQuickNotice(engine::SceneObject* list, std::string_view s, float time,
                                     bool disnable, NoticeStyle style, engine::Component* host);
// Hides at once, without the shrink, every item of `list` named `name`.
void HideQuickNotices(engine::SceneObject* list, std::string_view name);

}  // namespace game
