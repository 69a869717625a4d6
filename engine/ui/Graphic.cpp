/*
 * Registers the reflected fields of Graphic and Mask, and looks up a graphic's root canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"

namespace engine {

void Graphic::Reflect(Reflector<Graphic>& r) {
  r.Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Field("material", &Graphic::material);
}

// Null while the component has no scene object.
Canvas* Graphic::canvas() const {
  return sceneObject() ? Canvas::RootOf(sceneObject()) : nullptr;
}

void Mask::Reflect(Reflector<Mask>& r) {
  r.Field("showMaskGraphic", &Mask::showMaskGraphic);
}

}  // namespace engine
