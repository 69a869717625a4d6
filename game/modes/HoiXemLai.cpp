/*
 * Asks for confirmation before a fight is replayed. The names, frames and pictures are read off
 * the row's two plates when the question is put, and OK passes on these captured values without
 * reading the row again.
 */
#include "game/modes/HoiXemLai.h"

#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shell/Confirm.h"

namespace game::modes {

namespace {

using engine::ChildAt;

// Empty when the plate has no child 2 or that child has no text, so the question is still asked,
// with a blank name.
std::string NameOn(engine::SceneObject* plate) {
  auto* text = ChildAt(plate, 2) ? ChildAt(plate, 2)->GetComponent<engine::Text>() : nullptr;
  return text ? std::string(text->text) : std::string();
}

engine::SpritePtr PictureOn(engine::SceneObject* plate) {
  auto* img = ChildAt(plate, 0) ? ChildAt(plate, 0)->GetComponent<engine::Image>() : nullptr;
  return img ? img->sprite.value() : nullptr;
}

}  // namespace

void HoiXemLai(std::string_view screen, engine::SceneObject* row, engine::SceneObject* plate1,
               engine::SceneObject* plate2, int index, XemLaiOk ok) {
  const std::string name1 = NameOn(plate1);
  const std::string name2 = NameOn(plate2);
  const dataHienPlayer data(name1, ChildAt(plate1, 1), PictureOn(plate1), name2, ChildAt(plate2, 1),
                            PictureOn(plate2), row->GetSiblingIndex());
  // The row itself must not be null; one without children gives an empty host.
  const std::string host = row->ChildCount() > 0 ? row->Child(0)->name() : std::string();
  shell::Confirm(screen,
                 "Bạn muốn xem lại trận đấu <color=lime>" + name1 + "</color> <color=red>VS</color> <color=lime>" +
                     name2 + "</color>?",
                 [id = row->name(), host, data, ok = std::move(ok)] { ok(id, host, data); }, {.index = index});
}

}  // namespace game::modes
