#pragma once
// A harness with the UI installed, an overlay canvas over a 1920 x 1080
// screen (canvas units = screen pixels, origin at the screen centre) and a
// text measure of half the font size per character.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/text/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"

namespace engine::uitest {

inline Vec2 HalfEmMeasure(std::string_view s, float size, bool) {
  return {static_cast<float>(text::Utf8Length(s)) * size * 0.5f, size};
}

class UiTest : public ::testing::Test {
 protected:
  UiTest() {
    Screen::SetSize(1920, 1080);
    h.Register(RegisterUi);
    driver.ui().SetTextMeasurer(&HalfEmMeasure);
    canvasObject = SceneObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    h.Step();  // places the canvas over the screen
  }
  ~UiTest() override { Screen::SetSize(1920, 1080); }

  // A UI object with point anchors at the parent's centre.
  SceneObject* Ui(const std::string& name, SceneObject* parent, Vec2 pos = {},
                  Vec2 size = {100, 100}) {
    SceneObject* o = CreateUiObject(name, parent ? parent : canvasObject);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return o;
  }
  Image* MakeImage(const std::string& name, SceneObject* parent, Vec2 pos = {},
                   Vec2 size = {100, 100}) {
    return Ui(name, parent, pos, size)->AddComponent<Image>();
  }
  Button* MakeButton(const std::string& name, SceneObject* parent, Vec2 pos = {},
                     Vec2 size = {100, 100}) {
    SceneObject* o = Ui(name, parent, pos, size);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
  }
  // Screen point of a canvas position (overlay canvas at scale 1).
  static Vec2 ScreenAt(Vec2 canvasPos) { return {960 + canvasPos.x, 540 + canvasPos.y}; }

  std::vector<std::string> log;  // outlives the harness: handlers run at teardown
  testing::Harness h;
  testing::UiDriver driver{h};
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

// Records what its handlers and reflected method saw, in order.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
 public:
  static void Reflect(Reflector<Probe>& r) { r.Method("Hit", &Probe::Hit); }
  void Hit(std::string s) { log->push_back(s); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData&) override { Note("drag"); }
  void OnEndDrag(PointerEventData&) override { Note("end"); }

  std::vector<std::string>* log = nullptr;
  std::string tag;

 private:
  void Note(const char* what) {
    if (log) log->push_back(tag.empty() ? what : tag + ":" + what);
  }
};

}  // namespace engine::uitest
