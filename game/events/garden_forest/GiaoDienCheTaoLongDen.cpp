/*
 * Draws the lantern crafting panel from server answers, sends craft requests and plays a timed bar
 * before a result shows. A material purchase and a finished craft both end in ParseData, which
 * rewrites counts and button states from the answer. CheTaoLongDen sends the recipe; on status "0"
 * the Craft routine runs the bar and only then applies the answer it was handed. The pop-up
 * methods pass on to muaitem with the current event screen, which is looked up at each call and
 * may be null.
 */
#include "game/events/garden_forest/GiaoDienCheTaoLongDen.h"

#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/events/garden_forest/MenuEventVuonHoaThangTu.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::FindBelow;
using events::SetText;

namespace {

constexpr const char* kScreen = "GiaoDienCheTaoLongDen";
// The longest run asks for 99 steps of at most 0.02 plus the settling 0.02, so 2.0 in all.
constexpr float kStepMin = 0.0001f, kStepMax = 0.02f, kSettle = 0.02f;

EventManager* Host() { return EventManager::ins.Get(); }

// One recipe block: its craft button and material texts from the answer's
// requirements of that recipe.
void FillRecipe(SceneObject* block, const RequestJson& need, std::initializer_list<const char*> materials) {
  if (block == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": a recipe block is missing");
    return;
  }
  SceneObject* craft = block->FindChild("objCheTao");
  // The answer's "ok" alone decides whether the craft button can be pressed; no amounts are
  // compared here.
  events::SetInteractable(craft != nullptr ? craft->FindChild("btnCheTao") : nullptr, need["ok"].AsBool());
  for (const char* m : materials) {
    // One string names both the scene object and the key in the answer, so the two must be renamed
    // together.
    SceneObject* material = block->FindChild(m);
    SetText(material != nullptr ? material->FindChild("txtsoluong") : nullptr, need[m].AsString());
  }
}

}  // namespace

GiaoDienCheTaoLongDen::GiaoDienCheTaoLongDen() {
  BuyPopup::Config& c = muaitem.config;
  MenuEventVuonHoaThangTu::GardenShop(c, "Vật phẩm chế tạo", "XemGiaMuaItemCheTao", "MuaItemCheTao");
  // Set after GardenShop has filled the config, so this callback is the one that stands. A
  // purchase is answered later, hence the Ref: if the panel is gone by then, the answer is
  // dropped.
  c.afterBuy = [self = engine::Ref<GiaoDienCheTaoLongDen>(this)](const RequestJson& answer) {
    if (GiaoDienCheTaoLongDen* panel = self.Get()) panel->ParseData(answer);
  };
}

void GiaoDienCheTaoLongDen::Reflect(engine::Reflector<GiaoDienCheTaoLongDen>& r) {
  r.Method("CheTaoLongDen", &GiaoDienCheTaoLongDen::CheTaoLongDen)
      .Method("OpenMenuMuaQueThu", &GiaoDienCheTaoLongDen::OpenMenuMuaQueThu)
      .Method("XemGiaMuaQueThu", &GiaoDienCheTaoLongDen::XemGiaMuaQueThu)
      .Method("CongThemSoLuongMua", &GiaoDienCheTaoLongDen::CongThemSoLuongMua)
      .Method("onEndEdit", &GiaoDienCheTaoLongDen::onEndEdit)
      .Method("MuaQueThu", &GiaoDienCheTaoLongDen::MuaQueThu)
      .Method("ExitMenuQueThu", &GiaoDienCheTaoLongDen::ExitMenuQueThu)
      .Method("Exit", &GiaoDienCheTaoLongDen::Exit);
}

SceneObject* GiaoDienCheTaoLongDen::Progress() const { return ChildAt(sceneObject(), 1); }

void GiaoDienCheTaoLongDen::ParseData(const RequestJson& json) {
  sceneObject()->SetActive(true);
  SceneObject* blocks = ChildAt(sceneObject(), 0);
  const RequestJson need = json["yeucau"];
  SceneObject* decorative = blocks != nullptr ? blocks->FindChild("trangtrilongden") : nullptr;
  // A missing block only logs a warning, so the other recipe is still filled.
  FillRecipe(decorative, need["trangtrilongden"], {"giay", "daythep", "nen"});
  SceneObject* craft = decorative != nullptr ? decorative->FindChild("objCheTao") : nullptr;
  SetText(craft != nullptr ? craft->FindChild("txtDaCheTao") : nullptr, json["solongdenchetao"].AsString());
  FillRecipe(blocks != nullptr ? blocks->FindChild("denchocaytrong") : nullptr, need["denchocaytrong"],
             {"giay", "daythep", "nen", "HoaTuyet"});
}

void GiaoDienCheTaoLongDen::CheTaoLongDen(const std::string& s) {
  AudioManager::PlaySound("soundClick");
  EventManager* host = Host();
  // The request is addressed with the event screen's nameEvent, so without a screen there is
  // nowhere to send it.
  if (host == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": no event screen; \"CheTaoLongDen\" not sent");
    return;
  }
  RequestJson data;
  data["chetao"] = s;
  net::Send(kScreen, this, host->nameEvent, "CheTaoLongDen", data,
            [](GiaoDienCheTaoLongDen& panel, const RequestJson& answer) {
              const std::string status = answer["status"].AsString();
              // Any status but "0" is itself the message for the player, and neither the bar nor
              // the counts change.
              if (status != "0") {
                EventNotice(status);
                return;
              }
              engine::SetActive(panel.Progress(), true);
              panel.StartRoutine(panel.Craft(answer));
            });
}

// Takes the answer by value because it is read after the waits, when the reply handler's reference
// has ended.
engine::Routine GiaoDienCheTaoLongDen::Craft(RequestJson answer) {
  auto* fill = events::ImageOf(FindBelow(Progress(), "fill"));
  const int n = engine::Random::Range(kMinSteps, kMaxSteps);
  for (int i = 0; i < n; ++i) {
    // The bar stops short of full: 30 steps end at 0.29, 99 steps at 0.98.
    if (fill != nullptr) fill->fillAmount = static_cast<float>(i) / 100;
    co_await engine::Wait(engine::Random::Range(kStepMin, kStepMax));
    // Looked up again after each wait, since the image may have gone while the routine was
    // suspended.
    fill = events::ImageOf(FindBelow(Progress(), "fill"));
  }
  co_await engine::Wait(kSettle);
  engine::SetActive(Progress(), false);
  ParseData(answer);
  EventNotice(answer["info"].AsString());
  // The cast gives null for no screen or another event's screen; the lantern total goes to the
  // garden screen only.
  if (auto* garden = dynamic_cast<MenuEventVuonHoaThangTu*>(Host())) garden->SetLongDen(answer["longden"].AsString());
}

void GiaoDienCheTaoLongDen::OpenMenuMuaQueThu() {
  EventManager* host = Host();
  if (host == nullptr) return;
  // One past this panel's place among its siblings, so 3 gives 4; read at each opening because the
  // order can change.
  muaitem.config.index = sceneObject()->GetSiblingIndex() + 1;
  muaitem.Open(*host);
}

void GiaoDienCheTaoLongDen::XemGiaMuaQueThu() {
  if (EventManager* host = Host()) muaitem.XemGia(*host);
}
void GiaoDienCheTaoLongDen::CongThemSoLuongMua(int i) {
  if (EventManager* host = Host()) muaitem.Step(*host, i);
}
void GiaoDienCheTaoLongDen::onEndEdit(const std::string& s) {
  if (EventManager* host = Host()) muaitem.EndEdit(*host, s);
}
void GiaoDienCheTaoLongDen::MuaQueThu() {
  if (EventManager* host = Host()) muaitem.Buy(*host);
}
void GiaoDienCheTaoLongDen::ExitMenuQueThu() {
  if (EventManager* host = Host()) muaitem.Exit(*host);
}

void GiaoDienCheTaoLongDen::Exit() {
  // Closing goes through the screen by menu name, so without a screen the panel stays open.
  if (EventManager* host = Host()) host->DestroyMenu(kMenu);
}

}  // namespace game
