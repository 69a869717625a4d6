/*
 * Runs the egg panel: ParseData fills counters, price and milestone track, and later answers
 * update parts of them. Opening, fusion and conversion share one shape: a request goes out, its
 * handler checks the status, and a routine plays an effect before it writes new counts and hands
 * the prizes to reveal_. duocquay holds back another opening during the flash, and duocdunghop
 * holds back fusion while an opening or a fusion is under way. A path that ends without raising
 * its flag again leaves that action blocked. Costs, prize display and shard exchange are left to
 * cost_, reveal_ and doimanh_, which call back through functions set in the constructor.
 */
#include "game/events/garden_forest/GiaoDienMoTrungRungTien.h"

#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/LapTrack.h"
#include "game/events/garden_forest/EventLacVaoRungTien.h"
#include "game/events/garden_forest/ShopTrungNguSac.h"
#include "game/net/GamIns.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::ImageOf;
using events::SetText;

namespace {

constexpr const char* kScreen = "GiaoDienMoTrungRungTien";
constexpr const char* kShop = "ShopTrungNguSac";
constexpr int kBarFrom = 30, kBarTo = 100;  // the conversion's bar stops at a step drawn in [30, 100)
// With at most 99 steps the waits asked for add up to no more than 4.95.
constexpr float kStepMin = 0.0001f, kStepMax = 0.05f;

EventManager* Host() { return EventManager::ins.Get(); }

// "<color=lime>n/1</color>" above 0, else the same in red.
std::string SlotCount(int n) {
  // CountOf reads this text back to limit a conversion, so the two must change together. 7 gives
  // "<color=lime>7/1</color>".
  return std::string(n > 0 ? "<color=lime>" : "<color=red>") + std::to_string(n) + "/1</color>";
}

// The count of a slot text "<color=...>n/1</color>": after the first ">", up
// to the first "/"; 0 when that is no whole number.
int CountOf(const std::string& text) {
  // In "<color=lime>12/1</color>" the first ">" is at 11 and the first "/" at 14, so the two
  // characters from 12 are read: 12. Text without a tag, such as "5/1", is read from its start.
  const std::size_t slash = text.find('/');
  const std::size_t open = text.find('>');
  const std::size_t from = open == std::string::npos ? 0 : open + 1;
  // Positions are unsigned: with a "/" before the start, as in "</b>3", the length below would
  // wrap to a huge number.
  if (slash == std::string::npos || slash < from) return 0;
  long long n = 0;
  // The upper bound keeps the cast to int in range.
  if (!events::WholeNumber(text.substr(from, slash - from), n) || n < 0 || n > 1000000000) return 0;
  return static_cast<int>(n);
}

std::string TextOf(SceneObject* o) {
  // A missing object or text reads as empty, which CountOf turns into 0.
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : std::string();
}

}  // namespace

GiaoDienMoTrungRungTien::GiaoDienMoTrungRungTien()
    : cost_(*this,
            [this] {
              DrawCostConfig c;
              c.buttonX10 = "btnquayX10";
              c.buttonsOf = [this] { return sceneObject(); };
              c.eventIcon = "imgTrung";
              c.warningText =
                  "<color=red>Lượt quay này sẽ tốn</color> <color=magenta>Kim cương</color>\n"
                  "<color=yellow>(chỉ nhắc lần đầu)</color>";
              return c;
            }(),
            {}, [this](const std::string& x) { SendMoTrung(x); }),
      reveal_(*this, [this] {
        // alltuchat is read through a function at the time of use, not copied here, because the
        // field is filled by name after construction.
        DrawRevealConfig c = DrawRevealConfig::OwnPanel("loaiitem", [this] { return alltuchat; });
        c.clearOkListeners = true;
        c.skipEmpty = true;
        c.nameCellByItem = true;
        c.eventIcon = DrawRevealConfig::EventIconSize::NativeKeepScale;
        c.maxPrizes = kMaxPrizes;
        c.flyTargetOf = [this](SceneObject* cell) {
          // Relies on cells being named by item: a cell "TrungRongLua" flies to that egg's slot,
          // while a name without a slot flies to the five-colour egg counter.
          SceneObject* slot = cell != nullptr ? Slot(cell->name()) : nullptr;
          return slot != nullptr ? slot : Part("TrungNguSac");
        };
        return c;
      }()) {
  // The screen is looked up at each use, so the exchange does not hold on to one that has been
  // replaced.
  doimanh_.config.owner = [] { return Host(); };
  doimanh_.config.index = [](engine::Component& caller) { return caller.sceneObject()->GetSiblingIndex() + 1; };
  doimanh_.config.goodsNativeSize = false;
  doimanh_.config.eventGoodsNativeSize = true;
  doimanh_.config.goodsSide = 0;
  doimanh_.config.rebuildRequirements = false;
  doimanh_.config.doiQua2 = false;
  doimanh_.config.closeSound = ShardExchange::CloseSound::AfterClosing;
  // Runs when an exchange is answered, by which time the panel may be gone; the Ref shows that.
  // The exchange can change the opening cost and the egg stock, so both are redrawn here.
  doimanh_.config.afterExchange = [self = engine::Ref<GiaoDienMoTrungRungTien>(this)](const RequestJson& answer) {
    GiaoDienMoTrungRungTien* panel = self.Get();
    if (panel == nullptr) return;
    panel->SetYeuCau(answer["YeuCau"]);
    panel->SetCount("TrungVoSac", answer["TrungVoSac"].AsString());
    // Null unless the current event screen is the forest one, in which case its own two numbers
    // are updated too.
    if (auto* forest = dynamic_cast<EventLacVaoRungTien*>(Host()))
      forest->SetCanhCamYeuCau(answer["CanhCam"].AsInt(), answer["CanhCamYeuCau"].AsInt());
  };
}

void GiaoDienMoTrungRungTien::Reflect(engine::Reflector<GiaoDienMoTrungRungTien>& r) {
  using S = GiaoDienMoTrungRungTien;
  // The strings are the names by which fields and methods are found, so a renamed member must keep
  // its string or the bindings must change with it.
  r.Field("ObjTiaSet", &S::ObjTiaSet)
      .Field("alltuchat", &S::alltuchat)
      .Field("giaChuyenDoiTrung", &S::giaChuyenDoiTrung)
      .Field("panelnhanqua", &S::panelnhanqua)
      .Field("danhansprite", &S::danhansprite)
      .Method("MoTrung", &S::MoTrung)
      .Method("XacNhanQua", &S::XacNhanQua)
      .Method("DungHopTrung", &S::DungHopTrung)
      .Method("OpenChuyenDoiTrungRong", &S::OpenChuyenDoiTrungRong)
      .Method("TangSoLuong", &S::TangSoLuong)
      .Method("ChuyenDoiTrung", &S::ChuyenDoiTrung)
      .Method("OpenShopTrung", &S::OpenShopTrung)
      .Method("OpenMenuDoiManh", &S::OpenMenuDoiManh)
      .Method("XemManhDoi", &S::XemManhDoi)
      .Method("DoiManh", &S::DoiManh)
      .Method("ExitDoiManh", &S::ExitDoiManh)
      .Method("OpenMenuDoiManhRong", &S::OpenMenuDoiManhRong)
      .Method("VeNha", &S::VeNha);
}

SceneObject* GiaoDienMoTrungRungTien::Part(const char* name) const { return sceneObject()->FindChild(name); }

// Gives null for a name that is not one of the slots; the prize flight uses that to choose its
// other target.
SceneObject* GiaoDienMoTrungRungTien::Slot(const std::string& egg) const {
  SceneObject* slots = Part("allTrung");
  return slots != nullptr ? slots->FindChild(egg) : nullptr;
}

void GiaoDienMoTrungRungTien::SetCount(const char* part, const std::string& text) {
  SetText(ChildAt(Part(part), 1), text);
}

void GiaoDienMoTrungRungTien::SetSlots(const RequestJson& counts) {
  // Rewrites all five slots, so `counts` must hold every egg's total, not just those that changed.
  for (const char* egg : kEggs) SetText(ChildAt(Slot(egg), 1), SlotCount(counts[egg].AsInt()));
}

std::vector<int> GiaoDienMoTrungRungTien::Thresholds() const {
  std::vector<int> out;
  for (const RequestJson& m : allmoc.Children()) out.push_back(m.AsInt());
  return out;
}

// ---- load -----------------------------------------------------------------------

void GiaoDienMoTrungRungTien::ParseData(const RequestJson& json) {
  const RequestJson items = json["allItem"];
  SetSlots(items);
  for (const char* part : {"TrungVoSac", "TrungNguSac", "DaNguSac"}) SetCount(part, items[part].AsString());
  SetYeuCau(json["YeuCau"]);
  giaChuyenDoiTrung = json["giaChuyenDoiTrung"].AsFloat();
  // Must come before LoadMocQua and SetAllMoc, which both read allmoc through Thresholds. Anything
  // but an array becomes an empty one, giving a track without milestones.
  allmoc = json["allmoc"].IsArray() ? json["allmoc"] : RequestJson::Array();
  LoadMocQua(json["solanquay"].AsInt());
  panelnhanqua = Part("PanelNhanQua");
  if (EventManager* host = Host()) {
    // The gift button is moved under this panel while it is open. OpenShopTrung uses its place
    // among the children, and VeNha hands it back.
    if (SceneObject* gift = host->btnHopQua.Get()) gift->SetParent(sceneObject(), false);
  }
  sceneObject()->SetActive(true);
  SetAllMoc();
}

// ---- openings track ------------------------------------------------------------------

void GiaoDienMoTrungRungTien::SetAllMoc() {
  SceneObject* rows = ChildAt(ChildAt(Part("ScrollViewallMocQua"), 0), 0);
  const std::vector<int> thresholds = Thresholds();
  const int count = static_cast<int>(thresholds.size());
  // Marker k takes threshold k: for [10, 50] marker 0 shows "10" and marker 1 shows "50". The
  // count goes along because the last milestone has its own marker.
  for (int k = 0; k < count; ++k)
    SetText(ChildAt(events::LapMarker(rows, k, count), 0), std::to_string(thresholds[static_cast<std::size_t>(k)]));
}

void GiaoDienMoTrungRungTien::LoadMocQua(int vong) {
  // vong is the server's solanquay, taken from the panel's data at load and from the answer after
  // a fusion.
  events::FillLapTrack(ChildAt(ChildAt(Part("ScrollViewallMocQua"), 0), 0), Thresholds(), vong, danhansprite,
                       {.firstFromZero = true, .writeNumbers = true});
}

// ---- opening --------------------------------------------------------------------------

void GiaoDienMoTrungRungTien::MoTrung(const std::string& x) { cost_.QuayMayMan(x); }

// Reached through cost_, which was given this method in the constructor; MoTrung itself only asks
// cost_.
void GiaoDienMoTrungRungTien::SendMoTrung(const std::string& x) {
  if (!duocquay) return;
  // Fusion is held back from the sending on, since both actions change the egg counts. OnMoTrung
  // lifts this on a refusal, AfterOpening on success.
  duocdunghop = false;
  RequestJson data;
  data["solanquay"] = x;
  net::Send(kScreen, this, nameEvent, "MoTrung", data, &GiaoDienMoTrungRungTien::OnMoTrung, net::Gate::Force);
}

void GiaoDienMoTrungRungTien::OnMoTrung(const RequestJson& answer) {
  if (!EventStatusOk(answer)) {
    duocdunghop = true;
    return;
  }
  // Lowered only once the answer is accepted, and raised again after the flash of kFlash.
  duocquay = false;
  StartRoutine(AfterOpening(answer));
}

engine::Routine GiaoDienMoTrungRungTien::AfterOpening(RequestJson answer) {
  engine::SetActive(ObjTiaSet.Get(), true);
  co_await engine::Wait(kFlash);
  engine::SetActive(ObjTiaSet.Get(), false);
  // No wait follows from here on, so the new cost, the counter and both flags change in one go and
  // no press can fall between them.
  SetYeuCau(answer["YeuCau"]);
  duocquay = true;
  SetCount("TrungVoSac", answer["TrungVoSac"].AsString());
  DelayHienQua(answer["allqua"], true);
  duocdunghop = true;
}

void GiaoDienMoTrungRungTien::DelayHienQua(const RequestJson& allqua, bool updatetrung) {
  // Without updatetrung the counters are left alone: a fusion has already written its final counts
  // through SetSlots.
  if (!updatetrung) {
    reveal_.DelayHienQua(allqua);
    return;
  }
  reveal_.DelayHienQua(allqua, [self = engine::Ref<GiaoDienMoTrungRungTien>(this)](const RequestJson& reward) {
    GiaoDienMoTrungRungTien* panel = self.Get();
    // Only event items have a counter here. soluonghientai is the new total, not the amount won:
    // "TrungRongLua" with 3 makes its slot read "3/1" in lime.
    if (panel != nullptr && reward["loaiitem"].AsString() == "itemevent")
      panel->UpdateTrung(reward["nameitem"].AsString(), reward["soluonghientai"].AsInt());
  });
}

void GiaoDienMoTrungRungTien::UpdateTrung(const std::string& nametrung, int n) {
  // These two stand outside allTrung and show a bare number, without the "/1" and the colour of a
  // slot.
  if (nametrung == "TrungVoSac" || nametrung == "TrungNguSac") {
    SetCount(nametrung.c_str(), std::to_string(n));
    return;
  }
  SetText(ChildAt(Slot(nametrung), 1), SlotCount(n));
}

// ---- fusion ------------------------------------------------------------------------------

void GiaoDienMoTrungRungTien::DungHopTrung() {
  EventManager::OpenThongBaoChon("Bạn có muốn dung hợp tất cả trứng để lấy trứng Ngũ Sắc không?",
                                 [self = engine::Ref<GiaoDienMoTrungRungTien>(this)] {
                                   GiaoDienMoTrungRungTien* panel = self.Get();
                                   // Tested when the player confirms, not when the question opens,
                                   // because an opening may have started or the panel may have
                                   // closed in between.
                                   if (panel == nullptr || !panel->duocdunghop) return;
                                   net::Send(kScreen, panel, panel->nameEvent, "DungHopTrung",
                                             &GiaoDienMoTrungRungTien::OnDungHop, net::Gate::Force);
                                 });
}

void GiaoDienMoTrungRungTien::OnDungHop(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  duocdunghop = false;
  SceneObject* egg = Part("imgTrungNguSac");
  // The faster animation lasts until the delayed call at the end of AfterFusion sets the speed
  // back to 1.
  if (auto* animator = egg != nullptr ? egg->GetComponent<engine::Animator>() : nullptr) animator->SetFloat("speed", 2);
  StartRoutine(AfterFusion(answer));
}

engine::Routine GiaoDienMoTrungRungTien::AfterFusion(RequestJson answer) {
  engine::SetActive(ObjTiaSet.Get(), true);
  SceneObject* egg = Part("imgTrungNguSac");
  if (egg != nullptr) {
    engine::Tween::Scale(egg, {0.9f, 0.9f, 0}, kPulse);
    // Delayed by the length of the first tween, so the egg grows from 0 to 0.3 and shrinks from
    // 0.3 to 0.6. The flash ends at 0.5, so the copy takes off during the last 0.1 of the pulse.
    engine::Tween::Scale(egg, {0.75f, 0.75f, 0}, kPulse).SetDelay(kPulse);
  }
  co_await engine::Wait(kFlash);
  engine::SetActive(ObjTiaSet.Get(), false);
  // Fetched afresh, as the pointer from before the wait may no longer be valid.
  egg = Part("imgTrungNguSac");
  CrGame* game = shell::Game();
  SceneObject* picture = ChildAt(egg, 0);
  if (picture != nullptr && game != nullptr && game->trencung) {
    SceneObject* copy = engine::Instantiate(picture, picture->position(), game->trencung.Get());
    // Switched off while QuaBay is added, so that the component does not run before its target
    // vitribay is set.
    copy->SetActive(false);
    copy->AddComponent<QuaBay>()->vitribay = Part("TrungNguSac");
    copy->SetActive(true);
  }
  engine::Ref<engine::Animator> spin = egg != nullptr ? egg->GetComponent<engine::Animator>() : nullptr;
  // Fires kSpeedBack later, when the egg may be gone, so it holds a Ref to the animator instead of
  // a pointer and needs nothing from the panel.
  EventManager::StartDelay2([spin] {
    if (engine::Animator* a = spin.Get()) a->SetFloat("speed", 1);
  }, kSpeedBack);
  duocdunghop = true;
  SetCount("TrungNguSac", answer["TrungNguSac"].AsString());
  LoadMocQua(answer["solanquay"].AsInt());
  // A fusion's answer carries the egg counts at its top level, unlike the panel's data and a
  // conversion's answer, which nest them in "allItem".
  SetSlots(answer);
  DelayHienQua(answer["allqua"], false);
}

// ---- conversion ------------------------------------------------------------------------------

void GiaoDienMoTrungRungTien::SetPrice() {
  SceneObject* panel = Part("PanelChuyenDoiTrungRong");
  SceneObject* gold = panel != nullptr ? panel->FindChild("Vang") : nullptr;
  // The unit price is widened before the multiplication, so the product is worked out in double:
  // 2500 each for 3 eggs gives 7500.
  SetText(ChildAt(gold, 2), GamIns::FormatCash(static_cast<double>(giaChuyenDoiTrung) * soluong));
  SetText(panel != nullptr ? panel->FindChild("txtsoluong") : nullptr, std::to_string(soluong));
}

void GiaoDienMoTrungRungTien::OpenChuyenDoiTrungRong() {
  // The egg is known only from the button pressed: the button's parent is the slot, and the slot's
  // name is later sent as nametrung.
  SceneObject* pressed = events::Pressed();
  SceneObject* slot = pressed != nullptr ? pressed->parent() : nullptr;
  SceneObject* panel = Part("PanelChuyenDoiTrungRong");
  if (slot == nullptr || panel == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": no slot pressed or no conversion panel");
    return;
  }
  soluong = 1;
  trungChuyenDoi = slot->name();
  // The limit comes from the count shown in the slot, so "7/1" allows up to 7; text that cannot be
  // read gives 0.
  maxsoluong = CountOf(TextOf(ChildAt(slot, 1)));
  engine::Image* from = ImageOf(ChildAt(slot, 0));
  if (engine::Image* to = ImageOf(panel->FindChild("imgtrung")); to != nullptr && from != nullptr) to->sprite = from->sprite;
  SetText(panel->FindChild("txtnametrung"), TextOf(ChildAt(slot, 2)));
  // Filled in before the panel is shown, so the amount and price of an earlier egg do not appear.
  SetPrice();
  panel->SetActive(true);
}

void GiaoDienMoTrungRungTien::TangSoLuong(int i) {
  soluong += i;
  // The order of the two limits matters. With 7 eggs, 5 + 10 becomes 7 and 5 - 10 becomes 1; with
  // a limit of 0 the first line gives 0 and the second lifts it to 1. Swapped, they would leave 0.
  if (soluong > maxsoluong) soluong = maxsoluong;
  if (soluong <= 0) soluong = 1;
  SetPrice();
}

void GiaoDienMoTrungRungTien::ChuyenDoiTrung() {
  AudioManager::SoundClick();
  RequestJson data;
  data["nametrung"] = trungChuyenDoi;
  data["soluong"] = std::to_string(soluong);
  net::Send(kScreen, this, nameEvent, "ChuyenDoiTrung", data, &GiaoDienMoTrungRungTien::OnChuyenDoi);
}

void GiaoDienMoTrungRungTien::OnChuyenDoi(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  SceneObject* panel = Part("PanelChuyenDoiTrungRong");
  // The progress display stays on until AfterConversion ends the bar.
  engine::SetActive(panel != nullptr ? panel->FindChild("menudangchuyendoi") : nullptr, true);
  StartRoutine(AfterConversion(answer));
}

engine::Routine GiaoDienMoTrungRungTien::AfterConversion(RequestJson answer) {
  // With n from 30 to 99 the last fill written lies between 0.29 and 0.98.
  const int n = engine::Random::Range(kBarFrom, kBarTo);
  for (int i = 0; i < n; ++i) {
    // Panel and bar are looked up at every step because a wait lies between steps and either may
    // have gone.
    SceneObject* panel = Part("PanelChuyenDoiTrungRong");
    SceneObject* progress = panel != nullptr ? panel->FindChild("menudangchuyendoi") : nullptr;
    if (engine::Image* bar = ImageOf(progress != nullptr ? progress->FindChild("fill") : nullptr))
      bar->fillAmount = static_cast<float>(i) / 100.0f;
    co_await engine::Wait(engine::Random::Range(kStepMin, kStepMax));
  }
  co_await engine::Wait(kBarDone);
  DelayHienQua(answer["allqua"], true);
  SceneObject* panel = Part("PanelChuyenDoiTrungRong");
  // The progress display is a child of the panel and keeps its own state, so it is switched off
  // too; otherwise it would show at the next conversion.
  engine::SetActive(panel != nullptr ? panel->FindChild("menudangchuyendoi") : nullptr, false);
  engine::SetActive(panel, false);
  // These are totals, as are the numbers written per prize, so an egg that appears in both is not
  // counted twice.
  SetSlots(answer["allItem"]);
}

// ---- sub-menus ------------------------------------------------------------------------------------

void GiaoDienMoTrungRungTien::OpenShopTrung() {
  net::Send(kScreen, this, nameEvent, "GetGiaoDienThinhRong", [](GiaoDienMoTrungRungTien& p, const RequestJson& answer) {
    EventManager* host = Host();
    if (!EventStatusOkText(answer) || host == nullptr) return;
    SceneObject* gift = host->btnHopQua.Get();
    // Asks for the gift button's own place in this panel: with the button at 6 the shop is
    // requested at 6, without a button at the end. This works because ParseData made the button a
    // child of the panel.
    SceneObject* menu = host->GetCreateMenu(kShop, p.sceneObject(), false,
                                            gift != nullptr ? gift->GetSiblingIndex() : p.sceneObject()->ChildCount());
    auto* shop = menu != nullptr ? menu->GetComponent<ShopTrungNguSac>() : nullptr;
    if (shop == nullptr) {
      debug::LogWarning(std::string(kScreen) + ": no egg shop \"ShopTrungNguSac\"");
      return;
    }
    shop->ParseData(answer);
  });
}

void GiaoDienMoTrungRungTien::OpenMenuDoiManh() {
  engine::Ref<GiaoDienMoTrungRungTien> self(this);
  // Turns a method into a callback that first checks the panel still exists, as the exchange menu
  // may call it much later.
  auto forward = [self](void (GiaoDienMoTrungRungTien::*method)()) {
    return [self, method] {
      if (GiaoDienMoTrungRungTien* panel = self.Get()) (panel->*method)();
    };
  };
  // The handlers are told apart by position: view, exchange, close. The first two read
  // namemanhchon when pressed, so they use the shard chosen at that moment.
  doimanh_.Open(*this, {forward(&GiaoDienMoTrungRungTien::XemManhDoi), forward(&GiaoDienMoTrungRungTien::DoiManh),
                        forward(&GiaoDienMoTrungRungTien::ExitDoiManh)});
}

void GiaoDienMoTrungRungTien::OpenMenuDoiManhRong(const std::string& namerong) {
  if (EventManager* host = Host()) host->OpenMenuDoiManhRong(namerong);
}

void GiaoDienMoTrungRungTien::VeNha() {
  EventManager* host = Host();
  if (host == nullptr) {
    // With no screen to close the menu, the panel removes itself.
    engine::Destroy(sceneObject());
    return;
  }
  // Must come before DestroyMenu: still a child of this panel, the gift button would be destroyed
  // along with it.
  if (SceneObject* gift = host->btnHopQua.Get()) gift->SetParent(host->sceneObject(), false);
  host->DestroyMenu(kMenu);
}

}  // namespace game
