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

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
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

}  // namespace game::lantern
