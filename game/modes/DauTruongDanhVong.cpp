/*
 * Runs the trial arena from renting a team to the start of each fight, with the server deciding
 * every step and the screen redrawing from its answers. OnEnable asks for the state, and Opened
 * shows either the preparation panel or, once a team skill is stored, the fight panel. Renting,
 * returning and skill choice each send the tapped object's name and redraw on "ok"; XacNhan and
 * XacNhann then turn the preparation into a run, which LoadGiaoDien2 draws. BatDau plays the
 * opponent search as a routine that ends by enabling the battle stage and destroying this menu.
 * The lobby's load flag outlives the menu, so the arena can open again while the island is hidden,
 * until VeNha clears it.
 */
#include "game/modes/DauTruongDanhVong.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"
#include "game/modes/ManHinh.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kWho = "DauTruongDanhVong";
constexpr const char* kMenu = "MenuDauTruongThuThach";
constexpr const char* kConfirm = "MenuXacNhan";
constexpr float kNotice = 2;
// Also the index of the chosen skill's icon in the line-up, because the slots take children 0 to 8
// and the icon follows them.
constexpr int kDoiHinh = 9;  // slots of the prepared team and of the line-up
// Caps the names BatDau passes on, which keeps kViTriTim - c in TimDoiThu from going below 0.
constexpr int kViTriTim = 5;  // positions of the opponent search
constexpr const char* kTongGia = "Tổng giá thuê rồng: ";
constexpr const char* kGiaMoi = "Giá chơi lượt mới: ";

// Panels of the screen and elements of a panel, by position.
enum PanelIndex { kChuanBi = 0, kTranDau = 1, kTimDoiThu = 2, kDaTimThay = 3, kThongTin = 4 };

// Returns null for a null parent or an index out of range, so calls can be nested along a path and
// a missing element ends in null rather than a crash.
SceneObject* ChildAt(SceneObject* o, int i) {
  return o && i >= 0 && i < o->ChildCount() ? o->Child(i) : nullptr;
}

// Null in gives null out, which lets it wrap ChildAt directly.
template <class T>
T* On(SceneObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

// Does nothing when the object or its Text is missing.
void SetText(SceneObject* o, std::string text) {
  if (auto* t = On<engine::Text>(o)) t->text = std::move(text);
}

void Notice(std::string_view text) { modes::ThongBaoNhanh(std::string(text), kNotice); }
SceneObject* Selected() { return modes::DangChon(); }

// The island on show: "BGDao" + CrGame.DangODao under CrGame.AllDao.
SceneObject* DaoDangO() {
  CrGame* cr = CrGame::ins.Get();
  return cr ? CrGame::FindObject(cr->AllDao.Get(), "BGDao" + std::to_string(cr->DangODao))
            : nullptr;
}

// The challenge lobby, whose opened flag this screen shares.
LoiDai* Lobby() {
  // LoiDai keeps the load flag, which must survive this menu's destruction; callers handle a null
  // lobby themselves.
  NetworkManager* net = NetworkManager::ins.Get();
  return net ? net->loidai.As<LoiDai>().Get() : nullptr;
}

bool Ok(const RequestJson& answer) {
  return answer["status"].AsString() == "ok";
}

// The number of entries that fit `elements`; more logs one warning.
int Fitting(const RequestJson& entries, int elements, std::string_view what) {
  // Anything but an array counts as empty. With 12 entries for 9 elements the result is 9 and one
  // warning; callers loop up to the result and so stay inside both lists.
  const int count = entries.IsArray() ? entries.Count() : 0;
  if (count > elements) {
    debug::LogWarning(std::string(kWho) + ": " + std::to_string(count) + " entries for " +
                      std::to_string(elements) + " " + std::string(what) +
                      "; the others are left out");
    return elements;
  }
  return count;
}

// A whole number of the server's, or 0 with a warning.
int Count(const RequestJson& value, std::string_view what) {
  const std::string text = value.AsString();
  // Text that is no whole number, or a negative one such as "-2", becomes 0, so the loops that use
  // the result need no check of their own.
  const std::optional<int> n = engine::text::ParseInt(text);
  if (!n || *n < 0) {
    debug::LogWarning(std::string(kWho) + ": " + std::string(what) + " \"" + text +
                      "\" is not a count; 0 is shown");
    return 0;
  }
  return *n;
}

// A dragon entry: "sao" + " sao" on `label`, the kind's picture at its
// native size on `picture`, and the dragon's id as the name of `entry`.
void FillDragon(SceneObject* entry, SceneObject* picture, SceneObject* label,
                const RequestJson& dragon) {
  // The label takes the server's text as it came, while the picture needs a number from 0 to 255.
  // "3" gives "3 sao" and level 3; "300" still gives "300 sao" but level -1.
  const std::string sao = dragon["sao"].AsString();
  SetText(label, sao + " sao");
  if (auto* img = On<engine::Image>(picture)) {
    const std::optional<int> stars = engine::text::ParseInt(sao);
    const short level = stars && *stars >= 0 && *stars <= 255 ? static_cast<short>(*stars) : -1;
    img->sprite = Inventory::LoadSpriteRong(dragon["nameobject"].AsString() + "2", level);
    img->SetNativeSize();
  }
  // The name carries the dragon's id: ChonRongDanh and TraRong send it back as "idrong", and DaTra
  // finds the rentable entry by it. The entry itself must not be null, unlike picture and label.
  entry->SetName(dragon["id"].AsString());
}

// name must equal the name of the skill's button exactly, since XemSkill looks the help up by it.
// The views point at string literals, so they stay valid for the whole program.
struct SkillHelp {
  std::string_view name, title, lines;
};
constexpr SkillHelp kSkillHelp[] = {
    {"LoiKeo", "Lôi kéo",
     "Mỗi khi phe ta có 2 Rồng tử trận sẽ có 50% tỉ lệ lôi kéo\ntheo 1 Rồng bất kì bên địch"},
    {"SamLuc", "Sấm Lực", "Tăng tỉ lệ chí mạng cho toàn bộ Rồng phe ta"},
    {"HoaLuc", "Hỏa Lực", "Tăng sát thương cho toàn bộ Rồng phe ta"},
    {"ThoLuc", "Thổ Lực", "Tăng Máu cho toàn bộ Rồng phe ta"},
    {"HungPhan", "Hưng Phấn",
     "Mỗi khi có 2 rồng bất kì tử trận\ntoàn bộ Rồng phe ta sẽ được tăng tốc đánh trong 3s"},
    {"TangTamDanh", "Tăng tầm đánh", "Tăng tầm đánh cho toàn bộ Rồng tầm gần phe ta"},
};

}  // namespace

void DauTruongDanhVong::Reflect(engine::Reflector<DauTruongDanhVong>& r) {
  r.Field("spriteSkill", &DauTruongDanhVong::spriteSkill)
      .Field("odanhan", &DauTruongDanhVong::odanhan)
      .Field("hopquadanhan", &DauTruongDanhVong::hopquadanhan)
      .Field("ochuanhan", &DauTruongDanhVong::ochuanhan)
      .Field("hopquachuanhan", &DauTruongDanhVong::hopquachuanhan)
      .Method("ChonRongDanh", &DauTruongDanhVong::ChonRongDanh)
      .Method("TraRong", &DauTruongDanhVong::TraRong)
      .Method("ChonSkill", &DauTruongDanhVong::ChonSkill)
      .Method("XemSkill", &DauTruongDanhVong::XemSkill)
      .Method("Offxemskill", &DauTruongDanhVong::Offxemskill)
      .Method("XacNhan", &DauTruongDanhVong::XacNhan)
      .Method("XacNhann", &DauTruongDanhVong::XacNhann)
      .Method("BatDau", &DauTruongDanhVong::BatDau)
      .Method("VeNha", &DauTruongDanhVong::VeNha);
}

// Puts the title in yellow on the first line and the help below it. "SamLuc" gives "Sấm Lực" in
// yellow, then the line about critical hits; the match is case-sensitive.
std::string DauTruongDanhVong::TextSkill(std::string_view nameskill) {
  for (const SkillHelp& s : kSkillHelp) {
    if (s.name == nameskill) {
      return "<color=yellow>" + std::string(s.title) + "</color>\n" + std::string(s.lines);
    }
  }
  return "";
}

// Relies on the panels being the first children in the order of PanelIndex. Null when the child is
// missing.
SceneObject* DauTruongDanhVong::Panel(int i) const {
  return ChildAt(sceneObject(), i);
}

// ---- opening -------------------------------------------------------------

void DauTruongDanhVong::OnEnable() {
  SceneObject* dao = DaoDangO();
  LoiDai* lobby = Lobby();
  // Opening needs either an active island or the lobby's load flag. The flag covers the return
  // from a fight, when the island may still be hidden; with neither, the screen switches itself
  // off and sends nothing.
  if ((!dao || !dao->activeSelf()) && !(lobby && lobby->load)) {
    sceneObject()->SetActive(false);
    return;
  }
  // The answer may arrive after the menu is destroyed, so the callback holds a Ref and checks it
  // instead of capturing this. The other requests here follow the same pattern.
  net::Send(kWho, "DauTruongThuThach", "GetDataDauTruongThuThach",
          [self = engine::Ref<DauTruongDanhVong>(this)](const RequestJson& answer) {
            if (DauTruongDanhVong* screen = self.Get()) screen->Opened(answer);
          });
}

void DauTruongDanhVong::Opened(const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  if (status == "ok") {
    if (CrGame* cr = CrGame::ins.Get()) cr->DonDepDao();
    AudioManager::SetSoundBg("nhacnen1", false);
    const RequestJson run = answer["data"]["data"];
    // An empty "skillchon" means that no run is confirmed yet, so the team is still being
    // prepared. Any other value goes straight to the fight panel.
    if (run["skillchon"].AsString().empty()) {
      FillRentable(answer["RongCoTheSuDung"]);
      FillPrepared(answer["DoiHinhChuanBi"], false);
      engine::SetActive(Panel(kChuanBi), true);
    } else {
      LoadGiaoDien2(run);
    }
    // Set in both cases, because LoadGiaoDien2 writes the other lines of the info panel but not
    // this one, and XacNhann calls it without passing through here.
    SetText(ChildAt(Panel(kThongTin), 5), answer["tyle"].AsString());
    if (LoiDai* lobby = Lobby()) {
      // From now on OnEnable lets the screen open without an active island, until VeNha resets the
      // flag.
      lobby->load = true;
    } else {
      debug::LogWarning(std::string(kWho) + ": no challenge lobby; the arena cannot reopen by itself");
    }
  } else if (status == "thongbao") {
    AudioManager::SetSoundBg("nhacnen1", false);
    engine::Ref<DauTruongDanhVong> self(this);
    // Serves as both OK and cancel, so either answer leaves the arena. The check on self covers a
    // dialog answered after the screen is gone.
    auto leave = [self] {
      if (self) self->VeNha();
    };
    shell::Confirm(kWho, answer["thongbao"].AsString(), leave, {.cancel = leave});
  } else {
    Notice(status);
    VeNha();
  }
}

// Entries past the end of the list keep their present look. A missing holder counts as 0 elements,
// so the loop does not run and holder is not dereferenced.
void DauTruongDanhVong::FillRentable(const RequestJson& list) {
  SceneObject* holder = ChildAt(ChildAt(Panel(kChuanBi), 1), 1);
  const int n = Fitting(list, holder ? holder->ChildCount() : 0, "rentable dragons");
  for (int i = 0; i < n; ++i) {
    SceneObject* entry = holder->Child(i);
    FillDragon(entry, entry, ChildAt(entry, 0), list[i]);
    // Makes the entry tappable again, as DaThue switches this off for a rented dragon.
    if (auto* button = On<engine::Selectable>(entry)) button->interactable = true;
    entry->SetActive(true);
  }
}

void DauTruongDanhVong::FillPrepared(const RequestJson& team, bool hideEmpty) {
  SceneObject* row = ChildAt(ChildAt(Panel(kChuanBi), 0), 1);
  const int n = Fitting(team, row ? std::min(row->ChildCount(), kDoiHinh) : 0, "prepared slots");
  for (int i = 0; i < n; ++i) {
    SceneObject* slot = row->Child(i);
    const RequestJson dragon = team[i];
    // An empty id marks a free slot. It is hidden on a return but left alone on opening and
    // renting, so there a slot keeps whatever state it had.
    if (!dragon["id"].AsString().empty()) {
      FillDragon(slot, slot, ChildAt(slot, 0), dragon);
      slot->SetActive(true);
    } else if (hideEmpty) {
      slot->SetActive(false);
    }
  }
}

// ---- renting and returning -----------------------------------------------

void DauTruongDanhVong::ChonRongDanh() {
  SceneObject* entry = Selected();
  SceneObject* list = entry ? entry->parent() : nullptr;
  if (!entry || !list) {
    debug::LogWarning(std::string(kWho) + ": no dragon tapped to rent");
    return;
  }
  RequestJson data;
  data["idrong"] = entry->name();
  // The position goes along with the id, counted from 0 among the siblings in the list.
  data["vitri"] = std::to_string(entry->GetSiblingIndex());
  net::Send(kWho, "DauTruongThuThach", "ChonRongThuThach", data,
          [self = engine::Ref<DauTruongDanhVong>(this),
           tapped = engine::Ref<SceneObject>(entry)](const RequestJson& answer) {
            if (DauTruongDanhVong* screen = self.Get()) screen->DaThue(answer, tapped);
          });
}

// Redraws the team from the answer rather than moving the tapped dragon itself, so the server's
// order of slots wins. A refusal changes nothing on the screen.
void DauTruongDanhVong::DaThue(const RequestJson& answer, engine::Ref<SceneObject> entry) {
  if (!Ok(answer)) {
    Notice(answer["status"].AsString());
    return;
  }
  FillPrepared(answer["DoiHinhChuanBi"], false);
  SceneObject* team = ChildAt(Panel(kChuanBi), 0);
  SetText(ChildAt(team, 3), kTongGia + answer["tonggiathue"].AsString());
  SetText(ChildAt(team, 4), kGiaMoi + answer["giachoimoi"].AsString());
  // Blocks renting the same entry twice; DaTra lifts the block. If the entry was destroyed
  // meanwhile, the Ref gives null and this is skipped.
  if (auto* button = On<engine::Selectable>(entry.Get())) button->interactable = false;
}

void DauTruongDanhVong::TraRong() {
  SceneObject* slot = Selected();
  if (!slot || !slot->parent()) {
    debug::LogWarning(std::string(kWho) + ": no prepared slot tapped to return");
    return;
  }
  // Copied before the request, because FillPrepared in DaTra may give this slot another dragon's
  // id before the name is compared.
  const std::string name = slot->name();
  RequestJson data;
  data["idrong"] = name;
  data["vitri"] = std::to_string(slot->GetSiblingIndex());
  net::Send(kWho, "DauTruongThuThach", "TraRongThuThach", data,
          [self = engine::Ref<DauTruongDanhVong>(this), name](const RequestJson& answer) {
            if (DauTruongDanhVong* screen = self.Get()) screen->DaTra(answer, name);
          });
}

void DauTruongDanhVong::DaTra(const RequestJson& answer, const std::string& name) {
  if (!Ok(answer)) {
    Notice(answer["status"].AsString());
    return;
  }
  FillPrepared(answer["DoiHinhChuanBi"], true);
  SetText(ChildAt(ChildAt(Panel(kChuanBi), 0), 3), kTongGia + answer["tonggiathue"].AsString());
  SceneObject* list = ChildAt(ChildAt(Panel(kChuanBi), 1), 1);
  // Finds the returned dragon in the rentable list by its id and makes it tappable again, stopping
  // at the first match. Without this it could not be rented a second time during this visit.
  for (int i = 0; list && i < list->ChildCount(); ++i) {
    if (list->Child(i)->name() != name) continue;
    if (auto* button = On<engine::Selectable>(list->Child(i))) button->interactable = true;
    break;
  }
}

// ---- team skill ----------------------------------------------------------

void DauTruongDanhVong::ChonSkill() {
  SceneObject* button = Selected();
  if (!button) {
    debug::LogWarning(std::string(kWho) + ": no skill tapped");
    return;
  }
  RequestJson data;
  data["nameskill"] = button->name();
  // The highlight waits for the server's "ok", so a refused choice leaves the earlier colours in
  // place.
  net::Send(kWho, "DauTruongThuThach", "ChonSkillThuThach", data,
          [self = engine::Ref<DauTruongDanhVong>(this),
           tapped = engine::Ref<SceneObject>(button)](const RequestJson& answer) {
            DauTruongDanhVong* screen = self.Get();
            if (!screen) return;
            if (Ok(answer)) {
              screen->DaChonSkill(tapped);
            } else {
              Notice(answer["status"].AsString());
            }
          });
}

void DauTruongDanhVong::DaChonSkill(engine::Ref<SceneObject> button) {
  constexpr float kGrey = 130.0f / 255.0f;
  SceneObject* row = ChildAt(Panel(kChuanBi), 2);
  // i + 1 leaves out the row's last child, which is not a skill button. With 7 children, indices 0
  // to 5 are coloured.
  for (int i = 0; row && i + 1 < row->ChildCount(); ++i) {
    SceneObject* skill = row->Child(i);
    if (auto* img = On<engine::Image>(skill)) {
      // White shows the picture in its own colours; the grey of about 0.51 dims the skills that
      // were not chosen.
      img->color = skill == button.Get() ? engine::Color::white()
                                          : engine::Color{kGrey, kGrey, kGrey, 1};
    }
  }
}

void DauTruongDanhVong::XemSkill() {
  SceneObject* button = Selected();
  const std::string text = TextSkill(button ? button->name() : "");
  if (CrGame* cr = CrGame::ins.Get()) cr->OnThongBaoNhanh(text, kNotice, true);
  // The length in characters, not bytes, identifies the notice to OffThongBaoNhanh: "Thổ Lực"
  // counts as 7 although its UTF-8 form is longer. Offxemskill passes this same number, so both
  // must use one way of counting.
  id = static_cast<std::int16_t>(engine::text::Utf8Length(text));
}

void DauTruongDanhVong::Offxemskill() {
  if (CrGame* cr = CrGame::ins.Get()) cr->OffThongBaoNhanh(id);
}

// ---- confirmation --------------------------------------------------------

void DauTruongDanhVong::XacNhan() {
  // First of two requests: this one fetches the question to show, and the team is confirmed by
  // XacNhann once the player agrees.
  net::Send(kWho, "DauTruongThuThach", "XemXacNhanDoiHinh",
          [self = engine::Ref<DauTruongDanhVong>(this)](const RequestJson& answer) {
            if (!self) return;
            if (!Ok(answer)) {
              Notice(answer["status"].AsString());
              return;
            }
            shell::Confirm(kWho, answer["yeucau"].AsString(), [self] {
              if (self) self->XacNhann();
            });
          });
}

void DauTruongDanhVong::XacNhann() {
  net::Send(kWho, "DauTruongThuThach", "XacNhanDoiHinhThuthach",
          [self = engine::Ref<DauTruongDanhVong>(this)](const RequestJson& answer) {
            DauTruongDanhVong* screen = self.Get();
            if (!screen) return;
            if (!Ok(answer)) {
              Notice(answer["status"].AsString());
              return;
            }
            // Runs on success alone; after a refusal the preparation panel stays, so the player
            // can change the team and try again.
            engine::SetActive(screen->Panel(kChuanBi), false);
            if (AllMenu::ins) engine::SetActive(AllMenu::ins->Cached(kConfirm), false);
            // Here the run state lies directly under "data", whereas the opening answer nests it
            // one level deeper.
            screen->LoadGiaoDien2(answer["data"]);
          });
}

// ---- the fight panel -----------------------------------------------------

void DauTruongDanhVong::LoadGiaoDien2(const RequestJson& data) {
  SceneObject* fight = Panel(kTranDau);
  SceneObject* lineup = ChildAt(fight, 1);
  const RequestJson team = data["DoiHinh"];
  // Capped at kDoiHinh so that the skill icon behind the slots is neither filled nor hidden as a
  // slot.
  const int slots = lineup ? std::min(lineup->ChildCount(), kDoiHinh) : 0;
  const int n = Fitting(team, slots, "line-up slots");
  for (int i = 0; i < slots; ++i) {
    SceneObject* slot = lineup->Child(i);
    if (i < n) {
      SceneObject* picture = ChildAt(slot, 1);
      // The slot gets the id as its name, but the picture is its child 1 and the star label sits
      // under that picture.
      FillDragon(slot, picture, ChildAt(picture, 0), team[i]);
    }
    // Slots beyond the team are hidden: with 6 dragons, slots 0 to 5 show and 6 to 8 do not.
    slot->SetActive(i < n);
  }
  const std::string skill = data["skillchon"].AsString();
  if (auto* icon = On<engine::Image>(ChildAt(lineup, kDoiHinh))) {
    // Matches the sprite's own name against the skill; without a match the icon keeps its present
    // sprite.
    for (const engine::SpritePtr& s : spriteSkill) {
      if (s && s->name() == skill) {
        icon->sprite = s;
        break;
      }
    }
  }
  const int thua = Count(data["thualientiep"], "the losses");
  SceneObject* marks = ChildAt(fight, 4);
  // Switches on one mark per loss, up to the marks there are; 2 losses light marks 0 and 1.
  for (int i = 0; marks && i < std::min(thua, marks->ChildCount()); ++i) {
    marks->Child(i)->SetActive(true);
  }
  SetText(ChildAt(fight, 3), data["thanglientiep"].AsString());
  const int thang = Count(data["thanglientiep"], "the win streak");
  SceneObject* track = ChildAt(fight, 2);
  const int steps = track ? track->ChildCount() : 0;
  // A streak equal to the number of steps already warns, because there is no step left for the
  // next opponent. The loop below then stops at the last step.
  if (thang >= steps) {
    debug::LogWarning(std::string(kWho) + ": a win streak of " + std::to_string(thang) +
                      " on a track of " + std::to_string(steps) + " steps; the track is full");
  }
  // Steps up to and including the streak look reached, since step number thang is the fight now
  // due, but the done mark goes to won steps alone. With a streak of 3, cells 0 to 3 change, marks
  // 0 to 2 appear and the text below names opponent 4.
  for (int i = 0; i <= thang && i < steps; ++i) {
    SceneObject* step = track->Child(i);
    if (auto* cell = On<engine::Image>(ChildAt(step, 0))) cell->sprite = odanhan;
    if (auto* gift = On<engine::Image>(ChildAt(step, 1))) gift->sprite = hopquadanhan;
    if (i < thang) engine::SetActive(ChildAt(step, 2), true);
  }
  SceneObject* info = Panel(kThongTin);
  SetText(ChildAt(info, 1), "Bạn đang ở lần chơi thứ <color=yellow>" +
                                data["luotdanh"].AsString() + "</color>");
  SetText(ChildAt(info, 2),
          "Bạn đang đánh đối thủ thứ <color=yellow>" + std::to_string(thang + 1) + "</color>");
  SetText(ChildAt(info, 4),
          "Bạn đã thua <color=red>" + data["thualientiep"].AsString() + "</color> trận");
  engine::SetActive(info, true);
  engine::SetActive(fight, true);
}

// ---- the fight start -----------------------------------------------------

void DauTruongDanhVong::BatDau() {
  // Shown before the answer arrives, so the tap has an immediate effect. A refusal leaves the
  // arena through VeNha, which destroys the menu with this panel.
  engine::SetActive(Panel(kTimDoiThu), true);
  net::Send(kWho, "DauTruongThuThach", "BatDauDauTruongThuThach",
          [self = engine::Ref<DauTruongDanhVong>(this)](const RequestJson& answer) {
            DauTruongDanhVong* screen = self.Get();
            if (!screen) return;
            if (!Ok(answer)) {
              Notice(answer["status"].AsString());
              screen->VeNha();
              return;
            }
            const RequestJson list = answer["DoiHinhDoiThu"];
            std::vector<std::string> names;
            // Takes at most the first five names; an answer without a list gives none, and the
            // search then shows dots alone.
            for (int i = 0; list.IsArray() && i < std::min(list.Count(), kViTriTim); ++i) {
              names.push_back(list[i]["tenhienthi"].AsString());
            }
            screen->StartRoutine(screen->TimDoiThu(std::move(names)));
          });
}

// Takes names by value because the routine goes on long after the callback's own vector is gone.
// The Ref to the text is tested before each write, as the element may disappear during a wait.
engine::Routine DauTruongDanhVong::TimDoiThu(std::vector<std::string> names) {
  const engine::Ref<engine::Text> text(On<engine::Text>(ChildAt(Panel(kTimDoiThu), 2)));
  const int c = static_cast<int>(names.size());
  for (int i = 0; i < kViTriTim; ++i) {
    std::string shown;
    if (text) text->text = shown;
    // Positions without a name come first, as rows of dots. With 2 names, positions 0 to 2 show
    // dots, position 3 types names[1] and position 4 types names[0], so the server's first entry
    // is the one left on the screen.
    if (i < kViTriTim - c) {
      // The limit is drawn anew before each dot, so the row ends at the first draw that is not
      // above the dots shown; at least 4 appear.
      for (int dots = 0; dots < engine::Random::Range(4, 10); ++dots) {
        co_await engine::Wait(engine::Random::Range(0.06f, 0.2f));
        shown += '.';
        if (text) text->text = shown;
      }
    } else {
      const std::string& name = names[static_cast<std::size_t>(kViTriTim - 1 - i)];
      const std::size_t length = engine::text::Utf8Length(name);
      for (std::size_t k = 0; k < length; ++k) {
        // Cuts by character instead of byte, so an accented Vietnamese letter is not shown
        // half-written.
        shown += engine::text::Utf8Substring(name, k, 1);
        if (text) text->text = shown;
        co_await engine::Wait(engine::Random::Range(0.06f, 0.2f));
      }
    }
  }
  co_await engine::Wait(0.2f);
  engine::SetActive(Panel(kTimDoiThu), false);
  engine::SetActive(Panel(kDaTimThay), true);
  co_await engine::Wait(1.1f);
  // The server is told before the stage is enabled. Unlike the requests above, this passes no
  // callback, so the routine goes on without waiting for an answer.
  net::Emit(kWho, "DanhDauTruongThuThach", "");
  if (VienChinh* stage = VienChinh::vienchinh.Get()) {
    stage->SetEnabled(true);
  } else {
    debug::LogWarning(std::string(kWho) + ": no battle stage to switch on");
  }
  // Comes last because this menu holds the screen that runs the routine. The lobby's load flag
  // stays set, which lets OnEnable accept a later opening.
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
}

// ---- leaving -------------------------------------------------------------

void DauTruongDanhVong::VeNha() {
  if (CrGame* cr = CrGame::ins.Get()) {
    engine::SetActive(cr->giaodien.Get(), true);
    if (SceneObject* dao = DaoDangO()) {
      dao->SetActive(true);
      const engine::Vec3 p = dao->position();
      // Moves CrGame's object over the island's x and y but sets z to -10 instead of taking the
      // island's own depth.
      cr->sceneObject()->SetPosition({p.x, p.y, -10});
    }
  }
  AudioManager::SetSoundBg("nhacnen0", false);
  // With the flag cleared, the next opening needs an active island again. This comes before
  // DestroyMenu, after which the screen's members should no longer be used.
  if (LoiDai* lobby = Lobby()) lobby->load = false;
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
}

}  // namespace game
