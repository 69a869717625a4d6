/*
 * Drives an event screen where squirrels are released at an octopus and its tentacles are fought
 * in separate battles. ParseData fills the counts, HP bar, milestone track and mode locks from the
 * server's data; ThaSoc and its answer refresh the counts and the track, while DanhBachTuoc lowers
 * the HP locally. For a battle, GetDoiHinh stores the chosen mode in CheDoDanh, XemGia asks for
 * the price and a confirmation, and VaoMapDanhXucTu requests the fight. VaoTran then starts it and
 * takes the screen down. The result is reported by KetQua from static state, because the screen
 * that began the battle no longer exists by then.
 */
#include "game/events/y2023/EventDaiChienThuyQuai.h"

#include <array>
#include <utility>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/TranXucTu.h"
#include "game/battle/VienChinh.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventOpener.h"
#include "game/events/common/GiaoDienRuongThanBi.h"
#include "game/events/common/EventLayout.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;

namespace {

constexpr const char* kMenu = "EventDaiChienThuyQuai";
constexpr const char* kHead = "Đầu Bạch Tuộc Ma";
constexpr int kSquirrelsPerRelease = 3;
// Three squirrels at this gap keep the release button locked for about 0.3 s, as ThaSocRoutine
// also waits after the last one.
constexpr float kReleaseGap = 0.1f;
constexpr float kFlashSeconds = 0.2f;
// VaoMapDanhXucTu and KetQua compare the method with this name to tell the final blow from a
// normal battle: it sends no mode and reports its result under another method.
constexpr const char* kFinalBlow = "DanhXucTuKetLieu";
// Slots not ready are dimmed: their two pictures white at these alphas.
constexpr float kDimBack = 154.0f / 255.0f, kDimFront = 175.0f / 255.0f;
// The tentacle units' templates and the battle background.
constexpr const char* kThuMuc = "GameData/EventDaiChienThuyQuai/";
constexpr const char* kHinhNen = "BGBachTuoc";
constexpr const char* kRuong = "RuongThanBi";

}  // namespace

// The fields bound in Reflect are not filled yet at this point, so the helpers get addresses of
// fields or lambdas that read them later, not their present values.
EventDaiChienThuyQuai::EventDaiChienThuyQuai()
    : track(*this,
            Gd1TrackConfig({&chuaduocnhan, &duocnhan, &danhan, &sprite1, &sprite2}, "SoSocTha",
                           [this] { return ScrollViewallMocQua.Get(); }),
            nullptr) {
  venha.config.menu = kMenu;
  // ParseData moves objtrencung out of the screen into the shell's top layer, so it would not go
  // away with the screen and is named here separately.
  venha.config.destroyAfterSound = [this] { return std::vector<SceneObject*>{objtrencung.Get()}; };
  // Asked for when a menu is opened, because the shell or its top layer may be absent now or
  // replaced later; the result is null without a shell.
  const auto top = [] {
    CrGame* shell = shell::Game();
    return shell != nullptr ? shell->trencung.Get() : nullptr;
  };
  muaitem.config.cached = true;
  muaitem.config.parent = top;
  muaitem.config.title = [](std::string_view item) { return txtTv(std::string(item)); };
  // The default note is copied into the lambda before the config's noteOf is set. Fast-play
  // tickets get no note, other items the default one.
  muaitem.config.noteOf = [note = muaitem.config.note](std::string_view item) {
    return item == "VeChoiNhanh" ? std::string() : note;
  };
  muaitem.config.eventPicture = true;
  // Writes the new count into the counter beside the item bought. Rows under "Item" use the same
  // form as SetTextItem: "2" becomes a red 2 followed by "/3", and "5" becomes "5/3". Counters
  // elsewhere keep the plain number.
  muaitem.config.afterBuy = [this](const RequestJson& answer) {
    engine::Text* counter = muaitem.txtupdate.Get();
    if (counter == nullptr) return;
    const std::string n = answer["soitem"].AsString();
    counter->text = n;
    SceneObject* row = counter->sceneObject()->parent();
    SceneObject* rows = row != nullptr ? row->parent() : nullptr;
    long long count = 0;
    if (rows != nullptr && rows->name() == "Item" && events::WholeNumber(n, count)) {
      counter->text = count < 3 ? "<color=red>" + n + "</color>/3" : n + "/3";
    }
  };
  nhiemvu.config.parent = top;
  nhiemvu.config.formatCash = false;
  doimanh.config.goodsNativeSize = false;
  doimanh.config.eventGoodsNativeSize = true;
  doimanh.config.goodsSide = 0;
  doimanh.config.rebuildRequirements = false;
  doimanh.config.doiQua2 = false;
  doimanh.config.logDetail = false;
  doimanh.config.closeSound = ShardExchange::CloseSound::AfterClosing;
}

// Scene data reaches fields and button methods through these strings, so renaming a member in C++
// must leave its string as it is or the binding is lost.
void EventDaiChienThuyQuai::Reflect(engine::Reflector<EventDaiChienThuyQuai>& r) {
  r.Base<EventManager>()
      .Field("SocConThuong", &EventDaiChienThuyQuai::SocConThuong)
      .Field("SocCon", &EventDaiChienThuyQuai::SocCon)
      .Field("point0", &EventDaiChienThuyQuai::point0)
      .Field("pontnhatren", &EventDaiChienThuyQuai::pontnhatren)
      .Field("MauBachTuoc", &EventDaiChienThuyQuai::MauBachTuoc)
      .Field("fillHp", &EventDaiChienThuyQuai::fillHp)
      .Field("BachTuoc", &EventDaiChienThuyQuai::BachTuoc)
      .Field("materialXucTu", &EventDaiChienThuyQuai::materialXucTu)
      .Field("btnTieuDietXucTu", &EventDaiChienThuyQuai::btnTieuDietXucTu)
      .Field("GAllItem", &EventDaiChienThuyQuai::GAllItem)
      .Field("ScrollViewallMocQua", &EventDaiChienThuyQuai::ScrollViewallMocQua)
      .Field("sprite1", &EventDaiChienThuyQuai::sprite1)
      .Field("sprite2", &EventDaiChienThuyQuai::sprite2)
      .Field("chuaduocnhan", &EventDaiChienThuyQuai::chuaduocnhan)
      .Field("duocnhan", &EventDaiChienThuyQuai::duocnhan)
      .Field("danhan", &EventDaiChienThuyQuai::danhan)
      .Field("GiaoDienCheDoDanh", &EventDaiChienThuyQuai::GiaoDienCheDoDanh)
      .Field("GiaoDienDoiHinhCHienDau", &EventDaiChienThuyQuai::GiaoDienDoiHinhCHienDau)
      .Field("objtrencung", &EventDaiChienThuyQuai::objtrencung)
      .Method("NhanQuaTichLuyGd1", &EventDaiChienThuyQuai::NhanQuaTichLuyGd1)
      .Method("XemBonus", &EventDaiChienThuyQuai::XemBonus)
      .Method("TrangBi", &EventDaiChienThuyQuai::TrangBi)
      .Method("ChangeSprite", &EventDaiChienThuyQuai::ChangeSprite)
      .Method("VeNha", &EventDaiChienThuyQuai::VeNha)
      .Method("ThaSoc", &EventDaiChienThuyQuai::ThaSoc)
      .Method("GetDoiHinh", &EventDaiChienThuyQuai::GetDoiHinh)
      .Method("XemGiaDanhXucTu", &EventDaiChienThuyQuai::XemGiaDanhXucTu)
      .Method("XemCanQuet", &EventDaiChienThuyQuai::XemCanQuet)
      .Method("CanQuet", &EventDaiChienThuyQuai::CanQuet)
      .Method("VaoMapDanhXucTu", &EventDaiChienThuyQuai::VaoMapDanhXucTu)
      .Method("OpenMenuNhiemvu", &EventDaiChienThuyQuai::OpenMenuNhiemvu)
      .Method("OpenGiaoDienRuong", &EventDaiChienThuyQuai::OpenGiaoDienRuong);
  ReflectBuyPopup(r);
}

void EventDaiChienThuyQuai::ABSAwake() {
  ins = this;
  // Kept for the hit flash in DamageRoutine. Without a renderer the material stays empty and the
  // flash is skipped there.
  if (engine::SpriteRenderer* renderer = materialXucTu.Get()) material = renderer->material();
}

// ---- opening -----------------------------------------------------------------------

void EventDaiChienThuyQuai::ParseData(const RequestJson& json) {
  AudioManager::SetSoundBg("nhacnen1", false);
  // The buy pop-up and the task list open just above the screen.
  muaitem.config.index = nhiemvu.config.index = sceneObject()->GetSiblingIndex() + 1;
  SetTextItem(json);
  CrGame* shell = shell::Game();
  // This part of the screen is hung on the shell's top layer, so from here on it has its own
  // lifetime: leaving for home or for a battle must destroy it explicitly.
  if (shell != nullptr && shell->trencung && objtrencung) {
    objtrencung->SetParent(shell->trencung.Get(), true);
    objtrencung->SetSiblingIndex(1);
  }
  const RequestJson data = json["data"];
  SceneObject* label = ChildAt(MauBachTuoc.Get(), 1);
  events::SetText(label, "Xúc tu " + std::to_string(data["XucTuHienTai"].AsInt()));
  ArrHHp = json["HpXucTu"];
  XucTuHienTai = data["XucTuHienTai"].AsInt();
  HpBachTuoc = data["HpXucTu"].AsFloat();
  MaxHpBachTuoc = json["MaxHpXucTu"].AsFloat();
  // Needs both the current and the full HP, so it follows their assignment.
  HienHp();
  LoadMocQuaGD1(data["QuaTichLuyGD1"], json["allMocDiemGD1"], data["SoSocTha"].AsInt());
  SetGgCheDo(data["allchedo"]);
  // The finishing button depends on the current tentacle's HP; the head stage below overrides this
  // and shows it at any HP.
  engine::SetActive(btnTieuDietXucTu.Get(), HpBachTuoc <= 0);
  // HeadStage compares XucTuHienTai with ArrHHp, so it can be asked only after both were read
  // above. It replaces the tentacle label and swaps the BachTuoc object for "BachTuocMa".
  if (HeadStage()) {
    events::SetText(label, kHead);
    engine::SetActive(BachTuoc.Get(), false);
    engine::SetActive(sceneObject()->FindChild("BachTuocMa"), true);
    engine::SetActive(btnTieuDietXucTu.Get(), true);
  }
  SceneObject* gift = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  if (gift != nullptr) {
    // The HUD's gift button is borrowed, not owned. VaoTran hands it back before it destroys the
    // top part the button is hung on here.
    btnHopQua = gift;
    if (objtrencung) gift->SetParent(objtrencung.Get(), true);
  } else {
    debug::LogWarning("EventDaiChienThuyQuai: no gift button \"btnQuaOnline\" on the HUD to borrow");
  }
}

// The last entry of the HP list stands for the head. With five entries, stages 0 to 3 are
// tentacles and stage 4 is the head.
bool EventDaiChienThuyQuai::HeadStage() const { return XucTuHienTai >= ArrHHp.Count() - 1; }

void EventDaiChienThuyQuai::SetTextItem(const RequestJson& json) {
  // The order must match the rows of GAllItem, as key i fills row i. The texts sit in child 1 of
  // each row.
  static constexpr std::array<const char*, 4> kKeys = {"SocCon", "AoGiap", "MuGiap", "VuKhi"};
  const RequestJson data = json["data"];
  for (int i = 0; i < static_cast<int>(kKeys.size()); ++i) {
    const std::string text = data[kKeys[i]].AsString();
    long long n = 0;
    if (!events::WholeNumber(text, n)) {
      debug::LogWarning(std::string("EventDaiChienThuyQuai: count \"") + kKeys[i] + "\" reads \"" + text +
                        "\", no whole number; its row is left as it was");
      continue;
    }
    // Three is the amount wanted, and fewer is shown in red: "2" gives a red 2 followed by "/3",
    // "7" gives "7/3".
    events::SetText(ChildAt(ChildAt(GAllItem.Get(), i), 1), n < 3 ? "<color=red>" + text + "</color>/3" : text + "/3");
  }
}

std::string EventDaiChienThuyQuai::PhanTram(float hp, float maxHp) {
  // Guards the division: a full HP of 0 or less reads "0%". Otherwise the share is rounded to one
  // decimal, so 1 of 3 gives "33.3%".
  if (maxHp <= 0) return "0%";
  const float p = hp / maxHp * 100.0f;
  return engine::text::ToString(engine::text::RoundHalfEven(static_cast<double>(p), 1)) + "%";
}

void EventDaiChienThuyQuai::HienHp() {
  // A full HP of 0 or less leaves the bar empty instead of a fill that is no number.
  if (engine::Image* bar = fillHp.Get()) bar->fillAmount = MaxHpBachTuoc > 0 ? HpBachTuoc / MaxHpBachTuoc : 0;
  events::SetText(ChildAt(MauBachTuoc.Get(), 2), PhanTram(HpBachTuoc, MaxHpBachTuoc));
}

void EventDaiChienThuyQuai::SetGgCheDo(const RequestJson& allchedo) {
  SceneObject* buttons = ChildAt(GiaoDienCheDoDanh.Get(), 0);
  for (const char* mode : {"thuong", "kho", "acmong"}) {
    // A mode the server has not opened is left as the scene has it; this method takes locks away
    // but does not put one back. GetDoiHinh later reads the lock's active state to decide whether
    // the mode can be chosen.
    if (!allchedo[mode].AsBool()) continue;
    SceneObject* button = buttons != nullptr ? buttons->FindChild(mode) : nullptr;
    engine::SetActive(ChildAt(button, 0), false);
  }
}

void EventDaiChienThuyQuai::LoadMocQuaGD1(const RequestJson& allmocqua, const RequestJson& diemmocqua,
                                          int banhtrungthu) {
  // The last argument is the number of squirrels released, as both callers pass "SoSocTha"; it is
  // the score the milestones are measured against.
  track.LoadMocQuaGD1(allmocqua, diemmocqua, banhtrungthu);
}

// ---- buttons ------------------------------------------------------------------------------

void EventDaiChienThuyQuai::XemBonus(bool enable) {
  SceneObject* panel = ChildAt(events::Pressed(), 0);
  // Remembers the latest wish for the panel. If the panel is closed while the request is under
  // way, the answer finds false here and does not open it again.
  enablepanelbonus = enable;
  if (!enable) {
    engine::SetActive(panel, false);
    return;
  }
  net::Send("EventDaiChienThuyQuai", nameEvent, "XemBonus",
            [self = engine::Ref<EventDaiChienThuyQuai>(this), panelRef = engine::Ref<SceneObject>(panel)](
                const RequestJson& answer) {
              EventDaiChienThuyQuai* screen = self.Get();
              if (screen == nullptr || answer["status"].AsString() != "0" || !screen->enablepanelbonus) return;
              if (SceneObject* p = panelRef.Get()) {
                events::SetText(ChildAt(p, 0), answer["str"].AsString());
                p->SetActive(true);
              }
            });
}

void EventDaiChienThuyQuai::TrangBi() {
  AudioManager::SoundClick();
  CrGame* shell = shell::Game();
  SceneObject* top = SceneObject::FindWithTag("trencung");
  if (AllMenu::ins == nullptr || shell == nullptr || top == nullptr) {
    debug::LogWarning("EventDaiChienThuyQuai: no menu cache or top layer for \"MenuDoiHinh\"");
    return;
  }
  // The menu takes the loading panel's place in the order, or index 1 when the shell has no such
  // panel.
  const int index = shell->panelLoadDao ? shell->panelLoadDao->GetSiblingIndex() : 1;
  AllMenu::ins->GetCreateMenu("MenuDoiHinh", top, true, index);
}

void EventDaiChienThuyQuai::ChangeSprite(const std::string& path) {
  engine::Image* image = events::ImageOf(events::Pressed());
  if (image == nullptr) return;
  image->sprite = engine::Resources::TryLoad<engine::Sprite>(path);
  // The new sprite may differ in size from the old one, so the picture is resized after the swap.
  image->SetNativeSize();
}

// ---- squirrels and hits ---------------------------------------------------------------------

void EventDaiChienThuyQuai::ThaSoc() {
  AudioManager::SoundClick();
  // False from an accepted release until ThaSocRoutine has let out its last squirrel; presses in
  // that time make the click sound but send nothing.
  if (!duoctha) return;
  net::Send("EventDaiChienThuyQuai", this, nameEvent, "ThaSocCon", &EventDaiChienThuyQuai::Released);
}

void EventDaiChienThuyQuai::Released(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  // Locked only once the server has accepted. A refused release returns above with duoctha still
  // true, so the player can try again.
  duoctha = false;
  SetTextItem(answer);
  StartRoutine(ThaSocRoutine());
  // Here the milestone fields lie at the top of the answer, whereas ParseData finds two of them
  // under "data"; the item counts are under "data" in both.
  LoadMocQuaGD1(answer["QuaTichLuyGD1"], answer["allMocDiemGD1"], answer["SoSocTha"].AsInt());
}

SceneObject* EventDaiChienThuyQuai::Spawn(SceneObject* squirrel, SceneObject* at) {
  if (squirrel == nullptr || at == nullptr) {
    debug::LogWarning("EventDaiChienThuyQuai: a squirrel template or its start point is missing");
    return nullptr;
  }
  // The copy becomes a child of the screen and so goes away with it. It is activated after it has
  // been placed, so it does not appear at the template's position first.
  SceneObject* copy = engine::Instantiate(squirrel, sceneObject());
  copy->SetPosition(at->position());
  copy->SetActive(true);
  return copy;
}

engine::Routine EventDaiChienThuyQuai::ThaSocRoutine() {
  for (int i = 0; i < kSquirrelsPerRelease; ++i) {
    Spawn(SocConThuong.Get(), point0.Get());
    co_await engine::Wait(kReleaseGap);
  }
  duoctha = true;
}

// Releases one squirrel from the second template at its own start point. It sends nothing and does
// not touch duoctha, so it can run during a normal release.
void EventDaiChienThuyQuai::ThaSocGiap() { Spawn(SocCon.Get(), pontnhatren.Get()); }

void EventDaiChienThuyQuai::DanhBachTuoc(float dame) {
  // The HP is lowered on the client alone and not clamped, which is why the tests for a beaten
  // tentacle use 0 or less instead of equality.
  HpBachTuoc -= dame;
  HienHp();
  // Hits that land during a running flash still cost HP but start no second flash, so the first
  // routine cannot switch the effect off under a later one.
  if (!isDamagedActive) StartRoutine(DamageRoutine());
  if (HpBachTuoc <= 0) engine::SetActive(btnTieuDietXucTu.Get(), true);
}

// Turns the material's damage switch on for kFlashSeconds. The flag is handled outside the
// material checks, so a missing material does not leave it set.
engine::Routine EventDaiChienThuyQuai::DamageRoutine() {
  if (material) material->SetFloat("_IsDamaged", 1);
  isDamagedActive = true;
  co_await engine::Wait(kFlashSeconds);
  if (material) material->SetFloat("_IsDamaged", 0);
  isDamagedActive = false;
}

// ---- tentacle battles ----------------------------------------------------------------------

std::string EventDaiChienThuyQuai::GetTxtCheDo(const std::string& s) {
  if (s == "thuong") return "<color=cyan>Thường</color>";
  if (s == "kho") return "<color=orange>Khó</color>";
  if (s == "acmong") return "<color=red>Ác Mộng</color>";
  // The fallback for any other mode name, an empty one included.
  return "Dễ";
}

std::string EventDaiChienThuyQuai::TxtDaDanh(const RequestJson& answer) {
  return "Hôm nay bạn đã đánh <color=lime>" + answer["luotdanh"].AsString() + "/" + answer["maxluotdanh"].AsString() +
         "</color> lượt";
}

SceneObject* EventDaiChienThuyQuai::DoiHinhPart(const char* name) const {
  // The labels and slots lie under the panel's first child, while the count rows that SetCount
  // looks up are direct children of the panel itself.
  SceneObject* inner = ChildAt(GiaoDienDoiHinhCHienDau.Get(), 0);
  return inner != nullptr ? inner->FindChild(name) : nullptr;
}

void EventDaiChienThuyQuai::SetCount(const char* row, const std::string& text) const {
  SceneObject* panel = GiaoDienDoiHinhCHienDau.Get();
  events::SetText(ChildAt(panel != nullptr ? panel->FindChild(row) : nullptr, 1), text);
}

void EventDaiChienThuyQuai::GetDoiHinh() {
  AudioManager::SoundClick();
  SceneObject* button = events::Pressed();
  if (button == nullptr) return;
  // The button's object name is the mode key, one of those SetGgCheDo unlocks. It is stored in
  // CheDoDanh, which the sweep, the battle request and the result report send later.
  const std::string mode = button->name();
  CheDoDanh = mode;
  SceneObject* lock = ChildAt(button, 0);
  // Child 0 is the lock; while it is active the mode is closed and no request goes out.
  if (lock != nullptr && lock->activeSelf()) return;
  // The mode is captured by value, so the panel is titled with the mode this request asked for
  // even if another button is pressed before the answer arrives.
  net::Send(
      kMenu, this, nameEvent, "GetDoiHinhChienDau",
      [mode](EventDaiChienThuyQuai& s, const RequestJson& answer) {
        if (EventStatusOk(answer)) s.DrawDoiHinh(answer, mode);
      },
      net::Gate::Force);
}

void EventDaiChienThuyQuai::DrawDoiHinh(const RequestJson& answer, const std::string& mode) {
  events::SetText(ChildAt(DoiHinhPart("txtCheDo"), 0), "Chế độ:\r\n<size=35>" + GetTxtCheDo(mode) + "</size>");
  events::SetText(DoiHinhPart("txtDaDanh"), TxtDaDanh(answer));
  events::SetText(DoiHinhPart("txtBonus"),
                  "Tổng Bonus quà khi chiến thắng <color=lime>" + answer["tongbonus"].AsString() + "%</color>");
  engine::SetActive(GiaoDienDoiHinhCHienDau.Get(), true);
  SetCount("itemHuyHieuSocCon", answer["HuyHieuSocCon"].AsString());
  SetCount("VeChoiNhanh", answer["VeChoiNhanh"].AsString());
  SceneObject* slots = ChildAt(DoiHinhPart("ObjDoiHinhDaSanSang"), 0);
  const RequestJson doihinh = answer["DoiHinh"];
  for (int i = 0; slots != nullptr && i < slots->ChildCount(); ++i) {
    SceneObject* slot = slots->Child(i);
    // The slot's object name is the key in the answer. A ready slot shows its child 2, and the
    // others have their two pictures made partly transparent.
    if (doihinh[slot->name()].AsBool()) {
      engine::SetActive(ChildAt(slot, 2), true);
      continue;
    }
    for (const auto& [child, alpha] : {std::pair{0, kDimBack}, std::pair{1, kDimFront}}) {
      if (engine::Image* image = events::ImageOf(ChildAt(slot, child))) image->color = engine::Color{1, 1, 1, alpha};
    }
  }
}

// Common first step of battle and sweep: ask the server for the price, then run go. An empty
// message means there is nothing to confirm and go runs at once; otherwise it waits for the
// player's consent to the message. A null data leaves the "data" member out of the request.
void EventDaiChienThuyQuai::XemGia(const RequestJson* data, std::function<void(EventDaiChienThuyQuai&)> go) {
  AudioManager::SoundClick();
  RequestJson request = net::Request(nameEvent, "GetGiaMuaLuot");
  if (data != nullptr) request["data"] = *data;
  net::Send(kMenu, request,
            net::For(this,
                     [go = std::move(go)](EventDaiChienThuyQuai& s, const RequestJson& answer) {
                       if (!EventStatusOk(answer)) return;
                       const std::string message = answer["message"].AsString();
                       if (message.empty()) return go(s);
                       // The pop-up can outlast the screen, so it holds a weak reference and its
                       // own copy of go.
                       EventManager::OpenThongBaoChon(message, [self = engine::Ref<EventDaiChienThuyQuai>(&s), go] {
                         if (EventDaiChienThuyQuai* screen = self.Get()) go(*screen);
                       });
                     }),
            net::Gate::Force);
}

void EventDaiChienThuyQuai::XemGiaDanhXucTu() {
  XemGia(nullptr, [](EventDaiChienThuyQuai& s) { s.VaoMapDanhXucTu("DanhXucTu"); });
}

void EventDaiChienThuyQuai::XemCanQuet() {
  // The price request of a sweep carries a "data" member that a battle's request lacks; the rest
  // of the path is the same.
  RequestJson data;
  data["canquet"] = "";
  XemGia(&data, [](EventDaiChienThuyQuai& s) { s.CanQuet(); });
}

void EventDaiChienThuyQuai::CanQuet() {
  RequestJson data;
  data["chedodanh"] = CheDoDanh;
  net::Send(
      kMenu, this, nameEvent, "CanQuet", data,
      [](EventDaiChienThuyQuai& s, const RequestJson& answer) {
        // Shown before the status is tested, because the message is meant for success and refusal
        // alike. The counts change just on success.
        EventNotice(answer["message"].AsString());
        if (answer["status"].AsString() != "0") return;
        s.SetCount("VeChoiNhanh", answer["VeChoiNhanh"].AsString());
        s.SetCount("itemHuyHieuSocCon", answer["HuyHieuSocCon"].AsString());
        events::SetText(s.DoiHinhPart("txtDaDanh"), TxtDaDanh(answer));
      },
      net::Gate::Force);
}

void EventDaiChienThuyQuai::VaoMapDanhXucTu(const std::string& method) {
  // Kept in static state for KetQua, which needs to know after the battle which kind it was.
  methodd = method;
  auto done = [](EventDaiChienThuyQuai& s, const RequestJson& answer) {
    if (EventStatusOk(answer)) s.VaoTran(answer);
  };
  // The final blow has no difficulty mode, so its request goes out without "chedodanh".
  if (method == kFinalBlow) {
    net::Send(kMenu, this, nameEvent, method, done, net::Gate::Force);
    return;
  }
  RequestJson data;
  data["chedodanh"] = CheDoDanh;
  net::Send(kMenu, this, nameEvent, method, data, done, net::Gate::Force);
}

void EventDaiChienThuyQuai::VaoTran(const RequestJson& answer) {
  // Without a stage the method ends here, before anything is torn down, and the event screen stays
  // usable.
  VienChinh* stage = TranXucTu::SanSang("EventDaiChienThuyQuai", answer);
  if (stage == nullptr) return;
  const float dame = answer["dame"].AsFloat(), hp = answer["hp"].AsFloat();
  // Copied to static state because this screen, and its nameEvent with it, is gone when the result
  // is reported. The lambda below keeps its own copy for the same reason.
  nameEventDanh = nameEvent;
  const TranXucTu tran{kThuMuc, GetSprite(kHinhNen), &EventDaiChienThuyQuai::KetQua,
                       [cls = nameEvent] { events::OpenEvent(cls, "GetData", kMenu); }};
  tran.BatDau(*stage, answer["NameBoss"].AsString(), dame, hp);
  // The gift button was hung under objtrencung in ParseData, so it must be given back before that
  // object is destroyed or it would be destroyed too.
  GoHome::GiftBack(btnHopQua.Get());
  if (objtrencung) engine::Destroy(objtrencung.Get());
  // Comes last because it removes this screen's own menu; code that uses members must stay above
  // it.
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
}

std::function<void()> EventDaiChienThuyQuai::KetQua(KetQuaTranDau kq, bool quayve) {
  // Captures the outcome and the return flag but no screen. The method, mode and event name are
  // read from static state when the closure runs, so they must not be changed during a battle.
  return [kq, quayve] {
    const bool thang = kq == KetQuaTranDau::Thang;
    const bool ketlieu = methodd == kFinalBlow;
    RequestJson data;
    data["kq"] = thang ? "Thang" : "Thua";
    if (!ketlieu) data["chedodanh"] = CheDoDanh;
    net::Send(kMenu, nameEventDanh, ketlieu ? "KetQuaKetLieu" : "KetQua", data,
              [thang, quayve, ketlieu](const RequestJson& answer) {
                if (!EventStatusOk(answer)) return;
                // Returning reopens the event with fresh data and skips the result display.
                // Otherwise the result is shown, and a final blow adds its prize notice, also
                // after a defeat.
                if (quayve) return events::OpenEvent(nameEventDanh, "GetData", kMenu);
                TranXucTu::HienKetQua(thang);
                if (ketlieu) EventNotice(answer["infoqua"].AsString());
              });
  };
}

// ---- side menus ----------------------------------------------------------------------------

std::string EventDaiChienThuyQuai::txtTv(const std::string& s) {
  // Display names for the item keys, used as titles of the buy pop-up. An unknown key gives an
  // empty title.
  if (s == "SocCon") return "Sóc Con";
  if (s == "VuKhi") return "Vũ Khí";
  if (s == "MuGiap") return "Mũ Giáp";
  if (s == "AoGiap") return "Áo Giáp";
  if (s == "VeChoiNhanh") return "Vé chơi nhanh";
  return "";
}

void EventDaiChienThuyQuai::OpenGiaoDienRuong() {
  AudioManager::SoundClick();
  SceneObject* pressed = events::Pressed();
  // Read before sending, since the press is no longer current when the answer arrives. The
  // parent's name goes to the chest screen with the answer; it is empty when there is no pressed
  // object or no parent.
  const std::string name = pressed != nullptr && pressed->parent() != nullptr ? pressed->parent()->name() : "";
  RequestJson data;
  data["nameruong"] = kRuong;
  net::Send(
      kMenu, this, nameEvent, "GetDataRuong", data,
      [name](EventDaiChienThuyQuai& s, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        CrGame* shell = shell::Game();
        // Places the chest menu directly above this screen's top part, or at index 1 if that part
        // is gone.
        const int index = s.objtrencung ? s.objtrencung->GetSiblingIndex() + 1 : 1;
        SceneObject* menu =
            s.GetCreateMenu("GiaoDienRuongThanBi", shell != nullptr ? shell->trencung.Get() : nullptr, true, index);
        auto* chest = menu != nullptr ? menu->GetComponent<GiaoDienRuongThanBi>() : nullptr;
        // Covers both a menu that could not be created and one without the chest component; the
        // answer is then dropped with a warning.
        if (chest == nullptr) {
          debug::LogWarning("EventDaiChienThuyQuai: no card chest \"GiaoDienRuongThanBi\"");
          return;
        }
        chest->ParseData(answer, name);
      },
      net::Gate::Force);
}

}  // namespace game
