#pragma once
// The milestone track of an event screen: one row per milestone with its bar,
// badge, state picture, claim control and label, filled from the states
// ("chuaduocnhan" below its threshold, "duocnhan" claimable, "danhan"
// claimed), the thresholds and the player's points; and the claim request.
// A screen keeps one MilestoneTrack as a member, made with its component, a
// configuration and its draw gate (claims are ignored while it is shut):
//
//   track.LoadMocQuaGD1(answer["quatichluygdTuoiCay"], answer["allMocDiemGD2"], points);
//   track.NhanQuaTichLuyGd1();           // a claim control's press
//
// The track: child 0's child 1 shows the points; child 1's child 0 holds the
// rows.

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
// pictures; the dice board (GiaoDienSucXac), the Lunar New Year screen
// (MenuEventTet2024), the pearl stage (MenuNgocTrai), the dragon-ball
// screen's two tracks (Event7VienNgocRong2023), the Christmas tree
// (MenuCayThong) and the sea-monster war (EventDaiChienThuyQuai) set their
// own.
struct MilestoneTrackConfig {
  enum class Fill {
    // Each row's bar is its own segment: reached segments full, the first
    // unreached one its done part, later ones empty.
    Segments,
    // One bar over `fullValue`; each row's label from `labelOf`.
    OneBar,
  };
  // The track: the child `track` of the screen's first child, or what
  // findTrack gives.
  std::string track = "ScrollViewallMocQua";
  std::function<engine::SceneObject*()> findTrack;
  // Milestone j on row (rows - 1 - j), the first milestone the last row.
  bool reversedRows = true;
  // Children of a row.
  int bar = 1;
  int statePicture = 2;
  int badge = 3;
  int claim = 4;
  int label = 5;
  Fill fill = Fill::Segments;
  // OneBar: the bar (found from the track) and its full value; the label of
  // milestone j.
  std::function<engine::SceneObject*(engine::SceneObject* track)> oneBar;
  float fullValue = 0;
  std::function<std::string(int j)> labelOf;
  // Whether "chuaduocnhan" hides the claim control.
  bool hideClaimBelow = true;
  // The state pictures and the badges (below / reached); none leaves them.
  std::function<engine::SpritePtr(const std::string& state)> statePictureOf;
  std::function<engine::SpritePtr(bool reached)> badgeOf;
  // Claim binding: true adds a button to a claim control that has none and
  // binds it once; false replaces the control's run-time listeners at every
  // redraw.
  bool bindOnce = true;
  // The claim request and the keys of its answer.
  std::string claimMethod = "NhanQuaTichLuyGdTuoiCay";
  std::string claimKey = "mocqua";
  std::string statesKey = "quatichluygdTuoiCay";
  std::string thresholdsKey = "allMocDiemGD2";
  std::string pointsKey = "soluottuoicay";
  // The other counters a successful claim refreshes ("BaoLiXi" on the
  // tree-watering panel).
  std::function<void(const RequestJson& answer)> afterClaim;
  // Where the rows and the points text lie on the track when not at child
  // 1's child 0 and child 0's child 1.
  std::function<engine::SceneObject*(engine::SceneObject* track)> rowsOf;
  std::function<engine::SceneObject*(engine::SceneObject* track)> pointsOf;
  // The first row's badge child when it is not `badge` (-1: the same).
  int firstRowBadge = -1;
  // Whether a state picture replaces only a picture of one of the three
  // states; a row showing any other picture keeps it.
  bool stateOverStateOnly = false;
  // The label of a claimed milestone, and whether "danhan" shows it (false
  // leaves it shown or hidden as it was).
  std::string claimedLabel = "<color=red>Đã nhận</color>";
  bool showClaimedLabel = true;
  // The claim controls' action when the screen claims on its own (instead of
  // the claim request); none binds NhanQuaTichLuyGd1.
  std::function<void()> onClaim;
};

// A screen's own milestone pictures, read at every redraw (the template
// sets them after the screen is made).
struct MilestonePictures {
  const engine::SpritePtr* chuaduocnhan = nullptr;
  const engine::SpritePtr* duocnhan = nullptr;
  const engine::SpritePtr* danhan = nullptr;
  // The badges below the threshold and reached.
  const engine::SpritePtr* sprite1 = nullptr;
  const engine::SpritePtr* sprite2 = nullptr;
};

// The track of the screens that claim with "NhanQuaTichLuyGd1" and redraw
// from the answer's "QuaTichLuyGD1" and "allMocDiemGD1" (the Lunar New Year
// screen, the sea-monster war): the screen's own pictures, the claim control
// left as it is below its threshold, the points under pointsKey.
MilestoneTrackConfig Gd1TrackConfig(MilestonePictures pictures, std::string pointsKey,
                                    std::function<engine::SceneObject*()> findTrack);

class MilestoneTrack {
 public:
  MilestoneTrack(engine::Component& screen, MilestoneTrackConfig config, std::function<bool()> duocquay);

  // Redraws every row from the states, the thresholds and points.
  void LoadMocQuaGD1(const RequestJson& allmocqua, const RequestJson& diemmocqua, int points);
  // The pressed claim control's milestone is asked for; nothing while the
  // gate is shut or when the pressed control lies in no row.
  void NhanQuaTichLuyGd1();

 private:
  // Fill of segment j of thresholds at points (Segments): reached ones 1,
  // the first unreached one its done part, later ones 0. A step of 0 or less
  // gives 1 once reached and 0 before.
  static std::vector<float> SegmentFills(const std::vector<int>& thresholds, int points);
  engine::SceneObject* Track() const;
  engine::SceneObject* Rows() const;
  void Claim(engine::SceneObject* control);
  void DrawState(engine::SceneObject* row, int r, const std::string& state, const std::string& label);
  static bool IsStateName(const std::string& name);

  WidgetLife life_;
  MilestoneTrackConfig config_;
  std::function<bool()> duocquay_;
};

}  // namespace game
