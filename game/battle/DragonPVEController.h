#pragma once
// DragonPVEController: the fighter base. Every battle unit has a child
// "SkillDra" carrying one fighter kind derived from this class. The base
// holds the stats (ParseData reads them from the server's spawn record) and
// the state, runs the fighter's physics step (Updatee, then actionUpdate),
// turns the unit's animation events into attack and idle steps and owns
// the HP bar. Kinds give the abstract slots.
//
// Scene layout: team root ("TeamXanh"/"TeamDo", tower as child 0) > unit
// (named by fighter id, with Animator and DraUpdateAnimator; child 0 the
// body) > "SkillDra" (this fighter; its HP bar and skill objects).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/ui/Image.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/dataLamCham.h"
#include "game/net/EventJson.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace game {

class DragonPVEController : public engine::Component {
 public:
  using Action = std::function<void()>;

  // The fields read from templates, for the Reflect of a kind.
  template <class T>
  static void ReflectBase(engine::Reflector<T>& r) {
    r.ExecutionOrder(0)
        .Field("skillObj", &DragonPVEController::skillObj)
        .Field("ImgHp", &DragonPVEController::ImgHp)
        .Field("maxStateIdle", &DragonPVEController::maxStateIdle)
        .Field("maxStateAttack", &DragonPVEController::maxStateAttack)
        .Field("thongke", &DragonPVEController::thongke)
        .Field("setAnim", &DragonPVEController::setAnim)
        .Method("SpawmComplete", &DragonPVEController::SpawmComplete)
        .Method("UpdateAnimIdle", &DragonPVEController::UpdateAnimIdle)
        .Method("UpdateAnimAttack", &DragonPVEController::UpdateAnimAttack)
        .Method("AnimWin", &DragonPVEController::AnimWin)
        .Method("delaytatthanhmau", &DragonPVEController::delaytatthanhmau);
  }

  std::vector<Action> actionUpdate;  // per-step actions after Updatee
  float dame = 500;
  float hp = 2000;
  float Maxhp = 2000;
  float speed = 2;
  float tamdanhxa = 0;
  float netranh = 0;
  float maxhuthp = 0;
  float giapso = 0;
  float giapphantram = 0;
  float xuyengiap = 0;
  float hpgiap = 0;
  float maxhpgiap = 0;
  float huthp = 0;
  float chimang = 0;
  std::string nameobj;
  std::uint8_t saorong = 0;
  engine::Ref<engine::SceneObject> Target;
  engine::Ref<engine::Animator> anim;
  std::uint8_t stateAnimIdle = 0;
  std::uint8_t maxStateIdle = 1;
  std::uint8_t stateAnimAttack = 0;
  std::uint8_t maxStateAttack = 1;
  float maxspeed = 0;
  bool battu = false;
  bool daylui = true;
  std::string animplay;
  std::vector<engine::Ref<engine::SceneObject>> skillObj;
  engine::Ref<engine::Image> ImgHp;
  std::string idrong;
  Team team = Team::TeamXanh;
  bool thongke = true;
  bool setAnim = true;
  bool DanganimAttack = false;

  // Life steal and critical chance, capped at 100 when written.
  float _HutHp() const { return huthp; }
  void _HutHp(float value);
  float _ChiMang() const { return chimang; }
  void _ChiMang(float value);

  // ---- the slots of the kinds
  virtual void ClearSkill();
  virtual void ABSAwake() = 0;
  virtual void AbsStart() = 0;
  virtual void Updatee() = 0;
  virtual void ABSAnimatorRun() = 0;
  virtual void ABSAnimatorAttack() = 0;
  virtual void AbsUpdateAnimIdle() = 0;
  virtual void ABSAnimWin() = 0;
  virtual void AbsUpdateAnimAttack() = 0;
  virtual void AbsMatMau(float maumat, DragonPVEController* cs, bool setonline) = 0;
  virtual void SetHp(float fillhp, bool setonline) = 0;
  virtual void SetHpOnline(const EventJson& data) = 0;
  virtual void SkillMoveOk() = 0;
  virtual void DayLuiABS() = 0;
  virtual void LamChamABS(const dataLamCham& data) = 0;
  virtual void Choang(float giay, bool setOnline) {}
  virtual void Die();
  virtual void BienCuuABS(float time) = 0;
  virtual void FuncInvokeOnline(const std::string& namefunc,
                                const std::vector<engine::Value>& parameters) {}
  virtual void PlayAnimReplay(const std::string& s);

  // ---- the base's own steps
  void SpawmComplete();
  void AnimatorRun();
  void AnimatorAttack();
  void UpdateAnimIdle();
  void UpdateAnimAttack();
  void AnimWin();
  // Reads the stats of a battle dragon record; a missing key throws
  // PushDataError and leaves the stats read so far.
  void ParseData(const EventJson& data);

  // ---- the HP bar
  void HienThanhHp();
  // The standard SetHpOnline: hp from the echo's "hp" (a number or a quoted
  // one), the bar's fill, the bar shown and hidden again later. An echo
  // without a readable "hp" is logged and changes nothing.
  void SetHpOnlineDefault(const EventJson& data);
  void SetHpDefault(float fillhp, bool setonline);
  void delaytatthanhmau();
  engine::Routine TatThanhMauSau(float delay);

  // ---- hits, deaths and status effects. In the online arena most of them
  // only hand an echo to the arena; the echo's return applies it (the
  // setonline flags mark that applying call).
  //
  // A hit of maumat dealt by cs (null for skills and bombs, or an attacker
  // gone before its hit lands): ignored while invulnerable, else a dodge
  // roll (1..99 against netranh), else the kind's AbsMatMau.
  void MatMau(float maumat, DragonPVEController* cs, bool setonline);
  // Applies a hit through armour (flat armour only against an attacker)
  // and returns the new hp.
  float GetHpTru(float maumat, DragonPVEController* cs, bool setonline);
  // The standard AbsMatMau: the hit, and death at hp 0 or less.
  void MatMauDefault(float maumat, DragonPVEController* cs, bool setonline);
  // Life steal of the attacker after one of its hits landed: dame * huthp / 100.
  void HutMau();
  void HutMauOnline(float conghp);
  void Died(bool setonline);
  // Strikes the enemy tower for hp.
  void KillTru(float hp);
  // The standard DayLuiABS: a knock-back of random (1..3 when 0) away from
  // the enemy, then a pause without knock-backs.
  void DayLuiDefault(float random);
  void SetDayLuiOnline(float random);
  void duocdaylui();
  // The standard LamChamABS.
  void LamChamDefault(const dataLamCham& data);
  // Slows (cong "0": speeds divided by chia) or changes speed (cong "a+b+c")
  // for time / speedReplay seconds; "caylamcham" slows only the
  // animations, "banglamcham" only walking.
  void LamChamOnline(float time, const std::string& effect, float chia, const std::string& cong,
                     bool setOnline);
  // Invulnerable for sec seconds; a second call does not extend the first.
  void BatTu(float sec);
  // Attack value damee for timee seconds (only this raise is taken back);
  // giapp is added to flat armour for the rest of the fight.
  void newDame(float damee, float timee, float giapp);
  // The standard BienCuuABS: turns the unit into a sheep for time seconds.
  void BienCuuDefault(float time);
  // One statistics entry of this fighter, when it records.
  void Record(ThongKeDame::EType type, float cong) const;
  // The same whatever thongke says (a boss that credits every attacker).
  void RecordLuon(ThongKeDame::EType type, float cong) const;

  // ---- for kinds that keep a second bar (the armoured kinds)
  // Shows or hides the HP bar (the parent of ImgHp) without its hide wait.
  void SetBarShown(bool shown);
  // Whether the stage fights in the online arena (hits are echoed).
  static bool LaOnline();
  // Hands an online echo to the arena.
  static void GuiEcho(const EventJson& json, bool set);
  // A number that may also come as a quoted text; PushDataError otherwise.
  static float DocSo(const EventJson& v);

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 protected:
  // Binds SkillMoveOk as the hit callback of skill object i (the start step
  // binds object 0; kinds whose further objects hit bind those). A missing
  // object or one without a skill component is skipped.
  void GanSkillMoveOk(std::size_t i);
  // The unit's name (the fighter id the echoes and records carry).
  std::string UnitName() const;
  // Set by kinds that install their walk step at wake: the spawn end then
  // installs no second one.
  bool buocDiKhiThuc = false;
  // Sets animplay; the steps set the same name step after step, so the text
  // is copied only when it changes.
  void DatAnim(std::string_view a) {
    if (animplay != a) animplay.assign(a);
  }

 private:
  void PlayAnimplay();
  float SetFill();  // the bar from hp / Maxhp; returns the fill
  void HoiMau();  // hp already raised: cap, bar, effect
  void DieAnimAt(float seconds) const;
  void MoveDayLui(float d, bool sangPhai);
  void SetAnimSpeeds(float run, float attack);
  engine::Routine HetLamCham(float wait, engine::Ref<engine::SceneObject> effect);

  engine::RoutineHandle tatthanhmau_;  // the running bar-hide routine
  engine::RoutineHandle delayHide_;    // the pending hide of delaytatthanhmau
};

}  // namespace game
