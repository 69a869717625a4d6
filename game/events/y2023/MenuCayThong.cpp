/*
 * Runs the Christmas tree panel: decorating the tree for prizes, the milestone track, the shard
 * exchange and the star-up rewards. ParseData has to come first, because it stores the hosting
 * screen in ev, and the requests take their event name from that host. A successful decoration
 * answer starts the flicker and the prize reveal, then goes through the same Refresh that filled
 * the panel on opening. Claims and exchanges update just the gift box count.
 */
#include "game/events/y2023/MenuCayThong.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/y2023/MenuEventNoel2023.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::SetText;

namespace {

constexpr const char* kClaimed = "<color=red>Đã nhận</color>";

}  // namespace

// The helpers are configured here, before ev has been set by ParseData. Their callbacks therefore
// look up the host, the panel object and the pictures when they are called, not now.
MenuCayThong::MenuCayThong()
    : cost(*this,
           {.buttonsOf = [this] { return sceneObject(); },
            .eventIcon = "TraiChau",
            .warningText = "Không đủ trái châu, trang trí sẽ tốn Kim Cương\n<size=45>(Chỉ nhắc lần đầu)</size>",
            .dialogIndex =
                [this] {
                  // The dialog goes one place above the host's giaodiennut1 layer: a layer at
                  // sibling index 3 gives 4. Without a host or a layer the index is 1.
                  MenuEventNoel2023* host = Host();
                  SceneObject* layer = host != nullptr ? host->giaodiennut1.Get() : nullptr;
                  return layer != nullptr ? layer->GetSiblingIndex() + 1 : 1;
                }},
           [] { return true; },
           [this](const std::string& solanquay) {
             // Without a host there is no event name to send under, so the draw is dropped and
             // nothing is requested.
             MenuEventNoel2023* host = Host();
             if (host == nullptr) return;
             RequestJson data;
             data["solanquay"] = solanquay;
             net::Send(kMenu, this, host->nameEvent, "TrangTriCayThong", data, &MenuCayThong::Decorated);
           }),
      reveal(*this, {.panel = kPanel,
                     .panelParent = [this] { return sceneObject(); },
                     .extraWait = kFlickerWait,
                     .gradeSprites = [this] { return alltuchat; },
                     .eventIcon = DrawRevealConfig::EventIconSize::AsItComes}),
      track(*this,
            {.findTrack = [this] { return sceneObject()->FindChild("ScrollViewallMocQua"); },
             .hideClaimBelow = false,
             .statePictureOf =
                 [this](const std::string& state) {
                   // A state that is neither "duocnhan" nor "danhan" gets the not-yet-claimable
                   // picture, so an unknown value never looks claimable.
                   return state == "duocnhan" ? duocnhan : state == "danhan" ? danhan : chuaduocnhan;
                 },
             .badgeOf = [this](bool reached) { return reached ? sprite2 : sprite1; },
             .claimMethod = "NhanQuaTichLuyGd2",
             .statesKey = "QuaTichLuyGD2",
             .thresholdsKey = "allMocDiemGD2",
             .pointsKey = "solantrangtricaythong",
             .afterClaim = [this](const RequestJson& answer) { SetHopQua(answer["HopQuaGiangSinh"].AsString()); }},
            [] { return true; }) {
  // The exchange is owned by the host screen, not by this panel, and the host is looked up on each
  // use. After an exchange just the gift box count is redrawn from the answer.
  doimanh.config.owner = [this]() -> EventManager* { return Host(); };
  doimanh.ForSubScreen(*this);
  doimanh.config.afterExchange = [this](const RequestJson& answer) { SetHopQua(answer["HopQuaGiangSinh"].AsString()); };
}

void MenuCayThong::Reflect(engine::Reflector<MenuCayThong>& r) {
  r.Field("objtreotat", &MenuCayThong::objtreotat)
      .Field("manden", &MenuCayThong::manden)
      .Field("allTraiChau", &MenuCayThong::allTraiChau)
      .Field("alltuchat", &MenuCayThong::alltuchat)
      .Field("sprite1", &MenuCayThong::sprite1)
      .Field("sprite2", &MenuCayThong::sprite2)
      .Field("chuaduocnhan", &MenuCayThong::chuaduocnhan)
      .Field("duocnhan", &MenuCayThong::duocnhan)
      .Field("danhan", &MenuCayThong::danhan)
      .Method("QuayMayMan", &MenuCayThong::QuayMayMan)
      .Method("XacNhanQua", &MenuCayThong::XacNhanQua)
      .Method("NhanQuaTichLuyGd1", &MenuCayThong::NhanQuaTichLuyGd1)
      .Method("OpenMenuDoiManh", &MenuCayThong::OpenMenuDoiManh)
      .Method("XemManhDoi", &MenuCayThong::XemManhDoi)
      .Method("DoiManh", &MenuCayThong::DoiManh)
      .Method("ExitDoiManh", &MenuCayThong::ExitDoiManh)
      .Method("OpenMenuQuaThangSaoTuanLong", &MenuCayThong::OpenMenuQuaThangSaoTuanLong)
      .Method("NhanQuaThangSaoTuanLong", &MenuCayThong::NhanQuaThangSaoTuanLong)
      .Method("ExitMenuQuaNangSao", &MenuCayThong::ExitMenuQuaNangSao)
      .Method("QuayVe", &MenuCayThong::QuayVe);
}

// Callers must handle null: ev may not have been set yet, or the screen it pointed to may be gone.
// Each failed lookup is logged.
MenuEventNoel2023* MenuCayThong::Host() const {
  MenuEventNoel2023* host = ev.Get();
  if (host == nullptr) debug::LogWarning("MenuCayThong: no Christmas screen hosts the tree");
  return host;
}

void MenuCayThong::ParseData(const RequestJson& json) {
  // The cast also gives null when no event screen is open. Returning here leaves ev as it was and
  // draws nothing.
  auto* host = dynamic_cast<MenuEventNoel2023*>(EventManager::ins.Get());
  if (host == nullptr) {
    debug::LogWarning("MenuCayThong: the open event screen is not the Christmas screen; the tree is left empty");
    return;
  }
  ev = host;
  Refresh(json);
}

// Both the opening data and the decoration answer are drawn here, so both need to carry the same
// keys: the two counts, the milestone states, thresholds and points, and "YeuCau".
void MenuCayThong::Refresh(const RequestJson& answer) {
  SetTraiChauVaHopQua(answer["TraiChau"].AsString(), answer["HopQuaGiangSinh"].AsString());
  LoadMocQuaGD1(answer["QuaTichLuyGD2"], answer["allMocDiemGD2"], answer["solantrangtricaythong"].AsInt());
  SetYeuCau(answer["YeuCau"]);
}

void MenuCayThong::SetTraiChauVaHopQua(const std::string& traichau, const std::string& hopqua) {
  SetText(ChildAt(sceneObject()->FindChild("itemTraiChau"), 1), traichau);
  SetHopQua(hopqua);
}

// Kept apart from the bauble count because the milestone claim and the exchange pass on a new gift
// box count alone.
void MenuCayThong::SetHopQua(const std::string& hopqua) {
  SetText(ChildAt(sceneObject()->FindChild("itemHopQua"), 1), hopqua);
}

// A refused decoration changes nothing on the panel: no flicker, no reveal and no new counts.
void MenuCayThong::Decorated(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  DelayHienQua(answer["allqua"]);
  Refresh(answer);
}

// The flicker and the reveal start together. The reveal was configured with kFlickerWait as an
// extra wait, which leaves the flicker time to be seen, so the two lengths should be changed
// together.
void MenuCayThong::DelayHienQua(const RequestJson& allqua) {
  SetMauNhapNhay();
  reveal.DelayHienQua(allqua);
}

// ---- the baubles ---------------------------------------------------------------------

void MenuCayThong::RandomBauble(SceneObject* ornament) {
  // With no pictures there is no index to draw, so the ornament keeps the one it has. The picture
  // itself sits two levels down, at child 0 of the ornament's child 0.
  if (allTraiChau.empty()) return;
  if (engine::Image* image = events::ImageOf(ChildAt(ChildAt(ornament, 0), 0)))
    image->sprite = allTraiChau[engine::Random::Range(0, static_cast<int>(allTraiChau.size()))];
}

// Unlike the flicker, this gives every ornament a new picture, the last child included, and does
// so once.
void MenuCayThong::SetMauRandom() {
  SceneObject* group = objtreotat.Get();
  for (int i = 0; group != nullptr && i < group->ChildCount(); ++i) RandomBauble(group->Child(i));
}

void MenuCayThong::SetMauNhapNhay() {
  SceneObject* group = objtreotat.Get();
  engine::SetActive(manden.Get(), true);
  // The last child of the group is left out: with 10 children, indices 0 to 8 flicker. Each gets a
  // routine of its own, so they change side by side.
  for (int i = 0; group != nullptr && i + 1 < group->ChildCount(); ++i) {
    StartRoutine(Flicker(engine::Ref<SceneObject>(group->Child(i))));
  }
}

// Holds the ornament by Ref because the routine is suspended between steps and the object may be
// gone when it resumes.
engine::Routine MenuCayThong::Flicker(engine::Ref<SceneObject> ornament) {
  for (int step = 0; step < kFlickerSteps; ++step) {
    RandomBauble(ornament.Get());
    co_await engine::Wait(kFlickerStep);
  }
  // Each ornament's routine ends with this. They all run the same number of steps, so the first to
  // finish hides manden and the others repeat it without effect.
  engine::SetActive(manden.Get(), false);
}

// ---- the exchange and the star-up rewards ------------------------------------------------

void MenuCayThong::OpenMenuDoiManh() {
  doimanh.Open(*this, ShardExchange::MethodsOf(*this));
}

void MenuCayThong::OpenMenuQuaThangSaoTuanLong() {
  AudioManager::PlaySound("soundClick");
  MenuEventNoel2023* host = Host();
  if (host == nullptr) return;
  net::Send(kMenu, this, host->nameEvent, "GetGiaoDienThangSaoTuanLong", &MenuCayThong::StarUpMenu);
}

void MenuCayThong::StarUpMenu(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  MenuEventNoel2023* host = Host();
  SceneObject* menu = host != nullptr ? host->GetCreateMenu(kStarUp, sceneObject(), false, 1) : nullptr;
  if (menu == nullptr) return;
  // The click handlers stay on the buttons, so they hold a Ref instead of a bare pointer; a click
  // after the tree is gone does nothing.
  engine::Ref<MenuCayThong> self(this);
  events::BindClick(events::FindBelow(menu, "btnExit"), [self] {
    if (MenuCayThong* tree = self.Get()) tree->ExitMenuQuaNangSao();
  });
  SceneObject* rows = engine::ChildAt(menu, {0, 1, 0, 0});
  const RequestJson states = answer["quathangsaotuanlong"];
  // State a belongs to row a, so the rows must stand in the server's order. States beyond the last
  // row, and rows without a "btnNhanQua", are skipped. A state with an unknown name leaves its
  // button as the template has it.
  for (int a = 0; a < states.Count(); ++a) {
    SceneObject* button = rows != nullptr && a < rows->ChildCount() ? rows->Child(a)->FindChild("btnNhanQua") : nullptr;
    if (button == nullptr) continue;
    const std::string state = states[a].AsString();
    if (state == "chuaduocnhan") {
      events::SetInteractable(button, false);
    } else if (state == "duocnhan") {
      events::SetInteractable(button, true);
      events::BindClick(button, [self] {
        if (MenuCayThong* tree = self.Get()) tree->NhanQuaThangSaoTuanLong();
      });
    } else if (state == "danhan") {
      events::SetInteractable(button, false);
      SetText(ChildAt(button, 0), kClaimed);
    }
  }
  // Shown last, once the rows have their states and handlers.
  menu->SetActive(true);
}

// The reward is named by its row's sibling index, so the third row sends "2"; moving rows in the
// template would claim a different reward. The button is kept in claimed_ because the answer
// arrives later, when another control may be the pressed one.
void MenuCayThong::NhanQuaThangSaoTuanLong() {
  AudioManager::PlaySound("soundClick");
  SceneObject* pressed = events::Pressed();
  MenuEventNoel2023* host = Host();
  if (pressed == nullptr || pressed->parent() == nullptr || host == nullptr) return;
  claimed_ = pressed;
  RequestJson data;
  data["vitri"] = std::to_string(pressed->parent()->GetSiblingIndex());
  net::Send(kMenu, this, host->nameEvent, "NhanQuaNhanTuanLong", data, [](MenuCayThong& tree, const RequestJson& answer) {
    // On a refusal the button stays enabled and can be pressed again.
    if (!EventStatusOk(answer)) return;
    SceneObject* button = tree.claimed_.Get();
    events::SetInteractable(button, false);
    SetText(ChildAt(button, 0), kClaimed);
    EventNotice("Đã nhận!");
  });
}

// The menu was created through the host under kStarUp, so it is closed through the host with the
// same key.
void MenuCayThong::ExitMenuQuaNangSao() {
  if (MenuEventNoel2023* host = Host()) host->DestroyMenu(kStarUp);
}

void MenuCayThong::QuayVe() {
  MenuEventNoel2023* host = Host();
  if (host == nullptr) return;
  // The panel is the tree's child and goes with it.
  host->menuevent.erase(kPanel);
  // Comes last because it destroys the menu this panel belongs to; the reveal panel's entry has to
  // be out of the host's menuevent by then.
  host->DestroyMenu(kMenu);
}

}  // namespace game
