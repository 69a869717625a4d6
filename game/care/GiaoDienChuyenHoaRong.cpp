/*
 * Drives a screen where bag dragons are tapped into a ring around a picture and sent off to be
 * transformed. Start loads the sprites and lays out the ring for the recipe at currentIndex, and
 * that index selects the texts, the needed counts and the sprite names. Changing the recipe runs a
 * fade whose middle step rebuilds the ring and the dragon list. ChonRong keeps three things in
 * step: the ids in dataRongchon, the ring pictures and the dimming of the list rows. ChuyenHoaRong
 * sends the ids, and KetQua either gives the button back or removes the dragons and starts the
 * timed effects.
 */
#include "game/care/GiaoDienChuyenHoaRong.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/care/CareUi.h"
#include "game/net/Send.h"
#include "game/care/RongTrongTui.h"
#include "game/net/GamIns.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"

namespace game {

using engine::SceneObject;
using namespace careui;

namespace {

constexpr std::string_view kMenu = "GiaoDienChuyenHoaRong";
constexpr float kMo = 100.0f / 255.0f;  // alpha of a chosen dragon's choose control

engine::Image* ImageOn(SceneObject* o) { return o ? o->GetComponent<engine::Image>() : nullptr; }

// The dimming is the state itself: a chosen row's control carries alpha kMo, about 0.39, and a
// free one exactly 1. The exact comparison works because ChonRong assigns these values outright
// and never fades them. A missing image counts as not chosen.
bool Chosen(const engine::Image* img) { return img && img->color.a != 1; }

}  // namespace

// The fields left out, such as the sprite lists and dataRongchon, are filled at run time by Start
// and ChonRong.
void GiaoDienChuyenHoaRong::Reflect(engine::Reflector<GiaoDienChuyenHoaRong>& r) {
  r.Field("displayImage", &GiaoDienChuyenHoaRong::displayImage)
      .Field("currentIndex", &GiaoDienChuyenHoaRong::currentIndex)
      .Field("txtyeucau", &GiaoDienChuyenHoaRong::txtyeucau)
      .Field("contentRong", &GiaoDienChuyenHoaRong::contentRong)
      .Method("SwitchLeft", &GiaoDienChuyenHoaRong::SwitchLeft)
      .Method("SwitchRight", &GiaoDienChuyenHoaRong::SwitchRight)
      .Method("ChonRong", &GiaoDienChuyenHoaRong::ChonRong)
      .Method("XemCs", &GiaoDienChuyenHoaRong::XemCs)
      .Method("ChuyenHoaRong", &GiaoDienChuyenHoaRong::ChuyenHoaRong)
      .Method("Exit", &GiaoDienChuyenHoaRong::Exit);
}

// ---- lifecycle --------------------------------------------------------------

void GiaoDienChuyenHoaRong::OnEnable() { GetDraInventory(); }

// The sprite lists are filled before currentIndex is used, and the index is clamped to 0..1, so
// that sprites[currentIndex] is in range even when the template supplies another number. SetCircle
// comes last because it also fills the dragon list and rewrites the requirement text.
void GiaoDienChuyenHoaRong::Start() {
  dataRongchon.clear();
  sprites.clear();
  spritesRongChon.clear();
  for (const std::string& name : tenSprites) sprites.push_back(Inventory::LoadSpriteRong(name, -1));
  for (const std::string& name : tenSpritesRongChon) {
    spritesRongChon.push_back(Inventory::LoadSpriteRong(name, -1));
  }
  currentIndex = std::clamp(currentIndex, 0, kSoCongThuc - 1);
  if (displayImage) displayImage->sprite = sprites[currentIndex];
  SetTextYeuCau();
  SetCircle(RongCan[currentIndex]);
}

// ---- layout -----------------------------------------------------------------

SceneObject* GiaoDienChuyenHoaRong::Ring() const {
  return ChildAt(ChildAt(ChildAt(sceneObject(), 0), 0), 3);
}

SceneObject* GiaoDienChuyenHoaRong::NutDoiRong() const {
  SceneObject* panel = ChildAt(sceneObject(), 0);
  return panel ? panel->FindChild("btnDoiRong") : nullptr;
}

// Changes only whether the button can be pressed, and does nothing when the template lacks the
// button.
void GiaoDienChuyenHoaRong::SetNut(bool on) {
  auto* button = NutDoiRong() ? NutDoiRong()->GetComponent<engine::Button>() : nullptr;
  if (button) button->interactable = on;
}

// Without a bag both counts read as 0, so both show red. HuyenTinh turns lime from 100000 on. The
// TocLenh limit depends on the recipe: for recipe 0 a count of 9 is red and 10 is lime, for recipe
// 1 the change comes at 20. The text is not updated by itself, so call this again after the recipe
// or the bag changes.
void GiaoDienChuyenHoaRong::SetTextYeuCau() {
  const int i = currentIndex;
  Inventory* bag = Inventory::ins.Get();
  const int h = bag ? bag->GetItem("HuyenTinh") : 0;
  const int t = bag ? bag->GetItem("TocLenh") : 0;
  const std::string H =
      std::string(h > 99999 ? "<color=lime>" : "<color=red>") + GamIns::FormatCash(h) + "</color>";
  const std::string T = std::string(t < yeucautoclenh[i] ? "<color=red>" : "<color=lime>") +
                        GamIns::FormatCash(t) + "</color>";
  if (txtyeucau) {
    txtyeucau->text = "Nguyên liệu cần:\n-" + nameRongTv[i] +
                      " trưởng thành <color=yellow>15 sao</color> trở lên.\n-" + H +
                      "/100K <color=yellow>Huyền Tinh</color> + " + T + "/" +
                      std::to_string(yeucautoclenh[i]) + " <color=yellow>cờ Tộc Lệnh</color>";
  }
  if (engine::Text* label = TextOn(ChildAt(NutDoiRong(), 0))) label->text = YeuCau[i];
}

void GiaoDienChuyenHoaRong::SetCircle(int v) {
  // The list goes first, so the rows the layout rebuilds come back undimmed.
  dataRongchon.clear();
  // The cap keeps the layout within the ring slots the template promises. RongCan must not exceed
  // it either: ChonRong enables the button only at RongCan chosen dragons, and a larger need could
  // not be met by the visible slots.
  CreateCircle(std::min(v, kToiDaO));
}

// Places the first n slots evenly on the circle, hides the others and empties every slot's
// picture. It leaves dataRongchon alone, so a caller must clear that list first, as SetCircle
// does; otherwise ids would stay chosen without a slot holding them.
void GiaoDienChuyenHoaRong::CreateCircle(int n) {
  SceneObject* ring = Ring();
  if (!ring) {
    debug::LogWarning("GiaoDienChuyenHoaRong: the template has no ring");
    return;
  }
  for (int k = 0; k < ring->ChildCount(); ++k) {
    SceneObject* slot = ring->Child(k);
    if (SceneObject* picture = ChildAt(slot, 0)) picture->SetActive(false);
    if (k < n) {
      // Sine gives x and cosine gives y, so slot 0 sits at (0, 280) and the rest follow in equal
      // steps: 36 degrees for 10 dragons, 60 for 6. With n = 6, slot 1 lands at about (242, 140).
      // For n = 0 this is not reached, so nothing is divided by zero.
      const double theta = 2 * std::numbers::pi * k / n;
      slot->SetLocalPosition({static_cast<float>(kBanKinh * std::sin(theta)),
                              static_cast<float>(kBanKinh * std::cos(theta)), 0});
      slot->SetLocalRotation(engine::Quat::Euler(0, 0, 0));
    }
    slot->SetActive(k < n);
  }
  SceneObject* centre = displayImage ? displayImage->sceneObject() : nullptr;
  for (int k = 0; centre && k < ring->ChildCount(); ++k) {
    SceneObject* ray = ChildAt(ChildAt(ring->Child(k), 1), 1);
    if (!ray) continue;
    const engine::Vec3 c = centre->position();
    const engine::Vec3 p = ray->position();
    // Angle in degrees from the ray to the centre picture, turned by a further 90. A ray straight
    // above the centre gets -90 + 90 = 0 and one straight below gets 90 + 90 = 180. World
    // positions are used, so the slots have to be in place before this loop runs.
    const float z = std::atan2(c.y - p.y, c.x - p.x) * 57.29578f + 90;
    ray->SetEulerAngles({0, 0, z});
  }
  GetDraInventory();
  SetTextYeuCau();
}

// Rebuilds the rows from the bag, keeping the dragons whose picture name fits the current recipe
// and whose sao is above 15. Neither dataRongchon nor the ring is touched, which is why OnEnable
// can call it alone to refresh the list.
void GiaoDienChuyenHoaRong::GetDraInventory() {
  SceneObject* content = contentRong.Get();
  if (!content) {
    debug::LogWarning("GiaoDienChuyenHoaRong: the template has no dragon list");
    return;
  }
  XoaHang(content);
  // Clamped here as well, because OnEnable reaches this without going through the clamp in Start.
  const int i = std::clamp(currentIndex, 0, kSoCongThuc - 1);
  for (const RongTui& r : RongTrongTui()) {
    if (r.picture != nameSpriteRongChon[i] || r.sao <= 15) continue;
    // Rows come undimmed, also for dragons still on the chosen list: tapping one of
    // those tells the player it is chosen already.
    ThemHang(content, r, Inventory::LoadSpriteRong(nameSpriteRongChon[i], -1));
  }
}

// ---- recipes ----------------------------------------------------------------

void GiaoDienChuyenHoaRong::SwitchLeft() { SwitchBy(-1); }
void GiaoDienChuyenHoaRong::SwitchRight() { SwitchBy(1); }

// Ignored while a fade is running, so two fades never work on the same picture. Adding kSoCongThuc
// before the second remainder keeps the result from going negative: from 0, a step of -1 gives (-1
// + 2) % 2 = 1, so the left arrow wraps to the last recipe.
void GiaoDienChuyenHoaRong::SwitchBy(int step) {
  if (isSwitching) return;
  currentIndex = ((currentIndex + step) % kSoCongThuc + kSoCongThuc) % kSoCongThuc;
  StartRoutine(SwitchSprite());
}

// Fades the centre picture to den, which is 0 or 1, at 5 alpha per second, so a full fade takes
// about 0.2 s whatever the frame rate. The picture is looked up again each frame; if it has gone,
// the loop ends and the caller carries on.
engine::Routine GiaoDienChuyenHoaRong::Mo(float den) {
  while (engine::Image* img = displayImage.Get()) {
    const float step = kTocDoMo * engine::Time::deltaTime();
    const float a = den > 0 ? img->color.a + step : img->color.a - step;
    if (den > 0 ? a >= 1 : a <= 0) {
      // The last step would overshoot, so the exact target is stored. The next fade then starts
      // from a clean 0 or 1.
      img->color.a = den;
      co_return;
    }
    img->color.a = a;
    co_await engine::NextFrame();
  }
}

// The sprite and the ring are swapped while the picture is fully transparent. isSwitching is
// released only after the fade back in, so an arrow pressed during either half has no effect.
engine::Routine GiaoDienChuyenHoaRong::SwitchSprite() {
  isSwitching = true;
  co_await Mo(0);
  if (displayImage) displayImage->sprite = sprites.empty() ? engine::SpritePtr{} : sprites[currentIndex];
  SetCircle(RongCan[currentIndex]);
  co_await Mo(1);
  isSwitching = false;
}

// ---- choosing ---------------------------------------------------------------

void GiaoDienChuyenHoaRong::ChonRong() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  engine::Image* img = ImageOn(pressed);
  if (!row || !img) {
    debug::LogWarning("GiaoDienChuyenHoaRong.ChonRong: no choose control was pressed");
    return;
  }
  // The row is named by the dragon's id, and that name is what goes into the ring slot, the chosen
  // list and the request.
  const std::string id = row->name();
  const int i = currentIndex;
  SceneObject* ring = Ring();
  if (Chosen(img)) {
    for (int k = 0; ring && k < ring->ChildCount(); ++k) {
      SceneObject* slot = ring->Child(k);
      SceneObject* picture = ChildAt(slot, 0);
      // The picture has to be active as well, since a freed slot keeps its old name. A dragon
      // freed from slot 2 and chosen again into slot 0 leaves its id on both, and only slot 0
      // really holds it.
      if (slot->name() != id || !picture || !picture->activeSelf()) continue;
      picture->SetActive(false);
      // The id, the slot picture and the row colour change together inside the match, so when no
      // slot holds the dragon nothing changes.
      std::erase(dataRongchon, id);
      img->color = engine::Color::white();
      break;
    }
  } else {
    // The row's dimming cannot be relied on here, because a rebuilt list shows chosen dragons
    // undimmed. The id list catches the duplicate, which would otherwise take a second slot and be
    // sent twice.
    if (std::find(dataRongchon.begin(), dataRongchon.end(), id) != dataRongchon.end()) {
      Notice(kDaChon);
      return;
    }
    // A full ring takes no more: with recipe 1 the seventh dragon is turned away, and the button
    // is left enabled for the six already in.
    if (static_cast<int>(dataRongchon.size()) >= RongCan[i]) {
      SetNut(true);
      return;
    }
    for (int k = 0; ring && k < ring->ChildCount(); ++k) {
      SceneObject* slot = ring->Child(k);
      SceneObject* picture = ChildAt(slot, 0);
      // Inactive slots lie beyond the current recipe's count, and an active picture means the slot
      // is taken. The first slot passing both tests is used, so gaps left by freed dragons are
      // refilled first.
      if (!slot->activeSelf() || !picture || picture->activeSelf()) continue;
      slot->SetName(id);
      picture->SetActive(true);
      if (engine::Image* p = ImageOn(picture)) {
        p->sprite = i < static_cast<int>(spritesRongChon.size()) ? spritesRongChon[i] : engine::SpritePtr{};
        p->SetNativeSize();
      }
      img->color = {1, 1, 1, kMo};
      dataRongchon.push_back(id);
      break;
    }
  }
  // The button follows the count both ways: the tenth dragon of recipe 0 enables it, and freeing
  // one of the ten disables it again.
  SetNut(static_cast<int>(dataRongchon.size()) >= RongCan[i]);
}

void GiaoDienChuyenHoaRong::XemCs() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) {
    debug::LogWarning("GiaoDienChuyenHoaRong.XemCs: no row was pressed");
    return;
  }
  CrGame::Ops().Run("ChiSoRong", row->name());
}

// ---- the transformation -----------------------------------------------------

void GiaoDienChuyenHoaRong::ChuyenHoaRong() {
  // Switched off before sending, so a second press cannot send the same dragons again while the
  // answer is pending. KetQua switches it back on only after a refusal; after a success it stays
  // off until enough dragons are chosen again.
  SetNut(false);
  std::string allrong;
  // Every id is followed by "!", the last one too: ids 12 and 7 give "12!7!".
  for (const std::string& id : dataRongchon) allrong += id + "!";
  RequestJson data;
  data["allrong"] = allrong;
  data["rongchon"] = nameSpriteRongChon[currentIndex];
  net::Send("GiaoDienChuyenHoaRong", "ChuyenHoaPhuongHoang", "ChuyenHoa", data,
              [self = engine::Ref<GiaoDienChuyenHoaRong>(this)](const RequestJson& ans) {
                if (GiaoDienChuyenHoaRong* s = self.Get()) s->KetQua(ans);
              });
}

// A status other than "0" shows the message and leaves the chosen dragons in the ring, so the
// player can try again. On success the message is held back and handed to delayanimXong, which
// shows it after the animation.
void GiaoDienChuyenHoaRong::KetQua(const RequestJson& ans) {
  const std::string message = ans["message"].AsString();
  if (ans["status"].AsString() != "0") {
    Notice(message);
    SetNut(true);
    return;
  }
  Inventory* bag = Inventory::ins.Get();
  SceneObject* grid = bag ? bag->TuiRong.Get() : nullptr;
  for (const std::string& id : dataRongchon) {
    for (int k = 0; grid && k < grid->ChildCount(); ++k) {
      SceneObject* entry = ChildAt(grid->Child(k), 0);
      // Entries already marked for destruction may still be among the children, so they are passed
      // over and the id is matched to a live one.
      if (entry && !entry->isDestroying() && entry->name() == id) {
        engine::Destroy(entry);
        break;
      }
    }
    SceneObject* content = contentRong.Get();
    // Starts at 1 because child 0 is the row template, which has to survive for later rows.
    for (int k = 1; content && k < content->ChildCount(); ++k) {
      SceneObject* row = content->Child(k);
      if (!row->isDestroying() && row->name() == id) {
        engine::Destroy(row);
        break;
      }
    }
  }
  // Cleared only now, since the loop above walks this list to find what to remove.
  dataRongchon.clear();
  SceneObject* ring = Ring();
  for (int k = 0; ring && k < ring->ChildCount(); ++k) {
    SceneObject* slot = ring->Child(k);
    if (SceneObject* picture = ChildAt(slot, 0)) picture->SetActive(false);
    if (SceneObject* effect = ChildAt(slot, 1)) effect->SetActive(true);
    StartRoutine(delayTatTiaSet(slot));
  }
  SceneObject* panel = ChildAt(sceneObject(), 0);
  SceneObject* finish = panel ? panel->FindChild("animXong1") : nullptr;
  if (SceneObject* first = ChildAt(finish, 0)) {
    // These two are hidden before the finish itself appears 1.2 s later, so it starts without them
    // on a repeated transformation too.
    first->SetActive(false);
    if (SceneObject* inner = ChildAt(first, 0)) inner->SetActive(false);
  }
  StartRoutine(delayanimXong(message));
}

// Runs once per slot: the ray appears 1 s after the effect, and both go off at 2.5 s. The slot is
// held as a Ref and its children are looked up again after each wait, because the screen may lose
// them meanwhile.
engine::Routine GiaoDienChuyenHoaRong::delayTatTiaSet(engine::Ref<SceneObject> slot) {
  co_await engine::Wait(kHienTia);
  SceneObject* ray = ChildAt(ChildAt(slot.Get(), 1), 1);
  if (ray) ray->SetActive(true);
  co_await engine::Wait(kTatTia);
  SceneObject* effect = ChildAt(slot.Get(), 1);
  // The ray is switched off separately from its parent. Left on, it would show at once when the
  // effect is next enabled, not after its 1 s delay.
  if (SceneObject* r = ChildAt(effect, 1)) r->SetActive(false);
  if (effect) effect->SetActive(false);
}

// The finish shows from 1.2 s to 4.2 s after the answer, then a copy of the centre picture is sent
// flying and the message appears. The message is taken by value because the routine outlives the
// KetQua call that owns the original string.
engine::Routine GiaoDienChuyenHoaRong::delayanimXong(std::string message) {
  SceneObject* panel = ChildAt(sceneObject(), 0);
  engine::Ref<SceneObject> finish = panel ? panel->FindChild("animXong1") : nullptr;
  co_await engine::Wait(kHienXong);
  if (finish) finish->SetActive(true);
  co_await engine::Wait(kTatXong);
  if (finish) finish->SetActive(false);
  CrGame* g = CrGame::ins.Get();
  SceneObject* centre = displayImage ? displayImage->sceneObject() : nullptr;
  SceneObject* top = g ? g->trencung.Get() : nullptr;
  if (centre && top) {
    // The copy starts at the picture's own position but is parented to the top layer, so it is not
    // a child of this screen.
    SceneObject* copy = engine::Instantiate(centre, centre->position(), top);
    auto* fly = copy->AddComponent<QuaBay>();
    fly->vitribay = SceneObject::FindWithTag("hopqua");
    if (!fly->vitribay) debug::LogWarning("GiaoDienChuyenHoaRong: no object tagged \"hopqua\" for the phoenix");
  } else {
    debug::LogWarning("GiaoDienChuyenHoaRong: no centre picture or top layer for the phoenix's flight");
  }
  // Reached whether or not the flight could start, so the player gets the server's message in
  // either case.
  Notice(message);
  SetTextYeuCau();
}

void GiaoDienChuyenHoaRong::Exit() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

}  // namespace game
