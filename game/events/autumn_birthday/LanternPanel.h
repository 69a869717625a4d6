#pragma once
// The lantern-lighting panel "GiaoDien2" as both mid-autumn screens show it
// from their sub-menu cache: "itemLongDen" and "itemDaMatTrang" (child 1 the
// count), "btnquayX1" / "btnquayX10", "btnVeNha", the draw costs and the
// phase-two milestone track. A screen keeps what differs (where the panel
// goes, its other buttons, what leaving it restores) and calls these from
// its own steps:
//
//   void PanelAnswer(const RequestJson& a) {
//     SceneObject* panel = lantern::ApplyPanel(*this, a);
//     if (panel == nullptr) return;
//     lantern::Bind(*this, FindBelow(panel, "btnDoiQua"), [](Screen& s) { s.OpenMenuDoiManh(); });
//   }
//
// Screen: an EventManager with GiaoDien2(), ThapLongDen(n), CloseGD2(),
// SetYeuCau(yeucau), LoadMocQuaGD2(states, thresholds, points) and
// DelayHienQua(allqua).
//
// The panel's gift ranking "MenuTop" (the cakes given) is the same on both
// screens but for where its window lives: its frame (child 0) holds the rows
// (child 4 -> child 0) with the next-page button (child 4 -> child 1),
// "btnExit", the diary (child 6 -> child 2 -> child 0: the line template and
// the list) and "MenuNhatKi" with the ranking's own milestone track.
//
//   bxh(*this, lantern::GiftRanking(*this, [this] { return RankingWindow(); }))
//   trackBXH(*this, Pictured(lantern::GiftRankingTrack(*this)), nullptr)

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/EventRanking.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/net/RequestJson.h"

namespace game::lantern {

// Replaces the click actions of button with action(screen), run only while
// the screen lives.
template <class Screen, class F>
void Bind(Screen& screen, engine::SceneObject* button, F action) {
  engine::Ref<Screen> self(&screen);
  events::BindClick(button, [self, action] {
    if (Screen* s = self.Get()) action(*s);
  });
}

// The panel's counts, costs and track from a panel or lighting answer.
template <class Screen>
void ShowState(Screen& screen, const RequestJson& answer) {
  events::SetText(events::ChildAt(events::FindBelow(screen.GiaoDien2(), "itemLongDen"), 1), answer["LongDenGiay"].AsString());
  screen.SetYeuCau(answer["YeuCau"]);
  screen.LoadMocQuaGD2(answer["QuaTichLuyGD2"], answer["allMocDiemGD2"], answer["solanthaplongden"].AsInt());
}

// The "GetDataGD2" answer: the stone count, the draw and leave buttons and
// the panel's state. A refusal closes the panel (its buttons would have no
// actions). The panel, or null when it is gone or was refused.
template <class Screen>
engine::SceneObject* ApplyPanel(Screen& screen, const RequestJson& answer) {
  engine::SceneObject* panel = screen.GiaoDien2();
  if (panel == nullptr) return nullptr;  // closed before the answer came
  if (!EventStatusOk(answer)) {
    screen.CloseGD2();
    return nullptr;
  }
  events::SetText(events::ChildAt(events::FindBelow(panel, "itemDaMatTrang"), 1), answer["DaMatTrang"].AsString());
  Bind(screen, events::FindBelow(panel, "btnquayX1"), [](Screen& s) { s.ThapLongDen(1); });
  Bind(screen, events::FindBelow(panel, "btnquayX10"), [](Screen& s) { s.ThapLongDen(10); });
  Bind(screen, events::FindBelow(panel, "btnVeNha"), [](Screen& s) { s.CloseGD2(); });
  ShowState(screen, answer);
  return panel;
}

// The "ThapLongDen" answer: the prizes revealed and the state redrawn.
template <class Screen>
void ApplyLight(Screen& screen, const RequestJson& answer) {
  if (!EventStatusOk(answer) || screen.GiaoDien2() == nullptr) return;
  screen.DelayHienQua(answer["allqua"]);
  ShowState(screen, answer);
}

// Destroys every sub-menu of the screen's cache.
inline void DestroyAllMenus(EventManager& screen) {
  std::vector<std::string> names;
  for (const auto& [name, menu] : screen.menuevent) names.push_back(name);
  for (const std::string& name : names) screen.DestroyMenu(name);
}

// The frame of the gift ranking's window.
inline engine::SceneObject* RankingFrame(engine::SceneObject* window) { return events::ChildAt(window, 0); }

// The cached gift ranking's diary part (frame -> "MenuNhatKi"), or null.
inline engine::SceneObject* RankingDiary(const EventManager& screen) {
  auto it = screen.menuevent.find("MenuTop");
  engine::SceneObject* frame = RankingFrame(it != screen.menuevent.end() ? it->second.Get() : nullptr);
  return frame != nullptr ? frame->FindChild("MenuNhatKi") : nullptr;
}

// The gift ranking ("XemBXH", scored by "diemtangthiep"), its window from
// openWindow: the page-turn click, no notice for a refused page, the offer
// of a next page kept once made; page 1 also writes the diary (its last line
// first) and the ranking's track (Screen::LoadMocQuaBXH). Its exit destroys
// "MenuTop".
template <class Screen>
EventRankingConfig GiftRanking(Screen& screen, std::function<engine::SceneObject*()> openWindow) {
  EventRankingConfig c;
  c.method = "XemBXH";
  c.scoreKey = "diemtangthiep";
  c.rankIcons = [&screen] { return std::array<engine::SpritePtr, 4>{screen.Top1, screen.Top2, screen.Top3, screen.Top}; };
  c.openWindow = std::move(openWindow);
  c.rowsOf = [](engine::SceneObject* window) { return engine::ChildAt(RankingFrame(window), {4, 0}); };
  c.nextPageOf = [](engine::SceneObject* window) { return engine::ChildAt(RankingFrame(window), {4, 1}); };
  c.exitOf = [](engine::SceneObject* window) { return events::FindBelow(RankingFrame(window), "btnExit"); };
  c.onExit = [&screen] { screen.DestroyMenu("MenuTop"); };
  c.pageClickSound = true;
  c.silentRefusal = true;
  c.keepOffer = true;
  c.extraBlocks = [&screen](const RequestJson& answer, bool firstPage) {
    if (!firstPage) return;
    auto it = screen.menuevent.find("MenuTop");
    engine::SceneObject* box =
        engine::ChildAt(RankingFrame(it != screen.menuevent.end() ? it->second.Get() : nullptr), {6, 2, 0});
    engine::SceneObject* line = events::ChildAt(box, 0);
    engine::SceneObject* list = events::ChildAt(box, 1);
    if (line != nullptr && list != nullptr) {
      for (int i = list->ChildCount() - 1; i >= 0; --i) engine::Destroy(list->Child(i));
      const RequestJson diary = answer["nhatki"];
      for (int i = diary.Count() - 1; i >= 0; --i) {
        engine::SceneObject* copy = engine::Instantiate(line, list);
        events::SetText(events::ChildAt(copy, 0), diary[i].AsString());
        copy->SetActive(true);
      }
    }
    screen.LoadMocQuaBXH(answer["quatichluythiep"], answer["allMocDiemquatichluythiep"],
                         answer["duoctangthiep"].AsInt());
  };
  return c;
}

// The gift ranking's own milestone track under its diary, claimed by
// "NhanQuaTichLuyBXH"; the points in the header's child 0.
inline MilestoneTrackConfig GiftRankingTrack(const EventManager& screen) {
  return {.findTrack = [&screen] { return events::FindBelow(RankingDiary(screen), "ScrollViewallMocQua"); },
          .hideClaimBelow = false,
          .claimMethod = "NhanQuaTichLuyBXH",
          .statesKey = "quatichluythiep",
          .thresholdsKey = "allMocDiemquatichluythiep",
          .pointsKey = "duoctangthiep",
          .pointsOf = [](engine::SceneObject* track) { return engine::ChildAt(track, {0, 0}); }};
}

}  // namespace game::lantern
