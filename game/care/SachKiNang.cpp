/*
 * Drives the skill book menu by sending requests and painting their answers into its panels.
 * OnEnable asks for the skill list and fills the material counts, and the answer reveals the
 * levels of the listed skills. XeminfoSkill stores the pressed control in nameSkill, which the
 * detail display, the upgrade request and its answer all work on afterwards. The status of the
 * detail answer picks between the detail panel, its free text and the unlock panel, whose button
 * is usable only when every material suffices.
 */
#include "game/care/SachKiNang.h"

#include <array>
#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "game/care/CareUi.h"
#include "game/net/PlainRequest.h"
#include "game/net/Send.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using namespace careui;

void SachKiNang::Reflect(engine::Reflector<SachKiNang>& r) {
  r.Field("TextItem", &SachKiNang::TextItem)
      .Field("ObjSkill", &SachKiNang::ObjSkill)
      .Field("SkillChon", &SachKiNang::SkillChon)
      .Field("nameSkill", &SachKiNang::nameSkill)
      .Method("XeminfoSkill", &SachKiNang::XeminfoSkill)
      .Method("NangCapSkill", &SachKiNang::NangCapSkill)
      .Method("XemNangCap", &SachKiNang::XemNangCap)
      .Method("Exit", &SachKiNang::Exit);
}

namespace {

// One material under its two names: item is its key in the bag's ListItemThuong, key its field in
// the server's yeucau.
struct VatLieu {
  std::string_view item, key;
};
// The materials, in the order of TextItem and of the requirement texts.
constexpr std::array<VatLieu, 6> kVatLieu{{{"itemNgocPhep", "NgocPhep"},
                                           {"itemBuiPhep", "BuiPhep"},
                                           {"itemLongChimPhep", "LongChimPhep"},
                                           {"itemNuocThanh", "NuocThanh"},
                                           {"itemCoTien", "CoTien"},
                                           {"itemBuiRong", "BuiRong"}}};

// A missing text or one that is no whole number counts as 0.
int TextInt(const engine::Text* t) {
  return t ? engine::text::ParseInt(std::string(t->text)).value_or(0) : 0;
}

}  // namespace

void SachKiNang::OnEnable() {
  net::Send("SachKiNang", this, "Skill", "XemSkill", &SachKiNang::ResultXemSkill);
  LoadItem();
}

// Writes the counts of the first five materials only. The sixth has no text in TextItem, so
// ResultInfoSkill takes it straight from the bag.
void SachKiNang::LoadItem() {
  Inventory* bag = Inventory::ins.Get();
  for (int i = 0; i < 5; ++i) {
    engine::Text* t = TextOn(ChildAt(TextItem.Get(), i));
    if (!t) continue;
    // Without a bag the iterator is an empty value that belongs to no map, so the next line must
    // test bag before it compares.
    auto it = bag ? bag->ListItemThuong.find(kVatLieu[static_cast<std::size_t>(i)].item)
                  : decltype(bag->ListItemThuong.end()){};
    t->text = bag && it != bag->ListItemThuong.end() ? std::to_string(it->second.soluong) : "0";
  }
}

// The status "ok" unlocks each listed skill that has an entry in ObjSkill, and other names are
// skipped. The status "chuacoskill" keeps the menu open with nothing unlocked, while any other one
// hides the whole menu.
void SachKiNang::ResultXemSkill(const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  if (status == "ok") {
    for (const RequestJson& s : answer["allskill"].Children()) {
      SceneObject* entry = ObjSkill ? ObjSkill->FindChild(s["nameskill"].AsString()) : nullptr;
      SceneObject* control = ChildAt(entry, 0);
      if (!control) continue;
      if (SceneObject* level = ChildAt(control, 0)) {
        level->SetActive(true);
        if (engine::Text* t = TextOn(level)) t->text = s["level"].AsString();
      }
      if (SceneObject* lock = ChildAt(control, 3)) lock->SetActive(false);
    }
  } else if (status != "chuacoskill") {
    sceneObject()->SetActive(false);
  }
  if (SceneObject* main = ChildAt(sceneObject(), 0)) main->SetActive(true);
}

// With nangcap false the pressed control becomes the selection; with true the earlier selection is
// asked about again. The flag travels as the text "True" or "False".
void SachKiNang::XeminfoSkill(bool nangcap) {
  if (!nangcap) nameSkill = Pressed();
  if (!nameSkill) {
    debug::LogWarning("SachKiNang.XeminfoSkill: no skill chosen");
    return;
  }
  RequestJson data;
  data["nameSkill"] = nameSkill->name();
  data["nangcap"] = nangcap ? "True" : "False";
  net::Send("SachKiNang", this, "Skill", "XeminfoSkill", data, &SachKiNang::ResultInfoSkill);
}

// Fills the detail panel from the selected control, so nameSkill must be set first. When info is
// true only the panel's last child is shown, carrying text; otherwise every child but the last is
// shown.
void SachKiNang::ShowDetail(bool info, const std::string& text) {
  SceneObject* panel = ChildAt(SkillChon.Get(), 0);
  if (!panel || !nameSkill) return;
  auto* icon = panel->GetComponent<engine::Image>();
  auto* from = ChildAt(nameSkill.Get(), 2) ? nameSkill->Child(2)->GetComponent<engine::Image>() : nullptr;
  if (icon && from) {
    icon->sprite = from->sprite;
    icon->SetNativeSize();
  }
  engine::Text* level = TextOn(ChildAt(nameSkill.Get(), 0));
  if (engine::Text* t = TextOn(ChildAt(panel, 0)); t && level) t->text = level->text;
  panel->SetActive(true);
  // The free text is found by position: with 9 children it is child 8, and 0 to 7 are the detail
  // parts. A child added to the panel must therefore go before it.
  const int last = panel->ChildCount() - 1;
  for (int i = 0; i < last; ++i) panel->Child(i)->SetActive(!info);
  if (SceneObject* free = ChildAt(panel, last)) {
    free->SetActive(info);
    if (info) {
      if (engine::Text* t = TextOn(free)) t->text = text;
    }
  }
}

void SachKiNang::ResultInfoSkill(const RequestJson& a) {
  const std::string status = a["status"].AsString();
  SceneObject* panel = ChildAt(SkillChon.Get(), 0);
  if (status == "0") {
    ShowDetail(false, {});
    // Text 0, the level, is missing here because ShowDetail has just copied it from the skill
    // control.
    constexpr std::array<std::pair<int, const char*>, 5> kTexts{
        {{1, "name"}, {4, "satthuong"}, {5, "nokhi"}, {6, "txtinfo"}, {7, "txtnangcap"}}};
    for (auto [i, key] : kTexts) {
      if (engine::Text* t = TextOn(ChildAt(panel, i))) t->text = a[key].AsString();
    }
  } else if (status == "2") {
    SceneObject* unlock = ChildAt(sceneObject(), 1);
    const RequestJson mo = a["infoMoSkill"];
    if (engine::Text* t = TextOn(ChildAt(unlock, 2))) t->text = mo["textmo"].AsString();
    Inventory* bag = Inventory::ins.Get();
    bool all = true;
    for (int k = 0; k < 6; ++k) {
      const VatLieu& v = kVatLieu[static_cast<std::size_t>(k)];
      const std::string needed = mo["yeucau"][v.key].AsString();
      const int need = engine::text::ParseInt(needed).value_or(0);
      std::string owned = "0";
      bool met = false;
      // The first five are judged by the counts shown in TextItem, which LoadItem must have
      // filled, and the sixth by the bag. A missing count or item stays at "0" and unmet, even
      // when the need is 0.
      if (k < 5) {
        const engine::Text* count = TextOn(ChildAt(TextItem.Get(), k));
        if (count) owned = count->text;
        met = TextInt(count) >= need;
      } else if (auto it = bag ? bag->ListItemThuong.find(v.item) : decltype(bag->ListItemThuong.end()){};
                 bag && it != bag->ListItemThuong.end()) {
        owned = std::to_string(it->second.soluong);
        met = it->second.soluong >= need;
      }
      all = all && met;
      if (engine::Text* t = TextOn(ChildAt(ChildAt(unlock, 4), k))) {
        // With 3 owned and 5 needed this shows a red 3 followed by /5; with 5 owned the number
        // turns green.
        t->text = std::string(met ? "<color=#008000ff>" : "<color=#ff0000ff>") + owned + "</color>/" + needed;
      }
    }
    if (SceneObject* btn = ChildAt(unlock, 6)) {
      if (auto* s = btn->GetComponent<engine::Selectable>()) s->interactable = all;
    }
    if (panel) panel->SetActive(false);
    if (unlock) unlock->SetActive(true);
  } else if (status == "3") {
    ShowDetail(true, a["info"].AsString());
  } else {
    Notice(a["message"].AsString());
  }
}

void SachKiNang::NangCapSkill() {
  if (!nameSkill) return;
  RequestJson data;
  data["nameSkill"] = nameSkill->name();
  net::Send("SachKiNang", this, "Skill", "NangCapSkill", data, &SachKiNang::ResultNangCap);
}

// Any status but "thanhcong" is itself the notice text. On success the new level goes to both the
// list entry and the open detail panel, so the two agree without asking the server again.
void SachKiNang::ResultNangCap(const RequestJson& a) {
  if (a["status"].AsString() != "thanhcong") {
    Notice(a["status"].AsString());
    return;
  }
  const std::string level = a["level"].AsString();
  if (SceneObject* control = nameSkill.Get()) {
    if (SceneObject* t = ChildAt(control, 0)) {
      t->SetActive(true);
      if (engine::Text* text = TextOn(t)) text->text = level;
    }
    if (SceneObject* lock = ChildAt(control, 3)) lock->SetActive(false);
  }
  if (engine::Text* t = TextOn(ChildAt(ChildAt(SkillChon.Get(), 0), 0))) t->text = level;
  LoadItem();
  if (SceneObject* unlock = ChildAt(sceneObject(), 1)) unlock->SetActive(false);
}

void SachKiNang::XemNangCap() {
  CrGame* g = CrGame::ins.Get();
  if (g && g->panelLoadDao) g->panelLoadDao->SetActive(true);
  // The menu may be destroyed while the request runs, so the callback holds a Ref and checks it.
  // The overlay is hidden before that check, so this happens even when the book is gone.
  PlainRequest::GameGet("XemSkill", {}, [ref = engine::Ref<SachKiNang>(this)](const PlainAnswer& a) {
    HideWaitOverlay();
    SachKiNang* self = ref.Get();
    if (!self) return;
    if (!a.ok) {
      Notice("Lỗi");
      self->sceneObject()->SetActive(false);
      return;
    }
    // The level is read from the selected control's text, not from the answer: 29 passes silently,
    // 30 brings the notice.
    if (self->nameSkill && TextInt(TextOn(ChildAt(self->nameSkill.Get(), 0))) >= kCapToiDa) {
      Notice("Đã đạt cấp tối đa");
    }
  });
}

void SachKiNang::Exit() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuSachKiNang");
}

}  // namespace game
