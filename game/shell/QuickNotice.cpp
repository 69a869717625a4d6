/*
 * Shows short notices by reusing hidden items of a list and copying its first item when all are
 * busy. ShowQuickNotice fills and activates an item, arranges its hiding, names it and then trims
 * the list. That name is what HideQuickNotices and the sign-in check for repeats compare later.
 * Counting goes through LiveChildren, so items already being destroyed are left out.
 */
#include "game/shell/QuickNotice.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/shell/menuinfoitem.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr int kMaxItems = 5;
constexpr int kSelfHidingCopies = 3;

std::vector<SceneObject*> LiveChildren(const SceneObject* list) {
  std::vector<SceneObject*> out;
  out.reserve(static_cast<size_t>(list->ChildCount()));
  for (int i = 0; i < list->ChildCount(); ++i) {
    if (!list->Child(i)->isDestroying()) out.push_back(list->Child(i));
  }
  return out;
}

int LiveCount(const SceneObject* list) {
  return static_cast<int>(LiveChildren(list).size());
}

void SetItemText(SceneObject* item, std::string_view s) {
  engine::Text* text =
      item->ChildCount() > 0 ? item->Child(0)->GetComponent<engine::Text>() : nullptr;
  if (text) {
    text->text = std::string(s);
  } else {
    debug::LogWarning("quick notice: an item without its text on child 0");
  }
}

void HideLater(SceneObject* item, float time) {
  if (auto* n = item->GetComponent<menuinfoitem>()) {
    n->Disnable(time);
  } else {
    debug::LogWarning("quick notice: an item without menuinfoitem does not hide by itself");
  }
}

// A copy made while every item was busy goes after `time`.
engine::Routine RemoveCopy(engine::Ref<SceneObject> list, engine::Ref<SceneObject> copy,
                           float time) {
  // List and copy may both be gone after the wait, hence the Refs. The count includes the copy
  // itself: with three live items it is destroyed and two remain.
  co_await engine::Wait(time);
  if (!copy || copy->isDestroying()) co_return;
  if (list && LiveCount(list.Get()) > 2) {
    engine::Destroy(copy);
  } else {
    copy->SetActive(false);
  }
}

}  // namespace

SceneObject* ShowQuickNotice(SceneObject* list, std::string_view s, float time, bool disnable,
                             NoticeStyle style, engine::Component* host) {
  if (!list) return nullptr;
  if (style == NoticeStyle::Game && s.empty()) return nullptr;
  if (style == NoticeStyle::SignIn) disnable = true;
  std::vector<SceneObject*> items = LiveChildren(list);
  if (items.empty()) {
    debug::LogError("quick notice: the list \"" + list->name() + "\" has no item");
    return nullptr;
  }
  if (style == NoticeStyle::SignIn) {
    for (SceneObject* item : items) {
      // Only active items block a repeat; a hidden one with the same name can be reused below.
      if (item->activeSelf() && item->name() == s) return nullptr;
    }
  }

  SceneObject* shown = nullptr;
  for (SceneObject* item : items) {
    if (item->activeSelf()) continue;
    SetItemText(item, s);
    item->SetActive(true);  // pops in and moves to the end of the list
    if (disnable) HideLater(item, time);
    shown = item;
    break;
  }

  if (!shown) {
    SceneObject* copy = engine::Instantiate(items.front(), list);
    if (!copy) return nullptr;
    SetItemText(copy, s);
    copy->SetActive(true);
    // The new copy is already counted: two busy items make 3 and it hides itself, three make 4 and
    // it goes to the host's routine. Unlike a reused item, a copy goes after `time` even when
    // `disnable` is false.
    if (LiveCount(list) <= kSelfHidingCopies && disnable) {
      HideLater(copy, time);
    } else if (host) {
      host->StartRoutine(RemoveCopy(list, copy, time));
    } else {
      debug::LogWarning("quick notice: no host for the removal of a copy; it hides by itself");
      HideLater(copy, time);
    }
    shown = copy;
  }

  // The length counts characters, not bytes: "abc" gives "3".
  shown->SetName(style == NoticeStyle::Game ? std::to_string(engine::text::Utf8Length(s))
                                            : std::string(s));

  // Read again because a copy may have joined. One call adds at most one item, so removing one is
  // enough to bring 6 back to 5.
  std::vector<SceneObject*> live = LiveChildren(list);
  if (static_cast<int>(live.size()) > kMaxItems) engine::Destroy(live[1]);
  list->SetAsLastSibling();
  return shown;
}

void HideQuickNotices(SceneObject* list, std::string_view name) {
  if (!list) return;
  // The loop runs over a list gathered beforehand, so a change in the children's order while
  // hiding cannot make it skip an item.
  for (SceneObject* item : LiveChildren(list)) {
    if (item->name() == name) item->SetActive(false);
  }
}

}  // namespace game
