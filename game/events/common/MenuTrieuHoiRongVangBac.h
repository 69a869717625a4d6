#pragma once
// The summon menu of the golden ("vang") or silver ("bac") dragon, the shell
// menu "MenuTrieuHoiRongVangBac": a player whose bag holds all five body
// parts of that dragon summons it. Its openers write namerong (or call
// Setnamerong) before they show it; each time it becomes visible it draws
// the parts row from the bag.
//
// Template: child 0 the panel (its child 2 the parts row of five pictures,
// child 3 the summon button, child 4 the summon effect, hidden); child 1 the
// dragon picture that flies to the gift box, hidden, with a disabled QuaBay.
//
//   menu->GetComponent<MenuTrieuHoiRongVangBac>()->namerong = "vang";
//   menu->SetActive(true);

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace game {

class MenuTrieuHoiRongVangBac : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuTrieuHoiRongVangBac>& r);

  static constexpr const char* kMenu = "MenuTrieuHoiRongVangBac";
  // From the summon answer to the dragon's picture, and from the picture to
  // its flight and the menu's end.
  static constexpr float kEffectSeconds = 0.5f;
  static constexpr float kFlightDelay = 0.1f;

  // "vang" or "bac"; the parts row is drawn for it and named after it.
  std::string namerong;
  void Setnamerong(std::string value) { namerong = std::move(value); }

  // The summon button: the pressed control turns unclickable and
  // "Main"/"TrieuHoiRongEventTet" asks for the dragon of the parts row's
  // name. On "0" the effect shows, one of each part leaves the bag and the
  // dragon flies to the gift box before the menu goes. Otherwise the
  // answer's "message" shows for 2 s and the row is drawn again: the button
  // is clickable again only while the bag still holds all five parts.
  void TrieuHoiRong();
  // Destroys the menu in the shell's cache.
  void Close();

 protected:
  void OnEnable() override;

 private:
  // Draws the parts row for namerong; false when the panel lacks it.
  bool VeManh();
  void KetQua(const std::string& sent, const RequestJson& answer);
  engine::Routine TrieuHoi(std::string rong);
};

}  // namespace game
