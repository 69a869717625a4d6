#pragma once
// timePvp: the battle clock on the battle screen's clock text. Once a frame
// it counts GiaoDienPVP.maxtime down and shows minutes:seconds without
// leading zeros ("1:5"); when no time is left the battle ends, won in the
// trial arena and lost in every other mode. The stage switches it on with
// the time of a battle; the result path switches it off.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class Text;
}

namespace game {

class timePvp : public engine::Component {
 public:
  static void Reflect(engine::Reflector<timePvp>& r);

  engine::Ref<engine::Text> txtTime;  // the clock text (its own at start)

 protected:
  void Start() override;
  // The battle clock runs on the physics steps, as the battle does.
  void FixedUpdate() override;
};

}  // namespace game
