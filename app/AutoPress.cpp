#include "app/AutoPress.h"

#include <utility>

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
  }
  return "?";
}

// The button NAME when it is in view, active and interactable.
engine::Button* ReadyButton(const std::string& name) {
  engine::SceneObject* o = engine::SceneObject::FindActive(name);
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
  engine::SceneObject* o = engine::SceneObject::FindActive(step.name);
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
  engine::log::Info("tapping " + step.name);
  input->MouseMove(*at);
  input->MouseButton(0, true);
  release_ = at;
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
  if (release_) {
    // The press went in last frame; the release makes it a click.
    if (engine::InputSystem* input = engine::InputSystem::current()) {
      input->MouseMove(*release_);
      input->MouseButton(0, false);
    }
    release_.reset();
    return acted;
  }
  if (next_ < static_cast<int>(steps_.size())) {
    const AutoStep& step = steps_[static_cast<size_t>(next_)];
    if (!TakeStep(step)) return acted;
    ++next_;
    if (step.kind != AutoStep::Kind::Wait) ++acted;
    engine::log::Info("step " + std::to_string(next_) + "/" + std::to_string(steps_.size()) +
                      " done: " + KindName(step.kind) + ":" + step.name);
    return acted;
  }
  if (finished_) return acted;
  if (!until_.empty()) {
    // Shown for a few frames, so that what the screen does as it opens (its
    // requests' answers, its first frames) is part of the run.
    untilShown_ = engine::SceneObject::FindActive(until_) != nullptr ? untilShown_ + 1 : 0;
  }
  if (until_.empty() ? !steps_.empty() : untilShown_ >= kUntilFrames) {
    finished_ = true;
    engine::log::Info("walk finished" + (until_.empty() ? std::string() : ": " + until_ + " is shown"));
  }
  return acted;
}

}  // namespace app
