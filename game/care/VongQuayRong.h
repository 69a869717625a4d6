#pragma once
// The dragon egg wheel (menu "MenuQuayRong", cached and only hidden when
// closed). XemTrungRong asks the server for the dragons an egg may give
// ("Main"/"xemTrungRong") and fills up to three reels, each an endless
// list of entries "Oitem" + reel + kind; the spin button emits "QuayRong"
// with the egg, and the "Info" push "rongquayra" (KetQuaQuay) sets each
// reel's won entry and starts the reels (QuayRong). The exit button stays
// usable until that result, so a lost result leaves a way out and never
// spends a second egg; the last reel to stop gives it back.
//
// Template: reel r is ORong[r]; its child 0 is the scroll view carrying
// the reel's QuayRong, ContentRong[r] its content (a grid layout with a
// size fitter). An entry (copy of Item) has the dragon picture as child 0
// and the star text as child 1.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Selectable.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class QuayRong;

class VongQuayRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<VongQuayRong>& r);

  static constexpr int kSoVong = 3;

  engine::Ref<engine::SceneObject> Item;  // entry template
  // One root per reel; child 0 of each carries its QuayRong.
  std::vector<engine::Ref<engine::SceneObject>> ORong;
  std::vector<engine::Ref<engine::SceneObject>> ContentRong;
  engine::Ref<engine::Button> btnExit;
  engine::Ref<engine::Button> btnQuay;
  std::uint8_t soquay = 0;  // reels still spinning
  std::string nameTrung;    // the egg item spent per spin

  // Loads the reels for an egg; spin is disabled until the list arrives.
  void XemTrungRong(const std::string& nametrung);
  // The list answer.
  void KetQuaXemTrungRong(const RequestJson& ans);
  // The spin button.
  void BatDauQuay();
  // The close button: empties the reels and hides the menu.
  void ExitMenu();
  // The spin result (the "rongquayra" list, one element per reel).
  void KetQuaQuay(const EventJson& list);

  QuayRong* Reel(int r) const;
  engine::SceneObject* Content(int r) const;
};

}  // namespace game
