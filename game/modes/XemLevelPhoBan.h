#pragma once
// XemLevelPhoBan: a level node of the dungeon map; the node's name is the
// level's name. It swells a little while pressed and, on a click, makes the
// level the stage's next map (VienChinh.nameMapvao) and asks the map's
// information menu for the level (the map is the XemPhoBan on the node's
// grandparent).

#include "engine/core/Component.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/EventSystem.h"

namespace game {

class XemLevelPhoBan : public engine::Component,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerClickHandler {
 public:
  static void Reflect(engine::Reflector<XemLevelPhoBan>& r);

  float X = 1, Y = 1;  // the node's scale at its start

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  // The click's work: the stage's next map and the level's information.
  void Chon();

 protected:
  void Start() override;
};

}  // namespace game
