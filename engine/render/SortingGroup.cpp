/*
 * Lists the group in RenderWorld while it is enabled and exposes its layer and order to
 * reflection. Disabling uses Find, so it never creates a RenderWorld.
 */
#include "engine/render/SortingGroup.h"

namespace engine {

void SortingGroup::Reflect(Reflector<SortingGroup>& r) {
  r.Field("sortingLayerName", &SortingGroup::sortingLayerName)
      .Field("sortingOrder", &SortingGroup::sortingOrder);
}

void SortingGroup::OnEnable() {
  RenderWorld::Get().sortingGroups().Add(this);
}

void SortingGroup::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->sortingGroups().Remove(this);
}

}  // namespace engine
