/*
 * Runs the Lân Sư boss event: its screen, countdowns, buff purchases, boss fight and tribe
 * rankings. ParseData fills the screen from server data, hides the lobby's objects and takes the
 * game HUD in as a child; VeNha undoes this, and the HUD has to leave before the menu is
 * destroyed. VaoMapLanSu starts the fight by putting a boss in the red tower's place, while the
 * tower component keeps the hit points and the win callback. KetQua hands out a function that
 * reports the result and shows it. Ranking requests share one panel, whose fixed rows
 * DienNguoiCongHien refills.
 */
#include "game/modes/GiaoDienLanSu.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/island/ThamBan.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ScaleSpriteToScreen.h"
#include "game/shell/ThongBaoChon.h"
#include "game/modes/ManHinh.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kMenu = "GiaoDienLanSu";
constexpr float kNoticeSeconds = 2;
constexpr std::int64_t kDayMillis = 24LL * 3600 * 1000;
// Size of the fixed arrays in VeThanhToc; tribes beyond the fifth in an answer are not read.
constexpr int kTocToiDa = 5;
// Each name serves twice: "hp" is the child object searched on the screen and, with a prefix, the
// server key "buffhp".
constexpr std::array<const char*, 3> kBuffs = {"lucky", "dame", "hp"};

// key is compared exactly, case included. ten starts with a space because the ranking title
// appends it directly to the word "Tộc".
struct Toc {
  const char* key;
  const char* ten;
  engine::Color mau;
};
// The first entry is also the fallback colour for an unknown key, so reordering the table changes
// that fallback.
constexpr std::array<Toc, 5> kTocs = {{
    {"Sam", " Sấm", engine::Color::FromBytes(197, 0, 197)},
    {"Cay", " Cây", engine::Color::FromBytes(20, 200, 0)},
    {"Bang", " Băng", engine::Color::FromBytes(0, 114, 255)},
    {"Lua", " Lửa", engine::Color::FromBytes(255, 0, 7)},
    {"Dat", " Đất", engine::Color::FromBytes(255, 126, 0)},
}};

// Null for an unknown key, including the empty names VeThanhToc passes for unused places.
const Toc* FindToc(std::string_view key) {
  for (const Toc& t : kTocs) {
    if (key == t.key) return &t;
  }
  return nullptr;
}

void Notice(const std::string& text) { modes::ThongBaoNhanh(text, kNoticeSeconds); }

void Show(SceneObject* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

// Shows the server's message itself on failure, so callers only have to return. A status other
// than "0" counts as failure.
bool Ok(const RequestJson& answer) {
  if (answer["status"].AsString() == "0") return true;
  Notice(answer["message"].AsString());
  return false;
}

// The local midnight that starts the day `days` after now's date.
std::int64_t MidnightAfter(const engine::DateTime& now, int days) {
  // The UTC offset makes this the local midnight. At 15:00 with days 1 the result is the coming
  // midnight, 9 hours ahead; days 0 gives the midnight already past.
  return engine::DateTime::ToUnixMillis(now.year, now.month, now.day, 0, 0, 0, now.utcOffsetMinutes) +
         days * kDayMillis;
}

// Days from now's weekday to the next target weekday; 7 when it is today.
int DaysTo(const engine::DateTime& now, int weekday) {
  // Adding 7 keeps the remainder from going negative: from day 5 to day 2 it is (2 - 5 + 7) % 7 =
  // 4.
  const int d = (weekday - now.dayOfWeek + 7) % 7;
  return d == 0 ? 7 : d;
}

// days, hours, minutes and seconds are the parts of one span, hours running from 0 to 23.
// totalHours is the whole span in hours, not a further part.
struct TimeLeft {
  std::int64_t days, hours, minutes, seconds, totalHours;
};
TimeLeft Left(const engine::DateTime& now, std::int64_t target) {
  // A target already past gives zeros instead of negative parts. 93784 seconds become 1 day, 2
  // hours, 3 minutes and 4 seconds, with totalHours 26.
  const std::int64_t s = std::max<std::int64_t>(0, (target - now.unixMillis) / 1000);
  return {s / 86400, (s / 3600) % 24, (s / 60) % 60, s % 60, s / 3600};
}

// Pads to at least two digits and never cuts: 7 gives "07", 123 gives "123".
std::string Two(std::int64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(v));
  return buf;
}

LoiDai* Lobby() {
  NetworkManager* net = NetworkManager::ins.Get();
  // Null without a network manager and also when loidai holds another type, so callers test it.
  return net != nullptr ? dynamic_cast<LoiDai*>(net->loidai.Get()) : nullptr;
}

// ParseData passes false to hide the lobby's listed objects, VeNha passes true to bring them back.
void ShowLobbyHidden(bool on) {
  if (LoiDai* lobby = Lobby()) {
    for (const auto& o : lobby->objGiaoDienOff) Show(o.Get(), on);
  }
}

// Accepts a null parent and any index, so calls can be nested, as in ChildOf(ChildOf(scroll, 0),
// 0), with one null test at the end.
SceneObject* ChildOf(SceneObject* o, int i) {
  return o != nullptr && i >= 0 && i < o->ChildCount() ? o->Child(i) : nullptr;
}

template <class T>
T* Part(SceneObject* o, int i) {
  SceneObject* c = ChildOf(o, i);
  return c != nullptr ? c->GetComponent<T>() : nullptr;
}

// A child that is absent or has no Text is skipped silently.
void SetText(SceneObject* o, int i, const std::string& text) {
  if (auto* t = Part<engine::Text>(o, i)) t->text = text;
}

SceneObject* FindBelow(SceneObject* root, std::string_view name) { return modes::TimBenDuoi(root, name); }

SceneObject* PressedObject() { return modes::DangChon(); }

void LoadAvatar(const std::string& id, SceneObject* avatar, SceneObject* frame) {
  island::LoadAvtFriend(id, avatar ? avatar->GetComponent<engine::Image>() : nullptr,
                        frame ? frame->GetComponent<engine::Image>() : nullptr);
}

}  // namespace

void GiaoDienLanSu::Reflect(engine::Reflector<GiaoDienLanSu>& r) {
  // The two countdown methods have to be registered here because BatDauDemNguoc starts them by
  // name.
  r.Field("statusText", &GiaoDienLanSu::statusText)
      .Field("TextXacDinhTocChienThang", &GiaoDienLanSu::TextXacDinhTocChienThang)
      .Field("iconToc", &GiaoDienLanSu::iconToc)
      .Field("spriteChuaChon", &GiaoDienLanSu::spriteChuaChon)
      .Field("spriteChon", &GiaoDienLanSu::spriteChon)
      .Method("VaoMapLanSu", &GiaoDienLanSu::VaoMapLanSu)
      .Method("Muabuff", &GiaoDienLanSu::Muabuff)
      .Method("TrangBi", &GiaoDienLanSu::TrangBi)
      .Method("ChonBxhDanhVong", &GiaoDienLanSu::ChonBxhDanhVong)
      .Method("OpenBxhDanhGiaVongToc", &GiaoDienLanSu::OpenBxhDanhGiaVongToc)
      .Method("VeNha", &GiaoDienLanSu::VeNha)
      .Method("UpdateCountdownCongKhongGian", &GiaoDienLanSu::UpdateCountdownCongKhongGian)
      .Method("UpdateCountdownToc", &GiaoDienLanSu::UpdateCountdownToc);
}

// ---- tribes ------------------------------------------------------------------

std::string GiaoDienLanSu::GetStrToc(std::string_view toc) {
  const Toc* t = FindToc(toc);
  return t != nullptr ? t->ten : " Sấm ";
}

engine::Color GiaoDienLanSu::GetColorFillDameBoss(std::string_view toc) {
  const Toc* t = FindToc(toc);
  return t != nullptr ? t->mau : kTocs[0].mau;
}

engine::SpritePtr GiaoDienLanSu::GetIconToc(const std::vector<engine::SpritePtr>& icons, std::string_view toc) {
  for (const auto& icon : icons) {
    // Icons are matched by the sprite's own name, so an icon has to be named exactly like the
    // tribe's key.
    if (icon && icon->name() == toc) return icon;
  }
  // An unknown tribe gets the first icon; only an empty list gives null.
  return icons.empty() ? nullptr : icons.front();
}

void GiaoDienLanSu::UpdateThanhTienDo(engine::Image* mainImage, engine::Text* followText, float fillAmount) {
  // Written as a negation because each comparison with NaN is false. Zero and negative values also
  // become 0.001, which leaves a sliver of the bar visible.
  if (!(fillAmount > 0)) fillAmount = 0.001f;  // also NaN
  if (mainImage == nullptr) return;
  mainImage->fillAmount = fillAmount;
  auto* label = followText != nullptr ? followText->sceneObject()->GetComponent<engine::RectTransform>() : nullptr;
  auto* bar = mainImage->sceneObject()->GetComponent<engine::RectTransform>();
  if (label == nullptr || bar == nullptr) return;
  engine::Vec2 p = label->anchoredPosition();
  // The label follows the end of the fill. A vertical bar 200 high at 0.25 puts it at y 50; a
  // horizontal one 400 wide at 0.5 puts it at x 200 + 210 = 410. The other coordinate stays as it
  // was.
  if (mainImage->fillMethod == engine::Image::FillMethod::Vertical) {
    p.y = fillAmount * bar->rect().h;
  } else {
    p.x = bar->rect().w * fillAmount + 210;
  }
  label->SetAnchoredPosition(p);
}

void GiaoDienLanSu::VeThanhToc(const std::vector<SceneObject*>& bars, const RequestJson& top,
                               const std::vector<engine::SpritePtr>& icons) {
  std::array<std::string, kTocToiDa> ten{};
  std::array<float, kTocToiDa> dame{};
  float max = 0;
  int n = 0;
  for (const auto& [key, value] : top.Members()) {
    if (n == kTocToiDa) break;
    ten[n] = key;
    dame[n] = value.AsFloat();
    max = std::max(max, dame[n]);
    ++n;
  }
  // Sorts by damage, largest first, and swaps names along with values so that both arrays stay
  // matched. Damage 10, 40, 20 becomes 40, 20, 10, and the fills are 1, 0.5 and 0.25.
  for (int i = 0; i < kTocToiDa; ++i) {
    int best = i;
    for (int k = i + 1; k < kTocToiDa; ++k) {
      if (dame[k] > dame[best]) best = k;
    }
    std::swap(dame[i], dame[best]);
    std::swap(ten[i], ten[best]);
  }
  for (std::size_t i = 0; i < bars.size() && i < kTocToiDa; ++i) {
    SceneObject* bar = bars[i];
    if (bar == nullptr) continue;
    if (auto* icon = bar->GetComponent<engine::Image>()) {
      // A place without a tribe has an empty name and damage 0, so it shows the fallback icon and
      // colour with a sliver of fill.
      icon->sprite = GetIconToc(icons, ten[i]);
      icon->SetNativeSize();
    }
    auto* fill = Part<engine::Image>(bar, 0);
    if (fill != nullptr) fill->color = GetColorFillDameBoss(ten[i]);
    auto* label = Part<engine::Text>(bar, 1);
    UpdateThanhTienDo(fill, label, max > 0 ? dame[i] / max : 0);  // all 0: slivers
    if (label != nullptr) label->text = engine::text::ToString(dame[i]);
  }
}

// ---- countdowns ----------------------------------------------------------------

std::string GiaoDienLanSu::TextCongKhongGian(const engine::DateTime& now) {
  const bool mo = now.dayOfWeek == 2 || now.dayOfWeek == 5;
  std::int64_t target;
  std::string text;
  if (mo) {
    // While the gate is open, the target is the end of today.
    target = MidnightAfter(now, 1);
    text = "Cổng không gian đang mở\nsẽ đóng lại sau: <color=yellow>";
  } else {
    // On days 3 and 4 the next opening is day 5, on days 6, 0 and 1 it is day 2. From day 6 that
    // is (2 - 6 + 7) % 7 = 3 days.
    const int day = now.dayOfWeek == 3 || now.dayOfWeek == 4 ? 5 : 2;
    target = MidnightAfter(now, DaysTo(now, day));
    text = "Cổng không gian đang đóng\nsẽ được mở sau: <color=yellow>";
  }
  const TimeLeft t = Left(now, target);
  // From 24 hours on the days are split off: 26 hours, 3 minutes and 4 seconds read
  // "1d:02h:03:04s". Below that totalHours equals hours.
  if (t.totalHours >= 24) {
    text += std::to_string(t.days) + "d:" + Two(t.hours) + "h:" + Two(t.minutes) + ":" + Two(t.seconds) + "s";
  } else {
    text += Two(t.totalHours) + "h:" + Two(t.minutes) + "m:" + Two(t.seconds) + "s";
  }
  return text + "</color>";
}

std::string GiaoDienLanSu::TextTocChienThang(const engine::DateTime& now) {
  // Days 2 to 4 count to the start of day 5, the others to the start of day 2. On day 2 the target
  // is therefore 3 days on, on day 5 it is 4.
  const bool denThuSau = now.dayOfWeek >= 2 && now.dayOfWeek <= 4;
  const TimeLeft t = Left(now, MidnightAfter(now, DaysTo(now, denThuSau ? 5 : 2)));
  return std::to_string(t.days) + "d :" + std::to_string(t.hours) + "h :" + std::to_string(t.minutes) + "m :" +
         std::to_string(t.seconds) + "s";
}

void GiaoDienLanSu::UpdateCountdownCongKhongGian() {
  if (statusText) statusText->text = TextCongKhongGian(engine::Clock::Current().Now());
}

void GiaoDienLanSu::UpdateCountdownToc() {
  if (TextXacDinhTocChienThang) {
    TextXacDinhTocChienThang->text = "Tộc chiến thắng tiếp theo\nsẽ được xác định sau:\n <color=yellow>" +
                                     TextTocChienThang(engine::Clock::Current().Now()) + "</color>";
  }
}

void GiaoDienLanSu::BatDauDemNguoc() {
  // Both labels are filled at once, because the first repeated call comes only after
  // kNhipDemNguoc.
  UpdateCountdownCongKhongGian();
  UpdateCountdownToc();
  // Named repeating calls outlive the screen's hiding during a fight and end
  // with it; a refill does not start a second pair.
  for (const char* method : {"UpdateCountdownCongKhongGian", "UpdateCountdownToc"}) {
    if (!IsInvoking(method)) InvokeRepeating(method, kNhipDemNguoc, kNhipDemNguoc);
  }
}

// ---- the screen -------------------------------------------------------------------

void GiaoDienLanSu::ParseData(const RequestJson& json) {
  CrGame* g = CrGame::ins.Get();
  if (ThamBan::DangQuaNha() && g != nullptr) CrGame::Ops().Run("GoHomeIfVisiting");
  const std::string wins = json["soLanDanhLanSu"].AsString();
  if (SceneObject* o = FindBelow(sceneObject(), "txtSoLanDanhLanSu")) {
    if (auto* t = o->GetComponent<engine::Text>()) {
      t->text = "Bạn đã <color=magenta>đánh thắng Trùm Lân Sư " + wins +
                " lần</color>\nBạn có thể đánh thắng Trùm Lân Sư <color=magenta>tối đa 3 lần</color>";
    }
  }
  if (SceneObject* o = FindBelow(sceneObject(), "txtdanhthang")) {
    if (auto* t = o->GetComponent<engine::Text>()) {
      t->text = "\nBạn đã đánh thắng Trùm Lân Sư <color=magenta>" + wins + "/3</color>";
    }
  }
  if (SceneObject* bg = ChildOf(sceneObject(), 0)) {
    auto* sr = bg->GetComponent<engine::SpriteRenderer>();
    auto* canvas = AllMenu::ins ? AllMenu::ins->sceneObject()->GetComponent<engine::Canvas>() : nullptr;
    if (sr != nullptr && canvas != nullptr) ScaleSpriteToScreen::ScaleSprite(sr, canvas);
  }
  if (SceneObject* o = FindBelow(sceneObject(), "imttocwin")) {
    if (auto* img = o->GetComponent<engine::Image>()) {
      img->sprite = GetIconToc(iconToc, json["Tocwin"].AsString());
      // Has to follow the sprite change, since the size is taken from the current sprite.
      img->SetNativeSize();
    }
  }
  BatDauDemNguoc();
  sceneObject()->SetActive(true);
  ShowLobbyHidden(false);
  if (g != nullptr && g->giaodien) {
    g->giaodien->SetActive(true);
    // A refill finds the HUD already under this screen. Storing that parent would lose the place
    // VeNha may need to return it to.
    if (g->giaodien->parent() != sceneObject()) hudParent_ = g->giaodien->parent();
    g->giaodien->SetParent(sceneObject(), true);
    if (g->txtDanhVong) g->txtDanhVong->sceneObject()->SetActive(true);
  }
  for (const char* buff : kBuffs) {
    // A count above 0 disables the buff's button. An answer that is no number leaves the button as
    // it is, and nothing here enables one again.
    const std::optional<int> bought = engine::text::ParseInt(json[std::string("buff") + buff].AsString());
    if (!bought || *bought <= 0) continue;
    if (auto* button = Part<engine::Button>(FindBelow(sceneObject(), buff), 0)) button->interactable = false;
  }
  AudioManager::SetSoundBg("nhacnen1", false);
}

void GiaoDienLanSu::Muabuff() {
  SceneObject* pressed = PressedObject();
  // The button's parent is the buff's element: its name is sent as namebuff, and its child 1 holds
  // the price.
  SceneObject* element = pressed != nullptr ? pressed->parent() : nullptr;
  if (element == nullptr) {
    debug::LogWarning("GiaoDienLanSu.Muabuff: no pressed buff button");
    return;
  }
  const std::string name = element->name();
  // The price is read from the label for the question only; the request carries just the buff's
  // name.
  auto* priceText = Part<engine::Text>(element, 1);
  const std::string price = priceText != nullptr ? std::string(priceText->text) : std::string();
  // Held as a Ref because the button is used only after the confirmation and the server's answer,
  // when it may be gone.
  engine::Ref<engine::Button> button = pressed->GetComponent<engine::Button>();
  shell::Confirm("GiaoDienLanSu",
                 "Bạn muốn mua <color=yellow>buff " + engine::text::ToUpper(name) +
                        "</color> với giá <color=lime>" + price + " Kim cương</color>",
                    [self = engine::Ref<GiaoDienLanSu>(this), name, button] {
                      RequestJson data;
                      data["namebuff"] = name;
                      net::Send("GiaoDienLanSu", self.Get(), "LanSu", "MuaBuff", data,
                           [button](GiaoDienLanSu&, const RequestJson& answer) {
                             // Only an accepted purchase disables the button; the server's message
                             // is shown either way.
                             if (answer["status"].AsString() == "0" && button) button->interactable = false;
                             Notice(answer["message"].AsString());
                           });
                    },
                 shell::BelowWaitOverlay(false));
}

void GiaoDienLanSu::VaoMapLanSu() {
  net::Send("GiaoDienLanSu", this, "LanSu", "DanhLanSu", [](GiaoDienLanSu& screen, const RequestJson& answer) {
    if (!Ok(answer)) return;
    VienChinh* stage = VienChinh::vienchinh.Get();
    if (stage == nullptr) {
      debug::LogWarning("GiaoDienLanSu: no battle stage; the fight does not start");
      return;
    }
    // The line-up is requested before the boss is created, and the boss before its hit points are
    // set. All of it waits for the server's consent, so a refusal leaves the event screen open.
    stage->GetDoiHinh("BossLanSu", CheDoDau::LanSu);
    Show(stage->TruXanh.Get(), true);
    Show(stage->TruDo.Get(), true);
    // A NameBossLanSu of "A" loads "GameData/LanSu/LanSuA". If that fails, the return value is not
    // needed: the hit points still go to the tower.
    screen.TaoLanSu("LanSu" + answer["NameBossLanSu"].AsString(), answer["dame"].AsFloat());
    // The server sends the total, which is split evenly over three bars: 3000 gives 1000 each.
    const float h = answer["hp"].AsFloat() / 3;
    SetHpLanSu({h, h, h});
    stage->SetBGMap("BGLanSu");
    // Hidden, not destroyed, so the screen keeps the HUD's former parent and its repeating
    // countdowns.
    screen.sceneObject()->SetActive(false);
  });
}

std::shared_ptr<engine::Template> GiaoDienLanSu::GetObjectLanSu(const std::string& nameBoss) {
  return Inventory::LoadObjectResource("GameData/LanSu/" + nameBoss);
}

// Returns null when the team root or the template is absent. A boss without a fighter is logged
// but still placed and returned.
SceneObject* GiaoDienLanSu::TaoLanSu(const std::string& nameBoss, float dame) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  SceneObject* root = stage != nullptr ? stage->TeamDo.Get() : nullptr;
  if (root == nullptr) {
    debug::LogWarning("GiaoDienLanSu: no red team root for the boss");
    return nullptr;
  }
  // The variant comes from the server; the load refuses a path that leaves
  // the assets.
  std::shared_ptr<engine::Template> prototype = GetObjectLanSu(nameBoss);
  if (!prototype) {
    debug::LogWarning("GiaoDienLanSu: no boss \"" + nameBoss + "\"; the fight goes on against the tower");
    return nullptr;
  }
  SceneObject* boss = engine::Instantiate(*prototype, root->position(), root);
  if (boss == nullptr) return nullptr;
  boss->SetPosition(root->position());
  // "SkillDra" must exist under the boss before its fighter is looked up; without it dame and
  // xuyengiap are not set.
  SceneObject* body = boss->FindChild("SkillDra");
  if (auto* fighter = body != nullptr ? PVEManager::FighterOf(boss) : nullptr) {
    fighter->dame = dame;
    fighter->xuyengiap = 99999;
  } else {
    debug::LogWarning("GiaoDienLanSu: the boss \"" + nameBoss + "\" has no fighter");
  }
  // The boss stands in the red tower's place; the tower's fall is the boss's.
  if (auto* sr = stage->TruDo ? stage->TruDo->GetComponent<engine::SpriteRenderer>() : nullptr) {
    // Only the drawing is switched off. The tower object has to stay, because it carries the hit
    // points and actionwin.
    sr->SetEnabled(false);
  }
  if (auto* tower = stage->TruDo ? stage->TruDo->GetComponent<TruVienChinh>() : nullptr) {
    // The callback holds the boss as a Ref, since the boss may be destroyed before the tower
    // falls.
    tower->actionwin = [bossRef = engine::Ref<SceneObject>(boss)] { LanSuThua(bossRef); };
  }
  return boss;
}

void GiaoDienLanSu::LanSuThua(const engine::Ref<SceneObject>& bossRef) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage == nullptr) return;
  if (auto* tower = stage->TruDo ? stage->TruDo->GetComponent<TruVienChinh>() : nullptr) tower->actionwin = nullptr;
  if (CrGame* g = CrGame::ins.Get()) {
    g->SetPanelThangCap(true);
    if (g->txtThangCap) g->txtThangCap->text = "";
  }
  // Started before the boss is looked up, so the panel and its OffThangCap routine run even when
  // the boss has already gone.
  stage->StartRoutine(stage->OffThangCap());
  SceneObject* boss = bossRef.Get();
  if (boss == nullptr) return;
  boss->SetActive(false);
  std::shared_ptr<engine::Template> effect = Inventory::ins ? Inventory::ins->GetEffect("LanSuNo") : nullptr;
  if (!effect) {
    debug::LogWarning("GiaoDienLanSu: no effect \"LanSuNo\"");
    return;
  }
  const engine::Vec3 p = boss->position();
  // Created on its own and not under the boss, which has just been hidden. A boss at (4, 1, -2)
  // gets the effect at (4, 4, 0).
  SceneObject* no = engine::Instantiate(*effect, engine::Vec3{p.x, p.y + 3, 0});
  if (no != nullptr) engine::Destroy(no, 5);
}

void GiaoDienLanSu::SetHpLanSu(const std::vector<float>& hp) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  auto* tower = stage != nullptr && stage->TruDo ? stage->TruDo->GetComponent<TruVienChinh>() : nullptr;
  if (tower == nullptr) {
    debug::LogWarning("GiaoDienLanSu: no red tower for the boss's hit points");
    return;
  }
  // Fixed at 2 whatever the length of hp; VaoMapLanSu passes three entries.
  tower->allmau = 2;
  tower->MaxHp = hp;
  tower->Hp = hp;
  // Called after MaxHp and Hp are both set, so the display is built from the new values.
  tower->LoadImgHp();
}

// Sends nothing itself: the request goes out when the returned function is called. That function
// captures only kq and quayve by value, so it does not depend on the event screen being alive.
std::function<void()> GiaoDienLanSu::KetQua(KetQuaTranDau kq, bool quayve) {
  return [kq, quayve] {
    RequestJson data;
    // Any result other than Thang is reported as "Thua".
    data["kq"] = kq == KetQuaTranDau::Thang ? "Thang" : "Thua";
    net::Send(
        "GiaoDienLanSu", "LanSu", "KetQua", data,
        [kq, quayve](const RequestJson& answer) {
          if (!Ok(answer)) return;
          // With quayve the event screen is reopened and the result panel is skipped. A refused
          // request does neither and only shows the server's message.
          if (quayve) {
            if (CrGame* g = CrGame::ins.Get()) g->OpenGiaoDienLanSu();
            return;
          }
          VienChinh* stage = VienChinh::vienchinh.Get();
          GiaoDienPVPBase* hud = stage != nullptr ? stage->GiaoDienDangMo() : nullptr;
          if (hud == nullptr) return;
          Show(hud->menuWin.Get(), true);
          const bool thang = kq == KetQuaTranDau::Thang;
          if (hud->spriteWin) hud->spriteWin->sprite = thang ? hud->thang : hud->thua;
          if (hud->thongtin) hud->thongtin->text = thang ? "Bạn đã đánh bại Trùm Lân Sư" : "Bạn đã bị đánh bại";
          SetText(hud->panelBatdau.Get(), 2, "");
          if (hud->btnSetting) hud->btnSetting->sceneObject()->SetActive(true);
          // Comes after the win or lose sprite is assigned, because the two may differ in size.
          if (hud->spriteWin) hud->spriteWin->SetNativeSize();
        },
        net::Gate::Force);
  };
}

void GiaoDienLanSu::TrangBi() {
  if (!AllMenu::ins) return;
  // Placed one step above this screen: at sibling index 4 the menu gets 5. MoDoiHinh instead
  // places the same menu relative to the "trencung" object.
  AllMenu::ins->GetCreateMenu("MenuDoiHinh", SceneObject::FindWithTag("trencung"), true,
                              sceneObject()->GetSiblingIndex() + 1);
}

SceneObject* GiaoDienLanSu::BangXepHang() const { return FindBelow(sceneObject(), "BxhDanhGiaVongToc"); }

void GiaoDienLanSu::DienNguoiCongHien(const RequestJson& arrayTop) {
  SceneObject* scroll = FindBelow(BangXepHang(), "Scroll View");
  // The rows are a fixed set found by position and are never created here, so their number limits
  // how many entries can be shown.
  SceneObject* rows = ChildOf(ChildOf(scroll, 0), 0);
  const int n = arrayTop.Count();
  // Rows past this ranking's entries would show another tribe's players.
  for (int i = n; rows != nullptr && i < rows->ChildCount(); ++i) rows->Child(i)->SetActive(false);
  for (int i = 0; i < n; ++i) {
    SceneObject* row = ChildOf(rows, i);
    if (row == nullptr) {
      debug::LogWarning("GiaoDienLanSu: more contributors than rows; the rest are not shown");
      return;
    }
    const RequestJson e = arrayTop[i];
    // An earlier, shorter ranking may have hidden this row. With 10 rows and 7 entries, rows 7 to
    // 9 are hidden and rows 0 to 6 filled.
    row->SetActive(true);
    LoadAvatar(e["idfb"].AsString(), ChildOf(row, 0), ChildOf(row, 1));
    SetText(row, 2, e["Name"].AsString());
    SetText(row, 3, e["DanhVong"].AsString());
  }
}

void GiaoDienLanSu::OpenBxhDanhGiaVongToc() {
  net::Send("GiaoDienLanSu", this, "LanSu", "GetBXH", [](GiaoDienLanSu& screen, const RequestJson& answer) {
    if (!Ok(answer)) return;
    SceneObject* panel = screen.BangXepHang();
    if (panel == nullptr) {
      debug::LogWarning("GiaoDienLanSu: no panel \"BxhDanhGiaVongToc\"");
      return;
    }
    panel->SetActive(true);
    std::vector<SceneObject*> bars;
    SceneObject* holder = ChildOf(panel, 1);
    // The holder's last child is left out: six children give five bars.
    for (int i = 0; holder != nullptr && i + 1 < holder->ChildCount(); ++i) bars.push_back(holder->Child(i));
    VeThanhToc(bars, answer["TopDameBossTheoToc"], screen.iconToc);
    // The same answer fills both halves: damage by tribe in the bars, contributors in the rows.
    screen.DienNguoiCongHien(answer["arrayTop"]);
  }, net::Gate::Force);
}

void GiaoDienLanSu::ChonBxhDanhVong() {
  SceneObject* tab = PressedObject();
  if (tab == nullptr) {
    debug::LogWarning("GiaoDienLanSu.ChonBxhDanhVong: no pressed tribe tab");
    return;
  }
  // The tab's object name is the tribe key. It goes into the request and, through GetStrToc, into
  // the title.
  const std::string key = tab->name();
  // The tab is used again in the answer, when it may have been destroyed; the list is still filled
  // then, only the highlight is skipped.
  engine::Ref<SceneObject> tabRef(tab);
  RequestJson data;
  data["Toc"] = key;
  net::Send("GiaoDienLanSu", this, "LanSu", "SwichBxhDanhVong", data, [key, tabRef](GiaoDienLanSu& screen, const RequestJson& answer) {
    if (!Ok(answer)) return;
    if (SceneObject* pressed = tabRef.Get(); pressed != nullptr && pressed->parent() != nullptr) {
      SceneObject* tabs = pressed->parent();
      for (int i = 0; i < tabs->ChildCount(); ++i) {
        if (auto* img = tabs->Child(i)->GetComponent<engine::Image>()) {
          // The highlight moves only after the server has accepted, so a refused request leaves
          // tab and list in agreement.
          img->sprite = tabs->Child(i) == pressed ? screen.spriteChon : screen.spriteChuaChon;
        }
      }
    }
    SceneObject* panel = screen.BangXepHang();
    Show(panel, true);
    if (SceneObject* label = FindBelow(FindBelow(panel, "Scroll View"), "txtbxh")) {
      if (auto* t = label->GetComponent<engine::Text>()) t->text = "Bảng Top 10 Cống Hiến Tộc" + GetStrToc(key);
    }
    screen.DienNguoiCongHien(answer["arrayTop"]);
  }, net::Gate::Force);
}

void GiaoDienLanSu::VeNha() {
  AudioManager::SetSoundBg("nhacnen0", false);
  if (CrGame* g = CrGame::ins.Get()) {
    SceneObject* dao = g->AllDao ? g->AllDao->FindChild("BGDao" + std::to_string(g->DangODao)) : nullptr;
    if (dao != nullptr) {
      dao->SetActive(true);
      const engine::Vec3 p = dao->position();
      // Takes x and y from the island and keeps z at -10, as the way out of the online room does.
      g->sceneObject()->SetPosition({p.x, p.y, -10});
    }
    if (g->giaodien) {
      g->giaodien->SetActive(true);
      // Back under the game canvas; where none is tagged, where the screen
      // took it from: the HUD must not go with the screen.
      SceneObject* canvas = SceneObject::FindWithTag("CanvasS");
      if (canvas == nullptr) canvas = hudParent_.Get();
      if (canvas != nullptr) {
        g->giaodien->SetParent(canvas, true);
      } else if (g->giaodien->parent() == sceneObject()) {
        g->giaodien->SetParent(nullptr, true);
      }
    }
    if (g->txtDanhVong) g->txtDanhVong->sceneObject()->SetActive(false);
  }
  // Undoes the hiding done in ParseData.
  ShowLobbyHidden(true);
  // Must stay the last step: this screen belongs to the menu being destroyed, so no member may be
  // used after it.
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
}

}  // namespace game
