// The dragon-ball screen's summon of the dragon with its wishes, its task
// list, and the buttons that open menus of the game shell.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/y2023/Event7VienNgocRong2023.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kScreen = "Event7VienNgocRong2023";
constexpr const char* kMenuTrieuHoi = "MenuTrieuHoi";
constexpr const char* kHieuUng = "HieuUngTrieuHoiRongThan";
// This name is both what GetCreateMenu and DestroyMenu are given and the key WishMenu looks up, so
// the three must agree.
constexpr const char* kMenuRongThan = "MenuRongThan";
constexpr const char* kTieuDeUoc = "Hãy chọn điều ước ngươi muốn...";
constexpr const char* kUocThanhSuThat =
    "Điều ước của ngươi đã thành sự thật, Hẹn gặp lại ngươi vào sự kiện năm sau!";
constexpr int kTieuDeSize = 50;
constexpr int kMoTaSize = 35;
constexpr int kKetQuaSize = 40;
// A missing ball's picture: 82/255 on red, green and blue.
constexpr float kXam = 82.0f / 255.0f;

void SetText(SceneObject* o, const std::string& s, int size) {
  if (auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) {
    text->text = s;
    text->fontSize = size;
  }
}

}  // namespace

// ---- the summon menu ------------------------------------------------------------------

bool Event7VienNgocRong2023::CoNgocRong(int i) const {
  // The ball counts are read from the counters' texts. An index outside the list, a missing
  // counter, or text that is no whole number counts as not having the ball.
  if (i < 0 || i >= static_cast<int>(txtallItem.size())) return false;
  const engine::Text* counter = txtallItem[static_cast<size_t>(i)].Get();
  long long value = 0;
  return counter != nullptr && events::WholeNumber(counter->text, value) && value >= 1;
}

void Event7VienNgocRong2023::OpenMenuTrieuHoi() {
  AudioManager::PlaySound("soundClick");
  SceneObject* menu = GetCreateMenu(kMenuTrieuHoi, sceneObject(), false);
  if (menu == nullptr) return;
  SceneObject* panel = engine::ChildAt(menu, 0);
  SceneObject* balls = panel != nullptr ? panel->FindChild("NgocRongobj") : nullptr;
  bool all = true;
  for (int i = 0; i < kSoNgocRong; ++i) {
    const bool present = CoNgocRong(i);
    // One missing ball is enough to make this false for good, yet the loop runs on so that the
    // remaining balls are coloured too.
    all = all && present;
    if (engine::Image* ball = events::ImageOf(engine::ChildAt(balls, i)))
      ball->color = present ? engine::Color(1, 1, 1, 1) : engine::Color(kXam, kXam, kXam, 1);
  }
  SceneObject* summon = panel != nullptr ? panel->FindChild("btnTrieuHoi") : nullptr;
  engine::Ref<Event7VienNgocRong2023> self(this);
  // A menu kept from an earlier opening loses its summon once a ball is gone.
  events::BindClick(summon, all ? std::function<void()>([self] {
    if (Event7VienNgocRong2023* s = self.Get()) s->TrieuHoiRongThan();
  })
                                : std::function<void()>());
  // Greyed out as well as unbound, so the button also looks unavailable while a ball is missing.
  events::SetInteractable(summon, all);
  events::BindClick(panel != nullptr ? panel->FindChild("btnExit") : nullptr, [self] {
    if (Event7VienNgocRong2023* s = self.Get()) s->DestroyMenu(kMenuTrieuHoi);
  });
  // Shown last, after the balls and both buttons are set.
  menu->SetActive(true);
}

void Event7VienNgocRong2023::TrieuHoiRongThan() {
  AudioManager::PlaySound("soundClick");
  net::Send(kScreen, this, kLop, "TrieuHoiRongThan", &Event7VienNgocRong2023::SummonAnswer);
}

void Event7VienNgocRong2023::SummonAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  StartRoutine(TrieuHoi());
}

// Plays the summon in order: the summon menu closes, the effect runs for kHieuUngSeconds, then the
// wish menu appears. Both new menus are created and filled before the wait and held by weak
// references, since either may be destroyed while the routine sleeps.
engine::Routine Event7VienNgocRong2023::TrieuHoi() {
  DestroyMenu(kMenuTrieuHoi);
  engine::Ref<SceneObject> effect = GetCreateMenu(kHieuUng, sceneObject(), false);
  engine::Ref<SceneObject> wishes = GetCreateMenu(kMenuRongThan, sceneObject(), false);
  if (SceneObject* menu = wishes.Get()) {
    SceneObject* list = menu->FindChild("DieuUoc");
    engine::Ref<Event7VienNgocRong2023> self(this);
    // Child 0 of each list entry is the button. One handler serves them all because GetInfoSkill
    // finds out from the pressed object's name which wish is meant.
    for (int i = 0; list != nullptr && i < list->ChildCount(); ++i) {
      events::BindClick(engine::ChildAt(list->Child(i), 0), [self] {
        if (Event7VienNgocRong2023* s = self.Get()) s->GetInfoSkill();
      });
    }
    SetText(engine::ChildAt(menu, 1), kTieuDeUoc, kTieuDeSize);
  }
  engine::SetActive(effect.Get(), true);
  co_await engine::Wait(kHieuUngSeconds);
  DestroyMenu(kHieuUng);
  if (SceneObject* menu = wishes.Get()) {
    engine::SetActive(engine::ChildAt(menu, 0), true);
    menu->SetActive(true);
  }
  co_await engine::Wait(kRongSeconds);
}

// ---- the wishes --------------------------------------------------------------------------

SceneObject* Event7VienNgocRong2023::WishMenu() const {
  // Looked up with find so that a query adds no empty entry to the map. The result is null when
  // the menu has not been created or is already destroyed, and callers check for that.
  auto it = menuevent.find(kMenuRongThan);
  return it != menuevent.end() ? it->second.Get() : nullptr;
}

void Event7VienNgocRong2023::GetInfoSkill() {
  AudioManager::PlaySound("soundClick");
  // uoc is true from the moment a wish is sent until KetQuaUoc has closed the menu. Meanwhile
  // neither descriptions nor a second wish are accepted.
  if (uoc) return;
  SceneObject* pressed = events::Pressed();
  if (pressed == nullptr) {
    debug::LogWarning("Event7VienNgocRong2023: a wish description without a pressed wish; nothing sent");
    return;
  }
  RequestJson data;
  data["nameDieuUoc"] = pressed->name();
  net::Send(kScreen, this, kLop, "GetInfoSkill", data, &Event7VienNgocRong2023::WishInfoAnswer);
}

void Event7VienNgocRong2023::WishInfoAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  // A description that comes back once a wish is under way changes nothing.
  SceneObject* menu = WishMenu();
  if (uoc || menu == nullptr) return;
  SetText(menu->FindChild("txtdieuuoc"), answer["info"].AsString(), kMoTaSize);
  SceneObject* make = menu->FindChild("btnNhan");
  engine::Ref<Event7VienNgocRong2023> self(this);
  // The wish name comes from the same answer as the description, so the button grants the wish
  // whose text is shown, even if another one was pressed in the meantime.
  events::BindClick(make, [self, name = answer["namedieuuoc"].AsString()] {
    if (Event7VienNgocRong2023* s = self.Get()) s->UocRong(name);
  });
  engine::SetActive(make, true);
}

void Event7VienNgocRong2023::UocRong(const std::string& nameDieuUoc) {
  AudioManager::PlaySound("soundClick");
  if (uoc) return;
  // Set before sending, so a second press cannot slip in while the request is under way. KetQuaUoc
  // clears it after an answer, granted or refused.
  uoc = true;
  RequestJson data;
  data["nameDieuUoc"] = nameDieuUoc;
  // Nothing went out: the wish can be made again.
  if (!net::Send(kScreen, this, kLop, "UocRong", data, &Event7VienNgocRong2023::WishAnswer)) uoc = false;
}

// The status is not checked here, because a refusal also has to run through KetQuaUoc: it shows
// the message in the menu and releases uoc.
void Event7VienNgocRong2023::WishAnswer(const RequestJson& answer) { StartRoutine(KetQuaUoc(answer)); }

engine::Routine Event7VienNgocRong2023::KetQuaUoc(RequestJson answer) {
  const bool granted = answer["status"] == "0";
  if (SceneObject* menu = WishMenu()) {
    SetText(menu->FindChild("txtdieuuoc"), granted ? kUocThanhSuThat : answer["message"].AsString(), kKetQuaSize);
    // A refusal leaves the button visible, but uoc still blocks it until the menu is destroyed
    // after the wait.
    if (granted) engine::SetActive(menu->FindChild("btnNhan"), false);
  }
  co_await engine::Wait(kKetQuaUocSeconds);
  DestroyMenu(kMenuRongThan);
  if (granted) {
    // The new item counts are applied after the menu has closed, and just for a granted wish. The
    // answer was taken by value so that it is still there after the wait.
    for (const auto& [name, count] : answer["allItem"].Members()) SetItemEvent(name, count.AsString());
  }
  uoc = false;
}

// ---- the task list and the side menus ------------------------------------------------------

void Event7VienNgocRong2023::OpenMenuNhiemvu() {
  // One above the screen's own sibling index, worked out at each opening because the screen's
  // place may have changed: a screen at 3 puts the list at 4.
  nhiemvu.config.index = sceneObject()->GetSiblingIndex() + 1;
  nhiemvu.Open(*this);
}

void Event7VienNgocRong2023::OpenSkGioiHan() {
  AudioManager::PlaySound("soundClick");
  if (AllMenu* menus = AllMenu::ins.Get()) menus->OpenMenuTrenCung("MenuSuKienGioiHan");
}

void Event7VienNgocRong2023::OpenMenuDoiManhRong(const std::string& namerong) {
  // The base name has to be spelled out, since this class's own OpenMenuTrieuHoi without arguments
  // hides the one that takes a name.
  EventManager::OpenMenuTrieuHoi(namerong, sceneObject(), 1);
}

}  // namespace game
