/*
 * Draws the treasures of a server answer as rows copied from a template, shows the pressed row in
 * a preview, and asks the server to lock the previewed treasure into the target slot. No member
 * holds the choice: the names of the scene objects carry it, from the row to the preview and its
 * label, where the lock reads it back. Build therefore has to run before RestoreTarget and
 * Requirement, which find rows by name. A lock changes the slot only after the server has accepted
 * it.
 */
#include "game/events/common/TreasureList.h"

#include <optional>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Inventory.h"

namespace game {

using engine::SceneObject;
using events::SetInteractable;
using events::SetText;

namespace {

// A row's picture: its second child, named "imgitem" until the row is filled.
SceneObject* PictureOf(SceneObject* row) { return engine::ChildAt(row, 1); }

engine::Image* ImageOf(SceneObject* o) { return o != nullptr ? o->GetComponent<engine::Image>() : nullptr; }

std::string TextOf(SceneObject* o) {
  auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text : "";
}

// to shows the picture of from at its native size.
void CopyPicture(SceneObject* from, SceneObject* to) {
  engine::Image* source = ImageOf(from);
  engine::Image* image = ImageOf(to);
  // Both images must exist; otherwise the target keeps the picture and size it had. The sprite is
  // set before SetNativeSize because the native size is that of the current sprite.
  if (source == nullptr || image == nullptr) return;
  image->sprite = engine::SpritePtr(source->sprite);
  image->SetNativeSize();
}

// A counter as a whole number; anything else reads 0.
long long Counter(const RequestJson& value) {
  long long n = 0;
  return events::WholeNumber(value.AsString(), n) ? n : 0;
}

}  // namespace

// Fields points at the screen's Ref members, not at the objects they name. They are read anew on
// each call, so a Ref filled after construction is still seen, and the Refs must outlive this
// list.
TreasureList::TreasureList(engine::Component& screen, Fields fields, std::function<EventManager*()> host,
                           TreasureListConfig config)
    : life_(screen), fields_(fields), host_(std::move(host)), config_(std::move(config)) {}

SceneObject* TreasureList::Screen() const {
  engine::Component* screen = life_.screen();
  return screen != nullptr ? screen->sceneObject() : nullptr;
}

// Looked up from the screen on each call. The preview's own name is the chosen treasure and its
// first child's name is the count text, both written by ChonKhoBau.
SceneObject* TreasureList::Preview() const {
  SceneObject* screen = Screen();
  SceneObject* window = screen != nullptr ? screen->FindChild("DanhSachItem") : nullptr;
  SceneObject* oitem = window != nullptr ? window->FindChild("Oitem") : nullptr;
  return engine::ChildAt(oitem, 0);
}

void TreasureList::Click() const {
  if (config_.clickSound) AudioManager::SoundClick();
}

SceneObject* TreasureList::Row(const std::string& treasure) const {
  SceneObject* content = fields_.ContentDanhSachKhoBau->Get();
  return content != nullptr ? content->FindChild(treasure) : nullptr;
}

std::string TreasureList::Requirement(const std::string& treasure) const {
  SceneObject* row = Row(treasure);
  SceneObject* picture = PictureOf(row);
  return picture != nullptr ? picture->name() : "";
}

void TreasureList::Build(const RequestJson& answer) {
  SceneObject* screen = Screen();
  SceneObject* prototype = fields_.ObjKhoBau->Get();
  SceneObject* content = fields_.ContentDanhSachKhoBau->Get();
  if (screen == nullptr || prototype == nullptr || content == nullptr) {
    debug::LogWarning("TreasureList: the screen lacks its row template or list");
    return;
  }
  // A screen loaded again lists the treasures once.
  for (int i = content->ChildCount() - 1; i >= 0; --i) {
    // Going backwards keeps the indices still to be visited valid when a child leaves the list.
    // The template is spared because it may sit in the list itself and is copied below.
    if (content->Child(i) != prototype) engine::Destroy(content->Child(i));
  }
  // This table sits at the top level of the answer, not under root, and is read with the same key
  // that names the row.
  const RequestJson requirements = answer[config_.requirementKey];
  EventManager* host = host_ ? host_() : nullptr;
  for (const RequestJson& entry : answer[config_.root]["DanhSachKhoBau"].Children()) {
    SceneObject* row = engine::Instantiate(prototype, screen->position(), content);
    if (row == nullptr) continue;
    // With 2 taken of 5 the row shows a lime "2/5"; 5 of 5 turns red. Two unreadable counters give
    // 0/0, which is red as well, since 0 is not below 0.
    const long long taken = Counter(entry["soluongdadoi"]);
    const long long limit = Counter(entry["maxsoluongdoi"]);
    SetText(row->FindChild("ttxyeucau"), std::string(taken < limit ? "<color=lime>" : "<color=red>") +
                                             std::to_string(taken) + "/" + std::to_string(limit) + "</color>");
    SetText(row->FindChild("txtnameitem"), entry["nametv"].AsString());
    SceneObject* picture = PictureOf(row);
    SceneObject* count = row->FindChild("txtsoitem");
    const std::string nameitem = entry["nameitem"].AsString();
    const std::string kind = entry["itemgi"].AsString();
    engine::Image* image = ImageOf(picture);
    // An unknown kind, or "itemevent" while eventItems is off, keeps the template's picture and
    // count text, but the row is still shown and named.
    if (kind == "item") {
      if (image != nullptr) image->sprite = Inventory::LoadSprite(nameitem);
      SetText(count, entry["soluong"].AsString());
    } else if (kind == "rong") {
      if (picture != nullptr) {
        // Halves width and height relative to the template's scale. Each row is a new copy, so the
        // halving does not build up over repeated loads, and CopyPicture takes the sprite without
        // this scale.
        const engine::Vec3 s = picture->localScale();
        picture->SetLocalScale({s.x * 0.5f, s.y * 0.5f, s.z});
      }
      if (image != nullptr) image->sprite = Inventory::LoadSpriteRong(nameitem + "1", -1);
      SetText(count, entry["sao"].AsString() + " sao");
    } else if (kind == "itemevent" && config_.eventItems) {
      if (image != nullptr && host != nullptr) image->sprite = host->GetSprite(nameitem);
      SetText(count, entry["soluong"].AsString());
    }
    if (image != nullptr) image->SetNativeSize();
    row->SetActive(true);
    // From here the names are data: ChonKhoBau reads the row's name as the treasure and the
    // picture's name as its requirement. If two entries share a key, both are listed but Row
    // returns just one of them.
    const std::string key = entry[config_.rowKey].AsString();
    row->SetName(key);
    if (picture != nullptr) picture->SetName(requirements[key].AsString());
  }
}

bool TreasureList::RestoreTarget(const std::string& treasure) {
  SceneObject* row = Row(treasure);
  SceneObject* target = fields_.oItem->Get();
  if (row == nullptr || target == nullptr) {
    debug::LogWarning("TreasureList: the locked treasure \"" + treasure + "\" has no row or slot");
    return false;
  }
  // The slot's two children are switched as a pair, so either the empty-slot button or the locked
  // picture shows.
  engine::SetActive(engine::ChildAt(target, 0), false);
  SceneObject* locked = engine::ChildAt(target, 1);
  engine::SetActive(locked, true);
  CopyPicture(PictureOf(row), locked);
  // The count goes into the locked picture's first child, which is where ShowPrize reads it.
  SetText(engine::ChildAt(locked, 0), TextOf(row->FindChild("txtsoitem")));
  return true;
}

// Changes visibility alone. The last sprite and count stay in the hidden picture until another
// treasure is drawn over them.
void TreasureList::ClearTarget() {
  SceneObject* target = fields_.oItem->Get();
  engine::SetActive(engine::ChildAt(target, 0), true);
  engine::SetActive(engine::ChildAt(target, 1), false);
}

// Copies from the target slot rather than from a row, so RestoreTarget or a lock must have filled
// the slot before.
void TreasureList::ShowPrize(SceneObject* panel) const {
  SceneObject* locked = engine::ChildAt(fields_.oItem->Get(), 1);
  engine::SetActive(panel, true);
  CopyPicture(locked, engine::ChildAt(panel, 1));
  SetText(engine::ChildAt(panel, 2), TextOf(engine::ChildAt(locked, 0)));
}

void TreasureList::ClickDauCong() {
  Click();
  SceneObject* screen = Screen();
  engine::SetActive(screen != nullptr ? screen->FindChild("DanhSachItem") : nullptr, true);
}

void TreasureList::ChonKhoBau() {
  Click();
  engine::EventSystem* events = engine::EventSystem::current();
  // The row's picture is its choose button, so the selected object is the picture and its parent
  // is the row.
  SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  SceneObject* preview = Preview();
  if (row == nullptr || preview == nullptr) {
    debug::LogWarning("TreasureList: a choice from outside the list or without a preview");
    return;
  }
  preview->SetActive(true);
  CopyPicture(pressed, preview);
  SceneObject* label = engine::ChildAt(preview, 0);
  SetText(label, config_.previewText(pressed->name()));
  // Screen() needs no test here: Preview() starts from it and has just returned an object.
  SceneObject* window = Screen()->FindChild("DanhSachItem");
  SetInteractable(window != nullptr ? window->FindChild("btnKhoa") : nullptr, true);
  preview->SetName(row->name());
  // The label's text is taken by the requirement, so the count travels in the label's name until
  // the lock's answer writes it into the slot.
  if (label != nullptr) label->SetName(TextOf(row->FindChild("txtsoitem")));
}

void TreasureList::ExitDanhSachItem() {
  Click();
  SceneObject* screen = Screen();
  SceneObject* window = screen != nullptr ? screen->FindChild("DanhSachItem") : nullptr;
  engine::SetActive(Preview(), false);
  engine::SetActive(window, false);
  // The names of the last choice stay on the preview, but the lock button remains off until
  // ChonKhoBau makes a new one.
  SetInteractable(window != nullptr ? window->FindChild("btnKhoa") : nullptr, false);
}

void TreasureList::KhoaKhoBau() {
  Click();
  if (config_.lockQuestion.empty()) {
    SendLock();
    return;
  }
  // The question can still be open when the list is gone, so the handler carries a watch and tests
  // it before touching any member.
  EventManager::OpenThongBaoChon(config_.lockQuestion, [this, life = life_.watch()] {
    if (!life.alive()) return;
    Click();
    SendLock();
  });
}

void TreasureList::SendLock() {
  EventManager* host = host_ ? host_() : nullptr;
  SceneObject* preview = Preview();
  if (host == nullptr || preview == nullptr) {
    debug::LogWarning("TreasureList: no event screen or preview to lock a treasure with");
    return;
  }
  RequestJson data;
  data["nameitem"] = preview->name();
  net::Send("TreasureList", life_.screen(), host->nameEvent, "KhoaItemPhongAn", data,
            [this, life = life_.watch()](engine::Component&, const RequestJson& answer) {
              // A refused lock returns before anything is redrawn, leaving the window open with
              // its choice.
              if (!life.alive() || !EventStatusOk(answer)) return;
              EventNotice("Đã khóa!");
              SceneObject* preview = Preview();
              SceneObject* target = fields_.oItem->Get();
              engine::SetActive(engine::ChildAt(target, 0), false);
              SceneObject* locked = engine::ChildAt(target, 1);
              engine::SetActive(locked, true);
              CopyPicture(preview, locked);
              SceneObject* label = engine::ChildAt(preview, 0);
              SetText(engine::ChildAt(locked, 0), label != nullptr ? label->name() : "");
              SceneObject* screen = Screen();
              engine::SetActive(screen != nullptr ? screen->FindChild("DanhSachItem") : nullptr, false);
              // The treasure named by the server wins; the preview's name is the fallback when the
              // answer has none.
              std::string treasure = answer["itemkhoa"].AsString();
              if (treasure.empty() && preview != nullptr) treasure = preview->name();
              // Called last, when the slot is drawn and the window closed, so the screen's own
              // changes are not overwritten here.
              if (config_.afterLock) config_.afterLock(answer, Requirement(treasure));
            });
}

}  // namespace game
