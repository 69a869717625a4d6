/*
 * Gives event screens their common machinery: menus, pictures and sounds from the folder named by
 * nameEvent, reward pop-ups, delays, and the daily check-in with the server. Sub-menus stay in a
 * cache keyed by name, so a second opening reuses the object until it is dropped. Each check-in
 * request ends in CheckInAnswer, which tests the status, rebuilds the menu through LoadDiemDanh
 * and then shows the notice of that action. nameEvent has to be set before any of this runs,
 * because it is both the request class and part of the resource path.
 */
#include "game/events/common/EventManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/MenuTrieuHoiRongVangBac.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::SetText;

// The strings are look-up names, separate from the C++ identifiers: when a member is renamed its
// string has to stay, or whatever finds it by name no longer does.
void EventManager::Reflect(engine::Reflector<EventManager>& r) {
  r.Field("nameEvent", &EventManager::nameEvent)
      .Field("Top1", &EventManager::Top1)
      .Field("Top2", &EventManager::Top2)
      .Field("Top3", &EventManager::Top3)
      .Field("Top", &EventManager::Top)
      .Field("allitemEvent", &EventManager::allitemEvent)
      .Field("btnHopQua", &EventManager::btnHopQua)
      .Field("namemanhchon", &EventManager::namemanhchon)
      .Method("DestroyMenu", &EventManager::DestroyMenu)
      .Method("OpenMenuDoiManhRong", &EventManager::OpenMenuDoiManhRong)
      .Method("GetDiemDanh", &EventManager::GetDiemDanh)
      .Method("DiemDanhh", &EventManager::DiemDanhh)
      .Method("NhanQuaDiemDanh", &EventManager::NhanQuaDiemDanh)
      .Method("OpenMenuDoiManh", &EventManager::OpenMenuDoiManh)
      .Method("XemManhDoi", &EventManager::XemManhDoi)
      .Method("DoiManh", &EventManager::DoiManh)
      .Method("ExitDoiManh", &EventManager::ExitDoiManh);
}

// A screen that overrides Awake itself must still call this one, or neither ins nor its ABSAwake
// set-up takes place.
void EventManager::Awake() {
  ins = this;
  ABSAwake();
}

// ---- sub-menus and resources ------------------------------------------------

SceneObject* EventManager::GetCreateMenu(const std::string& namemenu, SceneObject* parnet,
                                         bool active, int index) {
  SceneObject* menu = CachedMenu(menuevent, "GameData/" + nameEvent + "/", namemenu, parnet, active);
  // Applied to a cached menu too, so reopening also moves it to the requested place among its
  // siblings.
  if (menu != nullptr) menu->SetSiblingIndex(index);
  return menu;
}

void EventManager::DestroyMenu(const std::string& namemenu) { DropMenu(menuevent, namemenu); }

SceneObject* EventManager::CachedMenu(MenuCache& cache, const std::string& folder, const std::string& namemenu,
                                      SceneObject* parnet, bool active) {
  // The key alone is not enough: a menu destroyed elsewhere leaves its entry behind with a Ref
  // that reads null. Such an entry falls through to a new copy, which overwrites it below.
  if (auto it = cache.find(namemenu); it != cache.end() && it->second) {
    it->second->SetActive(active);
    return it->second.Get();
  }
  SceneObject* parent = parnet != nullptr ? parnet : sceneObject();
  auto prototype = Inventory::LoadObjectResource(folder + namemenu);
  if (!prototype) {
    debug::LogWarning("EventManager: no template " + folder + namemenu);
    return nullptr;
  }
  SceneObject* menu = engine::Instantiate(*prototype, sceneObject()->position());
  if (menu == nullptr) return nullptr;
  cache[namemenu] = menu;
  menu->SetParent(parent, false);
  // Follows SetParent so that the final place is the parent's, not this screen's, where the copy
  // was made.
  menu->SetPosition(parent->position());
  menu->SetActive(active);
  return menu;
}

void EventManager::DropMenu(MenuCache& cache, const std::string& namemenu) {
  auto it = cache.find(namemenu);
  if (it == cache.end()) return;
  // Destroyed through the iterator, so this has to come before the erase that invalidates it.
  engine::Destroy(it->second);
  cache.erase(it);
  engine::Resources::UnloadUnused();
}

std::shared_ptr<engine::Template> EventManager::LoadObjectResource(std::string_view name) const {
  return Inventory::LoadObjectResource("GameData/" + nameEvent + "/" + std::string(name));
}

std::shared_ptr<engine::AudioClip> EventManager::GetAudioEvent(std::string_view s) const {
  return engine::Resources::TryLoad<engine::AudioClip>("GameData/" + nameEvent + "/" +
                                                       std::string(s));
}

engine::SpritePtr EventManager::GetSprite(std::string_view name) const {
  if (auto sprite = engine::Sprites::TryLoad("GameData/" + nameEvent + "/" + std::string(name)))
    return sprite;
  return engine::Sprites::Load("GameData/Sprite/Default");
}

engine::SpritePtr EventManager::GetSpriteAll(std::string_view namequa,
                                             std::optional<LoaiItem> itemgi) const {
  if (!itemgi) return nullptr;
  switch (*itemgi) {
    case LoaiItem::itemevent:
      return GetSprite(namequa);
    case LoaiItem::item:
      return Inventory::LoadSprite(namequa);
    case LoaiItem::rong:
      // Dragon pictures are looked up with a trailing 1 or 2: "abc" loads "abc1", while "abc2" is
      // used as it is. Any other ending gets the suffix, so "abc3" becomes "abc31".
      if (namequa.ends_with('1') || namequa.ends_with('2'))
        return Inventory::LoadSpriteRong(namequa, -1);
      return Inventory::LoadSpriteRong(std::string(namequa) + "1", -1);
  }
  // Reached only if the enum holds a value outside the three cases, since each of them returns.
  return nullptr;
}

// ---- the reward pop-up and delays --------------------------------------------

SceneObject* EventManager::OpenMenuNhanDuoc(std::string_view namequa, std::string_view hienthi,
                                            std::optional<LoaiItem> itemgi) {
  auto prototype = Inventory::LoadObjectResource("GameData/Event/PanelHienQua");
  SceneObject* layer = CrGame::ins ? CrGame::ins->trencung.Get() : nullptr;
  if (!prototype) {
    debug::LogWarning("EventManager: no template GameData/Event/PanelHienQua");
    return nullptr;
  }
  SceneObject* panel = engine::Instantiate(*prototype, sceneObject()->position());
  if (panel == nullptr) return nullptr;
  panel->SetParent(layer, false);
  if (SceneObject* imgqua = panel->FindChild("imgqua")) {
    if (auto* image = imgqua->GetComponent<engine::Image>()) {
      engine::SpritePtr sprite;
      // An empty itemgi equals none of the kinds, so sprite stays null and the panel keeps the
      // template's picture and size. Unlike GetSpriteAll, the dragon branch adds no "1"; the
      // caller passes the full picture name.
      if (itemgi == LoaiItem::itemevent) sprite = GetSprite(namequa);
      else if (itemgi == LoaiItem::item) sprite = Inventory::LoadSprite(namequa);
      else if (itemgi == LoaiItem::rong) sprite = Inventory::LoadSpriteRong(namequa, -1);
      if (sprite) {
        image->sprite = sprite;
        image->SetNativeSize();
      }
    }
  }
  SetText(panel->FindChild("txt"), std::string(hienthi));
  // The delayed action and the click both run after this function has returned, when the panel may
  // already be gone. A Ref can be tested then; a plain pointer could not.
  engine::Ref<SceneObject> shown = panel;
  // Until the half second is over this listener does not exist, so a click made too early does not
  // destroy the panel through it.
  StartDelay(
      [shown] {
        SceneObject* p = shown.Get();
        auto* button = p != nullptr ? p->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) return;
        button->onClick.AddListener([shown] { engine::Destroy(shown); });
      },
      0.5f);
  return panel;
}

namespace {

// action is taken by value so that the coroutine keeps its own copy across the wait; a reference
// would point at a caller's object that has ended by then.
engine::Routine RunAfter(std::function<void()> action, float sec) {
  co_await engine::Wait(sec);
  if (action) action();
}

}  // namespace

void EventManager::StartDelay(std::function<void()> actionDelay, float sec) {
  if (!sceneObject()->activeInHierarchy()) return;  // a hidden screen runs no waits
  StartRoutine(RunAfter(std::move(actionDelay), sec));
}

// ---- the confirm dialog ------------------------------------------------------

void EventManager::OpenThongBaoChon(const std::string& tb, std::function<void()> action,
                                    const std::string& strbtn, std::function<void()> btnhuy,
                                    bool timetxt, const std::string& strbtnhuy) {
  // The helper supplies the dialog's place and the pulsing flag; the cancel action and both labels
  // are added to the same options, while the OK action travels separately.
  shell::ConfirmOptions place = shell::BelowWaitOverlay(timetxt);
  place.cancel = std::move(btnhuy);
  place.okText = strbtn;
  place.cancelText = strbtnhuy;
  shell::Confirm("EventManager", tb, std::move(action), place);
}

// ---- the golden and silver dragon summon --------------------------------------

void EventManager::OpenMenuDoiManhRong(const std::string& namerong) {
  OpenMenuTrieuHoi(namerong, CrGame::ins ? CrGame::ins->trencung.Get() : nullptr,
                   sceneObject()->GetSiblingIndex() + 1);
}

void EventManager::OpenMenuTrieuHoi(const std::string& namerong, SceneObject* layer, int index) {
  AudioManager::SoundClick();
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* menu =
      menus != nullptr ? menus->GetCreateMenu(MenuTrieuHoiRongVangBac::kMenu, layer, false, index) : nullptr;
  auto* summon = menu != nullptr ? menu->GetComponent<MenuTrieuHoiRongVangBac>() : nullptr;
  // One test covers three failures: no AllMenu, no menu made, and a menu without the summon
  // component.
  if (summon == nullptr) {
    debug::LogWarning("EventManager: no summon menu \"MenuTrieuHoiRongVangBac\"");
    return;
  }
  // Set while the menu is still hidden. The menu may be a reused one that last showed the other
  // dragon, so the name must change before it appears.
  summon->namerong = namerong;
  menu->SetActive(true);
}

// ---- the daily check-in ------------------------------------------------------

namespace {

// Both the template's name in the event folder and the cache key, so the close button has to
// destroy the menu under this same name.
constexpr const char* kDiemDanh = "MenuDiemDanh";

// Rows of the check-in panel: the daily row is panel child 3, the fourth 6.
constexpr int kFirstRow = 3;
constexpr int kRows = 4;

// A claim state applied to a row's claim button (child 2, label its child 0).
void ApplyClaimState(SceneObject* row, const std::string& state, const std::string& claimedLabel,
                     const std::function<void()>& claim) {
  SceneObject* button = ChildAt(row, 2);
  auto* claimButton = button != nullptr ? button->GetComponent<engine::Button>() : nullptr;
  if (claimButton == nullptr) return;
  // Any state other than these two leaves the button as the template or an earlier build of the
  // cached menu set it.
  if (state == "duocnhan") {
    claimButton->interactable = true;
    // The menu is rebuilt after each successful answer with a valid day count; without this,
    // listeners would pile up and one press would send several claims.
    claimButton->onClick.RemoveAllListeners();
    claimButton->onClick.AddListener(claim);
  } else if (state == "danhan") {
    claimButton->interactable = false;
    SetText(ChildAt(button, 0), claimedLabel);
  }
}

// The progress text of a row (its child 0's child 1).
void SetProgress(SceneObject* row, int done, int goal) {
  // The count is not capped at the goal: 5 of 7 reads "5/7" in red, 9 of 7 reads "9/7" in lime.
  SetText(ChildAt(ChildAt(row, 0), 1), std::string("Tiến độ: <color=") +
                                           (done < goal ? "red" : "lime") + ">" +
                                           std::to_string(done) + "/" + std::to_string(goal) +
                                           "</color>");
}

// A whole number of days from an answer, or none (logged) when it is not one.
std::optional<int> Days(const RequestJson& value) {
  const std::string text = value.AsString();
  const int days = value.AsInt();
  // A result of 0 is accepted only when the text is exactly "0", which tells a real zero from a
  // text that merely converts to 0. Negative counts are refused as well.
  if ((days == 0 && text != "0") || days < 0) {
    debug::LogWarning("EventManager: a check-in answer with \"landiemdanh\" \"" + text +
                      "\"; the check-in menu is left as it was");
    return std::nullopt;
  }
  return days;
}

}  // namespace

void EventManager::GetDiemDanh() {
  AudioManager::SoundClick();
  // The handler receives the screen as an argument and captures nothing, so it keeps no pointer of
  // its own to a screen that may close before the answer comes.
  net::Send("EventManager", this, nameEvent, "GetDiemDanh",
            [](EventManager& screen, const RequestJson& answer) {
              screen.CheckInAnswer(answer, CheckIn::Open);
            });
}

void EventManager::DiemDanhh() {
  AudioManager::SoundClick();
  net::Send("EventManager", this, nameEvent, "DiemDanhEvent",
            [](EventManager& screen, const RequestJson& answer) {
              screen.CheckInAnswer(answer, CheckIn::Today);
            });
}

void EventManager::NhanQuaDiemDanh() {
  AudioManager::SoundClick();
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  // All rows share one claim action without arguments, so the row is found from the pressed
  // button, which must be a direct child of its row. Panel child 5 gives 5 - 3 = 2; child 7 would
  // give 4 and is refused, and no selection gives -1.
  const int vitri = row != nullptr ? row->GetSiblingIndex() - kFirstRow : -1;
  if (vitri < 0 || vitri >= kRows) {
    debug::LogWarning("EventManager: a check-in claim from outside the four rows; nothing sent");
    return;
  }
  RequestJson data;
  data["vitri"] = std::to_string(vitri);
  net::Send("EventManager", this, nameEvent, "NhanQuaDiemDanh", data,
            [](EventManager& screen, const RequestJson& answer) {
              screen.CheckInAnswer(answer, CheckIn::Claim);
            });
}

void EventManager::CheckInAnswer(const RequestJson& answer, CheckIn action) {
  // EventStatusOk has already shown the server's message on failure, so nothing more is said and
  // the menu stays as it was.
  if (!EventStatusOk(answer)) return;
  // An unusable day count skips only the rebuild; the notice and, for a claim, DiemDanhOk still
  // follow.
  if (auto days = Days(answer["landiemdanh"]))
    LoadDiemDanh(answer["nhandiemdanh"], *days, answer["diemdanh"].AsBool());
  if (action == CheckIn::Today) EventNotice("Đã điểm danh!");
  if (action != CheckIn::Claim) return;
  EventNotice(answer["message"].AsString());
  if (diemdanhConfig.claimUpdates) DiemDanhOk(answer["dataupdate"]);
}

// Fills the menu from one answer: nhandiemdanh holds a claim state for each row at 0 to 3,
// landiemdanh is the number of days checked in, and diemdanh is true while today's check-in is
// still open.
void EventManager::LoadDiemDanh(const RequestJson& nhandiemdanh, int landiemdanh,
                                bool diemdanh) {
  SceneObject* layer = diemdanhConfig.layer ? diemdanhConfig.layer()
                       : CrGame::ins              ? CrGame::ins->trencung.Get()
                                                  : nullptr;
  // Both branches use the same cache and differ only in that the first sets the sibling index. A
  // null layer makes the menu a child of this screen.
  SceneObject* menu = diemdanhConfig.aboveScreen
                          ? GetCreateMenu(kDiemDanh, layer, true, sceneObject()->GetSiblingIndex() + 1)
                          : CachedMenu(menuevent, "GameData/" + nameEvent + "/", kDiemDanh, layer, true);
  SceneObject* panel = ChildAt(menu, 0);
  // At least 3 + 4 = 7 children, which covers the fixed indexes 1 to 6 read below without further
  // tests. A menu that could not be made also ends here, because ChildAt accepts null.
  if (panel == nullptr || panel->ChildCount() < kFirstRow + kRows) {
    debug::LogWarning("EventManager: the check-in menu lacks its panel or rows");
    return;
  }
  // The menu can hang on a layer outside this screen, so its buttons hold a Ref and do nothing
  // once the screen is gone.
  engine::Ref<EventManager> self = this;
  auto claim = [self] {
    if (EventManager* screen = self.Get()) screen->NhanQuaDiemDanh();
  };
  // Captures the answer by reference, which is fine only because state is used within this call;
  // the actions stored on buttons must not capture it.
  auto state = [&nhandiemdanh](int i) { return nhandiemdanh[i].AsString(); };
  auto row = [panel](int i) { return panel->Child(kFirstRow + i); };
  const std::string& label = diemdanhConfig.claimedLabel;

  SetText(panel->Child(1), "Bạn đã điểm danh <color=lime>" + std::to_string(landiemdanh) +
                               " ngày</color>.");
  auto* today = panel->Child(2)->GetComponent<engine::Button>();
  // While today is open, the first row shows 0/1 and its claim button is left untouched; its claim
  // state is applied only after the check-in, at 1/1.
  if (diemdanh) {
    if (today != nullptr) {
      today->interactable = true;
      today->onClick.RemoveAllListeners();
      today->onClick.AddListener([self] {
        if (EventManager* screen = self.Get()) screen->DiemDanhh();
      });
    }
    SetProgress(row(0), 0, 1);
  } else {
    if (today != nullptr) today->interactable = false;
    SetProgress(row(0), 1, 1);
    ApplyClaimState(row(0), state(0), label, claim);
  }
  SetProgress(row(1), landiemdanh, 7);
  // Below the goal the claim state is not applied at all. With 9 days this row reads 9/7 and takes
  // its state, while the 14-day row reads 9/14 and its button is left alone.
  if (landiemdanh >= 7) ApplyClaimState(row(1), state(1), label, claim);
  SetProgress(row(2), landiemdanh, 14);
  if (landiemdanh >= 14) ApplyClaimState(row(2), state(2), label, claim);
  // No day count is tested for the last row: the state in the answer alone decides, and its
  // progress text is not written here.
  ApplyClaimState(row(3), state(3), label, claim);

  if (auto* close = ChildAt(menu, 1) != nullptr ? menu->Child(1)->GetComponent<engine::Button>()
                                                : nullptr) {
    close->onClick.RemoveAllListeners();
    close->onClick.AddListener([self] {
      // Destroying instead of hiding means the next opening starts from a fresh template copy,
      // with no button state left over.
      if (EventManager* screen = self.Get()) screen->DestroyMenu(kDiemDanh);
    });
  }
}

// ---- the shard exchange ------------------------------------------------------

void EventManager::OpenMenuDoiManh() {
  engine::Ref<EventManager> self = this;
  // Wraps a method so that it runs on the screen only if that still exists at the press. Going
  // through the screen's methods also means namemanhchon is read at that moment, so a good chosen
  // after opening is the one used.
  auto forward = [self](void (EventManager::*method)()) {
    return [self, method] {
      if (EventManager* screen = self.Get()) (screen->*method)();
    };
  };
  doimanh.Open(*this, {forward(&EventManager::XemManhDoi), forward(&EventManager::DoiManh),
                       forward(&EventManager::ExitDoiManh)});
}

}  // namespace game
