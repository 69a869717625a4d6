/*
 * Runs a screen with two parts, a tree whose hooks take socks and a snow board whose cells are
 * opened, each feeding its own milestone track. Loaded draws everything from the load answer;
 * after that, each press sends a request through frame and the reply callback redraws or patches
 * the parts it affects. The running counts are kept in the scene's texts: they are read back from
 * there to be raised, lowered or handed to the exchange as balances. Child order matters
 * throughout, because sibling indexes serve as hook, row and cell numbers.
 */
#include "game/events/earlier/MenuEventNoel.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"

namespace game::earlier {

using engine::ChildAt;
using engine::SceneObject;
using events::SetText;

namespace {

constexpr const char* kScreen = "MenuEventNoel";
constexpr const char* kConfirm = "MenuXacNhan";
// The order is that of the stock's children 0 to 2, filled by index in Loaded. DongYTreoTat finds
// the same children by name, so each must also be named after its colour.
constexpr const char* kColours[] = {"tatxanh", "tatvang", "tatdo"};

// A missing object or component reads as an empty string, so callers can pass a failed lookup
// straight in.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : std::string();
}

std::string SpriteName(SceneObject* o) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  return image != nullptr && image->sprite ? image->sprite->name() : std::string();
}

// The integer a count text shows, 0 (logged) when it shows none.
long long CountOf(SceneObject* text, const char* what) {
  long long n = 0;
  if (events::WholeNumber(TextOf(text), n)) return n;
  debug::LogWarning(std::string("MenuEventNoel: the ") + what + " text holds no whole number; counted from 0");
  return 0;
}

// The fill of the bar at milestone 0's child 3 → child 0.
void SetBar(SceneObject* list, float fill) {
  // The bar sits inside milestone 0, which is why Reach looks for that milestone's mark one child
  // further on.
  if (auto* bar = engine::ChildComponent<engine::Image>(ChildAt(list, {0, 3}), 0)) bar->fillAmount = fill;
}

void HideConfirm() {
  if (AllMenu* menus = AllMenu::ins.Get()) engine::SetActive(menus->Cached(kConfirm), false);
}

}  // namespace

// DongYTreoTat is not registered, since it is reached through the callback that TreoTat gives to
// the confirm panel.
void MenuEventNoel::Reflect(engine::Reflector<MenuEventNoel>& r) {
  r.Field("nutxanh", &MenuEventNoel::nutxanh)
      .Field("nutvang", &MenuEventNoel::nutvang)
      .Field("nutdo", &MenuEventNoel::nutdo)
      .Field("keoxanh", &MenuEventNoel::keoxanh)
      .Field("keovang", &MenuEventNoel::keovang)
      .Field("keodo", &MenuEventNoel::keodo)
      .Field("tatxanh", &MenuEventNoel::tatxanh)
      .Field("tatvang", &MenuEventNoel::tatvang)
      .Field("tatdo", &MenuEventNoel::tatdo)
      .Field("sprite2", &MenuEventNoel::sprite2)
      .Field("spritetuyettoi", &MenuEventNoel::spritetuyettoi)
      .Field("spritetuyetsang", &MenuEventNoel::spritetuyetsang)
      .Field("objTat", &MenuEventNoel::objTat)
      .Field("mocqua", &MenuEventNoel::mocqua)
      .Field("contentmocquatuyet", &MenuEventNoel::contentmocquatuyet)
      .Field("Allnhiemvu", &MenuEventNoel::Allnhiemvu)
      .Field("ContentManh", &MenuEventNoel::ContentManh)
      .Field("ObjectManh", &MenuEventNoel::ObjectManh)
      .Method("TreoTat", &MenuEventNoel::TreoTat)
      .Method("MoOTuyet", &MenuEventNoel::MoOTuyet)
      .Method("QuaMan", &MenuEventNoel::QuaMan)
      .Method("NhanQuaTichLuy", &MenuEventNoel::NhanQuaTichLuy)
      .Method("NhanQuaTichLuyTuyet", &MenuEventNoel::NhanQuaTichLuyTuyet)
      .Method("VeNha", &MenuEventNoel::VeNha);
  ReflectExchangeAndSummon(r);
}

FrameRecord MenuEventNoel::Frame() {
  FrameRecord f;
  f.menu = kMenu;
  f.music = "nhacnoel";
  f.musicPath = false;
  f.loadBorrowsHud = false;
  f.homeHudBack = false;
  f.homeShowCovered = false;
  f.cacheFolder.clear();
  f.stepperRows.clear();
  return f;
}

namespace {

// Both milestone lists: the box pictures and threshold texts stay as the
// template has them; only the earned mark changes.
TrackRecord NoelTrack(TrackRecord r) {
  r.writeThreshold = false;
  r.stopAtFirstAhead = true;
  r.claimSetsBox = false;
  return r;
}

}  // namespace

// The records hold lambdas, so scene objects are looked up when needed; template fields such as
// mocqua are not set yet while the constructor runs. The lambdas capture this, so the screen must
// stay at one address. The other members are built from frame, and members initialise in
// declaration order, so frame belongs ahead of them in the class.
MenuEventNoel::MenuEventNoel()
    : frame(*this, Frame(), [this](const RequestJson& a) { return Loaded(a); }),
      doimanh(frame,
              ExchangeRecord{
                  .panel = [this] { return ChildAt(sceneObject(), 3); },
                  .content = [this] { return ContentManh.Get(); },
                  .entry = [this] { return ObjectManh.Get(); },
                  .listAction = "",
                  .itemEventKind = false,
                  .costs = {{"keogiangsinh", [this] { return TextOf(ChildAt(sceneObject(), {0, 4, 0, 0})); }},
                            {"phale", [this] { return TextOf(ChildAt(sceneObject(), {5, 2, 0, 0})); }},
                            {"HuyChuongDungKhi", {}}},
                  .button = 3,
                  .exchanged =
                      [this](const RequestJson& a) {
                        // These are the same two texts the cost lambdas above read, so the next
                        // exchange starts from the new balances.
                        SetText(ChildAt(sceneObject(), {0, 4, 0, 0}), a["keogiangsinh"].AsString());
                        SetText(ChildAt(sceneObject(), {5, 2, 0, 0}), a["phale"].AsString());
                      },
              }),
      trieuhoi(*this, frame,
               SummonRecord{.panel = [this] { return ChildAt(sceneObject(), 1); },
                            .parts = [this] { return ChildAt(sceneObject(), {1, 0, 2}); }}),
      tichluy(frame, NoelTrack({.container = [this] { return ChildAt(mocqua.Get(), {1, 0, 0}); },
                                .sprites = [this] { return Marks(); },
                                .claimAction = "NhanQuaTichLuy",
                                .claimed =
                                    [this](const RequestJson& a) {
                                      const std::string k = a["keogiangsinh"].AsString();
                                      // An answer with an empty amount leaves the number on screen
                                      // as it was.
                                      if (!k.empty()) SetText(ChildAt(sceneObject(), {0, 4, 0, 0}), k);
                                    }})),
      tichluytuyet(frame, NoelTrack({.container = [this] { return contentmocquatuyet.Get(); },
                                     .sprites = [this] { return Marks(); },
                                     .claimAction = "NhanQuaTichLuyTuyet"})) {}

// Slots 0 to 3 are null and slot 4 holds the picture that Reach also puts on a milestone, so a
// loaded mark and one earned during play look alike.
std::vector<engine::SpritePtr> MenuEventNoel::Marks() const { return {nullptr, nullptr, nullptr, nullptr, sprite2}; }

// A hook's index here is its index in the answer's hook list, so reordering the children would
// hang socks in the wrong place.
SceneObject* MenuEventNoel::Hooks() const { return ChildAt(sceneObject(), {0, 0, 0}); }
SceneObject* MenuEventNoel::Board() const { return ChildAt(sceneObject(), {5, 1}); }
SceneObject* MenuEventNoel::Gate() const { return ChildAt(sceneObject(), {5, 5}); }

// Swaps the first three characters for "tat": "nutxanh" becomes "tatxanh". A name of three
// characters or fewer gives plain "tat", which matches no colour in TaoTat.
std::string MenuEventNoel::SockOf(const std::string& hookSprite) {
  return "tat" + (hookSprite.size() > 3 ? hookSprite.substr(3) : std::string());
}

// ---- the load ------------------------------------------------------------------------------

bool MenuEventNoel::Loaded(const RequestJson& a) {
  // Most values lie inside "event", but "infomotuyet" is read from the answer's top level.
  const RequestJson e = a["event"];
  SceneObject* stock = ChildAt(sceneObject(), {0, 3});
  for (int i = 0; i < 3; ++i) SetText(ChildAt(stock, {i, 0}), e[kColours[i]].AsString());
  SetText(ChildAt(sceneObject(), {0, 4, 0, 0}), e["keogiangsinh"].AsString());
  LoadCayThong(e["caythong"]);
  SetText(ChildAt(mocqua.Get(), {0, 0}), e["solantreotat"].AsString());
  SetBar(ChildAt(mocqua.Get(), {1, 0, 0}), e["solantreotat"].AsFloat() / kSockGoal);
  EventFrame::QuestLines(Allnhiemvu.Get(), e["allNhiemvu"]);
  tichluy.Draw(e["QuaTichLuy"]);
  tichluytuyet.Draw(e["QuaTichLuyTuyet"]);
  doimanh.FillList(e["ManhDoi"]);
  LoadOTuyet(e["allOTuyet"]);
  SetText(ChildAt(sceneObject(), {5, 2, 0, 0}), e["phale"].AsString());
  // Passing false sets just the number and the bar; the milestones themselves were drawn from
  // their own list a few lines above.
  BoardsPassed(e["aituyet"], false);
  SetText(ChildAt(sceneObject(), {5, 6}), a["infomotuyet"].AsString());
  PlaceGate(e["vitricanhcong"], false);
  // The page is shown last, once its contents are filled in.
  engine::SetActive(ChildAt(sceneObject(), 0), true);
  return true;
}

// ---- the snow board --------------------------------------------------------------------------

void MenuEventNoel::LoadOTuyet(const RequestJson& board) {
  // Also used for the replies of MoOTuyet and QuaMan, so it must cope with cells already drawn. A
  // state other than the three handled below leaves its cell untouched.
  SceneObject* rows = Board();
  for (int r = 0; r < board.Count(); ++r) {
    SceneObject* row = ChildAt(rows, r);
    if (row == nullptr) {
      // With 7 rows in the answer and 5 in the scene, r is 5 here and 2 rows are reported.
      debug::LogWarning("MenuEventNoel: " + std::to_string(board.Count() - r) + " board rows beyond the scene's skipped");
      return;
    }
    const RequestJson cells = board[r];
    for (int c = 0; c < cells.Count(); ++c) {
      SceneObject* cell = ChildAt(row, c);
      if (cell == nullptr) {
        debug::LogWarning("MenuEventNoel: " + std::to_string(cells.Count() - c) + " cells beyond row " +
                          std::to_string(r) + " of the scene skipped");
        // Leaves this row alone; the following rows are still drawn.
        break;
      }
      const std::string state = cells[c].AsString();
      auto* button = cell->GetComponent<engine::Button>();
      if (state == "chuamo") {
        cell->SetActive(true);
        SetSprite(cell, spritetuyettoi);
        // Having a Button component is what makes a cell pressable, so a closed cell loses it
        // altogether.
        if (button != nullptr) cell->RemoveComponent(button);
      } else if (state == "duocmo") {
        cell->SetActive(true);
        SetSprite(cell, spritetuyetsang);
        // A cell that stays openable over several replies keeps its one button; adding another
        // each time would send several requests for a single press.
        if (button == nullptr) {
          cell->AddComponent<engine::Button>()->onClick.AddListener([self = engine::Ref<MenuEventNoel>(this)] {
            if (MenuEventNoel* m = self.Get()) m->MoOTuyet();
          });
        }
      } else if (state == "damo") {
        // The cell is hidden, not destroyed: removing it would shift its neighbours' sibling
        // indexes, which MoOTuyet sends as cell numbers.
        cell->SetActive(false);
      }
    }
  }
}

SceneObject* MenuEventNoel::Cell(const RequestJson& row, const RequestJson& cell) const {
  // Row "2" and cell "5" give child 5 of the board's child 2. Text that is no whole number, or a
  // value outside 0 to 1000, gives null, and the bound also keeps the narrowing to int from
  // overflowing.
  long long r = -1, c = -1;
  if (!events::WholeNumber(row.AsString(), r) || !events::WholeNumber(cell.AsString(), c) || r < 0 || c < 0 ||
      r > 1000 || c > 1000)
    return nullptr;
  return ChildAt(Board(), {static_cast<int>(r), static_cast<int>(c)});
}

void MenuEventNoel::PlaceGate(const RequestJson& gate, bool onlyHidden) {
  // Row "-1" means there is no gate to place; a gate already on screen is not hidden here.
  if (gate["hangtuyet"].AsString() == "-1") return;
  SceneObject* cell = Cell(gate["hangtuyet"], gate["otuyet"]);
  SceneObject* g = Gate();
  if (cell == nullptr || g == nullptr) {
    debug::LogWarning("MenuEventNoel: the gate names no cell of the board (row \"" + gate["hangtuyet"].AsString() +
                      "\", cell \"" + gate["otuyet"].AsString() + "\"); not placed");
    return;
  }
  // After a cell is opened, a gate already showing stays where it is; the load passes false and
  // moves it regardless.
  if (onlyHidden && g->activeSelf()) return;
  // The gate is not a child of the cell, so it takes over the cell's position instead of being
  // reparented.
  g->SetPosition(cell->position());
  g->SetActive(true);
}

void MenuEventNoel::MoOTuyet() {
  SceneObject* cell = Pressed();
  SceneObject* row = cell != nullptr ? cell->parent() : nullptr;
  // The pressed object must be a grandchild of the board, otherwise its sibling indexes would not
  // be a row and cell number.
  if (row == nullptr || row->parent() != Board()) return;
  frame.Click({.action = "MoOTuyet", .overlay = true, .failure = kLoadFailed},
              {{"hangtuyet", std::to_string(row->GetSiblingIndex())}, {"otuyet", std::to_string(cell->GetSiblingIndex())}},
              EventFrame::Form::StatusOk, [this](const EventFrame::Reply& r) {
                LoadOTuyet(r.json["allOTuyet"]);
                SetText(ChildAt(sceneObject(), {5, 6}), r.json["infomotuyet"].AsString());
                PlaceGate(r.json["vitricanhcong"], true);
                SceneObject* crystals = ChildAt(sceneObject(), {5, 2, 0, 0});
                // The new crystal count is worked out here from the text on screen, \"7\" becoming
                // \"8\"; this callback takes no total from the reply.
                SetText(crystals, std::to_string(CountOf(crystals, "crystal") + 1));
              });
}

void MenuEventNoel::QuaMan() {
  frame.Click({.action = "QuaMan", .overlay = true}, {}, EventFrame::Form::StatusOk, [this](const EventFrame::Reply& r) {
    // Hiding the gate matters for the next board: MoOTuyet places a gate only while it is hidden,
    // so one left visible would stay at its old cell.
    engine::SetActive(Gate(), false);
    LoadOTuyet(r.json["allOTuyet"]);
    BoardsPassed(r.json["aituyet"], true);
  });
}

void MenuEventNoel::BoardsPassed(const RequestJson& aituyet, bool reach) {
  SetText(ChildAt(sceneObject(), {5, 3, 0, 0}), aituyet.AsString());
  const double a = aituyet.AsDouble();
  SetBar(contentmocquatuyet.Get(), static_cast<float>(a / kBoardGoal));
  // A milestone is marked only when the total lands exactly on a multiple of the step, up to the
  // goal. If the step were 10, a total of 30 would mark index 2, while 31 would mark nothing; a
  // total that jumps over a multiple is not caught up here.
  if (reach && a >= kBoardStep && a <= kBoardGoal && std::fmod(a, kBoardStep) == 0)
    Reach(contentmocquatuyet.Get(), static_cast<long long>(a) / kBoardStep - 1);
}

void MenuEventNoel::Reach(SceneObject* list, long long k) {
  // The upper bound is tested before narrowing to int. The lower one rests on the callers, which
  // require at least one full step, so k starts at 0.
  SceneObject* m = k <= 1000 ? ChildAt(list, static_cast<int>(k)) : nullptr;
  if (m == nullptr) {
    debug::LogWarning("MenuEventNoel: the track has no milestone " + std::to_string(k) + "; not marked");
    return;
  }
  engine::SetActive(ChildAt(m, 1), true);
  engine::SetActive(ChildAt(m, 2), false);
  // Milestone 0 has the bar as its child 3, so its mark is child 4; the others have theirs at
  // child 3.
  SetSprite(ChildAt(m, k == 0 ? 4 : 3), sprite2);
}

// ---- the tree --------------------------------------------------------------------------------

void MenuEventNoel::LoadCayThong(const RequestJson& hooks) {
  SceneObject* all = Hooks();
  if (all == nullptr) {
    debug::LogWarning("MenuEventNoel: the screen has no hooks; the tree is not drawn");
    return;
  }
  for (int i = 0; i < all->ChildCount(); ++i) {
    SceneObject* hook = all->Child(i);
    // The first sock still hanging (one taken down earlier this frame is on its way out).
    for (int k = 0; k < hook->ChildCount(); ++k) {
      if (hook->Child(k)->isDestroying()) continue;
      // The first child not already being destroyed is removed whatever it is, so a hook cannot
      // carry permanent children of its own.
      engine::Destroy(hook->Child(k));
      break;
    }
    // Undoes the disabling done by TaoTat. Enabled tells whether a sock covers the hook, while
    // interactable, set further down, tells whether it is this hook's turn.
    if (auto* button = hook->GetComponent<engine::Button>()) button->SetEnabled(true);
  }
  // open carries the turn along the list, so that just the first free hook after a hung one can be
  // pressed. For True, True, False, False, hooks 0 and 1 get socks, hook 2 opens and hook 3 stays
  // shut. Starting from hook 0's state lets an empty tree begin there.
  bool open = hooks[0]["datreo"].AsString() == "False";
  const int n = hooks.Count();
  for (int i = 0; i < n; ++i) {
    SceneObject* hook = ChildAt(all, i);
    if (hook == nullptr) {
      debug::LogWarning("MenuEventNoel: " + std::to_string(n - i) + " hooks beyond the tree's skipped");
      return;
    }
    const std::string name = hooks[i]["nametat"].AsString();
    const engine::SpritePtr picture = name == "tatxanh" ? nutxanh : name == "tatvang" ? nutvang
                                                                : name == "tatdo"  ? nutdo
                                                                                   : nullptr;
    // Tests the name and not the picture, because a known colour whose sprite is unset is null
    // too. Skipping leaves open unchanged, so the turn passes to the next hook.
    if (name != "tatxanh" && name != "tatvang" && name != "tatdo") continue;
    SetSprite(hook, picture);
    if (hooks[i]["datreo"].AsString() == "True") {
      TaoTat(i, name);
      open = true;
    } else {
      SetInteractable(hook, open);
      open = false;
    }
  }
}

void MenuEventNoel::TaoTat(int vitri, const std::string& mautat) {
  SceneObject* hook = ChildAt(Hooks(), vitri);
  SceneObject* templ = objTat.Get();
  if (hook == nullptr || templ == nullptr) {
    debug::LogWarning("MenuEventNoel: no hook " + std::to_string(vitri) + " or sock template; no sock hung");
    return;
  }
  SceneObject* copy = engine::Instantiate(templ, sceneObject()->position());
  copy->SetParent(hook, false);
  const engine::Vec3 at = hook->position();
  // Set after the reparenting, as an absolute position: 0.2 below the hook and at depth 0, so a
  // hook at height 5 has its sock at 4.8.
  copy->SetPosition({at.x, at.y - 0.2f, 0});
  // A hook with a sock on it must not be pressed again; LoadCayThong enables it when the tree is
  // redrawn.
  if (auto* button = hook->GetComponent<engine::Button>()) button->SetEnabled(false);
  // With an unknown colour the sock is still hung, wearing the template's own pictures.
  const int colour = mautat == "tatxanh" ? 0 : mautat == "tatvang" ? 1 : mautat == "tatdo" ? 2 : -1;
  if (colour >= 0) {
    SetSprite(copy, std::vector<engine::SpritePtr>{keoxanh, keovang, keodo}[colour]);
    SetSprite(ChildAt(copy, {0, 0}), std::vector<engine::SpritePtr>{tatxanh, tatvang, tatdo}[colour]);
  }
  copy->SetActive(true);
}

void MenuEventNoel::TreoTat() {
  SceneObject* hook = Pressed();
  if (hook == nullptr || hook->parent() != Hooks()) return;
  // The reply comes later, when the hook may be gone, so it is held by a Ref and tested again
  // there.
  engine::Ref<SceneObject> pressed(hook);
  frame.Click({.action = "XemTreoTat", .overlay = true}, {{"nuttreo", SpriteName(hook)}}, EventFrame::Form::Text,
              [this, pressed](const EventFrame::Reply& r) {
                SceneObject* h = pressed.Get();
                if (h == nullptr) return;
                // Position and colour are copied into the accept callback, so a later change to
                // the hook's picture does not alter which sock is hung.
                const int vitri = h->GetSiblingIndex();
                const std::string mau = SockOf(SpriteName(h));
                shell::Confirm(kScreen, r.text, [self = engine::Ref<MenuEventNoel>(this), vitri, mau] {
                  if (MenuEventNoel* m = self.Get()) m->DongYTreoTat(vitri, mau);
                });
              });
}

void MenuEventNoel::DongYTreoTat(int vitritreo, const std::string& mautat) {
  // The request carries neither hook nor colour; both parameters just steer the drawing
  // afterwards. The status is left untested by the frame because any value but "ok" is itself the
  // notice shown to the player.
  frame.Click({.action = "TreoTat", .overlay = true, .failed = HideConfirm}, {}, EventFrame::Form::NoTest,
              [this, vitritreo, mautat](const EventFrame::Reply& r) {
                // Closed before the status test, so the panel goes away on a refusal as well; a
                // failed request closes it through the same function.
                HideConfirm();
                if (r.json["status"].AsString() != "ok") return Notice(r.json["status"].AsString());
                TaoTat(vitritreo, mautat);
                SceneObject* stock = ChildAt(sceneObject(), {0, 3});
                SceneObject* count = ChildAt(stock != nullptr ? stock->FindChild(mautat) : nullptr, 0);
                // A stock already showing "0" is left alone so that it does not turn negative.
                if (count != nullptr && TextOf(count) != "0") SetText(count, std::to_string(CountOf(count, "sock stock") - 1));
                SceneObject* hooks = Hooks();
                const int last = hooks != nullptr ? hooks->ChildCount() - 1 : 0;
                // Before the last hook, opening the next one is enough. Filling the last one
                // redraws the whole tree from "newcaythong", which also takes down the sock just
                // hung. With 8 hooks, 0 to 6 open their neighbour and 7 redraws.
                if (vitritreo < last) {
                  SetInteractable(ChildAt(hooks, vitritreo + 1), true);
                } else {
                  LoadCayThong(r.json["newcaythong"]);
                }
                SockTotal(CountOf(ChildAt(mocqua.Get(), {0, 0}), "sock total") + 1);
              });
}

void MenuEventNoel::SockTotal(long long n) {
  SetText(ChildAt(mocqua.Get(), {0, 0}), std::to_string(n));
  SceneObject* list = ChildAt(mocqua.Get(), {1, 0, 0});
  // The cast makes this a fractional division, as the bar needs a share of the goal.
  SetBar(list, static_cast<float>(n) / kSockGoal);
  // Follows the same rule as BoardsPassed, in whole numbers: with a step of 10, the 20th sock
  // would mark index 1.
  if (n >= kSockStep && n <= kSockGoal && n % kSockStep == 0) Reach(list, n / kSockStep - 1);
}

}  // namespace game::earlier
