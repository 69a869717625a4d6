/*
 * Turns presses on a two-page screen into server requests and redraws the screen from the replies.
 * Line-up presses leave through net::Emit, and their results come back separately as push events,
 * which static handlers pass to the cached screen. Skill requests go through net::Send, which
 * takes the function that handles the reply. Presses and push results share the queue choXacNhan_:
 * Chon adds a picture before it sends, and a confirmed edit takes one out and rebuilds its frame
 * elsewhere. Dragons are held only as scene objects, so the id is read back from a picture's name
 * and the place from its slot's position.
 */
#include "game/care/MenuDoiHinh.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/care/CareUi.h"
#include "game/net/Send.h"
#include "game/shell/Confirm.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;
using namespace careui;

void MenuDoiHinh::Reflect(engine::Reflector<MenuDoiHinh>& r) {
  r.Field("SlotDoiHinh", &MenuDoiHinh::SlotDoiHinh)
      .Field("SlotItem", &MenuDoiHinh::SlotItem)
      .Field("ContentDoiHinh", &MenuDoiHinh::ContentDoiHinh)
      .Field("ContentItem", &MenuDoiHinh::ContentItem)
      .Field("RongChon", &MenuDoiHinh::RongChon)
      .Field("odotrong", &MenuDoiHinh::odotrong)
      .Field("oxanhtrong", &MenuDoiHinh::oxanhtrong)
      .Field("menuDH", &MenuDoiHinh::menuDH)
      .Field("menuskill", &MenuDoiHinh::menuskill)
      .Field("ObjectSkill", &MenuDoiHinh::ObjectSkill)
      .Field("ObjectSkillChon", &MenuDoiHinh::ObjectSkillChon)
      .Field("spriteGdDoiHinh", &MenuDoiHinh::spriteGdDoiHinh)
      .Field("spriteGdSkill", &MenuDoiHinh::spriteGdSkill)
      .Method("OpenDoiHinh", &MenuDoiHinh::OpenDoiHinh)
      .Method("Chon", &MenuDoiHinh::Chon)
      .Method("SaveDoiHinh", &MenuDoiHinh::SaveDoiHinh)
      .Method("MacDinh", &MenuDoiHinh::MacDinh)
      .Method("XoaAll", &MenuDoiHinh::XoaAll)
      .Method("XemChiSoRong", &MenuDoiHinh::XemChiSoRong)
      .Method("CloseMenu", &MenuDoiHinh::CloseMenu)
      .Method("OpenSkill", &MenuDoiHinh::OpenSkill)
      .Method("ChonSkill", &MenuDoiHinh::ChonSkill)
      .Method("XoaSkill", &MenuDoiHinh::XoaSkill)
      .Method("XoaHetskill", &MenuDoiHinh::XoaHetskill)
      .Method("XacNhanskill", &MenuDoiHinh::XacNhanskill)
      .Method("MacDinhskill", &MenuDoiHinh::MacDinhskill)
      .Method("MoKhoaOKyNang", &MenuDoiHinh::MoKhoaOKyNang)
      .Method("LoadMoKhoa", &MenuDoiHinh::LoadMoKhoa);
}

namespace {

// LoadDoihinh and LoadRong put this before the id and IdCuaHinh strips it. Both directions must
// use the same text, because the name is the only place a picture keeps its id.
constexpr std::string_view kTien = "doihinh-";


// Destroys the dragon of every formation slot that holds one.
void XoaRongTrongDoiHinh(SceneObject* content) {
  for (int i = 0; content && i < content->ChildCount(); ++i) {
    SceneObject* slot = content->Child(i);
    // Only the frame goes. The slot object stays, so the positions of the other slots do not
    // shift.
    if (!IsEmpty(slot)) engine::Destroy(slot->Child(0));
  }
}

void XoaCon(SceneObject* content) {
  // The index moves forward without correction, which relies on engine::Destroy leaving the child
  // in the list for now. If children were removed at once, the loop would skip every second one.
  for (int i = 0; content && i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
}

}  // namespace

// "doihinh-42" gives "42". A bare "doihinh-" gives "" just as a foreign name does, so callers
// treat an empty result as "not a dragon picture".
std::string MenuDoiHinh::IdCuaHinh(std::string_view name) {
  if (!name.starts_with(kTien)) return {};
  return std::string(name.substr(kTien.size()));
}

// Push handlers are static and have no screen of their own, so they find it here. The result is
// null when there is no AllMenu, no cached menu, or no such component on it.
MenuDoiHinh* MenuDoiHinh::Cached() {
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* menu = menus ? menus->Cached("MenuDoiHinh") : nullptr;
  return menu ? menu->GetComponent<MenuDoiHinh>() : nullptr;
}

// Asks again for the data of the page that was left open. With neither page active nothing is
// requested.
void MenuDoiHinh::OnEnable() {
  if (menuDH && menuDH->activeSelf()) {
    net::Emit("MenuDoiHinh", "getDoiHinh");
  } else if (menuskill && menuskill->activeSelf()) {
    OpenSkill();
  }
}

// ---- line-up page ---------------------------------------------------------

void MenuDoiHinh::ShowPage(bool skill) {
  if (SceneObject* head = ChildAt(ChildAt(sceneObject(), 0), 0)) {
    if (auto* img = head->GetComponent<engine::Image>()) img->sprite = skill ? spriteGdSkill : spriteGdDoiHinh;
  }
  if (menuskill) menuskill->SetActive(skill);
  if (menuDH) menuDH->SetActive(!skill);
}

void MenuDoiHinh::OpenDoiHinh() {
  // This test has to come before ShowPage, which activates menuDH. After it the page would look
  // open already and the request would never be sent.
  if (menuDH && !menuDH->activeSelf()) net::Emit("MenuDoiHinh", "getDoiHinh");
  ShowPage(false);
}

void MenuDoiHinh::Chon(const std::string& s) {
  SceneObject* pressed = Pressed();
  auto* picture = pressed ? pressed->GetComponent<engine::Image>() : nullptr;
  const std::string id = pressed ? IdCuaHinh(pressed->name()) : std::string();
  if (!picture || id.empty()) {
    debug::LogWarning("MenuDoiHinh.Chon: the pressed control is no dragon picture");
    return;
  }
  int slot = -1;
  if (s == "them") {
    for (int i = 0; ContentDoiHinh && i < ContentDoiHinh->ChildCount(); ++i) {
      if (IsEmpty(ContentDoiHinh->Child(i))) {
        slot = i;
        break;
      }
    }
    if (slot < 0) return;  // every slot holds a dragon
  } else {
    // A formation picture sits two levels below its slot: picture, frame, slot. Checking that the
    // slot's parent is ContentDoiHinh keeps a list picture from being sent with a meaningless
    // position.
    SceneObject* frame = pressed->parent();
    SceneObject* holder = frame ? frame->parent() : nullptr;
    if (!holder || holder->parent() != ContentDoiHinh.Get()) {
      debug::LogWarning("MenuDoiHinh.Chon: the pressed picture is in no formation slot");
      return;
    }
    // The position is used and not the slot's name, since a save reorders the slots without
    // renaming them.
    slot = holder->GetSiblingIndex();
  }
  RongChon = picture;
  choXacNhan_.emplace_back(picture);
  // Pressing "doihinh-42" with "them" while slots 0 and 1 are full sends "them-42-2". Nothing
  // moves on the screen until EditDoiHinh gets the answer.
  net::Emit("MenuDoiHinh", "xepdoihinh", s + "-" + id + "-" + std::to_string(slot));
}

// These three share the event name of Chon's edits and differ only in the payload word. They queue
// no picture, as none is moved by them.
void MenuDoiHinh::SaveDoiHinh() { net::Emit("MenuDoiHinh", "xepdoihinh", "xacnhan"); }
void MenuDoiHinh::MacDinh() { net::Emit("MenuDoiHinh", "xepdoihinh", "macdinh"); }
void MenuDoiHinh::XoaAll() { net::Emit("MenuDoiHinh", "xepdoihinh", "xoahet"); }

// The pressed control only has to be a direct child of the frame. The id comes from the frame's
// child 0, the picture, not from the control itself.
void MenuDoiHinh::XemChiSoRong() {
  SceneObject* pressed = Pressed();
  SceneObject* frame = pressed ? pressed->parent() : nullptr;
  SceneObject* picture = ChildAt(frame, 0);
  const std::string id = picture ? IdCuaHinh(picture->name()) : std::string();
  if (id.empty()) {
    debug::LogWarning("MenuDoiHinh.XemChiSoRong: the pressed control is in no dragon frame");
    return;
  }
  CrGame::Ops().Run("ChiSoRong", id);
}

namespace {

// Fills a new frame's picture (child 0) and star text (child 1).
void FillFrame(SceneObject* frame, const std::string& name, engine::SpritePtr sprite,
               const std::string& sao) {
  if (SceneObject* pic = ChildAt(frame, 0)) {
    pic->SetName(name);
    if (auto* img = pic->GetComponent<engine::Image>()) {
      img->sprite = std::move(sprite);
      // Has to follow the sprite assignment, because the native size is taken from the current
      // sprite.
      img->SetNativeSize();
    }
  }
  if (engine::Text* t = TextOn(ChildAt(frame, 1))) t->text = sao;
  frame->SetActive(true);
}

// Whether a count of line-up places is within the bound; logs the refusal.
bool PlacesFit(int places) {
  // Caps how many objects one server number can create: 50 passes, 51 is refused. Zero and
  // negative counts pass too, and the loops that use them simply create nothing.
  if (places <= MenuDoiHinh::kMaxPlaces) return true;
  debug::LogWarning("MenuDoiHinh: " + std::to_string(places) + " line-up places refused (at most " +
                    std::to_string(MenuDoiHinh::kMaxPlaces) + ")");
  return false;
}

SceneObject* NewFrame(const SceneObject* frameTemplate, SceneObject* into) {
  SceneObject* frame = engine::Instantiate(frameTemplate, into);
  // Puts the frame at its parent's origin, whatever offset the template has.
  frame->SetLocalPosition({0, 0, 0});
  return frame;
}

}  // namespace

void MenuDoiHinh::LoadDoihinh(const std::string& id, engine::SpritePtr sprite,
                              const std::string& sao, int i) {
  SceneObject* slot = ContentDoiHinh ? ChildAt(ContentDoiHinh.Get(), i) : nullptr;
  if (!slot || !SlotDoiHinh) {
    debug::LogWarning("MenuDoiHinh: no formation slot " + std::to_string(i));
    return;
  }
  FillFrame(NewFrame(SlotDoiHinh.Get(), slot), std::string(kTien) + id, std::move(sprite), sao);
}

void MenuDoiHinh::LoadRong(const std::string& id, engine::SpritePtr sprite, const std::string& sao) {
  if (!ContentItem || !SlotItem) return;
  SceneObject* cell = engine::Instantiate(SlotItem.Get(), ContentItem.Get());
  // New cells go in front, so blank cells stay behind the dragons. Loading A and then B therefore
  // shows B before A.
  cell->SetAsFirstSibling();
  cell->SetActive(true);
  // The cloned cell already contains a frame as child 0, so it is filled in place, without
  // NewFrame.
  FillFrame(ChildAt(cell, 0), std::string(kTien) + id, std::move(sprite), sao);
}

void MenuDoiHinh::TaoSlotTrong(int slot) {
  if (!PlacesFit(slot)) return;
  // With any template or container missing nothing is created, so the formation and the list never
  // get blanks on one side only.
  if (slot <= 0 || !odotrong || !oxanhtrong || !ContentDoiHinh || !ContentItem) return;
  for (int i = 0; i < slot; ++i) {
    SceneObject* o = engine::Instantiate(odotrong.Get(), ContentDoiHinh.Get());
    // The name is only the position at creation. Later code goes by sibling index.
    o->SetName(std::to_string(i));
    o->SetActive(true);
  }
  for (int i = 0; i < slot; ++i) engine::Instantiate(oxanhtrong.Get(), ContentItem.Get())->SetActive(true);
}

// Drops queued pictures that are gone until it meets a live one. If none is left, RongChon keeps
// its previous value.
void MenuDoiHinh::LayRongChon() {
  while (!choXacNhan_.empty()) {
    engine::Ref<engine::Image> oldest = choXacNhan_.front();
    choXacNhan_.pop_front();
    // A reference can still resolve while its object is waiting to be destroyed, so both
    // conditions are tested.
    if (oldest && !oldest->sceneObject()->isDestroying()) {
      RongChon = oldest;
      return;
    }
  }
}

// Moves a dragon by building a new frame from the old one's name, sprite and star text. Without a
// free place, a template or a live picture it returns early and the dragon stays where it was.
void MenuDoiHinh::ThemMoi(SceneObject* into, const SceneObject* frameTemplate) {
  engine::Image* chon = RongChon.Get();
  if (!into || !frameTemplate || !chon || chon->sceneObject()->isDestroying()) return;
  SceneObject* oldFrame = chon->sceneObject()->parent();
  engine::Text* stars = TextOn(ChildAt(oldFrame, 1));
  FillFrame(NewFrame(frameTemplate, into), chon->sceneObject()->name(), chon->sprite,
            stars ? std::string(stars->text) : std::string());
  // Comes last, since the name, sprite and stars are read from this frame. Removing it also frees
  // the place the dragon came from.
  if (oldFrame) engine::Destroy(oldFrame);
}

void MenuDoiHinh::AddDoiHinh() {
  // The free slot is searched for again here; the number Chon sent is not remembered on the
  // client.
  ThemMoi(FirstEmpty(ContentDoiHinh.Get()), SlotDoiHinh.Get());
}

void MenuDoiHinh::Xoa1Rong() {
  // The target is an existing list cell, so only the template's inner frame is cloned. Cloning
  // SlotItem itself would put a cell inside a cell.
  ThemMoi(FirstEmpty(ContentItem.Get()), SlotItem ? ChildAt(SlotItem.Get(), 0) : nullptr);
}

// Destroys the formation slots as well, unlike the "xoahet" answer in EditDoiHinh, which only
// empties them.
void MenuDoiHinh::Xoahet() {
  XoaCon(ContentItem.Get());
  XoaCon(ContentDoiHinh.Get());
}

void MenuDoiHinh::CloseMenu() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuDoiHinh");
}

// ---- line-up answers --------------------------------------------------------

std::vector<MenuDoiHinh::Rong> MenuDoiHinh::DocRong(const EventJson& list, bool boQuaTrong) {
  std::vector<Rong> out;
  const int n = list.Count();
  for (int i = 0; i < n; ++i) {
    const EventJson r = list[i];
    if (!r.Has("nameobject")) {
      // Blank entries are kept for the formation, where the index is the slot number. For A,
      // blank, B the result has three entries with B at index 2; with boQuaTrong it has two.
      if (!boQuaTrong) out.push_back({});
      continue;
    }
    out.push_back({r["id"].Inner(), r["nameobject"].Inner(), std::to_string(r["tienhoa"].Int()),
                   std::to_string(r["sao"].Int())});
  }
  return out;
}

void MenuDoiHinh::OnRongChinhChien(const PushEvent& e) {
  MenuDoiHinh* screen = Cached();
  if (!screen) {
    debug::LogWarning("itemlairong: no line-up screen for \"rongchinhchien\"");
    return;
  }
  screen->RongChinhChien(e.data["rongchinhchien"]);
}

void MenuDoiHinh::OnEditDoiHinh(const PushEvent& e) {
  MenuDoiHinh* screen = Cached();
  if (!screen) {
    debug::LogWarning("itemlairong: no line-up screen for \"editdoihinh\"");
    return;
  }
  screen->EditDoiHinh(e.data["editdoihinh"]);
}

void MenuDoiHinh::RongChinhChien(const EventJson& data) {
  int max = data["maxdoihinh"].Int();
  // A refused size counts as 0, so no blanks are made, but the dragons in the answer are still
  // loaded.
  if (!PlacesFit(max)) max = 0;
  // Both lists are parsed before the first object is destroyed, because parsing can throw and the
  // old line-up must then remain whole.
  const std::vector<Rong> doihinh = DocRong(data["doihinh"], false);
  const std::vector<Rong> allrong = DocRong(data["allrong"], true);
  choXacNhan_.clear();
  XoaRongTrongDoiHinh(ContentDoiHinh.Get());
  // Read before the cells are cleared. A list that had cells gets only new list blanks and the
  // formation slots stay; otherwise TaoSlotTrong creates both.
  const bool had = ContentItem && ContentItem->ChildCount() > 0;
  XoaCon(ContentItem.Get());
  if (had) {
    for (int i = 0; oxanhtrong && i < max; ++i) {
      engine::Instantiate(oxanhtrong.Get(), ContentItem.Get())->SetActive(true);
    }
  } else {
    TaoSlotTrong(max);
  }
  for (int i = 0; i < static_cast<int>(doihinh.size()); ++i) {
    const Rong& r = doihinh[static_cast<std::size_t>(i)];
    if (r.nameobject.empty()) continue;
    // The sprite name joins nameobject and tienhoa, so "abc" with 2 looks up "abc2".
    LoadDoihinh(r.id, Inventory::LoadSpriteRong(r.nameobject + r.tienhoa, SaoByte(r.sao)), r.sao, i);
  }
  for (const Rong& r : allrong) {
    LoadRong(r.id, Inventory::LoadSpriteRong(r.nameobject + r.tienhoa, SaoByte(r.sao)), r.sao);
  }
}

// The keys are tested independently, so one event can carry several. "them" and "xoa" each take
// their own picture from the queue, and "xoahet" runs last and replaces the results of the others.
void MenuDoiHinh::EditDoiHinh(const EventJson& data) {
  std::vector<Rong> xoahet;
  const bool coXoaHet = data.Has("xoahet");
  if (coXoaHet) xoahet = DocRong(data["xoahet"], true);
  if (data.Has("them")) {
    LayRongChon();
    AddDoiHinh();
  }
  if (data.Has("xoa")) {
    LayRongChon();
    Xoa1Rong();
  }
  if (data.Has("save") && ContentDoiHinh) {
    SceneObject* content = ContentDoiHinh.Get();
    const int n = content->ChildCount();
    int p = 0;
    // Moves the filled slots to the front in their old order. A, empty, B, empty becomes A, B,
    // empty, empty. Counting k up to n visits each slot once; without that limit the empty slots
    // at the end would be rotated forever.
    for (int k = 0; k < n && p < n; ++k) {
      SceneObject* slot = content->Child(p);
      if (!IsEmpty(slot)) {
        ++p;
      } else {
        // p stays put, because the next slot has just moved into this position.
        slot->SetAsLastSibling();
      }
    }
  }
  if (coXoaHet) {
    choXacNhan_.clear();
    XoaRongTrongDoiHinh(ContentDoiHinh.Get());
    XoaCon(ContentItem.Get());
    for (const Rong& r : xoahet) {
      LoadRong(r.id, Inventory::LoadSpriteRong(r.nameobject + r.tienhoa, -1), r.sao);
    }
  }
}

// ---- skill page ---------------------------------------------------------------

void MenuDoiHinh::OpenSkill() {
  // The page is not switched here. ResultXemSkill does it, so the current page stays up until the
  // reply.
  net::Send("MenuDoiHinh", this, "Skill", "XemSkill", &MenuDoiHinh::ResultXemSkill);
}

SceneObject* MenuDoiHinh::SkillCell(std::string_view name) const {
  return ObjectSkill ? ObjectSkill->FindChild(name) : nullptr;
}

void MenuDoiHinh::ResultXemSkill(const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  if (status == "ok") {
    for (const RequestJson& s : answer["allskill"].Children()) {
      SceneObject* cell = SkillCell(s["nameskill"].AsString());
      if (!cell) continue;
      if (SceneObject* cover = ChildAt(cell, 1)) cover->SetActive(false);
      if (SceneObject* level = ChildAt(cell, 2)) {
        level->SetActive(true);
        if (engine::Text* t = TextOn(level)) t->text = s["level"].AsString();
      }
    }
    const RequestJson chon = answer["skillchon"];
    LoadSkillChon(chon["skill1"].AsString(), chon["skill2"].AsString(), chon["skill3"].AsString());
  } else if (status != "chuacoskill") {
    // "chuacoskill" still opens the page, with no cells updated. Any other status hides the whole
    // screen.
    sceneObject()->SetActive(false);
  }
  if (SceneObject* main = ChildAt(sceneObject(), 0)) main->SetActive(true);
  // Runs for every status, so the wait overlay does not outlast the request.
  HideWaitOverlay();
  ShowPage(true);
}

void MenuDoiHinh::ChonSkill() {
  SceneObject* pressed = Pressed();
  SceneObject* cell = pressed ? pressed->parent() : nullptr;
  if (!cell) return;
  RequestJson data;
  data["nameSkill"] = cell->name();
  net::Send("MenuDoiHinh", this, "Skill", "AddSkill", data, [](MenuDoiHinh& m, const RequestJson& a) {
    if (a["status"].AsString() != "ok") {
      // On failure the status itself is the text shown to the player. The XoaSkill and unlock
      // replies use "message" instead, and "0" for success.
      Notice(a["status"].AsString());
      return;
    }
    // The reply names all three equipped skills, so the whole row is redrawn and not just the
    // added one.
    const RequestJson chon = a["skill"];
    m.LoadSkillChon(chon["skill1"].AsString(), chon["skill2"].AsString(), chon["skill3"].AsString());
  });
}

void MenuDoiHinh::XoaSkill() {
  SceneObject* o = Pressed();
  while (o && o->parent() != ObjectSkillChon.Get()) o = o->parent();
  // The second test matters when ObjectSkillChon is null: the climb then stops at a root object
  // with no parent, and o is not null.
  if (!o || !ObjectSkillChon) {
    debug::LogWarning("MenuDoiHinh.XoaSkill: the pressed control is in no equipped slot");
    return;
  }
  const int pos = o->GetSiblingIndex();
  RequestJson data;
  // The server counts slots from 1, so the first slot is sent as "1". The reply handler uses the
  // zero-based pos.
  data["oskill"] = std::to_string(pos + 1);
  net::Send("MenuDoiHinh", this, "Skill", "XoaSkill", data, [pos](MenuDoiHinh& m, const RequestJson& a) {
    if (a["status"].AsString() != "0") {
      Notice(a["message"].AsString());
      m.sceneObject()->SetActive(false);
      return;
    }
    if (SceneObject* holder = ChildAt(ChildAt(m.ObjectSkillChon.Get(), pos), 0)) holder->SetActive(false);
  });
}

void MenuDoiHinh::XoaHetskill() {
  RequestJson data;
  // Clearing and confirming call the same server method; Key tells them apart.
  data["Key"] = "XoaHet";
  net::Send("MenuDoiHinh", this, "Skill", "XacNhanSkill", data, [](MenuDoiHinh&, const RequestJson& a) {
    Notice(a["status"].AsString() == "0" ? std::string("Đã xóa hết kỹ năng") : a["message"].AsString());
  });
}

void MenuDoiHinh::XacNhanskill() {
  RequestJson data;
  data["Key"] = "XacNhan";
  net::Send("MenuDoiHinh", this, "Skill", "XacNhanSkill", data,
            [](MenuDoiHinh&, const RequestJson& a) { Notice(a["message"].AsString()); });
}

void MenuDoiHinh::MoKhoaOKyNang() {
  SceneObject* layer = SceneObject::FindWithTag("trencung");
  if (!layer) {
    debug::LogWarning("MenuDoiHinh: no top layer for the confirm dialog");
    return;
  }
  shell::Confirm("MenuDoiHinh", "Mở khóa kĩ năng với 500.000 Bụi Rồng?",
                 [self = engine::Ref<MenuDoiHinh>(this)] {
                   if (MenuDoiHinh* m = self.Get()) m->LoadMoKhoa();
                 },
                 {.layer = layer, .index = layer->ChildCount() - 1});
}

void MenuDoiHinh::LoadMoKhoa() {
  // No amount is sent. The price appears only in the dialog text.
  net::Send("MenuDoiHinh", this, "Skill", "MoKhoaKyNang", [](MenuDoiHinh& m, const RequestJson& a) {
    if (a["status"].AsString() != "0") {
      Notice(a["message"].AsString());
      return;
    }
    // Index 1 is the second equipped slot. Disabling its image removes the lock without reloading
    // the page.
    if (SceneObject* slot = ChildAt(m.ObjectSkillChon.Get(), 1)) {
      if (auto* cover = slot->GetComponent<engine::Image>()) cover->SetEnabled(false);
    }
    Notice("Mở khóa ô kỹ năng thành công");
  });
}

// Copies the icon and level as the skill cell shows them now, so the cells must be up to date
// first; ResultXemSkill updates them before it calls LoadSkillChon. It also returns false when
// slot i has no holder.
bool MenuDoiHinh::FillHolder(int i, std::string_view name) {
  SceneObject* cell = SkillCell(name);
  SceneObject* holder = ChildAt(ChildAt(ObjectSkillChon.Get(), i), 0);
  if (!cell || !holder) return false;
  auto* from = ChildAt(cell, 0) ? cell->Child(0)->GetComponent<engine::Image>() : nullptr;
  auto* icon = ChildAt(holder, 0) ? holder->Child(0)->GetComponent<engine::Image>() : nullptr;
  if (from && icon) icon->sprite = from->sprite;
  engine::Text* level = TextOn(ChildAt(cell, 2));
  if (engine::Text* t = TextOn(ChildAt(holder, 1)); t && level) t->text = level->text;
  holder->SetActive(true);
  return true;
}

void MenuDoiHinh::LoadSkillChon(const std::string& name1, const std::string& name2,
                                const std::string& name3) {
  SceneObject* slots = ObjectSkillChon.Get();
  for (int i = 0; i < 3; ++i) {
    // All holders are hidden first, so a slot with no skill does not keep showing the previous
    // one.
    if (SceneObject* holder = ChildAt(ChildAt(slots, i), 0)) holder->SetActive(false);
  }
  if (!name1.empty()) FillHolder(0, name1);
  const std::string* names[] = {&name2, &name3};
  for (int i = 1; i < 3; ++i) {
    const std::string& name = *names[i - 1];
    // "Khoa" marks a locked slot, whose cover is left as it is. An empty name means unlocked but
    // vacant, so the cover goes. With "a", "" and "Khoa", slot 0 is filled, slot 1 is uncovered
    // and stays empty, and slot 2 is not touched.
    if (name == "Khoa") continue;
    // A name that cannot be shown leaves the cover alone too.
    if (!name.empty() && !FillHolder(i, name)) continue;
    SceneObject* slot = ChildAt(slots, i);
    if (auto* cover = slot ? slot->GetComponent<engine::Image>() : nullptr) cover->SetEnabled(false);
  }
}

}  // namespace game
