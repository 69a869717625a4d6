/*
 * Fills the friend list menu from one "GetListFriend" answer and turns presses on its rows into
 * requests or visits. Start asks for the list, LoadAnswer passes its entries to AddRow, and the
 * rows themselves then hold the data: a row's object name is the full display name and its avatar
 * child's name is the account key. DeleteFriend and QuaNhaFriend find their row through PressedRow
 * and read those names back, so renaming either object changes what is sent or visited.
 */
#include "game/social/ListFriend.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/island/ThamBan.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kMenu = "menuFriend";
// Child index in a row; rows with three children or fewer have no such button and are passed over.
constexpr int kDeleteButton = 3;

engine::Image* ImageOn(SceneObject* o) { return o != nullptr ? o->GetComponent<engine::Image>() : nullptr; }

// Bytes of the UTF-8 sequence that starts with lead byte c (1 for a byte
// that starts none), and the UTF-16 units of its character.
std::size_t SequenceBytes(unsigned char c) {
  // Continuation bytes, C0, C1 and F5 to FF start no valid sequence and fall through to 1. Only
  // the 4-byte form needs two UTF-16 units.
  if (c >= 0xF0 && c <= 0xF4) return 4;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  return 1;
}

}  // namespace

void ListFriend::Reflect(engine::Reflector<ListFriend>& r) {
  r.Field("Ofriend", &ListFriend::Ofriend)
      .Field("ContentFriend", &ListFriend::ContentFriend)
      .Field("onDelete", &ListFriend::onDelete)
      .Field("btnOnOff", &ListFriend::btnOnOff)
      .Field("inputId", &ListFriend::inputId)
      .Method("Search", &ListFriend::Search)
      .Method("OnOffDelete", &ListFriend::OnOffDelete)
      .Method("DeleteFriend", &ListFriend::DeleteFriend)
      .Method("QuaNhaFriend", &ListFriend::QuaNhaFriend)
      .Method("Exit", &ListFriend::Exit);
}

// Walks the name once, counting UTF-16 units while cut remembers the last byte offset that still
// fits. "Nguyễn Văn" has 10 units; the eighth is "V", at which cut is 10 bytes because "ễ" takes
// three, so the result is "Nguyễn V...".
std::string ListFriend::ShortName(std::string_view name) {
  std::size_t units = 0;
  std::size_t cut = 0;  // bytes of the first kNameLength units
  for (std::size_t i = 0; i < name.size();) {
    std::size_t bytes = SequenceBytes(static_cast<unsigned char>(name[i]));
    bool whole = i + bytes <= name.size();
    for (std::size_t k = 1; whole && k < bytes; ++k) {
      whole = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
    }
    // Stepping one byte keeps the loop advancing on malformed input and lets the next byte be
    // judged afresh.
    if (!whole) bytes = 1;  // a broken sequence: its lead byte stands alone
    const std::size_t width = bytes == 4 ? 2 : 1;
    // Seven letters and an emoji make 7 + 2 = 9 units, so cut stays at 7. units grows regardless,
    // which stops a later, narrower character from moving cut past the one left out.
    if (units + width <= kNameLength) cut = i + bytes;
    units += width;
    i += bytes;
  }
  if (units <= kNameLength) return std::string(name);
  return std::string(name.substr(0, cut)) + "...";
}

void ListFriend::Start() {
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "GetListFriend";
  // Without a session the request still goes out, with an empty id.
  Session* session = Session::Current();
  j["data"]["id"] = session != nullptr ? session->AccountId() : std::string();
  // The Ref is looked up when the answer arrives, so an answer that outlives the menu is dropped.
  net::Send("ListFriend", j, [self = engine::Ref<ListFriend>(this)](const RequestJson& ans) {
    if (ListFriend* list = self.Get()) list->LoadAnswer(ans);
  });
}

void ListFriend::LoadAnswer(const RequestJson& ans) {
  if (ans["status"].AsString() != "0") {
    if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
    if (AllMenu::ins) AllMenu::ins->DestroyMenu(kMenu);
    return;
  }
  const RequestJson all = ans["data"]["allfriend"];
  // An answer with three entries gives two rows; one with a single entry or none gives no rows.
  for (int i = 1, n = all.Count(); i < n; ++i) {
    const RequestJson f = all[i];
    AddRow(f["name"].AsString(), f["idfb"].AsString(), f["objectId"].AsString());
  }
}

SceneObject* ListFriend::AddRow(const std::string& name, const std::string& idfb, const std::string& objectId) {
  SceneObject* content = ContentFriend.Get();
  if (Ofriend.Get() == nullptr || content == nullptr) {
    debug::LogWarning("ListFriend: no row template or content; friend row not shown");
    return nullptr;
  }
  SceneObject* row = engine::Instantiate(Ofriend.Get(), content->position(), content);
  // The full name goes on the object and the shortened one only in the text, since RemoveRow and
  // DeleteFriend work with the object's name.
  row->SetName(name);
  SceneObject* avatar = row->ChildCount() > 0 ? row->Child(0) : nullptr;
  // QuaNhaFriend reads this name back as idFriend.
  if (avatar != nullptr) avatar->SetName(idfb);
  if (row->ChildCount() > 2) {
    if (auto* t = row->Child(2)->GetComponent<engine::Text>()) t->text = ShortName(name);
  }
  if (Friend* f = Friend::ins.Get()) {
    f->LoadAvtFriend(objectId, ImageOn(avatar), ImageOn(row->ChildCount() > 1 ? row->Child(1) : nullptr));
  }
  // Shown last, once its names, text and picture requests are in place.
  row->SetActive(true);
  return row;
}

// Takes away one row per call, the one the look-up finds; the caller learns from false that
// nothing matched.
bool ListFriend::RemoveRow(std::string_view name) {
  SceneObject* row = CrGame::FindObject(ContentFriend.Get(), name);
  if (row == nullptr) return false;
  // Out of the way of look-ups by name until the end of the frame.
  row->SetName(row->name() + "#xoa");
  engine::Destroy(row);
  return true;
}

void ListFriend::Search() {
  // The text is used as typed, without trimming; an empty field ends here, before the searching
  // notice appears.
  const std::string name = inputId ? inputId->text() : std::string();
  if (name.empty()) return;
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBao(true, "Đang tìm kiếm...", false);
  net::Emit("ListFriend", "AddFriend", name);
}

void ListFriend::OnOffDelete() {
  onDelete = !onDelete;
  if (btnOnOff) btnOnOff->interactable = onDelete;
  SceneObject* content = ContentFriend.Get();
  for (int i = 0; content != nullptr && i < content->ChildCount(); ++i) {
    SceneObject* row = content->Child(i);
    // The button's active state is set from onDelete rather than flipped, so rows that differed
    // end up alike.
    if (row->ChildCount() > kDeleteButton) row->Child(kDeleteButton)->SetActive(onDelete);
  }
}

// Climbs from the selected control until the parent is ContentFriend. A press on the delete button
// starts at child 3, moves up once to the row and stops there; a selection outside the list climbs
// past the root and gives null.
SceneObject* ListFriend::PressedRow() const {
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* o = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  SceneObject* content = ContentFriend.Get();
  while (o != nullptr && o->parent() != content) o = o->parent();
  // With no content the climb stops at a root object, whose null parent equals the null content;
  // this check keeps that root from passing as a row.
  return content != nullptr ? o : nullptr;
}

void ListFriend::DeleteFriend() {
  // Only sends the request; the row stays until RemoveRow is called for it.
  if (SceneObject* row = PressedRow()) net::Emit("ListFriend", "DeleteFriend", row->name());
}

void ListFriend::QuaNhaFriend() {
  SceneObject* row = PressedRow();
  Friend* f = Friend::ins.Get();
  if (row == nullptr || f == nullptr) return;
  const std::string key = row->ChildCount() > 0 ? row->Child(0)->name() : std::string();
  SceneObject* holder = sceneObject()->parent();
  // Under the event menu the visit runs as a named operation instead, and the same friend may be
  // chosen again, because the check for a repeated visit comes after this branch.
  if (holder != nullptr && holder->name() == "MenuEventTrungThu2024") {
    f->nameFriend = row->name();
    f->idFriend = key;
    CrGame::Ops().Run("QuaNhaFriendTrungThu2024");
    return;
  }
  // The friend last chosen is not visited again.
  if (f->nameFriend == row->name()) return;
  // Both fields are set before the call, which takes no arguments.
  f->nameFriend = row->name();
  f->idFriend = key;
  f->QuaNhaFriend();
}

void ListFriend::Exit() { sceneObject()->SetActive(false); }

}  // namespace game
