#pragma once
// Dorodichuyen: an older island wanderer without food, dragging or
// information: it walks, turns at fences, swims back from the water and
// lands after a fall (LangThangCu). Its shadow is its first child; the
// animator is optional. At start it moves to the position of `crgame`'s
// object, and its water triggers send it to the landing points of the
// island on show.

#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/island/LangThangCu.h"

namespace game {

class CrGame;

class Dorodichuyen : public LangThangCu {
 public:
  static void Reflect(engine::Reflector<Dorodichuyen>& r);

  engine::Ref<CrGame> crgame;

 protected:
  void Start() override;
  void Update() override;
  engine::SceneObject* ChoCapBen() const override;

 private:
  CrGame* Game() const;
};

}  // namespace game
