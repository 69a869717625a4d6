#pragma once
// ItemDragon: the component of a dragon entry in the bag (a copy of the
// bag's ItemRong, named by the dragon id). The bag writes the dragon kind
// and the star text; other screens read them. The entry template holds it
// disabled: a press enables it (Nhan(true)) and the release disables it, so
// the press step and the pointer following run from a press to its release.
//
// Press step: at home it emits "ChonRongTha"; while visiting a friend it
// starts the gift flow for this dragon (at most one).
// Drag: the picture `item` follows the pointer; dropped within kReach of
// the bag's cancel zone (on both axes) it just goes back; with the swap
// panel shown, a drop on one of its cells asks to confirm the swap; else
// the dragon is released onto the island at the drop point. The picture
// always returns to its slot.
//
// What lies above the shell (the friend visit, the island's release
// request, the stats view) comes through `hooks`, filled by the libraries
// that bring them; unset hooks mean "at home" and "nothing to call".

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Text.h"

namespace engine {
class SceneObject;
}

namespace game {

struct ItemDragonHooks {
  std::function<bool()> QuaNha;
  std::function<void(int)> SetMaxSoluong;
  std::function<void(std::string_view name, std::string_view id)> XemTangQua;
  std::function<void(std::string_view id, engine::Vec3 vecdrop)> DropDragon;
};

class ItemDragon : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ItemDragon>& r);

  static inline ItemDragonHooks hooks;
  // Visiting a friend's islands (false when no library tells).
  static bool QuaNha() { return hooks.QuaNha && hooks.QuaNha(); }
  // How near (on each axis) a drop must be to the cancel zone or a cell.
  static constexpr float kReach = 0.5f;
  static constexpr const char* kHoiDoiRong = "Bạn muốn hoán đổi 2 con rồng này ?";

  // The picture that follows the pointer while dragged.
  engine::Ref<engine::SceneObject> item;
  bool drag = false;
  // The slot the entry sits in (taken when the component first runs).
  engine::Ref<engine::SceneObject> transformitem;
  // The dragon kind ("RongLua").
  std::string nameObjectDragon;
  // The star count as decimal text.
  engine::Ref<engine::Text> txtSao;

  // Press (true) and release (false) of the entry.
  void Nhan(bool b);
  // Drag start (true) and end (false).
  void Drag(bool d);
  // The dragon stats view (CrGame operation "ChiSoRong" with the id).
  void XemCs();

  // a lies within reach of b on both axes.
  static bool Gan(engine::Vec3 a, engine::Vec3 b);
  // The gift flow for a bag entry while visiting a friend: the gift menu
  // "MenuTangQua" made or reused hidden at sibling index 1 shows `picture`'s
  // sprite (on its child 0/0/0/0), the most that may be given is `most`, and
  // the server is asked whether `name` (with dragon `id`) may be given.
  static void TangQua(engine::SceneObject* picture, int most, const std::string& name,
                      std::string_view id);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void TraVe();
  void HoiDoiRong(int cell);
};

}  // namespace game
