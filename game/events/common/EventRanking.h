#pragma once
// The paged ranking of an event screen: a window of rows filled from the
// server's "alltop" (rank order, one row more than a page as the paging
// cursor), a next-page press and nothing to go back. A screen keeps one
// EventRanking as a member, made with its component and a configuration:
//
//   ranking.OpenMenuTop();               // the ranking button
//   ranking.sangtrangtop(1);             // the next-page button
//
// The window: the screen's child `window`; its rows are the children of the
// first child of the object "MenuTop" inside the window's first child. A
// row: child 1 the avatar, 2 the frame (named after "idobject"), 3 the rank
// icon, 4 the name, 5 the rank, 6 the score.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/events/common/WidgetLife.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

// The defaults are the tree-watering panel's (GiaoDienTuoiCay) but for its
// rank icons and its page-1 blocks; the Christmas ranking
// (MenuEventNoel2023) and the mid-autumn 2024 one set their own.
struct EventRankingConfig {
  std::string window = "MenuTop";
  // The request and its two data keys (the cursor score and the page).
  std::string method = "GetTopEvent";
  std::string topKey = "top";
  std::string pageKey = "trang";
  // The score of a row in "alltop".
  std::string scoreKey = "diemphaohoa";
  // Rows on a page (and the rank step of the next page).
  int rows = 10;
  // The next page opens while top < topcuoi; with this set also when equal.
  bool nextPageWhenEqual = false;
  // An empty list: shown as the notice "Chưa có xếp hạng" with the window
  // still shown; with this set the window is hidden instead.
  bool closeWhenEmpty = false;
  // The rank icons of ranks 1, 2, 3 and of every later rank.
  std::function<std::array<engine::SpritePtr, 4>()> rankIcons;
  // The screen's own blocks filled from the same answer, before the window
  // is shown; firstPage is true for the answer of page 1.
  std::function<void(const RequestJson& answer, bool firstPage)> extraBlocks;

  // The window of a sub-menu instead of the screen's child: openWindow
  // shows (or makes) it once a page was taken, rowsOf gives its rows.
  std::function<engine::SceneObject*()> openWindow;
  std::function<engine::SceneObject*(engine::SceneObject* window)> rowsOf;
  // Controls bound by the ranking on every page, one run-time listener
  // each: the next page, and the exit (which runs onExit and goes back to
  // the first page).
  std::function<engine::SceneObject*(engine::SceneObject* window)> nextPageOf;
  std::function<engine::SceneObject*(engine::SceneObject* window)> exitOf;
  std::function<void()> onExit;
  bool pageClickSound = false;
  // A refused page shows nothing (off: its "message").
  bool silentRefusal = false;
  // A refused page shows its "status" text instead of its "message".
  bool refusalShowsStatus = false;
  // Once a page had a cursor row, later pages keep sangtrang on.
  bool keepOffer = false;
  // On these game servers (LoginFacebook::thisServer) the reward picture
  // (the window's rewardPictureOf) becomes the event picture rewardPicture.
  std::vector<std::string> rewardServers;
  std::string rewardPicture;
  std::function<engine::SceneObject*(engine::SceneObject* window)> rewardPictureOf;
};

// The paging cursor of a ranking: rank of the first row shown, the page
// asked for, the cursor score (the row after the page), the first row's
// score of the last odd page, and whether the last answer had a cursor row.
struct RankingCursor {
  int trang = 1;
  int trangg = 1;
  float top = 0;
  float topcuoi = 0;
  bool sangtrang = false;

  // Takes a page's rows: sangtrang off, then topcuoi from row 0 on an odd
  // page and, with more than `rows` rows, top from row `rows` and sangtrang on.
  // With keep, sangtrang once on stays on.
  void Take(const RequestJson& alltop, const std::string& scoreKey, int rows, bool keep = false);
  // The next page (trangg + 1, trang + rows) when i > 0, sangtrang and
  // top < topcuoi (or equal with whenEqual); false when it does not move.
  bool Advance(int i, int rows, bool whenEqual = false);
  // Back to the first page.
  void Reset() { *this = RankingCursor{}; }
};

class EventRanking : public RankingCursor {
 public:
  EventRanking(engine::Component& screen, EventRankingConfig config);

  // Asks for the page trangg with the cursor score top ("0" and "1" first).
  void OpenMenuTop();
  // The next page, when i > 0 and the last answer had a cursor row whose
  // score allows it.
  void sangtrangtop(int i);

 private:
  void ParseTop(const RequestJson& answer);
  void BindControls(engine::SceneObject* window);
  void ShowRewardPicture(engine::SceneObject* window) const;
  engine::SceneObject* Window() const;

  WidgetLife life_;
  EventRankingConfig config_;
};

}  // namespace game
