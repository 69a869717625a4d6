/*
 * Registers the UI component types under their names and supplies two helpers for event listeners,
 * an id source and a failure log.
 */
#include "engine/ui/Ui.h"

#include "engine/core/Log.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Dismissable.h"
#include "engine/ui/EndlessScroll.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

namespace detail {

// Ids count up from 1, which leaves 0 free, and the one static counter serves every caller in the
// process.
uint64_t NextListenerId() {
  static uint64_t next = 0;
  return ++next;
}

void LogListenerFailure(const char* what) {
  // The text is appended to a std::string, so what must not be null.
  log::Error(std::string("event listener threw: ") + what);
}

}  // namespace detail

// Templates find component types by these strings. A new type needs an entry here, and renaming
// one breaks data that uses the old name.
void RegisterUi(Registry& r) {
  r.Add<RectTransform>("RectTransform");
  r.Add<Canvas>("Canvas");
  r.Add<EventSystem>("EventSystem");
  r.Add<Image>("Image");
  r.Add<Text>("Text");
  r.Add<Mask>("Mask");
  r.Add<Button>("Button");
  r.Add<GridLayoutGroup>("GridLayoutGroup");
  r.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Add<LayoutElement>("LayoutElement");
  r.Add<ContentSizeFitter>("ContentSizeFitter");
  r.Add<Toggle>("Toggle");
  r.Add<ToggleGroup>("ToggleGroup");
  r.Add<Slider>("Slider");
  r.Add<Scrollbar>("Scrollbar");
  r.Add<ScrollRect>("ScrollRect");
  r.Add<EndlessScroll>("EndlessScroll");
  r.Add<InputField>("InputField");
  r.Add<EventTrigger>("EventTrigger");
  r.Add<Dismissable>("Dismissable");
}

}  // namespace engine
