/*
 * Writes quest state from the server into the rows of three scene lists and switches between their
 * pages. Daily and dragon rows are filled by position and take the quest key as object name, which
 * is how UpdateNhiemVu finds them afterwards; experience rows are looked up by name from the
 * start. UpdateNhiemVu with the key "Khoa" puts a list into its locked state, and MoKhoaXong takes
 * the daily or dragon list out of it with a new batch of quests and rewards.
 */
#include "game/social/NhiemVu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game {

namespace {

using engine::ChildAt;

// A missing object, or one without a Text component, is ignored, so callers can pass the result of
// a lookup unchecked.
void SetText(engine::SceneObject* o, const std::string& text) {
  if (o == nullptr) return;
  if (auto* t = o->GetComponent<engine::Text>()) t->text = text;
}

void SetShown(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

// Progress text of a row: child 1's child 0.
void SetProgress(engine::SceneObject* row, const std::string& progress) {
  SetText(ChildAt(ChildAt(row, 1), 0), progress);
}

}  // namespace

void NhiemVu::Reflect(engine::Reflector<NhiemVu>& r) {
  r.Field("ContentNVHangNgay", &NhiemVu::ContentNVHangNgay)
      .Field("ContentNvRong", &NhiemVu::ContentNvRong)
      .Field("ContentNvExp", &NhiemVu::ContentNvExp)
      .Field("QuaNhanRong", &NhiemVu::QuaNhanRong)
      .Field("QuaNhanHangNgay", &NhiemVu::QuaNhanHangNgay)
      .Method("MoKhoaNhiemVu", &NhiemVu::MoKhoaNhiemVu)
      .Method("XemNhiemVuHangNgay", &NhiemVu::XemNhiemVuHangNgay)
      .Method("XemNhiemVuRong", &NhiemVu::XemNhiemVuRong)
      .Method("XemNhiemVuExp", &NhiemVu::XemNhiemVuExp)
      .Method("OpenMenu", &NhiemVu::OpenMenu);
}

// The halves are compared as numbers, so "10/9" is done although "10" sorts before "9" as text;
// "2/5" is not done and "0/0" is. If either half fails to parse, the result is false.
bool NhiemVu::IsDone(const std::string& progress) {
  const std::size_t slash = progress.find('/');
  if (slash == std::string::npos) return false;
  const auto done = engine::text::ParseInt(std::string_view(progress).substr(0, slash));
  const auto total = engine::text::ParseInt(std::string_view(progress).substr(slash + 1));
  return done && total && *done >= *total;
}

void NhiemVu::FillRow(engine::SceneObject* row, const std::string& nv, const std::string& sonv) {
  SetText(ChildAt(row, 2), nv);
  SetProgress(row, sonv);
}

void NhiemVu::AddinfoNhiemVuHangNgay(int i, const std::string& nv, const std::string& sonv,
                                     const std::string& keynv) {
  engine::SceneObject* row = ChildAt(ContentNVHangNgay.Get(), i);
  if (row == nullptr) return;
  FillRow(row, nv, sonv);
  // UpdateNhiemVu looks the row up by this name, so it has to follow the quest shown; a new batch
  // overwrites the previous key.
  row->SetName(keynv);
  if (IsDone(sonv)) SetShown(ChildAt(row, 3), true);
}

void NhiemVu::AddinfoNhiemVuRong(int i, const std::string& nv, const std::string& sonv,
                                 const std::string& keynv) {
  engine::SceneObject* row = ChildAt(ContentNvRong.Get(), i);
  if (row == nullptr) return;
  FillRow(row, nv, sonv);
  row->SetName(keynv);
  if (IsDone(sonv)) SetShown(ChildAt(row, 3), true);
}

void NhiemVu::AddinfoNhiemVuExp(const std::string& nv, const std::string& sonv,
                                const std::string& keynv) {
  // The row is matched by the name it already has and is not renamed, so keynv must equal the name
  // of a row in the list.
  engine::SceneObject* row = ContentNvExp ? ContentNvExp->FindChild(keynv) : nullptr;
  if (row == nullptr) return;
  row->SetActive(true);
  FillRow(row, nv, sonv);
  if (IsDone(sonv)) {
    SetShown(ChildAt(row, 3), true);
    SetShown(ChildAt(row, 4), false);
  }
}

void NhiemVu::UpdateNhiemVu(const std::string& namenv, const std::string& sonhiemvu,
                            const std::string& nhiemvu) {
  engine::SceneObject* list = nullptr;
  engine::SceneObject* rewards = nullptr;
  const bool experience = nhiemvu == "nhiemvuexp";
  if (nhiemvu == "nhiemvuhangngay") {
    list = ContentNVHangNgay.Get();
    rewards = QuaNhanHangNgay.Get();
  } else if (nhiemvu == "nhiemvurong") {
    list = ContentNvRong.Get();
    rewards = QuaNhanRong.Get();
  } else if (experience) {
    list = ContentNvExp.Get();
  }
  // An unknown list name leaves list null, and so does a known one whose reference is unset; both
  // end here.
  if (list == nullptr) return;

  if (namenv != "Khoa") {
    engine::SceneObject* row = list->FindChild(namenv);
    if (row == nullptr) return;
    // The mark is switched on here but not off: lower progress changes the text and keeps a mark
    // already shown.
    if (IsDone(sonhiemvu)) {
      SetShown(ChildAt(row, 3), true);
      if (experience) SetShown(ChildAt(row, 4), false);
    }
    SetProgress(row, sonhiemvu);
    return;
  }

  // rewards is null for the experience list, which SetShown ignores.
  SetShown(rewards, false);
  // The locked row is taken as the last child whatever the list's length: with six children it is
  // index 5.
  engine::SceneObject* locked = ChildAt(list, list->ChildCount() - 1);
  if (locked == nullptr) return;
  locked->SetActive(true);
  engine::SceneObject* unlock = ChildAt(locked, 1);
  if (sonhiemvu != "Khoa") {
    SetText(ChildAt(unlock, 0), sonhiemvu);
    SetText(ChildAt(locked, 2), "Nhiệm vụ đang khóa, bạn hãy mở khóa nhé");
  } else {
    SetShown(unlock, false);
    SetText(ChildAt(locked, 2), "Đã hoàn thành hết nhiệm vụ trong ngày");
  }
}

void NhiemVu::MoKhoaNhiemVu(const std::string& nv) {
  net::Emit("NhiemVu", "MoKhoaNhiemVu", nv);
}

void NhiemVu::FillRewards(engine::SceneObject* strip, const EventJson& rewards, int first) {
  engine::SceneObject* slots = ChildAt(strip, 0);
  const int n = rewards.Count();
  for (int j = 0; j < n; ++j) {
    const EventJson r = rewards[j];
    // first shifts the whole list along the strip: with first 2, reward 1 goes into slot 3.
    engine::SceneObject* slot = ChildAt(slots, first + j);
    if (slot == nullptr) {
      debug::LogWarning("NhiemVu: no reward slot " + std::to_string(first + j) + " for " + r.Where());
      continue;
    }
    slot->SetActive(true);
    const std::string name = r["namequa"].Text();
    engine::SceneObject* picture = ChildAt(slot, 0);
    auto* image = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr;
    // An "Exp" slot keeps the picture it already has; just its amount changes.
    if (name != "Exp" && image != nullptr) {
      image->sprite = Inventory::LoadSprite(name);
      image->SetNativeSize();
    }
    SetText(ChildAt(slot, 1), r["soluong"].Text());
  }
}

void NhiemVu::MoKhoaXong(bool daily, const EventJson& block) {
  engine::SceneObject* strip = daily ? QuaNhanHangNgay.Get() : QuaNhanRong.Get();
  engine::SceneObject* list = daily ? ContentNVHangNgay.Get() : ContentNvRong.Get();
  // Tested before anything is shown or hidden, so a missing list leaves the menu as it was.
  if (list == nullptr) {
    debug::LogWarning("NhiemVu: no quest list for the unlocked " + block.Where());
    return;
  }
  SetShown(strip, true);
  SetShown(ChildAt(list, list->ChildCount() - 1), false);

  // If "allNhiemvu" is not an object there are no keys: no row is rewritten, yet the rewards below
  // are still filled in.
  const EventJson all = block["allNhiemvu"];
  const std::vector<std::string> keys = all.IsObject() ? all.Keys() : std::vector<std::string>();
  // Six quests give 4 rows; three give 3 and leave the fourth row's content alone. The cap also
  // keeps the index off the title at child 4.
  const int rows = std::min(kRows, static_cast<int>(keys.size()));
  for (int i = 0; i < rows; ++i) {
    const std::string& key = keys[static_cast<std::size_t>(i)];
    const EventJson q = all[key];
    const std::string text = q["namenhiemvu"].Text();
    const std::string progress = q["dalam"].Text() + "/" + q["maxnhiemvu"].Text();
    // Both calls show the done mark when the progress is complete, so the mark has to be hidden
    // after them, not before; a quest that arrives as "5/5" still starts unmarked.
    if (daily) {
      AddinfoNhiemVuHangNgay(i, text, progress, key);
    } else {
      AddinfoNhiemVuRong(i, text, progress, key);
    }
    // A new batch starts without marks.
    SetShown(ChildAt(ChildAt(list, i), 3), false);
  }
  // The first list starts at slot 0 and the second at slot 2, which leaves the first list two
  // slots of its own.
  FillRewards(strip, block["QuaNhanDuoc"], 0);
  FillRewards(strip, block["CoTheNhanDuoc"], 2);
}

void NhiemVu::ShowPage(const engine::Ref<engine::SceneObject>& shown) {
  for (engine::SceneObject* list : {ContentNVHangNgay.Get(), ContentNvRong.Get(), ContentNvExp.Get()}) {
    if (list == nullptr) continue;
    // A list placed straight on the menu is its own page.
    engine::SceneObject* page = list->parent();
    // Without this, hiding a list whose parent is the menu itself would switch off the whole menu.
    if (page == nullptr || page == sceneObject()) page = list;
    // If the requested list is unset, nothing matches and the pages of the other lists are hidden.
    page->SetActive(list == shown.Get());
  }
}

void NhiemVu::XemNhiemVuHangNgay() { ShowPage(ContentNVHangNgay); }
void NhiemVu::XemNhiemVuRong() { ShowPage(ContentNvRong); }
void NhiemVu::XemNhiemVuExp() { ShowPage(ContentNvExp); }

void NhiemVu::OpenMenu() { sceneObject()->SetActive(true); }

}  // namespace game
