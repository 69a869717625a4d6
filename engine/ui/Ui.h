#pragma once
// The UI module: canvases of rectangles with images, texts and controls, and
// the event system that turns pointer input into their events.
//
//   engine::RegisterUi(runtime.registry());    // component types by name (templates)
//   engine::UiSystem::Install(runtime);        // layout, events and drawing in the frame
//   // (the app also: ui.SetWorldRaycaster(...) for colliders; see UiSystem.h)
//
// Headers:
//   RectTransform.h  rectangles, anchors, pivots; Affine2; CreateUiObject
//   Canvas.h         screen (overlay / camera) and world-space canvases, scaling
//   Graphic.h        Graphic base, Mask
//   Image.h          sprites, colours, fills, native size
//   Text.h           texts (RichText.h: tags and line layout)
//   Selectable.h     Selectable base, Button
//   Controls.h       Toggle, ToggleGroup, Slider, Scrollbar
//   ScrollRect.h     scroll views
//   InputField.h     text entry
//   Layout.h         Grid/Vertical/HorizontalLayoutGroup, LayoutElement,
//                    ContentSizeFitter, TextAnchor
//   EventTrigger.h   pointer events to listeners
//   EventSystem.h    PointerEventData, handler interfaces, selection
//   Event.h          Event<Args...>: run-time and persistent listeners
//   UiSystem.h       the frame-loop part: layout, raycasts, drawing hooks
// Registered names: RectTransform, Canvas, EventSystem, Image, Text, Mask,
// Button, GridLayoutGroup, VerticalLayoutGroup, HorizontalLayoutGroup,
// LayoutElement, ContentSizeFitter, Toggle, ToggleGroup, Slider,
// Scrollbar, ScrollRect, InputField, EventTrigger.

namespace engine {
class Registry;
void RegisterUi(Registry& registry);
}  // namespace engine
