/*
 * Turns the counters in ThongKeDame::Data into two levels of rows. ParseData sums the fighters of
 * each kind into one row and writes kind and side into the row's name; XemThem later takes that
 * name apart to find the same entries again and lists the single fighters. The name is the only
 * link between a row and its data, so both methods must agree on its form. ExitXemThem empties the
 * list so that the next detail view does not start with old rows.
 */
#include "game/battle/MenuThongKeTranDau.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/VienChinh.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/island/ThamBan.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr std::string_view kMenu = "MenuThongKeTranDau";

// The five counters of a fighter's entry with their labels, in screen order.
struct ChiSo {
  std::string_view key;
  const char* label;
};
constexpr ChiSo kChiSo[] = {{"dame", "Sát thương"},
                            {"netranh", "Né tránh"},
                            {"chimang", "Chí mạng"},
                            {"hoiphuc", "Hồi phục"},
                            {"chongchiu", "Chống chịu"}};

using Kind = std::map<std::string, ThongKeDame::ThongKeRong>;

// The text of key in a fighter's entry ("" when it has none).
std::string_view Read(const ThongKeDame::ThongKeRong& entry, std::string_view key) {
  for (const auto& [k, v] : entry) {
    if (k == key) return v;
  }
  return {};
}
// The number of key in a fighter's entry; 0 when absent or not a number.
float Number(const ThongKeDame::ThongKeRong& entry, std::string_view key) {
  // Counters are stored as text. A missing key reads as "", which does not parse and so counts as
  // 0 like other malformed text.
  return engine::text::ParseFloat(Read(entry, key)).value_or(0.0f);
}

// A null row, a missing child or a child without a text component is passed over silently, so a
// template may lack a label.
void SetText(SceneObject* row, std::string_view child, const std::string& text) {
  SceneObject* o = row ? row->FindChild(child) : nullptr;
  if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}
engine::Image* ImageOf(SceneObject* row, std::string_view child) {
  SceneObject* o = row ? row->FindChild(child) : nullptr;
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

}  // namespace

void MenuThongKeTranDau::Reflect(engine::Reflector<MenuThongKeTranDau>& r) {
  r.Field("Obj", &MenuThongKeTranDau::Obj)
      .Field("ObjXemThem", &MenuThongKeTranDau::ObjXemThem)
      .Field("contentXemThem", &MenuThongKeTranDau::contentXemThem)
      .Field("allteam", &MenuThongKeTranDau::allteam)
      .Method("ParseData", &MenuThongKeTranDau::ParseData)
      .Method("XemThem", &MenuThongKeTranDau::XemThem)
      .Method("ExitXemThem", &MenuThongKeTranDau::ExitXemThem)
      .Method("Exit", &MenuThongKeTranDau::Exit);
}

std::string MenuThongKeTranDau::GetText(const std::string& txt, float value) {
  // The value is rounded down before formatting, so 1234.9 is passed on as 1234.
  return txt + ": " + CrGame::FormatCash(std::floor(static_cast<double>(value)));
}

// Walks down the layout one level at a time and gives null as soon as a level is missing;
// ParseData then skips the side with a warning.
SceneObject* MenuThongKeTranDau::Grid(const std::string& side) const {
  SceneObject* holder = sceneObject()->ChildCount() > 0 ? sceneObject()->Child(0) : nullptr;
  SceneObject* scroll = holder ? holder->FindChild("ScrollView" + side) : nullptr;
  SceneObject* view = scroll && scroll->ChildCount() > 0 ? scroll->Child(0) : nullptr;
  return view && view->ChildCount() > 0 ? view->Child(0) : nullptr;
}

SceneObject* MenuThongKeTranDau::DetailView() const {
  return sceneObject()->FindChild("XemThem");
}

void MenuThongKeTranDau::ParseData() {
  for (const std::string& side : allteam) {
    auto found = ThongKeDame::Data.find(side);
    if (found == ThongKeDame::Data.end()) break;
    const auto& kinds = found->second;
    SceneObject* grid = Grid(side);
    if (!grid || !Obj) {
      debug::LogWarning("MenuThongKeTranDau: no row template or no grid for " + side);
      continue;
    }
    if (auto* layout = grid->GetComponent<engine::GridLayoutGroup>()) {
      // One more than the number of kinds: three kinds give a constraint of 4.
      layout->constraintCount = static_cast<int>(kinds.size()) + 1;
    }
    for (const auto& [kind, fighters] : kinds) {
      SceneObject* row = engine::Instantiate(Obj.Get(), grid);
      row->SetActive(true);
      // XemThem cuts this name at its last slash. A kind may therefore contain a slash, but a side
      // must not: "a/b" of TeamDo becomes "a/b/TeamDo" and is split back into "a/b" and "TeamDo".
      row->SetName(kind + "/" + side);
      float dame = 0, hoiphuc = 0, chongchiu = 0;
      for (const auto& [id, entry] : fighters) {
        dame += Number(entry, "dame");
        hoiphuc += Number(entry, "hoiphuc");
        chongchiu += Number(entry, "chongchiu");
      }
      SetText(row, "txtdame", GetText("Sát thương", dame));
      SetText(row, "txtsoluong", "x" + std::to_string(fighters.size()));
      SetText(row, "txthoiphuc", GetText("Hồi phục", hoiphuc));
      SetText(row, "txtchongchiu", GetText("Chống chịu", chongchiu));
      std::string file = kind + "2";
      // Quotation marks inside a kind are dropped for the picture name only, so "abc" with its
      // quotes gives abc2. The row name above keeps them, because XemThem needs the exact map key.
      file.erase(std::remove(file.begin(), file.end(), '"'), file.end());
      if (engine::Image* avt = ImageOf(row, "imgavt")) island::LoadImage("avtthongke", file, avt);
    }
  }
  sceneObject()->SetActive(true);
}

void MenuThongKeTranDau::XemThem() {
  // The method gets no argument; the row is found through the control selected at the moment of
  // the press, whose direct parent must be the row.
  const engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  const std::string name = row ? row->name() : std::string();
  const std::size_t cut = name.rfind('/');
  SceneObject* view = DetailView();
  if (cut == std::string::npos || !view || !contentXemThem || !ObjXemThem) {
    debug::LogWarning("MenuThongKeTranDau: the detail button is not on a kind row");
    return;
  }
  const std::string kind = name.substr(0, cut), side = name.substr(cut + 1);
  auto found = ThongKeDame::Data.find(side);
  // Both levels are checked before at() is used below, which would throw for an unknown kind.
  if (found == ThongKeDame::Data.end() || found->second.find(kind) == found->second.end()) {
    debug::LogWarning("MenuThongKeTranDau: no statistics for the row " + name);
    return;
  }
  const Kind& fighters = found->second.at(kind);
  // The maxima are taken in a pass of their own, since the first bar can be drawn only when the
  // best of all fighters is known. They start at 0, so none can be negative.
  float best[std::size(kChiSo)] = {};
  for (const auto& [id, entry] : fighters) {
    for (std::size_t k = 0; k < std::size(kChiSo); ++k) {
      best[k] = std::max(best[k], Number(entry, kChiSo[k].key));
    }
  }
  const engine::Image* kindAvt = ImageOf(row, "imgavt");
  for (const auto& [id, entry] : fighters) {
    SceneObject* item = engine::Instantiate(ObjXemThem.Get(), contentXemThem.Get());
    item->SetActive(true);
    SetText(item, "txtnamerong", std::string(Read(entry, "tenhienthi")));
    // The sprite the kind row shows right now is reused, so no second load is started for each
    // fighter.
    if (engine::Image* avt = ImageOf(item, "imgavt"); avt && kindAvt) avt->sprite = kindAvt->sprite.value();
    for (std::size_t k = 0; k < std::size(kChiSo); ++k) {
      const std::string key(kChiSo[k].key);
      const float value = Number(entry, key);
      SetText(item, "txt" + key, GetText(kChiSo[k].label, value));
      // A key at 0 for the whole kind leaves every bar empty.
      if (engine::Image* fill = ImageOf(item, "fill" + key)) {
        // Each counter has its own scale: damages of 200 and 50 give bars of 1 and 0.25. The test
        // also avoids a division by zero.
        fill->fillAmount = best[k] > 0 ? value / best[k] : 0.0f;
      }
    }
  }
  view->SetActive(true);
}

void MenuThongKeTranDau::ExitXemThem() {
  if (SceneObject* list = contentXemThem.Get()) {
    // Counting upwards needs Destroy to leave the child list unchanged during the loop; immediate
    // removal would shift the remaining children and skip some.
    for (int i = 0; i < list->ChildCount(); ++i) engine::Destroy(list->Child(i));
  }
  if (SceneObject* view = DetailView()) view->SetActive(false);
}

void MenuThongKeTranDau::Exit() {
  if (AllMenu* menus = AllMenu::ins.Get()) {
    menus->DestroyMenu(kMenu);
  } else {
    // Without the menu manager the object removes itself, so the screen still closes.
    engine::Destroy(sceneObject());
  }
}

}  // namespace game
