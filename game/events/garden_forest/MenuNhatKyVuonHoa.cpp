/*
 * Builds the diary by cloning a template card for each garden entry in the answer, then writes the
 * season total and shows the panel. The cards are the only state kept between calls, so refilling
 * means destroying them and cloning again. Closing goes through the event screen that hosts this
 * sub-menu.
 */
#include "game/events/garden_forest/MenuNhatKyVuonHoa.h"

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::SetText;

void MenuNhatKyVuonHoa::Reflect(engine::Reflector<MenuNhatKyVuonHoa>& r) {
  r.Field("content", &MenuNhatKyVuonHoa::content)
      .Field("Object", &MenuNhatKyVuonHoa::Object)
      .Field("spriteMatTrang", &MenuNhatKyVuonHoa::spriteMatTrang)
      .Method("Exit", &MenuNhatKyVuonHoa::Exit);
}

void MenuNhatKyVuonHoa::ParseData(const RequestJson& json) {
  SceneObject* list = content.Get();
  SceneObject* card = Object.Get();
  if (list == nullptr || card == nullptr) {
    debug::LogWarning("MenuNhatKyVuonHoa: the diary has no card list or card template");
  } else {
    // A reopened diary shows each card once: the cards of the last opening go.
    for (int i = list->ChildCount() - 1; i >= 0; --i)
      if (list->Child(i) != card) engine::Destroy(list->Child(i));
  }
  const RequestJson nhatki = json["nhatki"];
  // Days are looked up by a built key, "Ngay" plus a number, counting down so that the newest is
  // cloned first. With no list or no template the loop is skipped, yet the total and the panel
  // still appear.
  for (int d = nhatki.Count(); d >= 1 && list != nullptr && card != nullptr; --d) {
    const std::string day = std::to_string(d);
    const RequestJson batches = nhatki["Ngay" + day];
    for (int j = 0; j < batches.Count(); ++j) {
      const RequestJson batch = batches[j];
      // Fertiliser is read from entry 0 alone and printed on every card of the batch, so a
      // second-garden card shows the first garden's figure.
      const std::string fertiliser = batch[0]["SoPhanBonDaDung"].AsString();
      for (int i = 0; i < batch.Count(); ++i) {
        const RequestJson entry = batch[i];
        SceneObject* copy = engine::Instantiate(card, sceneObject()->position(), nullptr);
        copy->SetParent(list, false);
        std::string label;
        // Entry 1 is the second garden: it swaps the picture, blanks the date line and labels the
        // same SoQuaNhanDuoc value as lantern lightings instead of gifts.
        if (i == 1) {
          if (engine::Image* picture = events::ImageOf(ChildAt(copy, 1))) picture->sprite = spriteMatTrang;
          SetText(ChildAt(copy, 2), "");
          label = "Số lần thắp đèn";
        } else {
          SetText(ChildAt(copy, 2), "<color=orange>Ngày " + day + "</color>- Đợt " + std::to_string(j + 1));
          label = "Số lượng quà nhận được";
        }
        SetText(ChildAt(copy, 3), "Số hoa đã trồng: <color=lime>" + entry["SoHoaDaTrong"].AsString() +
                                      "</color>\nSố lượng phân bón đã sử dụng: <color=lime>" + fertiliser +
                                      "</color>\n" + label + ": <color=magenta>" +
                                      entry["SoQuaNhanDuoc"].AsString() +
                                      "</color>\nTổng EXP đã thu hoạch: <color=cyan>" +
                                      entry["TongExpDaThuHoach"].AsString() + "</color>\n");
        copy->SetActive(true);
        // The batch number is one-based and the garden index zero-based: day 3, first batch,
        // second garden gives "Ngay3-Dot1-VuonHoa1".
        copy->SetName("Ngay" + day + "-Dot" + std::to_string(j + 1) + "-VuonHoa" + std::to_string(i));
      }
    }
  }
  SetText(ChildAt(ChildAt(sceneObject(), 0), 4),
          "Tổng EXP đã thu hoạch trong mùa: <color=cyan>" + nhatki["tongexpdathuhoach"].AsString() + "</color>");
  sceneObject()->SetActive(true);
}

void MenuNhatKyVuonHoa::Exit() {
  if (EventManager* host = EventManager::ins.Get()) host->DestroyMenu(kMenu);
}

}  // namespace game
