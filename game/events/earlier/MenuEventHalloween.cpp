/*
 * Runs an event screen with a dice board, stages that open a boss fight, a boss ranking, an item
 * exchange, a summon panel and a reward track. Showing it asks for the short ranking and starts
 * the frame's load, whose answer Loaded draws. A roll goes from Quay to the Roll routine, which
 * moves the marker and keeps the next cell in quayden. Choosing a stage or the boss stores a map
 * name in the battle object, and LoadMap asks the server to enter it. The ranking pages through
 * top, topcuoi, trang and trangg, which exitMenuTop puts back to the first page.
 */
#include "game/events/earlier/MenuEventHalloween.h"

#include <cmath>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/VienChinh.h"
#include "game/events/common/EventLayout.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"

namespace game::earlier {

using engine::ChildAt;
using engine::SceneObject;
using events::SetText;

namespace {

constexpr const char* kScreen = "MenuEventHalloween";
constexpr const char* kConfirm = "MenuXacNhan";
// ChonMap counts lit stars by the name of their sprite, so the picture held in the SaoSang field
// must carry exactly this name.
constexpr const char* kLit = "SaoSang";

std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : std::string();
}

std::string SpriteName(SceneObject* o) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  return image != nullptr && image->sprite ? image->sprite->name() : std::string();
}

// A whole number of an answer (a JSON number or a decimal text), or nothing.
bool Whole(const RequestJson& v, long long& out) {
  // On failure out is left untouched, so callers set their fallback beforehand: -1 for the marker,
  // 0 for stars and die faces. Fractions are floored: 3.7 gives 3 and -0.5 gives -1.
  if (!IsNumber(v)) return false;
  const double d = v.AsDouble();
  out = static_cast<long long>(std::floor(d));
  return true;
}

// An avatar image named by its player's object id.
void SetAvatar(SceneObject* avatar, const RequestJson& player) {
  SetSprite(avatar, Inventory::LoadSprite("Avatar" + player["Toc"].AsString()));
  // The image object's name carries the player's id, so the id can be read back from the picture
  // itself.
  if (avatar != nullptr) avatar->SetName(player["idobject"].AsString());
}

}  // namespace

void MenuEventHalloween::Reflect(engine::Reflector<MenuEventHalloween>& r) {
  r.Field("Allnhiemvu", &MenuEventHalloween::Allnhiemvu)
      .Field("ContentManh", &MenuEventHalloween::ContentManh)
      .Field("ObjectManh", &MenuEventHalloween::ObjectManh)
      .Field("btnquay", &MenuEventHalloween::btnquay)
      .Field("txttimedemnguoc", &MenuEventHalloween::txttimedemnguoc)
      .Field("spriteXucXac", &MenuEventHalloween::spriteXucXac)
      .Field("spriteItemEvent", &MenuEventHalloween::spriteItemEvent)
      .Field("SaoSang", &MenuEventHalloween::SaoSang)
      .Field("SaoToi", &MenuEventHalloween::SaoToi)
      .Field("sprite1", &MenuEventHalloween::sprite1)
      .Field("sprite2", &MenuEventHalloween::sprite2)
      .Field("sprirehopquachuanhan", &MenuEventHalloween::sprirehopquachuanhan)
      .Field("sprirehopquaduocnhan", &MenuEventHalloween::sprirehopquaduocnhan)
      .Field("sprirehopquadanhan", &MenuEventHalloween::sprirehopquadanhan)
      .Field("Top1", &MenuEventHalloween::Top1)
      .Field("Top2", &MenuEventHalloween::Top2)
      .Field("Top3", &MenuEventHalloween::Top3)
      .Field("Top", &MenuEventHalloween::Top)
      .Method("Quay", &MenuEventHalloween::Quay)
      .Method("ChonMap", &MenuEventHalloween::ChonMap)
      .Method("LoadMap", &MenuEventHalloween::LoadMap)
      .Method("VaoBoss", &MenuEventHalloween::VaoBoss)
      .Method("ThamChien", &MenuEventHalloween::ThamChien)
      .Method("TrangBi", &MenuEventHalloween::TrangBi)
      .Method("NhanQuaTichLuy", &MenuEventHalloween::NhanQuaTichLuy)
      .Method("OpenMenuTop", &MenuEventHalloween::OpenMenuTop)
      .Method("sangtrangtop", &MenuEventHalloween::sangtrangtop)
      .Method("exitMenuTop", &MenuEventHalloween::exitMenuTop)
      .Method("VeNha", &MenuEventHalloween::VeNha);
  ReflectExchangeAndSummon(r);
}

// The load leaves the HUD where it is, so the two steps that would put it back and show the
// covered parts are off as well. A failed transfer hides the screen without going home, and the
// answer is drawn without a status test. The gift button is still borrowed, as that default is
// kept.
FrameRecord MenuEventHalloween::Frame() {
  FrameRecord f;
  f.menu = kMenu;
  f.loadStatusTest = false;
  f.questsUnder.clear();
  f.music = "nhacnen1";
  f.musicPath = false;
  f.homeHudBack = false;
  f.homeShowCovered = false;
  f.cacheFolder.clear();
  f.stepperRows.clear();
  f.loadBorrowsHud = false;
  f.loadFailureGoesHome = false;
  f.homeCameraOnIsland = true;
  f.homeEndsVisit = true;
  return f;
}

// The records hold functions instead of objects: the children and the reflected fields are not
// filled in yet while the constructor runs, so each lookup has to wait until it is called.
MenuEventHalloween::MenuEventHalloween()
    : frame(*this, Frame(), [this](const RequestJson& a) { return Loaded(a); }),
      doimanh(frame,
              ExchangeRecord{
                  .panel = [this] { return ChildAt(sceneObject(), 3); },
                  .content = [this] { return ContentManh.Get(); },
                  .entry = [this] { return ObjectManh.Get(); },
                  .itemSprites = [this]() -> const std::vector<engine::SpritePtr>& { return spriteItemEvent; },
                  .listAction = "",
                  .itemEventNativeSize = false,
                  .costs = {{"BiNgo", [this] { return Bingo(); }},
                            {.key = "ngoc",
                             .need =
                                 [](const RequestJson& a) {
                                   // The cost is found in two steps: "ngoc" names the gem, and the
                                   // member with that name holds the amount. With "namengoc" at
                                   // "A" and "A" at 5, the need reads "5". Without a gem name the
                                   // need is empty.
                                   const std::string gem = a["ngoc"]["namengoc"].AsString();
                                   return gem.empty() ? std::string() : a[gem].AsString();
                                 },
                             .have =
                                 [](const RequestJson& a, SceneObject* line) {
                                   const std::string gem = a["ngoc"]["namengoc"].AsString();
                                   SetSprite(line, Inventory::LoadSprite(gem));
                                   Inventory* bag = shell::Bag();
                                   SceneObject* gems = bag != nullptr ? bag->contentNgoc.Get() : nullptr;
                                   SceneObject* row = nullptr;
                                   // The bag's rows are matched by object name. Rows being
                                   // destroyed may still be listed and are skipped; if several
                                   // match, the last one counts.
                                   for (int i = 0; gems != nullptr && i < gems->ChildCount(); ++i) {
                                     SceneObject* c = gems->Child(i);
                                     if (c->name() == gem && !c->isDestroying()) row = c;
                                   }
                                   const std::string have = TextOf(ChildAt(row, {0, 0}));
                                   // A gem without a row in the bag, or a row without text, counts
                                   // as "0" owned.
                                   return row != nullptr && !have.empty() ? have : std::string("0");
                                 }},
                            {"HoaTuyet", {}}},
                  .button = 3,
                  .doiForm = EventFrame::Form::WholeZero,
              }),
      trieuhoi(*this, frame, SummonRecord{.panel = [this] { return ChildAt(sceneObject(), 1); }}),
      tichluy(frame, TrackRecord{
                         .container = [this] { return ChildAt(sceneObject(), {4, 2, 2}); },
                         .sprites = [this] { return TrackSprites(); },
                         .firstSegmentAt4 = false,
                         .writeThreshold = false,
                         .boxGuard = false,
                         .nativeSize = true,
                         .claimedShowsText = true,
                         .claimSetsBox = false,
                         .claimAction = "NhanQuaTichLuy",
                         .claimFailure = kLoadFailed,
                     }) {}

std::vector<engine::SpritePtr> MenuEventHalloween::TrackSprites() const {
  return {sprirehopquachuanhan, sprirehopquaduocnhan, sprirehopquadanhan, sprite1, sprite2};
}

SceneObject* MenuEventHalloween::Board() const { return ChildAt(sceneObject(), {0, 0}); }
// Indices up to kLoop belong to the loop, and the bonus cells follow from kLoop + 1. A walk wraps
// from kLoop to 1, so cell 0 is reached by the load alone and not by walking.
SceneObject* MenuEventHalloween::Cell(int i) const { return ChildAt(Board(), i); }
SceneObject* MenuEventHalloween::BossButton() const { return ChildAt(sceneObject(), {4, 0, 5}); }

// The button has no field of its own: it is child 2 of the countdown text's parent. Moving either
// of them in the layout breaks the lookup.
SceneObject* MenuEventHalloween::FightButton() const {
  SceneObject* t = txttimedemnguoc.Get();
  return t != nullptr ? ChildAt(t->parent(), 2) : nullptr;
}

// Reads the balance back from the label that Loaded and Quay write, so the exchange sees the
// figure on screen. A label that is no whole number counts as "0".
std::string MenuEventHalloween::Bingo() const {
  long long n = 0;
  const std::string t = TextOf(ChildAt(sceneObject(), {0, 4, 2}));
  return events::WholeNumber(t, n) ? std::to_string(n) : std::string("0");
}

// ---- showing and the load ---------------------------------------------------------------

void MenuEventHalloween::OnEnable() {
  // A roll cut short by an earlier hiding does not keep the dice off.
  SetInteractable(btnquay.Get(), true);
  // Goes out at each showing until a row has been drawn, because FillShortList clears gettop with
  // its first row.
  GetTop();
  frame.OnEnable();
}

bool MenuEventHalloween::Loaded(const RequestJson& a) {
  EventFrame::QuestLines(Allnhiemvu.Get(), a["allNhiemvu"]);
  doimanh.FillList(a["ManhDoi"]);
  const RequestJson boss = a["boss"];
  SetText(ChildAt(sceneObject(), {5, 10, 1}),
          "Xuyên giáp: +<color=#00ffffff>" + boss["Buffxuyengiap"].AsString() + "</color> \n" +
              " Tấn công: +<color=#ff0000ff>" + boss["Buffdame"].AsString() + "</color> \n" +
              " Chí mạng: +<color=#ff00ffff>" + boss["Buffchimang"].AsString() + "%</color> \n" +
              " Thời gian: +<color=#ffff00ff>" + boss["Bufftime"].AsString() + " giây</color>");
  // The server counts in minutes and the timer in seconds: 2 becomes 120. This is set before
  // LoadSoSao, which may start the countdown that Update runs on it.
  timedemnguoc = a["timemoboss"].AsFloat() * 60;
  // The fight button is only switched off here; Update switches it on once the countdown has run
  // out.
  if (timedemnguoc > 0) SetInteractable(FightButton(), false);
  SetText(ChildAt(sceneObject(), {5, 5, 0}), a["timetop"].AsString());
  LoadSoSao(boss);
  SetText(ChildAt(sceneObject(), {0, 11, 1}), a["thongbao"].AsString());
  SetText(ChildAt(sceneObject(), {0, 4, 2}), a["bingo"].AsString());
  long long at = -1;
  // Valid positions are 0 to kLoop. An unreadable or outside value leaves both the marker and
  // quayden as they were.
  if (!Whole(a["diemquayden"], at) || at < 0 || at > kLoop) {
    debug::LogWarning("MenuEventHalloween: \"diemquayden\" is no cell of the board; the marker stays");
  } else {
    // quayden is the next cell to step on, not the current one: position 4 gives 5, and position
    // kLoop wraps to 1.
    quayden = static_cast<int>(at) + 1 > kLoop ? 1 : static_cast<int>(at) + 1;
    PlaceMarker(static_cast<int>(at));
  }
  // The main panel appears after its texts and marker are set, so it is not seen half filled.
  engine::SetActive(ChildAt(sceneObject(), 0), true);
  return true;
}

void MenuEventHalloween::LoadSoSao(const RequestJson& boss) {
  const RequestJson stages = boss["Map"];
  int total = 0;
  if (stages.Count() < kStages) {
    debug::LogWarning("MenuEventHalloween: the load names " + std::to_string(stages.Count()) +
                      " stages of five; the stars are not drawn");
  } else {
    // starred counts stages with at least one star, which is what opens the boss; three stars each
    // are not needed.
    int starred = 0;
    for (int i = 0; i < kStages; ++i) {
      long long s = 0;
      if (!Whole(stages[i]["sao"], s) || s < 1) continue;
      // Stages have three star pictures, so a larger number is cut to 3 and cannot push the total
      // above the bar's full mark.
      if (s > 3) s = 3;
      SceneObject* stage = ChildAt(sceneObject(), {4, 0, i});
      for (int k = 0; k < s; ++k) SetSprite(ChildAt(stage, k), SaoSang);
      total += static_cast<int>(s);
      if (++starred == kStages) {
        SceneObject* b = BossButton();
        // The Button component itself is enabled here, which is separate from the interactable
        // flag that SetInteractable changes. The countdown starts at this point alone, so without
        // a star in all stages the time does not run.
        if (auto* button = b != nullptr ? b->GetComponent<engine::Button>() : nullptr) button->SetEnabled(true);
        engine::SetActive(ChildAt(b, 1), false);
        timerIsRunning = true;
      }
    }
  }
  SetText(ChildAt(sceneObject(), {4, 2, 0, 0}), std::to_string(total));
  if (auto* bar = engine::ChildComponent<engine::Image>(ChildAt(sceneObject(), {4, 2, 1}), 0))
    bar->fillAmount = static_cast<float>(total) / 15.0f;
  tichluy.Draw(boss["QuaTichLuy"]);
}

// ---- the dice ---------------------------------------------------------------------------------

void MenuEventHalloween::PlaceMarker(int cell) {
  SceneObject* c = Cell(cell);
  SceneObject* marker = ChildAt(sceneObject(), {0, 3});
  if (c == nullptr || marker == nullptr) {
    debug::LogWarning("MenuEventHalloween: the board has no cell " + std::to_string(cell) + "; the marker stays");
    return;
  }
  const engine::Vec3 p = c->position();
  // The marker stands slightly above the cell's own position, and its z is set to 0 whatever the
  // cell's z is.
  marker->SetPosition({p.x, p.y + 0.09f, 0});
}

void MenuEventHalloween::Quay() {
  // The dice button goes off at the click and comes back on a failed transfer through the frame,
  // on a refusal below, or at the end of Roll. NoTest is used so that a refusal reaches this
  // handler; StatusOk would show the notice and leave the button off.
  frame.Click({.action = "TungXucXac", .overlay = true, .disable = btnquay.Get()}, {}, EventFrame::Form::NoTest,
              [this](const EventFrame::Reply& r) {
                if (r.json["status"].AsString() != "ok") {
                  Notice(r.json["status"].AsString());
                  SetInteractable(btnquay.Get(), true);
                  return;
                }
                long long face = 0;
                // Faces count from 1 and the sprites from 0, so face 1 becomes index 0. An
                // unreadable face becomes -1, which Roll logs, and the marker then takes no steps.
                if (!Whole(r.json["xucxac"], face)) face = 0;
                QuayXucXac(static_cast<int>(face) - 1, r.json);
                SetText(ChildAt(sceneObject(), {0, 11, 1}), r.json["thongbao"].AsString());
                SetText(ChildAt(sceneObject(), {0, 4, 2}), r.json["bingo"].AsString());
                CongDiem("1");
              });
}

// The answer is valid only during the handler while the routine runs on for seconds, so the bonus
// goes over as a string of its own.
void MenuEventHalloween::QuayXucXac(int xucxac, const RequestJson& answer) {
  StartRoutine(Roll(xucxac, answer["randombingo"].AsString()));
}

engine::Routine MenuEventHalloween::Roll(int face, std::string bonus) {
  // Every beat is timed from the roll's start, so frame lengths do not add up.
  const double start = engine::Time::time();
  double at = 0;
  auto beat = [&](float seconds) {
    // at holds the planned end of the beat since the start. If one wait ends 0.1 s late, the next
    // is 0.1 s shorter; a beat already overdue waits 0.
    at += seconds;
    const double left = start + at - engine::Time::time();
    return engine::Wait(left > 0 ? static_cast<float>(left) : 0.0f);
  };
  // The face and the rolling die are looked up again after every wait.
  auto faceImage = [this] { return ChildAt(sceneObject(), {0, 2}); };
  auto rolling = [this] { return ChildAt(sceneObject(), {0, 1}); };
  engine::SetActive(faceImage(), false);
  engine::SetActive(rolling(), true);
  if (auto* image = engine::ChildComponent<engine::Image>(ChildAt(sceneObject(), 0), 2)) image->SetNativeSize();
  co_await beat(kRolling);
  const engine::SpritePtr sprite =
      face >= 0 && face < static_cast<int>(spriteXucXac.size()) ? spriteXucXac[face] : nullptr;
  long long steps = 0;
  // The distance comes from the sprite's name, not from the face index: a sprite named "4" moves
  // the marker 4 cells. The names of these pictures are therefore data and must stay whole
  // numbers.
  if (!sprite || !events::WholeNumber(sprite->name(), steps) || steps < 0) {
    debug::LogWarning("MenuEventHalloween: die face " + std::to_string(face + 1) +
                      " has no sprite named by its steps; the marker stays");
    steps = 0;
  } else {
    SetSprite(faceImage(), sprite);
  }
  engine::SetActive(faceImage(), true);
  engine::SetActive(rolling(), false);
  for (long long k = 0; k < steps; ++k) {
    co_await beat(kStep);
    // The marker is placed first and quayden advances second. With quayden at kLoop, two steps
    // visit kLoop and then 1, and quayden ends at 2.
    PlaceMarker(quayden);
    quayden = quayden + 1 > kLoop ? 1 : quayden + 1;
  }
  co_await beat(kBonus);
  if (!bonus.empty()) {
    long long b = -1;
    // The bound of 1000 keeps the cast to int and the sum in range before the cell is looked up.
    // Bonus 0 is the cell kLoop + 1.
    SceneObject* cell = events::WholeNumber(bonus, b) && b >= 0 && b <= 1000 ? Cell(kLoop + 1 + static_cast<int>(b))
                                                                             : nullptr;
    if (cell == nullptr) {
      debug::LogWarning("MenuEventHalloween: \"randombingo\" " + bonus + " is no bonus cell; skipped");
    } else {
      // The jump to a bonus cell leaves quayden alone, so the next roll goes on from the loop
      // where the steps ended.
      PlaceMarker(kLoop + 1 + static_cast<int>(b));
      CongDiem(TextOf(ChildAt(cell, 1)));
    }
  }
  co_await beat(kButtonBack);
  SetInteractable(btnquay.Get(), true);
}

void MenuEventHalloween::CongDiem(const std::string& diem) {
  SceneObject* popup = ChildAt(sceneObject(), {0, 4, 3});
  if (popup == nullptr) return;
  popup->SetActive(true);
  SetText(ChildAt(popup, 0), "+" + diem);
  // The popup may be gone when the delay ends, so the delayed call keeps a reference and not the
  // bare pointer.
  engine::Ref<SceneObject> shown(popup);
  Invoke(kPointPopup, [shown] { engine::SetActive(shown.Get(), false); });
}

// ---- stages and the boss ----------------------------------------------------------------------

void MenuEventHalloween::ChonMap() {
  SceneObject* stage = Pressed();
  if (stage == nullptr) return;
  int lit = 0;
  // Each comparison adds 0 or 1. Three lit stars mean the stage is finished and cannot be entered
  // again.
  for (int k = 0; k < 3; ++k) lit += SpriteName(ChildAt(stage, k)) == kLit;
  if (lit == 3) return Notice("Bạn đã chinh phục ải này!");
  VienChinh* battle = VienChinh::vienchinh.Get();
  if (battle == nullptr) {
    debug::LogWarning("MenuEventHalloween: no battle stage; the stage is not entered");
    return;
  }
  // Stored before the question is asked, since LoadMap takes its map from here once the player
  // agrees. Declining leaves the name set, but no request is sent.
  battle->nameMapvao = stage->name();
  // The question may outlive this screen, so its callback looks the screen up again and does
  // nothing without it.
  engine::Ref<MenuEventHalloween> self(this);
  shell::Confirm(kScreen, "Bạn muốn tấn công " + TextOf(ChildAt(stage, 3)) + "?",
                 [self] {
                   if (MenuEventHalloween* m = self.Get()) m->LoadMap();
                 },
                 {.layer = SceneObject::FindWithTag("trencung"), .index = sceneObject()->GetSiblingIndex() + 1});
}

void MenuEventHalloween::ThamChien() {
  VienChinh* battle = VienChinh::vienchinh.Get();
  if (battle == nullptr) {
    debug::LogWarning("MenuEventHalloween: no battle stage; the boss is not entered");
    return;
  }
  battle->nameMapvao = kBossMap;
  LoadMap();
}

void MenuEventHalloween::LoadMap() {
  VienChinh* battle = VienChinh::vienchinh.Get();
  if (battle == nullptr) {
    debug::LogWarning("MenuEventHalloween: no battle stage; no fight asked");
    return;
  }
  // Copied so that the fight announced after the answer is the one that was asked for, even if
  // nameMapvao changes in between.
  const std::string map = battle->nameMapvao;
  frame.Click({.action = "LoadMap", .overlay = true, .failure = kLoadFailed}, {{"namemap", map}},
              EventFrame::Form::Text, [this, map](const EventFrame::Reply& r) {
                if (r.text == "ok") {
                  net::Emit(kScreen, "DoiHinhDanh", std::string_view(map));
                  if (VienChinh* stage = VienChinh::vienchinh.Get()) {
                    // The mode is set before the battle component is enabled, so that it starts in
                    // this mode.
                    stage->chedodau = CheDoDau::Halloween;
                    stage->SetEnabled(true);
                    stage->SetBGMap("BGTinhVan");
                  }
                  sceneObject()->SetActive(false);
                } else {
                  Notice(r.text);
                }
                // The question closes after an entry and after a refusal. A failed transfer does
                // not come here, so the question stays open.
                if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kConfirm);
              });
}

void MenuEventHalloween::VaoBoss() { engine::SetActive(ChildAt(sceneObject(), 5), true); }

void MenuEventHalloween::Update() {
  if (!timerIsRunning) return;
  // The pass that takes the time to 0 or below still draws it; the next pass sets it to exactly 0,
  // frees the button and stops the timer.
  if (timedemnguoc > 0) {
    timedemnguoc -= engine::Time::deltaTime();
    DisplayTime(timedemnguoc);
    return;
  }
  timedemnguoc = 0;
  SetInteractable(FightButton(), true);
  timerIsRunning = false;
}

std::string MenuEventHalloween::TimeText(float timeToDisplay) {
  // The added second lets the display reach 0 when the time is up. 65 becomes 66 and reads
  // "0:1:6"; 3599.5 becomes 3600.5, whose 60 minutes turn into one hour: "1:0:0". The parts are
  // not padded with zeros.
  const float u = timeToDisplay + 1;
  long long m = static_cast<long long>(std::floor(u / 60));
  long long h = 0;
  while (m >= 60) {
    m -= 60;
    h += 1;
  }
  const long long s = static_cast<long long>(std::floor(std::fmod(u, 60.0f)));
  return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

void MenuEventHalloween::DisplayTime(float timeToDisplay) { SetText(txttimedemnguoc.Get(), TimeText(timeToDisplay)); }

void MenuEventHalloween::TrangBi() {
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* layer = SceneObject::FindWithTag("trencung");
  if (menus == nullptr || layer == nullptr) {
    debug::LogWarning("MenuEventHalloween: no menu cache or top layer; the line-up is not opened");
    return;
  }
  menus->GetCreateMenu("MenuDoiHinh", layer, true, layer->GetSiblingIndex() - 1);
}

// ---- the boss ranking -------------------------------------------------------------------------

void MenuEventHalloween::GetTop() {
  // An empty or failed list leaves gettop set, so the next showing asks again. Once rows exist it
  // must stay off, because FillShortList adds rows without removing the old ones.
  if (!gettop) return;
  ++shortListsSent_;
  // The list starts at the first rank whatever page the ranking shows.
  frame.Click({.action = "GetTop", .account = false, .failure = ""}, {{"top", "0"}}, EventFrame::Form::NoTest,
              [this](const EventFrame::Reply& r) { FillShortList(r.json["alltop"]); });
}

void MenuEventHalloween::FillShortList(const RequestJson& alltop) {
  SceneObject* templ = ChildAt(sceneObject(), {5, 6});
  SceneObject* list = ChildAt(sceneObject(), {5, 7});
  if (templ == nullptr || list == nullptr) {
    debug::LogWarning("MenuEventHalloween: the boss panel has no short list");
    return;
  }
  const int n = alltop.Count() < kShortList ? alltop.Count() : kShortList;
  for (int i = 0; i < n; ++i) {
    const RequestJson p = alltop[i];
    SceneObject* row = engine::Instantiate(templ, sceneObject()->position());
    SetAvatar(ChildAt(row, 1), p);
    SetText(ChildAt(row, 2), p["Name"].AsString());
    row->SetParent(list, false);
    gettop = false;
    row->SetActive(true);
  }
}

void MenuEventHalloween::OpenMenuTop() {
  // top is the key the page starts from: 0 for the first page, then the key of the last row of the
  // previous full page.
  frame.Click({.action = "GetTop", .account = false, .overlay = true}, {{"top", std::to_string(top)}},
              EventFrame::Form::NoTest, [this](const EventFrame::Reply& r) { ShowTop(r.json); });
}

void MenuEventHalloween::ShowTop(const RequestJson& answer) {
  const RequestJson alltop = answer["alltop"];
  const int n = alltop.Count();
  // An empty answer leaves the rows and the paging keys as they are, and the panel is not opened
  // by it.
  if (n == 0) return Notice("Chưa có xếp hạng");
  auto key = [&](int r) {
    long long k = 0;
    if (!Whole(alltop[r]["timetop"], k)) {
      debug::LogWarning("MenuEventHalloween: a ranking key is no number; read as 0");
      k = 0;
    }
    return k;
  };
  // Together with top this decides whether a further page exists. On odd pages topcuoi becomes the
  // first key, so with rising keys a full page from 10 to 90 leaves top 90 above topcuoi 10 and
  // paging may go on.
  if (trangg % 2 == 1) topcuoi = key(0);
  SceneObject* panel = ChildAt(sceneObject(), {5, 9});
  SceneObject* rows = ChildAt(panel, {0, 4, 1});
  const std::vector<engine::SpritePtr> badges = {Top1, Top2, Top3, Top};
  for (int r = 0; r < kTopRows; ++r) {
    SceneObject* row = ChildAt(rows, r + 1);
    // Hidden before the test for data, so rows left over from a longer page do not stay visible on
    // a short one.
    engine::SetActive(row, false);
    if (n <= r) continue;
    const RequestJson p = alltop[r];
    // trang is the rank of the page's first row: 1 on the first page and 1 + kTopRows on the
    // second. Ranks 1 to 3 take their own badge and the rest share the fourth.
    const int rank = r + trang;
    SetAvatar(ChildAt(row, 2), p);
    SetText(ChildAt(row, 5), std::to_string(rank));
    SetSprite(ChildAt(row, 3), badges[rank >= 1 && rank <= 3 ? rank - 1 : 3], true);
    SetText(ChildAt(row, 4), p["Name"].AsString());
    SetText(ChildAt(row, 6), p["time"].AsString());
    engine::SetActive(row, true);
    if (r == kTopRows - 1) {
      top = key(r);
      break;
    }
    // A page that is not full ends the ranking. If top is still 90 from the page before and the
    // last key here is 120, 90 <= 120 stops sangtrangtop.
    if (r + 1 == n) topcuoi = key(r);
  }
  const RequestJson pioneer = answer["dungsitienphong"];
  // Row 0 is kept for this single player, which is why the ranked rows start at child 1. Without
  // an "idfb" the row is left as it is.
  if (!pioneer["idfb"].AsString().empty()) {
    SceneObject* row = ChildAt(rows, 0);
    SetAvatar(ChildAt(row, 2), pioneer);
    SetText(ChildAt(row, 3), pioneer["Name"].AsString());
    SetText(ChildAt(row, 4), pioneer["time"].AsString());
    engine::SetActive(row, true);
  }
  engine::SetActive(panel, true);
}

void MenuEventHalloween::sangtrangtop(int i) {
  // Paging goes forward only: values below 1 do nothing. The second test refuses once the last
  // page has been reached.
  if (i < 1 || top <= topcuoi) return;
  trangg += 1;
  trang += kTopRows;
  OpenMenuTop();
}

void MenuEventHalloween::exitMenuTop() {
  // Puts the paging back so that the next opening asks from the first rank. topcuoi needs no
  // reset, because page 1 is odd and ShowTop writes it anew.
  top = 0;
  trang = 1;
  trangg = 1;
  engine::SetActive(ChildAt(sceneObject(), {5, 9}), false);
}

}  // namespace game::earlier
