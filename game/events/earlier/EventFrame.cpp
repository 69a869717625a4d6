/*
 * Runs the life of an event screen: a load request at each showing, guarded clicks, the way home,
 * and helpers for quest rows, cached sub-menus, a count stepper and friend lists. OnEnable sends
 * the load, LoadAnswer checks it and hands the JSON to the screen's callback, and LoadFailed
 * settles a refused one. Click sends a request and Handle sorts its answer into success, refusal
 * or failure. Requests carry the value of showing_ at sending and OnDisable bumps it, so late
 * answers are dropped. The stepper leaves its count in soluongchon, which GiveToFriend sends.
 */
#include "game/events/earlier/EventFrame.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/render/Sprite.h"
#include "engine/text/Number.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/CakeGift.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/TaskList.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game::earlier {

using engine::ChildAt;
using engine::SceneObject;

void Notice(const std::string& s) {
  if (CrGame* g = shell::Game()) g->OnThongBaoNhanh(s, kNoticeSeconds, true);
}

void Overlay(bool shown) {
  if (CrGame* g = shell::Game(); g && g->panelLoadDao) g->panelLoadDao->SetActive(shown);
}

SceneObject* Pressed() {
  engine::EventSystem* events = engine::EventSystem::current();
  return events ? events->currentSelectedGameObject() : nullptr;
}

void SetInteractable(SceneObject* o, bool on) {
  if (auto* b = o != nullptr ? o->GetComponent<engine::Selectable>() : nullptr) b->interactable = on;
}

// Objects and arrays are turned away before the text is read. "12" passes as a JSON number or as a
// text; a missing value, an empty text and "abc" do not.
bool IsNumber(const RequestJson& value) {
  if (!value.Exists() || value.IsObject() || value.IsArray()) return false;
  const std::string text = value.AsString();
  return !text.empty() && engine::text::ParseDouble(text).has_value();
}

namespace {

// Null without the network manager, and also when its loidai does not yield a LoiDai, so callers
// test the result before touching it.
LoiDai* Arena() {
  NetworkManager* road = shell::Net();
  return road != nullptr ? road->loidai.As<LoiDai>().Get() : nullptr;
}

void HideLoadingScreen() {
  if (CrGame* g = shell::Game(); g && g->menulogin) g->menulogin->SetActive(false);
}

}  // namespace

EventFrame::EventFrame(engine::Component& screen, FrameRecord record,
                       std::function<bool(const RequestJson&)> loaded)
    : screen_(&screen), record_(std::move(record)), loaded_(std::move(loaded)) {}

void EventFrame::Awake() { btnHopQua = SceneObject::FindWithTag("hopqua"); }

SceneObject* EventFrame::MainPanel() const {
  engine::Component* s = screen_.Get();
  return s != nullptr ? ChildAt(s->sceneObject(), 0) : nullptr;
}

// ---- the load -----------------------------------------------------------------------

void EventFrame::OnEnable() { Load(); }

// Raising showing_ makes the number held by each request in flight stale. The wait overlay is one
// panel that is on or off, so a single hide covers any count in overlays_, and the count restarts
// at 0 for the next showing.
void EventFrame::OnDisable() {
  ++showing_;
  if (overlays_ > 0) Overlay(false);
  overlays_ = 0;
  if (loadPending_) {
    // The load of this showing is dropped: nothing else would take the
    // loading screen away.
    HideLoadingScreen();
    if (record_.loadOverlay) Overlay(false);
    loadPending_ = false;
  }
}

// The answer can arrive after the frame is gone, so the callback holds a weak pointer to life_, a
// reference to the screen and the showing number besides this.
void EventFrame::Load() {
  ++loadsSent_;
  loadPending_ = true;
  if (record_.loadOverlay) Overlay(true);
  PlainRequest::GameGet(record_.loadAction, {},
                        [this, life = std::weak_ptr<int>(life_), screen = screen_,
                         showing = showing_](const PlainAnswer& answer) {
                          // life is tested first: showing_ is a member of the frame and may be
                          // read only once the frame is known to exist.
                          if (life.expired() || !screen || showing != showing_) return;
                          LoadAnswer(answer);
                        });
}

void EventFrame::LoadAnswer(const PlainAnswer& answer) {
  // Cleared before anything below can hide the screen; otherwise OnDisable would take this load
  // for a dropped one and clean up after it a second time.
  loadPending_ = false;
  if (record_.loadOverlay) Overlay(false);
  const std::string& action = record_.loadAction;
  if (!answer.ok) {
    debug::LogWarning("EventFrame: " + action + " failed: " + answer.error);
    return LoadFailed(true, kLoadFailed);
  }
  auto parsed = RequestJson::Parse(answer.text);
  if (!parsed || !parsed.value().IsObject()) {
    debug::LogWarning("EventFrame: the answer of " + action + " is no JSON object; refused");
    return LoadFailed(true, kLoadFailed);
  }
  const RequestJson json = std::move(parsed).value();
  // A refusal shows the server's status text itself and passes transport = false, so
  // hideOnTransportFailure does not apply to it.
  if (record_.loadStatusTest && json["status"].AsString() != "ok")
    return LoadFailed(false, json["status"].AsString());

  if (Friend* visit = Friend::ins.Get();
      (record_.loadBorrowsHud || record_.loadEndsVisit) && visit != nullptr && visit->QuaNha)
    visit->GoHome(false);
  SceneObject* main = MainPanel();
  if (SceneObject* gift = btnHopQua.Get(); record_.loadBorrowsGift && gift != nullptr && main != nullptr)
    engine::SetParentKeepingScreenPlace(*gift, main);
  CrGame* game = shell::Game();
  // The HUD moves under the screen first and goes last among the siblings second, because the
  // sibling order counts within the new parent. VeNha undoes the move when homeHudBack is set.
  if (record_.loadBorrowsHud && game != nullptr && game->giaodien) {
    game->giaodien->SetActive(true);
    engine::SetParentKeepingScreenPlace(*game->giaodien, screen_->sceneObject());
    game->giaodien->SetAsLastSibling();
  }
  // These are the same objects VeNha shows again under homeShowCovered, so a record that turns on
  // one switch normally needs the other.
  if (LoiDai* arena = Arena(); record_.loadBorrowsHud && arena != nullptr) {
    for (auto& o : arena->objGiaoDienOff) engine::SetActive(o.Get(), false);
  }
  // The screen draws after the gift button and the HUD have moved, so its callback finds them in
  // their new places. A false result is handled like a broken transfer, with transport = true.
  if (loaded_ && !loaded_(json)) return LoadFailed(true, kLoadFailed);
  // The callback is the screen's own code and may have ended the screen; the picture and the music
  // are then left alone.
  if (!screen_) return;
  if (!record_.dayPicture.empty() && main != nullptr) {
    // Only the exact text "Ngay" selects the day picture; any other value, or no game object,
    // selects the night one.
    const bool day = game != nullptr && game->NgayDem == "Ngay";
    if (auto* image = main->GetComponent<engine::Image>())
      image->sprite = engine::Sprites::Load(day ? record_.dayPicture : record_.nightPicture);
  }
  if (!record_.music.empty()) AudioManager::SetSoundBg(record_.music, record_.musicPath);
  HideLoadingScreen();
}

// The loading screen goes and the notice appears in every case. After that a loadFailed hook
// replaces the rest. With the default record a transport failure hides the screen and then runs
// VeNha, while a refused status runs VeNha without hiding the screen here.
void EventFrame::LoadFailed(bool transport, const std::string& notice) {
  HideLoadingScreen();
  Notice(notice);
  if (record_.loadFailed) return record_.loadFailed(transport);
  if (transport && record_.hideOnTransportFailure) screen_->sceneObject()->SetActive(false);
  if (record_.loadFailureGoesHome) VeNha();
}

// ---- clicks -------------------------------------------------------------------------

void EventFrame::Click(const Ask& ask, std::initializer_list<PlainRequest::Pair> pairs, Form form, Done ok) {
  SetInteractable(ask.disable, false);
  if (ask.overlay) {
    Overlay(true);
    // Counted so that OnDisable knows whether a click of this showing still has the overlay up;
    // Handle takes the count down again.
    ++overlays_;
  }
  // ask is copied into the callback together with its raw disable pointer, which may dangle by the
  // time the answer comes. The later steps therefore use disabled, a reference that can be tested.
  PlainRequest::Done done = [this, life = std::weak_ptr<int>(life_), screen = screen_, showing = showing_, ask,
                              form, ok = std::move(ok),
                              disabled = engine::Ref<SceneObject>(ask.disable)](const PlainAnswer& answer) {
    // A dropped answer leaves overlays_ alone, since OnDisable has already set it to 0, and does
    // not switch the disabled control back on. A screen that reuses the control must do that when
    // it is shown again.
    if (life.expired() || !screen || showing != showing_) {
      debug::Log("EventFrame: the answer of " + ask.action + " came after its screen was left; dropped");
      return;
    }
    Handle(answer, ask, form, ok, disabled);
  };
  if (ask.account) {
    PlainRequest::GameGet(ask.action, pairs, std::move(done), {}, ask.idKey);
  } else {
    PlainRequest::Get(PlainRequest::GameServer() + ask.action + PlainRequest::Pairs(pairs), std::move(done));
  }
}

void EventFrame::Handle(const PlainAnswer& answer, const Ask& ask, Form form, const Done& ok,
                        engine::Ref<SceneObject> disabled) {
  if (ask.overlay) {
    Overlay(false);
    if (overlays_ > 0) --overlays_;
  }
  // Shared ending for a failed transfer and for a body that is not the expected JSON. The control
  // comes back before ask.failed runs, so that hook may still switch it off.
  auto fail = [&](const std::string& why) {
    debug::LogWarning("EventFrame: " + ask.action + " " + why);
    Notice(ask.failure);
    if (ask.enableOnFailure) SetInteractable(disabled.Get(), true);
    if (ask.failed) ask.failed();
  };
  if (!answer.ok) return fail("failed: " + answer.error);
  RequestJson json;
  // The two text forms skip parsing and leave json empty; a body such as "0" is no JSON object and
  // would be refused here.
  if (form != Form::WholeZero && form != Form::Text) {
    auto parsed = RequestJson::Parse(answer.text);
    if (!parsed || !parsed.value().IsObject()) return fail("answered no JSON object; refused");
    json = std::move(parsed).value();
  }
  // Reply holds references to this call's json and to the answer's text, so ok must copy whatever
  // it needs after it returns.
  const Reply reply{json, answer.text};
  // A refusal returns after its notice: ok does not run, and neither does the failure path, so the
  // disabled control stays off. With WholeZero the body must be exactly "0"; "00" is shown as a
  // notice. Screens that must react to a refusal use NoTest and check the status themselves.
  switch (form) {
    case Form::StatusOk:
      if (json["status"].AsString() != "ok") return Notice(json["status"].AsString());
      break;
    case Form::StatusZero:
      if (json["status"].AsString() != "0") return Notice(json["thongbao"].AsString());
      break;
    case Form::WholeZero:
      if (answer.text != "0") return Notice(answer.text);
      break;
    case Form::NoTest:
    case Form::Text:
      break;
  }
  if (ok) ok(reply);
}

// ---- going home ---------------------------------------------------------------------

void EventFrame::VeNha() {
  CrGame* game = shell::Game();
  SceneObject* hud = game != nullptr ? game->giaodien.Get() : nullptr;
  LoiDai* arena = Arena();
  if (record_.homeHudBack && hud != nullptr) {
    // The HUD's canvas by name, else by its tag (the game scene tags it).
    SceneObject* canvas = SceneObject::FindActive("CanvasS");
    if (canvas == nullptr) canvas = SceneObject::FindWithTag("CanvasS");
    // Last resort when neither the name nor the tag finds a canvas. If this is null too, the HUD
    // keeps its parent, but its child 5 is still shown.
    if (canvas == nullptr && arena != nullptr) canvas = arena->CanvasS.Get();
    if (canvas != nullptr && hud->parent() != canvas) engine::SetParentKeepingScreenPlace(*hud, canvas);
    engine::SetActive(ChildAt(hud, 5), true);
  }
  if (record_.homeShowCovered && arena != nullptr) {
    for (auto& o : arena->objGiaoDienOff) engine::SetActive(o.Get(), true);
  }
  // The gift button has to leave the main panel before the steps below hide or destroy the screen,
  // or it would go with it.
  if (SceneObject* gift = btnHopQua.Get(); gift != nullptr && arena != nullptr && arena->GiaoDien)
    engine::SetParentKeepingScreenPlace(*gift, arena->GiaoDien.Get());
  if (!record_.homeMusic.empty()) AudioManager::SetSoundBg(record_.homeMusic, false);
  if (record_.homeShowHud && hud != nullptr) hud->SetActive(true);
  if (record_.homeShowIsland && game != nullptr && game->AllDao) {
    // With DangODao at 2 the child named "BGDao2" is looked for first; without it, the child at
    // index 2 is taken.
    SceneObject* island = game->AllDao->FindChild("BGDao" + std::to_string(game->DangODao));
    if (island == nullptr) island = ChildAt(game->AllDao.Get(), game->DangODao);
    engine::SetActive(island, true);
    SceneObject* camera = record_.homeCameraOnIsland ? SceneObject::FindWithTag("MainCamera") : nullptr;
    if (camera != nullptr && island != nullptr) camera->SetPosition({island->position().x, island->position().y, -10});
  }
  if (record_.homeEndsVisit) {
    if (Friend* visit = Friend::ins.Get(); visit != nullptr && visit->QuaNha) visit->GoHome(false);
  }
  GoHome::Leave();
  // Without a menu name there is nothing to destroy, so the panel and the screen are just hidden
  // and can be shown again.
  if (record_.menu.empty()) {
    engine::SetActive(MainPanel(), false);
    if (screen_) screen_->sceneObject()->SetActive(false);
    return;
  }
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(record_.menu);
  // Comes after the menu is destroyed, since resources still held by the menu would not count as
  // unused.
  engine::Resources::UnloadUnused();
}

// ---- quest lines ----------------------------------------------------------------------

void EventFrame::QuestLines(SceneObject* quests, const RequestJson& list) {
  const int n = list.Count();
  for (int i = 0; i < n; ++i) {
    SceneObject* row = ChildAt(quests, i);
    // With 5 quests and 3 rows the loop stops at i = 3 and logs 5 - 3 = 2 skipped quests. In the
    // opposite case the surplus rows keep their old text.
    if (row == nullptr) {
      debug::LogWarning("EventFrame: " + std::to_string(n - i) + " quests beyond the quest rows skipped");
      return;
    }
    const RequestJson q = list[i];
    events::SetText(ChildAt(row, 1), TaskList::Progress(q["dalam"].AsString(), q["maxnhiemvu"].AsString(), false));
  }
}

// ---- the sub-menu cache ----------------------------------------------------------------

SceneObject* EventFrame::GetCreateMenu(const std::string& namemenu, SceneObject* parnet, bool active, int index) {
  SceneObject* menu = nullptr;
  // An entry whose object has been destroyed tests false and is built anew under the same name.
  // For a live entry parnet is ignored: the menu stays under the parent it was created with.
  if (auto it = MenuEvent.find(namemenu); it != MenuEvent.end() && it->second) {
    menu = it->second.Get();
    menu->SetActive(active);
  } else {
    engine::Component* screen = screen_.Get();
    if (screen == nullptr) return nullptr;
    auto prototype = Inventory::LoadObjectResource(record_.cacheFolder + namemenu);
    if (!prototype) {
      debug::LogWarning("EventFrame: no template " + record_.cacheFolder + namemenu);
      return nullptr;
    }
    SceneObject* parent = parnet != nullptr ? parnet : screen->sceneObject();
    menu = engine::Instantiate(*prototype, screen->sceneObject()->position());
    if (menu == nullptr) return nullptr;
    MenuEvent[namemenu] = menu;
    // Parent and position are settled before the requested active state is applied; a null parnet
    // means the screen itself.
    menu->SetParent(parent, false);
    menu->SetPosition(parent->position());
    menu->SetActive(active);
  }
  if (index >= 0) menu->SetSiblingIndex(index);
  return menu;
}

// The object is destroyed through the entry before the entry is erased. An unknown name returns
// early and skips the unloading.
void EventFrame::DestroyMenu(const std::string& namemenu) {
  auto it = MenuEvent.find(namemenu);
  if (it == MenuEvent.end()) return;
  engine::Destroy(it->second);
  MenuEvent.erase(it);
  engine::Resources::UnloadUnused();
}

// ---- the count stepper ------------------------------------------------------------------

namespace {

// Reads a Text first and an InputField second, so it serves both the owned count and the editable
// one. Anything that is no whole number counts as 0.
long long TextNumber(SceneObject* o) {
  long long n = 0;
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) {
    if (events::WholeNumber(t->text, n)) return n;
  }
  if (auto* f = o != nullptr ? o->GetComponent<engine::InputField>() : nullptr) {
    if (events::WholeNumber(f->text(), n)) return n;
  }
  return 0;
}

}  // namespace

void EventFrame::ThemSoLuongDotPhao(int i) {
  SceneObject* pressed = Pressed();
  SceneObject* parent = pressed != nullptr ? pressed->parent() : nullptr;
  // For 0 the pressed control lies directly in the row, and the owned count (child 2) is copied
  // into the field (child 3). Parents not named in stepperRows are ignored.
  if (i == 0) {
    if (parent == nullptr) return;
    for (const std::string& row : record_.stepperRows) {
      if (parent->name() != row) continue;
      auto* owned = engine::ChildComponent<engine::Text>(parent, 2);
      auto* field = engine::ChildComponent<engine::InputField>(parent, 3);
      if (owned != nullptr && field != nullptr) field->SetText(owned->text);
      return;
    }
    return;
  }
  // The plus and minus controls lie one level deeper than the control for 0, so their row is the
  // grandparent.
  SceneObject* row = parent != nullptr ? parent->parent() : nullptr;
  auto* field = engine::ChildComponent<engine::InputField>(row, 3);
  if (field == nullptr) {
    debug::LogWarning("EventFrame: the stepper's pressed control lies in no stepper row");
    return;
  }
  long long a = TextNumber(ChildAt(row, 3));
  // The sign of i gives the direction and the step is 1 whatever its size. With 5 owned, 4 rises
  // to 5 and 5 stays; going down stops at 0.
  if (i < 0) {
    if (a > 0) field->SetText(std::to_string(--a));
  } else if (a < TextNumber(ChildAt(row, 2))) {
    field->SetText(std::to_string(++a));
  }
  soluongchon = static_cast<int>(a);
  SetInteractable(ChildAt(row, 5), a > 0);
}

void EventFrame::OpenStepper(SceneObject* panel, SceneObject* rows) {
  engine::SetActive(panel, true);
  for (int row : {1, 2}) {
    SceneObject* r = ChildAt(rows, row);
    if (auto* field = engine::ChildComponent<engine::InputField>(r, 3)) field->SetText("0");
    SetInteractable(ChildAt(r, 5), false);
  }
  soluongchon = 0;
}

// ---- friends ---------------------------------------------------------------------------

void EventFrame::FriendRows(SceneObject* templ, SceneObject* parent, const RequestJson& list, int nameChild,
                            const std::function<void(SceneObject*, const RequestJson&)>& more) {
  const std::vector<RequestJson> friends = list.Children();
  // Entry 0 is the player.
  for (size_t i = 1; i < friends.size(); ++i) {
    SceneObject* row = engine::Instantiate(templ, parent);
    // GiveToFriend reads this name back as the account to send to, so it must stay the bare
    // "idfb".
    row->SetName(friends[i]["idfb"].AsString());
    events::SetText(ChildAt(row, nameChild), CakeGift::ShortName(friends[i]["name"].AsString()));
    if (more) more(row, friends[i]);
    row->SetActive(true);
  }
}

void EventFrame::GiveToFriend(Ask ask, const std::string& kind, std::function<SceneObject*()> list,
                              std::function<void(const RequestJson&)> sent) {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) return;
  const std::string count = std::to_string(soluongchon);
  ask.overlay = true;
  Click(ask, {{"namephao", kind}, {"soluong", count}, {"taikhoanban", row->name()}},
        Form::NoTest, [list = std::move(list), sent = std::move(sent)](const Reply& r) {
          // Runs before the status test, so a refusal closes the list as well. list is a function
          // so that the object is looked up when the answer comes, not at the click.
          engine::SetActive(list ? list() : nullptr, false);
          if (r.json["status"].AsString() != "ok") return Notice(r.json["status"].AsString());
          if (sent) sent(r.json);
        });
}

}  // namespace game::earlier
