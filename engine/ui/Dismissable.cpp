/*
 * Picks which window a press of Escape puts away and closes it. Enabled windows sit in one shared
 * list; each window's Update asks Top for the one drawn last, and just that window acts, through
 * its close button or by hiding itself.
 */
#include "engine/ui/Dismissable.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

std::vector<Ref<Dismissable>>& Registered() {
  static std::vector<Ref<Dismissable>> list;
  return list;
}

int64_t g_escapeFrame = -1;  // the frame whose Escape closed a window

// Draw order of an object: its root canvas's sortingOrder, then the sibling
// indices from the root down (a later one is drawn on top).
std::vector<int> DrawKey(const SceneObject* o) {
  // Built from the object up to the root and then reversed, so sortingOrder comes first. Vectors
  // compare element by element and a longer one beats its own prefix: {0, 2, 5} beats {0, 2}, so a
  // window nested in another ranks above it.
  std::vector<int> key;
  for (const SceneObject* p = o; p; p = p->parent()) key.push_back(p->GetSiblingIndex());
  const Canvas* c = Canvas::RootOf(o);
  key.push_back(c ? c->sortingOrder : 0);
  std::reverse(key.begin(), key.end());
  return key;
}

}  // namespace

void Dismissable::Reflect(Reflector<Dismissable>& r) {
  r.Field("closeButton", &Dismissable::closeButton)
      .Method("Hide", &Dismissable::Hide)
      .Method("Close", &Dismissable::Close);
}

void Dismissable::OnEnable() {
  Registered().push_back(Ref<Dismissable>(this));
}

void Dismissable::OnDisable() {
  auto& l = Registered();
  l.erase(std::remove_if(l.begin(), l.end(),
                         [this](const Ref<Dismissable>& d) { return !d || d.Get() == this; }),
          l.end());
}

void Dismissable::Hide() {
  if (SceneObject* o = sceneObject()) o->SetActive(false);
}

void Dismissable::Close() {
  Button* b = closeButton.Get();
  if (!b) {
    Hide();
  } else if (b->isActiveAndEnabled() && b->IsInteractable()) {
    b->onClick.Invoke();
  }  // a close control switched off keeps the window
}

Dismissable* Dismissable::Top() {
  Dismissable* top = nullptr;
  std::vector<int> topKey;
  for (const auto& d : Registered()) {
    if (!d || !d->isActiveAndEnabled()) continue;
    std::vector<int> key = DrawKey(d->sceneObject());
    if (!top || key > topKey) {
      top = d.Get();
      topKey = std::move(key);
    }
  }
  return top;
}

void Dismissable::Update() {
  if (!Input::GetKeyDown(KeyCode::Escape) || g_escapeFrame == Time::frameCount()) return;
  if (Top() != this) return;
  // Closing this window can make another one the top before that one's Update runs in the same
  // frame; the shared stamp stops one key press from closing both. It is set before Close, which
  // may run button listeners.
  g_escapeFrame = Time::frameCount();
  if (log::Enabled(log::Level::Debug)) log::Debug("Escape closes \"" + sceneObject()->name() + "\"");
  Close();
}

}  // namespace engine
