/*
 * Runs an event screen with a prize wheel, a dragon wish paid with seven balls, an exchange and a
 * spin track. Requests go through the frame member, whose answers come back to the handlers here;
 * the load answer fills the quests, exchange and track before the main panel appears. A spin is
 * settled by the server first and then played by a coroutine, which draws the new track and gives
 * the controls back at its end. The wish goes through three steps: opening the summon panel,
 * viewing a wish, which arms the confirm button, and confirming it. Widgets are reached by child
 * index, so the order of children in the template matters.
 */
#include "game/events/earlier/Event7VienNgocRong.h"

#include <algorithm>
#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"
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

constexpr const char* kScreen = "Event7VienNgocRong";
constexpr const char* kConfirm = "MenuXacNhan";

// Ball(3) is "NgocRong3Sao". Exchange costs, wheel-independent bag changes and the summon check
// all build on this name; the summon check puts "item" in front of it.
std::string Ball(int stars) { return "NgocRong" + std::to_string(stars) + "Sao"; }

engine::Button* ButtonOf(SceneObject* o) { return o != nullptr ? o->GetComponent<engine::Button>() : nullptr; }

void SetFont(SceneObject* o, int size) {
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->fontSize = size;
}

}  // namespace

void Event7VienNgocRong::Reflect(engine::Reflector<Event7VienNgocRong>& r) {
  r.Field("AllMay", &Event7VienNgocRong::AllMay)
      .Field("contentQua", &Event7VienNgocRong::contentQua)
      .Field("Allnhiemvu", &Event7VienNgocRong::Allnhiemvu)
      .Field("ContentManh", &Event7VienNgocRong::ContentManh)
      .Field("ObjectManh", &Event7VienNgocRong::ObjectManh)
      .Field("YeuCauNgocRong", &Event7VienNgocRong::YeuCauNgocRong)
      .Field("MocQua", &Event7VienNgocRong::MocQua)
      .Field("spriteMayTrang", &Event7VienNgocRong::spriteMayTrang)
      .Field("spriteMayVang", &Event7VienNgocRong::spriteMayVang)
      .Field("sprite1", &Event7VienNgocRong::sprite1)
      .Field("sprite2", &Event7VienNgocRong::sprite2)
      .Field("sprirehopquachuanhan", &Event7VienNgocRong::sprirehopquachuanhan)
      .Field("sprirehopquaduocnhan", &Event7VienNgocRong::sprirehopquaduocnhan)
      .Field("sprirehopquadanhan", &Event7VienNgocRong::sprirehopquadanhan)
      .Method("Quay", &Event7VienNgocRong::Quay)
      .Method("MuaLuotQuay", &Event7VienNgocRong::MuaLuotQuay)
      .Method("NhanQuaTichLuy", &Event7VienNgocRong::NhanQuaTichLuy)
      .Method("OpenMenuTrieuHoiRong", &Event7VienNgocRong::OpenMenuTrieuHoiRong)
      .Method("TrieuHoiRongThan", &Event7VienNgocRong::TrieuHoiRongThan)
      .Method("XemItemRongThan", &Event7VienNgocRong::XemItemRongThan)
      .Method("NhanSkill", &Event7VienNgocRong::NhanSkill)
      .Method("VeNha", &Event7VienNgocRong::VeNha);
  ReflectExchangeAndSummon(r);
}

// Static, so the constructor can pass the record to frame before the screen's other members exist.
// The clear() calls empty whatever the record holds by default.
FrameRecord Event7VienNgocRong::Frame() {
  FrameRecord f;
  f.menu = kMenu;
  f.loadAction = "GetDataEventRongThan";
  f.loadStatusTest = false;
  f.questsUnder.clear();
  f.loadBorrowsHud = false;
  f.loadFailureGoesHome = false;
  f.homeHudBack = false;
  f.homeShowCovered = false;
  f.homeMusic.clear();
  f.homeShowHud = false;
  f.homeShowIsland = false;
  f.cacheFolder.clear();
  f.stepperRows.clear();
  return f;
}

namespace {

std::vector<ExchangeRecord::Cost> BallCosts() {
  std::vector<ExchangeRecord::Cost> costs;
  // Counts from 2 to 7, which makes six costs; the one-star ball is not among them. Six lines take
  // the pop-up's children 0 to 5, which is why the exchange's button is child 6.
  for (int stars = 2; stars <= Event7VienNgocRong::kBalls; ++stars) costs.push_back({Ball(stars), {}});
  return costs;
}

}  // namespace

// The exchange, summon and track each receive frame, so frame must stay declared before them in
// the class. The template's Refs are not yet set at this point; the lambdas read them when called.
Event7VienNgocRong::Event7VienNgocRong()
    : frame(*this, Frame(), [this](const RequestJson& a) { return Loaded(a); }),
      doimanh(frame,
              ExchangeRecord{
                  .panel = [this] { return ChildAt(sceneObject(), 5); },
                  .content = [this] { return ContentManh.Get(); },
                  .entry = [this] { return ObjectManh.Get(); },
                  .listAction = "",
                  .itemEventPictures = false,
                  .costs = BallCosts(),
                  .button = 6,
                  .cost = [this] { return YeuCauNgocRong.Get(); },
                  .everyLine = true,
                  .description = false,
                  .doiForm = EventFrame::Form::WholeZero,
              }),
      trieuhoi(*this, frame, SummonRecord{.panel = [this] { return ChildAt(sceneObject(), 6); }}),
      tichluy(frame, TrackRecord{
                         .container = [this] { return contentQua.Get(); },
                         .sprites =
                             [this] {
                               return std::vector<engine::SpritePtr>{sprirehopquachuanhan, sprirehopquaduocnhan,
                                                                     sprirehopquadanhan, sprite1, sprite2};
                             },
                         .writeThreshold = false,
                         .boxNames = {"chuaduocnhanimg", "chuanhanimg", "danhanimg"},
                         .nativeSize = true,
                         .sizeEveryState = true,
                         .claimedText = "",
                         .bindClaim = true,
                         .claimedShowsText = true,
                         .claimSetsBox = false,
                         .claimAction = "NhanQuaTichLuy",
                         .claimFailure = kLoadFailed,
                     }) {}

// ---- showing and the load ---------------------------------------------------------------

void Event7VienNgocRong::OnEnable() {
  // A spin cut short by an earlier hiding does not keep its controls off.
  SetInteractable(spinButton_.Get(), true);
  SetInteractable(ChildAt(frame.MainPanel(), 3), true);
  frame.OnEnable();
}

bool Event7VienNgocRong::Loaded(const RequestJson& a) {
  // Tested first: without a numeric spin count the load is reported as failed, and neither the
  // lists nor the main panel are touched.
  if (!SpinCount(a)) return false;
  EventFrame::QuestLines(Allnhiemvu.Get(), a["allNhiemvu"]);
  doimanh.FillList(a["ManhDoi"]);
  FreeSpins(a, true);
  // Shown after everything on it has been filled, so old contents do not appear first.
  engine::SetActive(frame.MainPanel(), true);
  return true;
}

// The flag changes the wording alone. A count of 3 reads "Bạn còn 3 lượt miễn phí" when it is true
// and "Bạn còn 3 lượt" when it is false.
void Event7VienNgocRong::FreeSpins(const RequestJson& answer, bool free) {
  SetText(ChildAt(frame.MainPanel(), {2, 1}),
          "Bạn còn " + answer["soluotquaymay"].AsString() + (free ? " lượt miễn phí" : " lượt"));
}

bool Event7VienNgocRong::SpinCount(const RequestJson& answer) {
  if (!IsNumber(answer["solanquaymay"])) {
    debug::LogWarning(std::string(kScreen) + ": \"solanquaymay\" is no number; the spin track is not drawn");
    return false;
  }
  LoadSoLanQuay(answer["solanquaymay"].AsFloat(), answer["quaTichLuy"]);
  return true;
}

void Event7VienNgocRong::LoadSoLanQuay(float solanquay, const RequestJson& states) {
  // The bar is a share of kFullTrack: 150 spins give 150 / 300 = 0.5, and 300 give 1.
  if (auto* fill = engine::ChildComponent<engine::Image>(ChildAt(contentQua.Get(), {0, 3}), 0))
    fill->fillAmount = solanquay / kFullTrack;
  SetText(ChildAt(frame.MainPanel(), {1, 0, 0}), engine::text::ToString(solanquay));
  tichluy.Draw(states);
}

// ---- the wheel -----------------------------------------------------------------------------

void Event7VienNgocRong::Quay() {
  SceneObject* pressed = Pressed();
  // Remembered because the button has to be switched on again later, by Spun after a refusal or by
  // Wheel after the animation, when another object may be the pressed one.
  spinButton_ = pressed;
  frame.Click({.action = "QuayEvent", .overlay = true, .disable = pressed}, {}, EventFrame::Form::NoTest,
              [this](const EventFrame::Reply& r) { Spun(r.json); });
}

void Event7VienNgocRong::Spun(const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  if (status == "hetluotquay") {
    // The dialog may outlast this screen, so it holds a Ref that reads null once the screen is
    // gone instead of a bare this.
    engine::Ref<Event7VienNgocRong> self(this);
    shell::Confirm(kScreen, kBuyQuestion,
                   [self] {
                     if (Event7VienNgocRong* s = self.Get()) s->MuaLuotQuay();
                   },
                   {.layer = SceneObject::FindWithTag("trencung"), .index = 1});
  } else if (status != "ok") {
    // Any other status is itself the message shown to the player.
    Notice(status);
  }
  if (status != "ok") {
    // No wheel runs after a refusal, so the button must be given back here.
    SetInteractable(spinButton_.Get(), true);
    return;
  }
  SetInteractable(ChildAt(frame.MainPanel(), 3), false);
  // The spins left change at once, while the spins made and the track wait for the end of Wheel,
  // after the prize has been shown.
  FreeSpins(answer, true);
  StartRoutine(Wheel(answer["qua"].AsString(), answer));
}

// Both parameters are taken by value: the coroutine goes on after Spun has returned, and
// references would then dangle.
engine::Routine Event7VienNgocRong::Wheel(std::string prize, RequestJson answer) {
  // Every beat is timed from the spin's start, so frame lengths do not add up.
  const double start = engine::Time::time();
  double at = 0;
  // Each beat waits until its planned time rather than for its full length. If the first 0.05 s
  // beat ends at 0.06 s, the second, planned for 0.10 s, waits 0.04 s; a beat already overdue
  // waits 0.
  auto beat = [&](float seconds) {
    at += seconds;
    const double left = start + at - engine::Time::time();
    return engine::Wait(left > 0 ? static_cast<float>(left) : 0.0f);
  };
  auto light = [this](SceneObject* slot, bool lit) { SetSprite(slot, lit ? spriteMayVang : spriteMayTrang); };
  // 60 flashes of 0.05 s take 3 s, and the 7 blinks of 2 x 0.1 s add 1.4 s, so a spin with a known
  // prize lasts about 4.4 s.
  for (int k = 0; k < kFlashes; ++k) {
    SceneObject* wheel = AllMay.Get();
    // The wheel is fetched anew on each pass because it may vanish during a wait. The smaller of
    // its child count and kFlashSlots keeps the random index in range, and an empty wheel flashes
    // nothing.
    const int slots = wheel != nullptr ? std::min(wheel->ChildCount(), kFlashSlots) : 0;
    engine::Ref<SceneObject> slot(slots > 0 ? wheel->Child(engine::Random::Range(0, slots)) : nullptr);
    light(slot.Get(), true);
    co_await beat(kFlash);
    light(slot.Get(), false);
  }
  engine::Ref<SceneObject> won;
  if (SceneObject* wheel = AllMay.Get()) {
    // Looks through all of the wheel's children, not just the flashing ones, and stops at the
    // first with the prize's name.
    for (int i = 0; i < wheel->ChildCount() && !won; ++i)
      if (wheel->Child(i)->name() == prize) won = wheel->Child(i);
  }
  // A prize without a slot skips the blinking, but the steps after it still run, so the track is
  // updated and the controls come back.
  if (!won) debug::Log(std::string(kScreen) + ": the prize \"" + prize + "\" has no slot on the wheel");
  for (int k = 0; won && k < kBlinks; ++k) {
    light(won.Get(), true);
    co_await beat(kBlink);
    light(won.Get(), false);
    co_await beat(kBlink);
  }
  SetInteractable(ChildAt(frame.MainPanel(), 3), true);
  // Draws the track from the spin's own answer, so no new load is needed. A count that is no
  // number is logged and leaves the old track in place.
  SpinCount(answer);
  Overlay(false);
  SetInteractable(spinButton_.Get(), true);
}

void Event7VienNgocRong::MuaLuotQuay() {
  // Shared by the failed request and by every answer, so the overlay and the dialog close whatever
  // the outcome.
  auto done = [] {
    Overlay(false);
    if (AllMenu* menus = AllMenu::ins.Get()) engine::SetActive(menus->Cached(kConfirm), false);
  };
  frame.Click({.action = "MuaLuot", .failure = kLoadFailed, .failed = done}, {}, EventFrame::Form::NoTest,
              [this, done](const EventFrame::Reply& r) {
                const std::string status = r.json["status"].AsString();
                if (status == "ok") {
                  FreeSpins(r.json, false);
                } else {
                  Notice(status);
                }
                done();
              });
}

// ---- the divine dragon and the wish -----------------------------------------------------------

SceneObject* Event7VienNgocRong::WishConfirm() const { return ChildAt(sceneObject(), {4, 3}); }

void Event7VienNgocRong::OpenMenuTrieuHoiRong() {
  SceneObject* text = ChildAt(sceneObject(), {4, 1});
  SetFont(text, kPromptFont);
  SetText(text, kWishPrompt);
  SceneObject* confirm = WishConfirm();
  // Drops the handler of a wish viewed earlier, so a reopened panel cannot confirm it before a
  // wish is viewed again.
  if (engine::Button* b = ButtonOf(confirm)) b->onClick.RemoveAllListeners();
  engine::SetActive(confirm, false);
  SceneObject* panel = ChildAt(sceneObject(), 2);
  Inventory* bag = shell::Bag();
  bool all = true;
  for (int k = 1; k <= kBalls; ++k) {
    // Tests for the entry, for example "itemNgocRong4Sao", not for its amount. Without a bag all
    // seven balls count as missing.
    const bool held = bag != nullptr && bag->ListItemThuong.contains("item" + Ball(k));
    all = all && held;
    constexpr float kGrey = 82.0f / 255.0f;
    // Balls are numbered from 1 and pictures from 0, so the one-star ball is picture 0. Missing
    // balls are tinted grey, about 0.32 in each channel.
    if (auto* image = engine::ChildComponent<engine::Image>(ChildAt(panel, {0, 0}), k - 1))
      image->color = held ? engine::Color(1, 1, 1, 1) : engine::Color(kGrey, kGrey, kGrey, 1);
  }
  // A single missing ball is enough to keep the summon button off.
  SetInteractable(ChildAt(panel, {0, 1}), all);
  engine::SetActive(panel, true);
}

void Event7VienNgocRong::TrieuHoiRongThan() { StartRoutine(Summoning()); }

engine::Routine Event7VienNgocRong::Summoning() {
  engine::SetActive(ChildAt(sceneObject(), 2), false);
  engine::SetActive(ChildAt(sceneObject(), 3), true);
  co_await engine::Wait(kSummonEffect);
  engine::SetActive(ChildAt(sceneObject(), 3), false);
  // The effect is switched on inside the still hidden wish panel, so both appear together. The
  // panel opens 3.5 s after the start and its effect ends 1 s later.
  engine::SetActive(ChildAt(sceneObject(), {4, 0}), true);
  engine::SetActive(ChildAt(sceneObject(), 4), true);
  co_await engine::Wait(kWishEffect);
  engine::SetActive(ChildAt(sceneObject(), {4, 0}), false);
}

void Event7VienNgocRong::XemItemRongThan() {
  SceneObject* pressed = Pressed();
  if (pressed == nullptr) return;
  // The button's name is the wish sent to the server. It is copied now because the answer arrives
  // later, when something else may be pressed.
  const std::string wish = pressed->name();
  frame.Click({.action = "XeminfoitemRongThan", .overlay = true, .failure = kLoadFailed}, {{"nameitem", wish}},
              EventFrame::Form::Text, [this, wish](const EventFrame::Reply& r) {
                SceneObject* text = ChildAt(sceneObject(), {4, 1});
                SetFont(text, kWishFont);
                SetText(text, r.text);
                SceneObject* confirm = WishConfirm();
                if (engine::Button* b = ButtonOf(confirm)) {
                  // Without this, viewing three wishes would leave three handlers, and one press
                  // of confirm would ask for all of them.
                  b->onClick.RemoveAllListeners();
                  engine::Ref<Event7VienNgocRong> self(this);
                  b->onClick.AddListener([self, wish] {
                    if (Event7VienNgocRong* s = self.Get()) s->NhanSkill(wish);
                  });
                }
                // The confirm button appears only now, with the wish's text in place and its
                // handler bound to that same wish.
                engine::SetActive(confirm, true);
              });
}

void Event7VienNgocRong::NhanSkill(std::string skillnhan) {
  frame.Click({.action = "NhanDieuUocRongThan", .overlay = true, .failure = kLoadFailed},
              {{"nameitem", skillnhan}}, EventFrame::Form::NoTest, [this](const EventFrame::Reply& r) {
                // Done for a refusal too: the confirm button then does nothing until a wish is
                // viewed again, which binds a new handler.
                if (engine::Button* b = ButtonOf(WishConfirm())) b->onClick.RemoveAllListeners();
                const std::string status = r.json["status"].AsString();
                // This request reports success as "thanhcong", not "ok". Any other status is shown
                // as the message, and the panels and the bag stay as they were.
                if (status != "thanhcong") return Notice(status);
                engine::SetActive(ChildAt(sceneObject(), 2), false);
                engine::SetActive(ChildAt(sceneObject(), 4), false);
                if (Inventory* bag = shell::Bag()) {
                  // Takes one ball of each kind from the local bag after the server has granted
                  // the wish. AddItem gets the bare ball name, without the "item" used in the
                  // lookup above.
                  for (int k = 1; k <= kBalls; ++k) bag->AddItem(Ball(k), -1);
                }
              });
}

}  // namespace game::earlier
