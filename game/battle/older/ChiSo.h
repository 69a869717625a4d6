#pragma once
// ChiSo: the stats and the hit intake of an older battle unit, on the unit
// object itself next to its attacker (OlderAttackers.h or BossH.h); the
// unit's skill objects (OlderSkills.h) carry its hits. It takes hits
// (dodge, the attacker's life steal, flat and percent armour with
// penetration, armour hit points), shows the HP and armour bars, and
// handles invulnerability, a temporary attack value, freezes and slows,
// knock-back, revives and death. The side of a unit is its parent's name
// ("TeamXanh" or "TeamDo"). Waits are plain game seconds; nothing is
// recorded, echoed or popped up.
//
// Contacts (another object's trigger touching the unit), by that object's
// name; the attacker is the ChiSo on the named object's parent unless said:
//   "quaichem"                  an enemy's hit of dame / 3
//   "VangBacChem"               an enemy's hit of dame / 1.3
//   "daylui"                    the pusher recovers; knock-back of 1.8
//   "chammatmau"                an enemy's hit of dame / 2 and a knock-back
//   "skillRongPhuongHoangdown"  an enemy's hit of dame / 2; attacker on the
//                               fourth ancestor, side the fifth's name

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace engine {
class Animator;
class Image;
class SceneObject;
}  // namespace engine

namespace game {

class ChiSo : public engine::Component, public engine::PhysicsCallbacks2D {
 public:
  static void Reflect(engine::Reflector<ChiSo>& r);

  float dame = 500;
  float hp = 2000;
  float Maxhp = 2000;
  float speed = 2;
  float tamdanhxa = 0;  // reach: the distance to the target where the unit attacks
  float chimang = 0;    // critical chance, percent
  float netranh = 0;    // dodge chance, percent
  float huthp = 0;      // life steal: percent of dame healed per landed hit
  float giapso = 0;
  float giapphantram = 0;
  float xuyengiap = 0;
  float hpgiap = 0;  // armour hit points; they take whole hits while above 0
  float maxhpgiap = 0;
  int saorong = 0;
  engine::Ref<engine::Image>
      ImgHp;  // HP fill; its parent is the bar, its second child's image the armour fill
  engine::Ref<engine::SceneObject> ThanhMau;  // bound at creation: the parent of ImgHp
  engine::Vec3 Target;                        // written by the attacker every frame
  engine::Ref<engine::SceneObject> Muctieu;   // the current target unit or tower
  engine::Ref<engine::Animator> anim;         // bound at creation: the unit's
  bool danh = false;                          // attacking now
  bool battu = false;                         // invulnerable
  bool daylui = true;                         // can be knocked back now
  std::vector<float> arhp;                    // hit points of each revive
  std::uint8_t solanhoisinh = 0;              // revives used
  float maxspeed = 0;                         // base walking speed, taken at start
  float speedDanh = 1, speedchay = 1;         // base animation speeds, taken at start
  bool dongbang = false;                      // frozen or slowed by DongBang

  // A hit of maumat; cs is the attacker (may be null).
  void MatMau(float maumat, ChiSo* cs);
  // This unit, as attacker, heals by its life steal.
  void HutMau();
  void BatTu(float s);
  // Attack damee for timee seconds (only this call's raise is taken back);
  // flat armour raised by giapp for good.
  void newDame(float damee, float timee, float giapp);
  void SpeedAnim(float timeskill, float timedanh, float timechay);
  // Freezes or slows the unit for timetan seconds, showing its direct child
  // nameobject; ignored while frozen or without such a child.
  void DongBang(const std::string& nameobject, float chia, float timetan, float speedtru);
  // Knock-back towards the own tower by a pusher of side nameTeam.
  void DayLui(const std::string& nameTeam, float nhan);
  // The knock-back recovery: speed back after 1 to 2 s, daylui 0.5 to 3 s later.
  void duocdaylui();
  void tatthanhmau();
  void txtChiMang() {}  // critical hits show no text

  // The unit's side: its parent's name ("" without one).
  std::string Team() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  void SetFill(engine::Image* img, float fill);
  engine::Image* ImgGiap() const;
  void HienThanhMau();
  void Chet();
  void SetAnimSpeeds(float danhh, float chay);
};

// The ChiSo on the n-th ancestor of obj (1: its parent); null when there is none.
ChiSo* ChiSoTren(const engine::SceneObject* obj, int n);
// The name of the n-th ancestor of obj; "" when there is none.
std::string TenTren(const engine::SceneObject* obj, int n);

}  // namespace game
