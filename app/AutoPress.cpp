#include "app/AutoPress.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {

const char* KindName(AutoStep::Kind k) {
  switch (k) {
    case AutoStep::Kind::Press: return "press";
    case AutoStep::Kind::Tap: return "tap";
    case AutoStep::Kind::Type: return "type";
    case AutoStep::Kind::Wait: return "wait";
    case AutoStep::Kind::Gone: return "gone";
    case AutoStep::Kind::Drag: return "drag";
  }
  return "?";
}

// The shown object under `o` at the path parts [i, end): among children of
// the same name, the first whose branch is shown.
engine::SceneObject* ShownBelow(engine::SceneObject* o, const std::vector<std::string_view>& parts,
                                size_t i) {
  if (!o->activeInHierarchy()) return nullptr;
  if (i == parts.size()) return o;
  for (int k = 0; k < o->ChildCount(); ++k) {
    engine::SceneObject* c = o->Child(k);
    if (c->name() != parts[i]) continue;
    if (engine::SceneObject* f = ShownBelow(c, parts, i + 1)) return f;
  }
  return nullptr;
}

// NAME (any shown object of that name) or a path from a root object; where
// siblings share a name (copies of one template), the first shown one.
engine::SceneObject* FindShown(const std::string& name) {
  if (name.find('/') == std::string::npos) return engine::SceneObject::FindActive(name);
  std::vector<std::string_view> parts;
  std::string_view rest = name;
  if (rest.front() == '/') rest.remove_prefix(1);
  for (size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1)) {
    parts.push_back(rest.substr(0, slash));
  }
  parts.push_back(rest);
  engine::SceneObject* root = engine::SceneObject::FindActive(std::string(parts[0]) + "/");
  return root ? ShownBelow(root, parts, 1) : nullptr;
}

// The button NAME when it is in view, active and interactable.
engine::Button* ReadyButton(const std::string& name) {
  engine::SceneObject* o = FindShown(name);
  engine::Button* button = o ? o->GetComponent<engine::Button>() : nullptr;
  return button && button->isActiveAndEnabled() && button->IsInteractable() ? button : nullptr;
}

void Press(engine::Button& button) {
  if (engine::EventSystem* es = engine::EventSystem::current()) {
    es->SetSelectedGameObject(button.sceneObject());
  }
  button.onClick.Invoke();
}

// Where a player would tap `o` on the screen.
std::optional<engine::Vec2> ScreenPoint(engine::SceneObject* o) {
  if (engine::RectTransform* rt = engine::RectTransform::Of(o); rt && rt->canvas()) {
    if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
    engine::Rect r = rt->rect();
    engine::Affine2 m;
    if (!rt->LocalToScreen(m)) return std::nullopt;
    return m.Apply({r.x + r.w / 2, r.y + r.h / 2});
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  return cam->WorldToScreenPoint(o->position()).xy();
}

// Whether the topmost hit at `at` is `o` or inside it. Logs what is in
// front of it when that differs from `lastCover`.
bool OnTop(engine::SceneObject& o, engine::Vec2 at, std::string& lastCover) {
  engine::UiSystem* ui = engine::UiSystem::current();
  if (!ui) return true;
  engine::SceneObject* hit = ui->Raycast(at).gameObject.Get();
  if (hit && hit->IsChildOf(&o)) return true;
  std::string cover = hit ? hit->name() : std::string("nothing");
  for (engine::SceneObject* up = hit ? hit->parent() : nullptr; up; up = up->parent()) {
    cover = up->name() + "/" + cover;
  }
  if (cover != lastCover) {
    lastCover = cover;
    engine::log::Info("waiting to tap " + o.name() + ": " + cover + " is there");
  }
  return false;
}

// What `o` shows: its input field's text, else its label's.
bool Reads(engine::SceneObject& o, const std::string& text) {
  if (auto* field = o.GetComponent<engine::InputField>()) return field->text() == text;
  auto* label = o.GetComponent<engine::Text>();
  return label && label->text == text;
}

}  // namespace

std::optional<AutoStep> ParseAutoStep(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon + 1 >= text.size()) return std::nullopt;
  const std::string kind = text.substr(0, colon);
  AutoStep s;
  s.name = text.substr(colon + 1);
  if (kind == "press") {
    s.kind = AutoStep::Kind::Press;
  } else if (kind == "tap") {
    s.kind = AutoStep::Kind::Tap;
  } else if (kind == "type") {
    s.kind = AutoStep::Kind::Type;
  } else if (kind == "wait") {
    s.kind = AutoStep::Kind::Wait;
  } else if (kind == "gone") {
    s.kind = AutoStep::Kind::Gone;
  } else if (kind == "drag") {
    s.kind = AutoStep::Kind::Drag;
    const auto gt = s.name.find('>');
    if (gt == std::string::npos || gt == 0 || gt + 1 >= s.name.size()) return std::nullopt;
    s.to = s.name.substr(gt + 1);
    s.name.resize(gt);
  } else {
    return std::nullopt;
  }
  if (s.kind == AutoStep::Kind::Type || s.kind == AutoStep::Kind::Wait) {
    if (const auto eq = s.name.find('='); eq != std::string::npos) {
      s.text = s.name.substr(eq + 1);
      s.name.resize(eq);
      if (s.name.empty()) return std::nullopt;
    }
  }
  if (s.kind == AutoStep::Kind::Type && !s.text) return std::nullopt;
  return s;
}

AutoPress::AutoPress(std::vector<std::string> names, std::vector<AutoStep> steps, std::string until)
    : steps_(std::move(steps)), until_(std::move(until)) {
  for (auto& n : names) entries_.push_back({std::move(n)});
}

bool AutoPress::TakeStep(const AutoStep& step) {
  if (step.kind == AutoStep::Kind::Press) {
    engine::Button* button = ReadyButton(step.name);
    if (!button) return false;
    engine::log::Info("pressing " + step.name);
    Press(*button);
    return true;
  }
  engine::SceneObject* o = FindShown(step.name);
  if (step.kind == AutoStep::Kind::Gone) return o == nullptr;
  if (!o) return false;
  if (step.kind == AutoStep::Kind::Wait) return !step.text || Reads(*o, *step.text);
  if (step.kind == AutoStep::Kind::Type) {
    auto* field = o->GetComponent<engine::InputField>();
    if (!field || !field->isActiveAndEnabled() || !field->IsInteractable()) return false;
    engine::log::Info("typing into " + step.name);
    field->SetText(*step.text);
    field->onEndEdit.Invoke(field->text());
    return true;
  }
  engine::InputSystem* input = engine::InputSystem::current();
  std::optional<engine::Vec2> at = ScreenPoint(o);
  if (!input || !at) return false;
  if (step.kind == AutoStep::Kind::Drag) {
    engine::SceneObject* to = FindShown(step.to);
    std::optional<engine::Vec2> end = to ? ScreenPoint(to) : std::nullopt;
    if (!end) return false;
    engine::log::Info("dragging " + step.name + " to " + step.to);
    for (int i = 1; i <= kDragMoves; ++i) {
      const float t = static_cast<float>(i) / kDragMoves;
      pointerPath_.push_back({at->x + (end->x - at->x) * t, at->y + (end->y - at->y) * t});
    }
  } else {
    // A tap waits while something else is in front of its target there (a
    // wandering dragon over a building, a panel still closing): a player
    // would wait too, and the tap would open the wrong thing.
    if (!OnTop(*o, *at, coveredBy_)) return false;
    coveredBy_.clear();
    engine::log::Info("tapping " + step.name);
    pointerPath_.push_back(*at);
  }
  input->MouseMove(*at);
  input->MouseButton(0, true);
  pointerDown_ = true;
  return true;
}

int AutoPress::Frame() {
  int acted = 0;
  for (Entry& e : entries_) {
    engine::Button* button = ReadyButton(e.name);
    if (button && !e.shown) {
      engine::log::Info("pressing " + e.name);
      Press(*button);
      ++acted;
    }
    e.shown = button != nullptr;
  }
  if (pointerDown_) {
    // The press went in on an earlier frame: one move a frame, then the
    // release at the last point (a tap's release makes it a click).
    engine::InputSystem* input = engine::InputSystem::current();
    const engine::Vec2 p = pointerPath_.front();
    pointerPath_.erase(pointerPath_.begin());
    if (input) input->MouseMove(p);
    if (!pointerPath_.empty()) return acted;
    if (input) input->MouseButton(0, false);
    pointerDown_ = false;
    const AutoStep& step = steps_[static_cast<size_t>(next_ - 1)];
    if (step.kind == AutoStep::Kind::Drag) {
      engine::log::Info("step " + std::to_string(next_) + "/" + std::to_string(steps_.size()) +
                        " done: drag:" + step.name + ">" + step.to);
    }
    return acted;
  }
  if (next_ < static_cast<int>(steps_.size())) {
    const AutoStep& step = steps_[static_cast<size_t>(next_)];
    if (!TakeStep(step)) return acted;
    ++next_;
    if (step.kind != AutoStep::Kind::Wait && step.kind != AutoStep::Kind::Gone) ++acted;
    if (step.kind == AutoStep::Kind::Drag) return acted;  // logged once released
    engine::log::Info("step " + std::to_string(next_) + "/" + std::to_string(steps_.size()) +
                      " done: " + KindName(step.kind) + ":" + step.name);
    return acted;
  }
  if (finished_) return acted;
  if (!until_.empty()) {
    // Shown for a few frames, so that what the screen does as it opens (its
    // requests' answers, its first frames) is part of the run.
    untilShown_ = FindShown(until_) != nullptr ? untilShown_ + 1 : 0;
  }
  if (until_.empty() ? !steps_.empty() : untilShown_ >= kUntilFrames) {
    finished_ = true;
    engine::log::Info("walk finished" + (until_.empty() ? std::string() : ": " + until_ + " is shown"));
  }
  return acted;
}

}  // namespace app
