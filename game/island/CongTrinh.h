#pragma once
// CongTrinh: one building plot of an island (four under "ObjectCongtrinh").
// An empty plot is "DatTrong" at level 0; a built one shows the building's
// animation for its level band and a butterfly effect (child 1); the
// mystic mountain "NuiThanBi" gets the mountain object as child 1. Child 0
// carries the empty-plot picture.
//
// Taps (XemCongTrinh) harvest a ready building, or open the building shop,
// the gem absorption screen or the ring menu; holding (Xem) shows the
// building's info.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class CongTrinh : public engine::Component {
 public:
  static void Reflect(engine::Reflector<CongTrinh>& r);

  static constexpr const char* kDatTrong = "DatTrong";
  static constexpr const char* kNuiThanBi = "NuiThanBi";
  // The hold text of the mystic mountain.
  static const char* const kInfoNuiThanBi;

  std::string nameCongtrinh = kDatTrong;
  std::uint8_t levelCongtrinh = 0;
  std::uint8_t idCongtrinh = 0;  // the plot's number on its island
  bool thuhoach = false;         // a harvest is ready
  engine::Ref<engine::SceneObject> dcthuhoach;
  short idd = 0;  // the notice this plot showed (its text's length)

  bool Xemthuhoach() const { return thuhoach; }

  // The look for the current name and level.
  void LoadImg();
  // Back to the empty plot.
  void ResetCongTrinh();
  // Tap on the plot.
  void XemCongTrinh();
  // Press (true) and release (false) on the plot.
  void Xem(bool b);
  // Local scale x, y of g; z kept.
  static void scale(engine::SceneObject* g, float x, float y);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  void PlayLevel();
};

}  // namespace game
