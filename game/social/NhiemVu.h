#pragma once
// The quest menu, reached as NetworkManager::Nhiemvu.
//
// Layout the menu relies on (template data):
// - daily and dragon lists: children 0-3 are the quest rows, child 4 the
//   title, the last child the locked row;
// - experience list: one row per quest, named by the quest's key; the last
//   child is the locked row;
// - a row: named by its quest key; child 1's child 0 the progress text
//   ("done/total"), child 2 the quest text, child 3 the done mark; in the
//   experience list child 4 is the row's action control;
// - the locked row: child 1 the unlock control (price text on its child 0),
//   child 2 the message text;
// - a reward strip: child 0 holds the slots (picture on child 0, amount on
//   child 1);
// - each list lies on its tab's page (the list's parent), which also holds
//   the list's reward strip; the tabs show one page and hide the others.
// A quest is done when the whole number before "/" is at least the one
// after it; progress that is not of that form counts as not done.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/EventJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class NhiemVu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<NhiemVu>& r);

  engine::Ref<engine::SceneObject> ContentNVHangNgay;  // daily quests
  engine::Ref<engine::SceneObject> ContentNvRong;      // dragon quests
  engine::Ref<engine::SceneObject> ContentNvExp;       // experience quests
  // Reward strips: child 0 holds the slots (picture on child 0, amount on
  // child 1).
  engine::Ref<engine::SceneObject> QuaNhanHangNgay;
  engine::Ref<engine::SceneObject> QuaNhanRong;

  // Daily row i: quest text nv, progress sonv, object name keynv; the done
  // mark is shown when done (never hidden here).
  void AddinfoNhiemVuHangNgay(int i, const std::string& nv, const std::string& sonv,
                              const std::string& keynv);
  // The same on the dragon list.
  void AddinfoNhiemVuRong(int i, const std::string& nv, const std::string& sonv,
                          const std::string& keynv);
  // The experience row named keynv (none: nothing): shown, text and
  // progress set; when done its mark shown and its action control hidden.
  void AddinfoNhiemVuExp(const std::string& nv, const std::string& sonv, const std::string& keynv);
  // nhiemvu names the list ("nhiemvuhangngay", "nhiemvurong", "nhiemvuexp";
  // others are ignored). A quest key updates that row's progress (and marks
  // it done); the key "Khoa" hides the list's reward strip and shows the
  // locked row with the unlock price sonhiemvu, or, when sonhiemvu is "Khoa"
  // too, without the unlock control and with the all-done message.
  void UpdateNhiemVu(const std::string& namenv, const std::string& sonhiemvu,
                     const std::string& nhiemvu);

  // The unlock control of a locked row, nv the list name bound to it:
  // emits "MoKhoaNhiemVu" with nv as a JSON string. The locked row stays
  // until the answer comes.
  void MoKhoaNhiemVu(const std::string& nv);
  // The unlock answer for the daily (daily true) or dragon list, the block
  // {"allNhiemvu", "QuaNhanDuoc", "CoTheNhanDuoc"}: the reward strip shown,
  // the locked row hidden, rows 0-3 refilled from the first four quests
  // (fewer fill what they have) with their done marks cleared, and the
  // rewards put into the strip (FillRewards). The title is kept.
  void MoKhoaXong(bool daily, const EventJson& block);
  // Reward j of `rewards` ({"namequa", "soluong"}) into slot first + j of
  // the strip: shown, its picture set at native size unless the reward is
  // "Exp", its amount text set. Rewards beyond the strip's slots are logged
  // and skipped.
  static void FillRewards(engine::SceneObject* strip, const EventJson& rewards, int first);

  // The tabs: show that list's page and hide the other two.
  void XemNhiemVuHangNgay();
  void XemNhiemVuRong();
  void XemNhiemVuExp();
  // The quest button of the top bar: shows the menu.
  void OpenMenu();

  // Whether a progress text "done/total" shows the quest done.
  static bool IsDone(const std::string& progress);

  // Quest rows of a batch.
  static constexpr int kRows = 4;

 private:
  void FillRow(engine::SceneObject* row, const std::string& nv, const std::string& sonv);
  void ShowPage(const engine::Ref<engine::SceneObject>& shown);
};

}  // namespace game
