/*
 * Runs the battle screen: a paged bar of dragon cards, quick deploy, a strip counting dragons by
 * kind, team skill buttons, and the settings, statistics and leave actions. Much of its state
 * lives in the scene objects themselves: a card is found by its name "rongdanh" plus id, a strip
 * slot by its kind name with the count in its text, and a skill button's name is what gets sent
 * when it is pressed. Cards have to be added before a death can mark them. Requests go out through
 * net::Emit, while the end of a fight and leaving it are handed to the VienChinh stage.
 */
#include "game/battle/GiaoDienPVPBase.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Number.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/ItemRongVienChinh.h"
#include "game/battle/MenuThongKeTranDau.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/VienChinh.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr float kKiemTraKetThuc = 5;   // the end check after a blue death, seconds
constexpr float kAnDauChet = 1.5f;     // the death mark of a shown card, seconds
constexpr float kMoCaiDat = 1;         // the settings panel pauses after, seconds
constexpr float kHienLaiCaiDat = 2;    // the settings button during quick deploy, seconds
constexpr float kBuocThaNhanh = 0.1f;  // the quick-deploy step, seconds
constexpr float kHienRongXaNhat = 38;  // the strip resets on an addition from this x


// Without a game shell the text goes to the log, so callers need no check of their own.
void Notice(std::string_view s, float seconds) {
  if (CrGame::ins) {
    CrGame::ins->OnThongBaoNhanh(s, seconds, true);
  } else {
    debug::LogWarning(std::string("GiaoDienPVP: no game shell for the notice \"") + std::string(s) + "\"");
  }
}

// The modes whose dead dragons can be revived from their cards.
bool CoHoiSinh(CheDoDau mode) {
  switch (mode) {
    case CheDoDau::VienChinh:
    case CheDoDau::Halloween:
    case CheDoDau::BossTG:
    case CheDoDau::SoloKhongTuoc:
    case CheDoDau::LanSu:
    case CheDoDau::XucTu:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- lifecycle -----------------------------------------------------------

void GiaoDienPVPBase::Awake() {
  // The panel moves out of this object's tree onto the game canvas. From then on it no longer
  // shares this object's active state or lifetime, which is why SetPanelToi and OnDestroy handle
  // it separately.
  if (!paneltoi) return;
  if (SceneObject* canvas = SceneObject::FindWithTag("canvasGame")) {
    paneltoi->SetParent(canvas, false);
    if (auto* rt = paneltoi->GetComponent<engine::RectTransform>()) {
      rt->SetAnchoredPosition(engine::Vec2{5828, 270});
    }
  }
}

// Each showing starts with a clean strip and with thahetrong false, so quick deploy is back to its
// first pass, where hoisinh decides which cards qualify.
void GiaoDienPVPBase::OnEnable() {
  SoDoihinh = 0;
  thahetrong = false;
  XoaHienRong();
}

void GiaoDienPVPBase::OnDisable() {
  // Both are needed: the flag stops a step from scheduling its successor, and the cancel removes
  // the one already waiting.
  thanhanh = false;
  CancelInvoke("ThaNhanh");
}

void GiaoDienPVPBase::OnDestroy() {
  // A panel still below this object is destroyed along with it; one that Awake moved to the canvas
  // would be left behind without this.
  if (paneltoi && !paneltoi->IsChildOf(sceneObject())) engine::Destroy(paneltoi.Get());
}

// The panel and this screen are shown in turn, one on and the other off. Switching this object
// also runs OnEnable or OnDisable, so opening the panel stops quick deploy and closing it clears
// the strip.
void GiaoDienPVPBase::SetPanelToi(bool on) {
  engine::SetActive(paneltoi.Get(), on);
  sceneObject()->SetActive(!on);
}

bool GiaoDienPVPBase::GetPanelToi() const {
  return paneltoi && paneltoi->activeSelf();
}

// ---- the card bar --------------------------------------------------------

std::vector<ItemRongVienChinh*> GiaoDienPVPBase::Cards() const {
  // The returned indices count live cards, not child positions. Objects already being destroyed,
  // and children without a card component, are left out, so paging stays right just after
  // DestroyAllItemRong and a refill.
  std::vector<ItemRongVienChinh*> out;
  const SceneObject* bar = ContentItemRong.Get();
  for (int i = 0; bar && i < bar->ChildCount(); ++i) {
    SceneObject* c = bar->Child(i);
    if (c->isDestroying()) continue;
    if (auto* card = c->GetComponent<ItemRongVienChinh>()) out.push_back(card);
  }
  return out;
}

// The argument i is the card's place in the line-up, counted from 0. Cards of the first page start
// visible and later ones hidden, which matches page 1; a fresh bar should therefore be filled in
// order from 0.
void GiaoDienPVPBase::AddItemRongDanh(const std::string& rong, const std::string& id, int sao,
                                      int tienhoa, int i) {
  if (!ItemRongDanh || !ContentItemRong) {
    debug::LogWarning("GiaoDienPVP: no card template or card bar; card \"" + id + "\" not shown");
    return;
  }
  SceneObject* obj = engine::Instantiate(ItemRongDanh.Get(), sceneObject()->position(),
                                         ContentItemRong.Get());
  obj->SetAsLastSibling();
  obj->SetName("rongdanh" + id);
  auto* card = obj->GetComponent<ItemRongVienChinh>();
  if (!card) card = obj->AddComponent<ItemRongVienChinh>();
  card->idRong = id;
  card->giaodien = this;
  if (auto* img = engine::ChildComponent<engine::Image>(obj, 1)) {
    img->sprite = Inventory::LoadSpriteRong(rong + std::to_string(tienhoa), static_cast<short>(sao));
    img->SetNativeSize();
  }
  if (engine::Text* stars = card->txtSao()) stars->text = std::to_string(sao);
  obj->SetActive(i < kTheMotTrang);
}

void GiaoDienPVPBase::DestroyAllItemRong() {
  SceneObject* bar = ContentItemRong.Get();
  for (int i = 0; bar && i < bar->ChildCount(); ++i) engine::Destroy(bar->Child(i));
}

// The range is half open, from included and to excluded, and is clipped to the existing cards.
// Callers can pass a full page even when the last one is only partly filled.
void GiaoDienPVPBase::ShowCards(int from, int to, bool on) {
  const auto cards = Cards();
  for (int k = std::max(from, 0); k < to && k < static_cast<int>(cards.size()); ++k) {
    cards[k]->sceneObject()->SetActive(on);
  }
}

// Turns one page forward for a positive a, otherwise one back. Pages count from 1, so page t
// covers cards (t - 1) * kTheMotTrang up to, but not including, t * kTheMotTrang.
void GiaoDienPVPBase::Sang(int a) {
  const int n = static_cast<int>(Cards().size());
  // Rounds up, with at least one page for an empty bar. If a page held 5 cards, 11 cards would
  // give (11 + 4) / 5 = 3 pages.
  maxtrang = static_cast<std::uint8_t>(std::max(1, (n + kTheMotTrang - 1) / kTheMotTrang));
  if (a > 0) {
    if (trang >= maxtrang) return;
    ShowCards((trang - 1) * kTheMotTrang, trang * kTheMotTrang, false);
    ShowCards(trang * kTheMotTrang, (trang + 1) * kTheMotTrang, true);
    ++trang;
    return;
  }
  if (trang < 2) return;
  ShowCards((trang - 1) * kTheMotTrang, trang * kTheMotTrang, false);
  --trang;
  ShowCards((trang - 1) * kTheMotTrang, trang * kTheMotTrang, true);
}

// Derives the page number from the first visible card, because ThaMotRong can switch pages without
// touching trang. If no card is visible, the old number stays.
void GiaoDienPVPBase::CapNhatTrang() {
  const auto cards = Cards();
  for (std::size_t k = 0; k < cards.size(); ++k) {
    if (cards[k]->sceneObject()->activeSelf()) {
      trang = static_cast<std::uint8_t>(1 + k / kTheMotTrang);
      return;
    }
  }
}

// ---- summons -------------------------------------------------------------

void GiaoDienPVPBase::TrieuHoiSuPhu() {
  const std::string suphu = "suphu";
  net::Emit("GiaoDienPVP", "trieuhoirong", suphu);
  if (btnTrieuHoiSuPhu) btnTrieuHoiSuPhu->interactable = false;
}

// Switching on takes the first step at once instead of waiting for the delay; the step without
// arguments then keeps rescheduling itself while thanhanh is set.
void GiaoDienPVPBase::ThaNhanh(bool tha) {
  thanhanh = tha;
  if (tha) {
    ThaNhanh();
  } else {
    CancelInvoke();
  }
}

void GiaoDienPVPBase::ThaNhanh() {
  if (btnSetting && btnSetting->sceneObject()->activeSelf()) {
    btnSetting->sceneObject()->SetActive(false);
    // The button is held by a Ref because it may be destroyed before the delay ends. If quick
    // deploy is still running when it reappears, the next step hides it again.
    Invoke(kHienLaiCaiDat, [b = engine::Ref<engine::Button>(btnSetting)] {
      if (b) b->sceneObject()->SetActive(true);
    });
  }
  // Summon first, then read the page, since the summon may have changed which cards are visible.
  // The result is ignored: stepping goes on when no card qualifies, so one that becomes pressable
  // later is still picked up.
  ThaMotRong();
  CapNhatTrang();
  if (thanhanh) Invoke("ThaNhanh", kBuocThaNhanh);
}

// Summons the first qualifying card from the left and returns false if there is none. A card with
// a disabled button is passed over, one without a button is not. Until thahetrong is set, a card
// also needs hoisinh.
bool GiaoDienPVPBase::ThaMotRong() {
  const auto cards = Cards();
  int k = -1;
  for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
    const engine::Button* b = cards[i]->button();
    if (b && !b->interactable.value()) continue;
    if (!thahetrong && !cards[i]->hoisinh) continue;
    k = i;
    break;
  }
  if (k < 0) return false;
  cards[k]->TrieuHoi();
  // Summoning the last card ends the first pass. From then until the next OnEnable, hoisinh no
  // longer matters and a pressable button is enough.
  if (k == static_cast<int>(cards.size()) - 1) thahetrong = true;
  if (!cards[k]->sceneObject()->activeSelf()) {
    // The page holding the summoned card replaces the one shown.
    const int dau = k / kTheMotTrang * kTheMotTrang;
    ShowCards(0, static_cast<int>(cards.size()), false);
    ShowCards(dau, dau + kTheMotTrang, true);
  }
  return true;
}

void GiaoDienPVPBase::RongChet(const std::string& idrong) {
  // Scheduled before the card is looked up, so a death without a matching card still leads to an
  // end check. The Ref covers this screen being destroyed during the wait.
  Invoke(kKiemTraKetThuc, [self = engine::Ref<GiaoDienPVPBase>(this)] {
    if (self) self->KiemTraKetThuc();
  });
  ItemRongVienChinh* card = nullptr;
  for (ItemRongVienChinh* c : Cards()) {
    if (c->sceneObject()->name() == "rongdanh" + idrong) {
      card = c;
      break;
    }
  }
  if (!card) return;
  net::Emit("GiaoDienPVP", "rongdie", idrong);
  SceneObject* mark = engine::ChildAt(card->DaulauChet.Get(), 0);
  // On a visible card the mark stays up for a moment before it goes; on a hidden card nobody would
  // see it, so it is switched off right away.
  if (card->sceneObject()->activeSelf()) {
    Invoke(kAnDauChet, [m = engine::Ref<SceneObject>(mark)] { engine::SetActive(m.Get(), false); });
  } else {
    engine::SetActive(mark, false);
  }
  const VienChinh* stage = VienChinh::vienchinh.Get();
  // In modes with revival the button becomes pressable again, which also lets quick deploy pick
  // this card. The price shown is 2.5 times the stars, rounded: 4 stars give 10. Unreadable stars
  // count as 0.
  if (stage && CoHoiSinh(stage->chedodau)) {
    engine::SetActive(card->PanelChiPhi(), true);
    if (engine::Button* b = card->button()) b->interactable = true;
    int sao = 0;
    if (const engine::Text* stars = card->txtSao()) {
      if (auto s = engine::text::ParseInt(stars->text.value())) {
        sao = *s;
      } else {
        debug::LogWarning("GiaoDienPVP: stars \"" + stars->text.value() + "\" of card \"" + idrong +
                          "\" are not a whole number; revival is free");
      }
    }
    if (engine::Text* cost = card->txtChiPhi()) {
      cost->text = std::to_string(engine::Mathf::RoundToInt(static_cast<float>(sao) * 2.5f));
    }
  } else {
    engine::SetActive(card->PanelChiPhi(), false);
  }
  engine::SetActive(card->DaulauChet.Get(), true);
}

// Runs some seconds after a death, so it judges the field as it is then: a unit summoned in the
// meantime keeps the fight going. A fight that has already stopped, or a missing team root, is
// ignored.
void GiaoDienPVPBase::KiemTraKetThuc() {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage || !stage->dangdau || !stage->TeamXanh || !stage->TeamDo) return;
  // The tower is a child of the team root as well, so exactly one live child means no units are
  // left. Objects being destroyed are not counted, though they are still in the list.
  const auto chiConTru = [](const SceneObject* root) {
    int alive = 0;
    for (int i = 0; i < root->ChildCount(); ++i) alive += root->Child(i)->isDestroying() ? 0 : 1;
    return alive == 1;
  };
  if (chiConTru(stage->TeamXanh.Get()) && chiConTru(stage->TeamDo.Get())) stage->Thang();
}

// ---- the kind-count strip ------------------------------------------------

void GiaoDienPVPBase::ResetAllHienRONG() {
  XoaHienRong();
}

// The name "obj" marks a slot as free, and AddHienRong searches for it. Name, count text and
// visibility have to be reset together.
void GiaoDienPVPBase::XoaHienRong() {
  SceneObject* strip = HienRongObj.Get();
  for (int i = 0; strip && i < strip->ChildCount(); ++i) {
    SceneObject* slot = strip->Child(i);
    slot->SetName("obj");
    if (auto* t = engine::ChildComponent<engine::Text>(slot, 2)) t->text = "X0";
    slot->SetActive(false);
  }
}

float GiaoDienPVPBase::HienRongX() const {
  if (!HienRongObj) return 0;
  // A canvas seen through the camera follows it at layout: lay out now, so
  // the strip is where the camera has just gone.
  if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
  const engine::Vec3 p = HienRongObj->position();
  const engine::Canvas* canvas = engine::Canvas::RootOf(HienRongObj.Get());
  const engine::Camera* cam = engine::Camera::main();
  // On an overlay canvas positions are in screen pixels, so x is converted to world units before
  // it is compared with kHienRongXaNhat. On other canvases the position is already in world space.
  if (canvas && canvas->renderMode == engine::RenderMode::ScreenSpaceOverlay && cam) {
    return cam->ScreenToWorldPoint({p.x, p.y, 0}).x;
  }
  return p.x;
}

void GiaoDienPVPBase::AddHienRong(const std::string& namerong, int cong) {
  SceneObject* strip = HienRongObj.Get();
  if (!strip || strip->ChildCount() == 0) return;
  // Applies to additions of exactly one. The strip is cleared and the call ends there, so this
  // addition is not counted.
  if (cong == 1 && HienRongX() >= kHienRongXaNhat) {
    XoaHienRong();
    return;
  }
  for (int i = 0; i < strip->ChildCount(); ++i) {
    if (strip->Child(i)->name() == namerong) {
      ThayDoiHienRong(strip->Child(i), cong);
      return;
    }
  }
  // Taking away from a kind that has no slot changes nothing; otherwise a slot would be claimed
  // for a count of zero or less.
  if (cong <= 0) return;
  SceneObject* slot = nullptr;
  for (int i = 0; i < strip->ChildCount() && !slot; ++i) {
    if (strip->Child(i)->name() == "obj") slot = strip->Child(i);
  }
  // With no free slot the last one is taken over. Its text is reset first so the new kind doesn't
  // inherit the old count: over an "X4", adding 1 must give "X1", not "X5".
  if (!slot) {
    slot = strip->Child(strip->ChildCount() - 1);
    if (auto* t = engine::ChildComponent<engine::Text>(slot, 2)) t->text = "X0";
  }
  slot->SetName(namerong);
  if (auto* img = engine::ChildComponent<engine::Image>(slot, 1)) img->sprite = Inventory::LoadSpriteRong(namerong + "2", -1);
  ThayDoiHienRong(slot, cong);
}

// The count is kept nowhere but in the text after the "X". "X3" with cong -1 becomes "X2"; with
// cong -3 it reaches 0 and the slot is freed for another kind. Missing or unreadable text counts
// as 0.
void GiaoDienPVPBase::ThayDoiHienRong(SceneObject* slot, int cong) {
  auto* t = engine::ChildComponent<engine::Text>(slot, 2);
  const std::string& text = t ? t->text.value() : std::string();
  const int n = (text.size() > 1 ? engine::text::ParseInt(std::string_view(text).substr(1)).value_or(0) : 0) + cong;
  if (n <= 0) {
    if (t) t->text = "X0";
    slot->SetName("obj");
    slot->SetActive(false);
    return;
  }
  if (t) t->text = "X" + std::to_string(n);
  slot->SetActive(true);
}

// ---- skills --------------------------------------------------------------

void GiaoDienPVPBase::LoadSkill(const EventJson& skill) {
  if (!OSkill) return;
  // A missing, non-array or empty list hides the whole skill panel, and the loop below then hides
  // every button in the row.
  const bool co = skill.Exists() && skill.IsArray() && skill.Count() > 0;
  OSkill->SetActive(co);
  SceneObject* row = engine::ChildAt(OSkill.Get(), 1);
  // Buttons past this line-up's skills are hidden: one an earlier battle added (the black
  // dragon's) must not stay, and the hidden ones are the free slots such a fighter takes.
  for (int k = co ? skill.Count() : 0; row && k < row->ChildCount(); ++k) row->Child(k)->SetActive(false);
  if (!co) return;
  for (int k = 0; k < skill.Count(); ++k) {
    SceneObject* btn = engine::ChildAt(row, k);
    if (!btn) {
      debug::LogWarning("GiaoDienPVP: " + std::to_string(skill.Count()) +
                        " team skills, more than the skill buttons; the rest not shown");
      return;
    }
    const EventJson s = skill[k];
    const EventJson name = s["nameskill"];
    if (!name.Exists() || !name.IsString()) {
      debug::LogWarning("GiaoDienPVP: team skill " + std::to_string(k) + " without a name skipped");
      continue;
    }
    btn->SetActive(true);
    // The name is more than a label: UseSkill sends it as the skill to use, and the icon is loaded
    // by it.
    btn->SetName(name.Text());
    const engine::SpritePtr icon = Inventory::LoadSprite(btn->name());
    if (auto* img = btn->GetComponent<engine::Image>()) {
      img->sprite = icon;
      img->SetNativeSize();
    }
    if (auto* cover = engine::ChildComponent<engine::Image>(btn, 1)) cover->sprite = icon;
    if (auto* level = engine::ChildComponent<engine::Text>(btn, 0)) {
      level->text = s["level"].Exists() ? s["level"].Text() : std::string();
    }
  }
}

// The handler gets no argument, so the pressed button comes from the event system's current
// selection. The message joins its name and its place in the row, for example "abc+2" for a third
// button named "abc".
void GiaoDienPVPBase::UseSkill() {
  engine::EventSystem* es = engine::EventSystem::current();
  SceneObject* pressed = es ? es->currentSelectedGameObject() : nullptr;
  if (!pressed) {
    debug::LogWarning("GiaoDienPVP: a skill press without a pressed button");
    return;
  }
  const std::string data = pressed->name() + "+" + std::to_string(pressed->GetSiblingIndex());
  net::Emit("GiaoDienPVP", "useskill", data);
}

// Asks before buying; the request is sent on confirmation. The callback holds a Ref because the
// dialog sits in another layer and may outlast this screen.
void GiaoDienPVPBase::XemNoKhi() {
  SceneObject* layer = SceneObject::FindWithTag("trencung");
  if (!layer) {
    debug::LogWarning("GiaoDienPVP: no top layer for the rage purchase");
    return;
  }
  shell::Confirm(
      "GiaoDienPVP", "Mua thêm nộ khí với 2 kim cương?",
      [self = engine::Ref<GiaoDienPVPBase>(this)] {
        if (self) self->MuaNoKhi();
      },
      {.layer = layer, .index = std::max(0, layer->ChildCount() - 1)});
}

void GiaoDienPVPBase::MuaNoKhi() {
  net::Emit("GiaoDienPVP", "MuaNoKhi");
}

// ---- settings, speed, statistics and leaving -----------------------------

void GiaoDienPVPBase::OpenSetting(bool b) {
  engine::SetActive(menuSetting.Get(), b);
  if (!b) {
    engine::Time::SetTimeScale(1);
    return;
  }
  // The pause comes with a delay and checks the menu again, so closing it within that second
  // doesn't leave the game frozen after the time scale was set back to 1.
  Invoke(kMoCaiDat, [m = engine::Ref<SceneObject>(menuSetting)] {
    if (m && m->activeSelf()) engine::Time::SetTimeScale(0);
  });
}

void GiaoDienPVPBase::SettxtSpeedReplay() {
  if (!btnTangToc) return;
  if (auto* t = engine::ChildComponent<engine::Text>(btnTangToc->sceneObject(), 0)) {
    t->text = "X" + std::to_string(ReplayData::speedReplay);
  }
}

void GiaoDienPVPBase::TangTocReplay() {
  // Cycles 1, 2, 3 and back to 1: at 3 the next value would be 4, which is over the limit.
  ReplayData::speedReplay = ReplayData::speedReplay + 1 > 3 ? 1 : ReplayData::speedReplay + 1;
  SettxtSpeedReplay();
  StopAllRoutines();
}

void GiaoDienPVPBase::ThongKe() {
  // Checked before the menu is created, so a fight without records for this team shows a notice
  // instead of an empty screen.
  if (ThongKeDame::Data.find("TeamXanh") == ThongKeDame::Data.end()) {
    Notice("Không có thống kê!", 2);
    return;
  }
  CrGame* cr = CrGame::ins.Get();
  SceneObject* layer = cr ? cr->trencung.Get() : nullptr;
  if (!AllMenu::ins || !layer) {
    debug::LogWarning("GiaoDienPVP: no menu cache or top layer for \"MenuThongKeTranDau\"");
    return;
  }
  const SceneObject* loading = cr->menulogin.Get();
  // If the loading object is in the same layer, the statistics take its index; otherwise they go
  // to the end of the layer.
  const int index = loading && loading->parent() == layer ? loading->GetSiblingIndex()
                                                           : layer->ChildCount();
  SceneObject* menu = AllMenu::ins->GetCreateMenu("MenuThongKeTranDau", layer, false, index);
  auto* screen = menu ? menu->GetComponent<MenuThongKeTranDau>() : nullptr;
  if (!screen) {
    debug::LogWarning("GiaoDienPVP: no statistics screen \"MenuThongKeTranDau\"");
    return;
  }
  screen->ParseData();
}

void GiaoDienPVPBase::MuaHuyenTinh() {
  SceneObject* shop = AllMenu::ins ? AllMenu::ins->GetCreateMenu("MenuShop", nullptr, true, 1) : nullptr;
  if (!shop) {
    debug::LogWarning("GiaoDienPVP: no shop \"MenuShop\" for HuyenTinh");
    return;
  }
  engine::SetActive(engine::ChildAt(shop, 0), false);
  // SendMessage reports how many receivers took the call, so 0 means nothing in the shop handles
  // it.
  if (shop->SendMessage("LoadInfoitem", engine::Value(std::string("HuyenTinh"))) == 0) {
    debug::LogWarning("GiaoDienPVP: the shop cannot show \"HuyenTinh\"");
  }
}

// The statistics are cleared even when there is no stage to leave, so they don't carry over into
// the next fight.
void GiaoDienPVPBase::QuayVe() {
  ThongKeDame::ResetThongKe();
  if (VienChinh* stage = VienChinh::vienchinh.Get()) stage->QuayVe();
}

// Leaves a running fight: ClearQuai has to come before the stage's own QuayVe. Unlike the method
// above, this one does not reset the statistics itself.
void GiaoDienPVPBase::ThoatTran() {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage) return;
  stage->ClearQuai();
  stage->QuayVe();
}

}  // namespace game
