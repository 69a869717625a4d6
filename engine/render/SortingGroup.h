#pragma once
// SortingGroup: the renderers on its object and below it sort as one unit,
// placed among the other renderers by the group's own sorting layer and
// order; inside the group they keep sorting among themselves (a dragon's
// body, shadow and name drawn together, above or below another dragon).

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/RenderWorld.h"

namespace engine {

class SortingGroup : public Component {
 public:
  static void Reflect(Reflector<SortingGroup>& r);

  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::LiveList<SortingGroup>;
  int32_t liveSlot_ = -1;
};

}  // namespace engine
