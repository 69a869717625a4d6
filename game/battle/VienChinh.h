#pragma once
// VienChinh: the battle stage of the game scene, one object tagged
// "vienchinh" whatever the battle mode. It asks the server for a battle
// ("DoiHinhDanh"), takes the server's set-up and spawns from the pushed
// event "VienChinh" (HandleSocket), counts the start down (delayGame),
// keeps the cooldowns of the three team-skill buttons and owns the map and
// the two team roots with their towers. Enabled while a battle is
// requested or running; it steps before every fighter within a physics
// step.
//
//   VienChinh::vienchinh->GetDoiHinh("BossTG", CheDoDau::BossTG);

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/battle/BattleTypes.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/dataHienPlayer.h"
#include "game/net/EventJson.h"
#include "game/battle/VienChinhOps.h"

namespace engine {
class Camera;
class Image;
class ObjectPool;
class Template;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CrGame;
class GiaoDienPVPBase;
class Inventory;
class NetworkManager;

// The text sent to the server for a mode ("BossTG", "VienChinh", ...).
std::string_view NameOf(CheDoDau mode);
// The modes fought against the computer.
bool DanhVoiMay(CheDoDau mode);

// Steps of the stage that later libraries bring: the end of a friend duel,
// a listener on the trial arena's deaths and the screens a battle returns
// to. An unset
// hook does nothing (a missing screen logs its name).
struct VienChinhHooks {
  // Told of every friend-duel end, before the stage ends it.
  std::function<void(const std::string& s, bool outlien)> soloWin;
  // Told of every trial-arena death before the stage applies its skill.
  std::function<void(const std::string& nameskill, const std::string& team)>
      KichHoatSkillThuThach;
  // Told of every won or lost battle after its result route ran (tb: the
  // loss text).
  std::function<void(KetQuaTranDau kq, const std::string& tb)> KetQua;
  // Result builders of the event and lion-dance screens: each returns the
  // action the result runs (quayve: the player left the battle).
  using HanhDong = std::function<void()>;
  std::function<HanhDong(KetQuaTranDau kq, bool quayve)> KetQuaHalloween, KetQuaRaKhoi,
      KetQuaLanSu;
  // The way back from a replay or a reset battle (the profile screen's).
  std::function<void()> QuayVeNguoiChoi;
  std::function<void()> OpenDauTruongOnline;  // the online arena's screen
  std::function<void()> VaoBossTheGioi;       // the world-boss lobby
  std::function<void()> OpenMenuRaKhoi;       // the sea-voyage screen
  std::function<void()> OpenGiaoDienLanSu;    // the lion-dance screen
  // The visited friend's interface, shown again after a friend duel.
  std::function<engine::SceneObject*()> GiaoDienNgoai;
};
class VienChinh : public engine::Component {
 public:
  VienChinh();
  ~VienChinh() override;
  static void Reflect(engine::Reflector<VienChinh>& r);

  // The stage of the game scene; set at creation.
  static inline engine::Ref<VienChinh> vienchinh;

  // Operations of later battle-mode libraries that the stage runs
  // ("LoiDai.Clear": empties the challenge lobby's platforms).
  static VienChinhOps& Ops();
  static inline VienChinhHooks hooks;

  // The result entry and the way back of the running battle, set by the
  // screen that started it (each screen that starts a tentacle battle gives
  // its own) and cleared when the battle closes (reset). Unset, a tentacle
  // battle takes hooks.KetQuaRaKhoi and hooks.OpenMenuRaKhoi.
  struct KetQuaTranRieng {
    std::function<VienChinhHooks::HanhDong(KetQuaTranDau kq, bool quayve)> KetQua;
    std::function<void()> QuayVe;
  };
  KetQuaTranRieng ketquaTran;

  // The server's pushes on "VienChinh", dispatched by the data's first key.
  class HandleSocket {
   public:
    using Handler = void (*)(const PushEvent&);
    static const std::map<std::string, Handler, std::less<>> eventhandle;
    static void ParseData(const PushEvent& e);
    static void TaoDoiHinh(const PushEvent& e);
    static void XanhTrieuHoi(const PushEvent& e);
    static void DoTrieuHoi(const PushEvent& e);
  };

  engine::Ref<engine::SceneObject> camera;       // the main camera's object
  engine::Ref<engine::SceneObject> vienchinhBg;  // backdrop; shown at creation
  engine::Ref<NetworkManager> net;
  engine::Ref<CrGame> crgame;
  engine::Ref<engine::SceneObject> TruXanh;   // blue tower (TruVienChinh)
  engine::Ref<engine::SceneObject> TruDo;     // red tower
  engine::Ref<engine::SceneObject> TeamXanh;  // blue team root; child 0 is its tower
  engine::Ref<engine::SceneObject> TeamDo;    // red team root
  engine::Vec3 dragOrigin;
  engine::Ref<engine::SpriteRenderer> imgMap;  // its bounds limit the camera
  float MapMinX = 0, MapMaxX = 0, mapMiny = 0, MapMaxY = 0;
  // Champion marks (gold and red), read by the island dragon spawner.
  engine::SpritePtr ChienTuongVang;
  engine::SpritePtr ChienTuongDo;
  engine::SpritePtr thanhmaudo;  // the red HP-bar picture of red fighters
  engine::Ref<engine::SceneObject> MapVienChinh;  // child 0: the map
  engine::Ref<Inventory> inventory;
  std::string nameMapvao;        // the map of the current battle; kept after it
  bool dangdau = false;          // a battle is running
  std::vector<float> timeskill;  // cooldown of each team-skill button, seconds
  float buffgiapallxanh = 0, buffgiapalldo = 0;
  engine::Ref<engine::SceneObject> muctieuxanh, muctieudo;
  engine::Ref<engine::SceneObject> PoolEffect;  // pooled effects; shown in battle
  engine::Ref<engine::SceneObject> ObjSkill;    // the fighters' skill objects
  CheDoDau chedodau = CheDoDau::Null;
  // The damage the red side took in the running peacock duel.
  float dameKhongTuoc = 0;
  float dragSpeed;
  float smoothing;
  engine::Vec3 velocity;
  bool isDragging = false;
  std::string nameskillthuthach, nameskillthuthachdich;
  std::uint8_t sorongxanhchet = 0, sorongdochet = 0, tatcarongchet = 0;

  engine::Camera* cam() const;
  void SetCam(engine::Camera* c);

  // Asks the server for a battle on map namemap in mode chedodau.
  void GetDoiHinh(const std::string& namemap, CheDoDau chedodau);
  // Adds a card to hud for each line-up entry of cards in order ("id" and
  // "nameobject" strings, "sao" and "tienhoa" whole numbers); a malformed
  // entry is skipped and counted in one warning.
  static void NapDoiHinh(GiaoDienPVPBase& hud, const EventJson& cards);
  // The start countdown with the battle's music; run with StartRoutine.
  engine::Routine delayGame(std::string sound);
  void SetBGMap(const std::string& nameBG);
  // The battle background (the map's first child) shows sprite.
  void SetBGMap(const engine::SpritePtr& sprite);
  void CloseVienchinh();
  void SetHienPlayer(const dataHienPlayer& data);
  void SetHienPlayer(const std::string& id2, const std::string& name2);
  void OffhienPlayer();
  std::string GetTeamByName(std::string_view name) const;
  std::string GetNameDoiThuByTarget(const engine::SceneObject* target) const;
  void ResetTru();

  // Ends the running battle as won or lost in the current mode: the
  // battlefield is cleared, the mode's result action runs through the
  // recorder; a loss stops the music and plays "thuatran".
  void Thang();
  void Thua(const std::string& tb);
  // Clear the battlefield, do what the mode needs at once and return the
  // mode's result action.
  std::function<void()> ketquaWin();
  std::function<void()> ketquaThua(const std::string& tb);
  // Leaves the battle for the screen of its mode; cancels a pending
  // automatic return and ends with reset().
  void QuayVe();
  // The result panel of an online fight: the win banner when Win is "Win".
  void OpenPanelWinLose(const std::string& Win, const std::string& info);
  // Hides the confirm dialog "MenuXacNhan".
  void ChapNhan();
  // Hides the shell's level-up panel 5 s later; run with StartRoutine.
  engine::Routine OffThangCap();
  // The result panel with banner thang (win) or thua, message tb, the
  // banner at its native size and the start panel's third child's text emptied.
  void HienKetQua(bool win, const std::string& tb);
  // The level-up panel shown with an empty text and hidden 5 s later.
  void HienThangCap();
  // Clean-up: the units, skills, cooldowns and clock of the battlefield;
  // reset() also refills the towers, clears the mode and disables the stage.
  void ClearQuai();
  void reset();
  void clearSkill();

  // The targets of both sides: muctieudo the front blue unit (greatest x)
  // or the blue tower; muctieuxanh the front red unit left of the red tower
  // (smallest x), else the first red unit, or the red tower.
  void SetMucTieuTeamDo();
  void SetMucTieuTeamXanh();
  // A camera position limited to the map; depth -10.
  engine::Vec3 Clampcamera(engine::Vec3 point) const;
  // Shakes the camera for duration seconds by up to magnitude, then puts it back.
  engine::Routine Shake(float duration, float magnitude);
  // Every unit of both sides takes its victory pose.
  void SetAnimWinAllDra();
  // ---- team skills (TeamSkills.cpp)
  // Applies team skill nameSkill ("Skill" + the server's name) of damage
  // dame and level aimed at side team ("TeamDo" or "TeamXanh"); setOnline
  // marks the mirror of an online opponent's skill.
  void HieuUngSkill(const std::string& nameSkill, float dame, float level, bool setOnline,
                    const std::string& team);
  // The visible part of a skill: the placed bomb for "SkillDatBom", else
  // the skill's template root (the travelling effect started for the
  // effects that travel); null when the template is refused or missing.
  engine::SceneObject* InstantiateHieuUngSkill(const std::string& nameSkill,
                                               const std::string& team);
  // The travelling effect from the tower of team to that side's target.
  engine::Routine CreateHieuUngSkillsBuff(Team team, std::string nameskill);
  // Shows the icon namee in the column of team ("Xanh" or "Do") for timehien s.
  void HienIconSkill(float timehien, const std::string& team, const std::string& namee,
                     bool setOnline);
  // A battle set-up's bonus icon: shown in column ("Xanh" or "Do") when the
  // set-up's key reads "true" (quoted or bare).
  struct IconThuong {
    const char* key;
    const char* column;
    const char* icon;
  };
  // Shows, in the given order, each icon of icons whose key in data reads
  // "true", for timehien s.
  void HienIconThuong(const EventJson& data, std::initializer_list<IconThuong> icons, float timehien);
  // Hides icon nameskill of column team ("Xanh" or "Do") and records it.
  void TaticonSkill(const std::string& nameskill, const std::string& team);
  // Whether the first icon whose name contains nameskill shows, in the blue
  // column for nameTeam "TeamXanh", else in the red one.
  bool checkIconSkill(const std::string& nameskill, const std::string& nameTeam) const;
  // Whether team skill nameSkill has a template that loads through the
  // checked load (a refusal or a missing one is logged).
  static bool CoSkill(const std::string& nameSkill);
  // Turns unit dra into a sheep for time seconds (renews a running spell).
  void SetBienCuuOnline(engine::SceneObject* dra, float time);
  // Adds set to the side's percent-armour bonus.
  void SetBuffGiapall(float set, Team team);
  // The black dragon's card draw for a draw r in [0, 1]: the skill and the
  // three cards turned.
  struct RutThe {
    std::string skill;
    std::string the[3];
  };
  static RutThe RutTheHacLong(float r);
  // Shows the draw's cards 0.2 s apart, gives the skill to every blue black
  // dragon and hides the panel 3 s later; run with StartRoutine.
  engine::Routine DienKienTuThan(RutThe rut);
  // Ends a friend duel: s is "win" or "thua"; outlien leaves at once.
  void soloWin(const std::string& s, bool outlien);
  // A death in the trial arena of side TeamKichHoat: "LoiKeo" pulls one unit
  // of the other side away at every second death of the dying side;
  // "HungPhan" speeds up the side of every second death.
  void KichHoatSkillThuThach(const std::string& nameskill, const std::string& TeamKichHoat);

  // The battle screen, created or fetched (shown, sibling index 1).
  GiaoDienPVPBase* GetGiaoDien() const;
  // The battle screen when it was created already; null otherwise.
  GiaoDienPVPBase* GiaoDienDangMo() const;
  // The same, looked up once a physics step for the units' steps (outside
  // the physics steps it is looked up at every call).
  GiaoDienPVPBase* GiaoDienTrongBuoc();
  // The world x of the battle screen's incoming-unit strip, taken once a
  // physics step like GiaoDienTrongBuoc; nullopt without screen or strip.
  std::optional<float> HienRongXTrongBuoc();

  // The pool of the effect template "GameData/Effect/" + name, made at first
  // use with PoolEffect as the holder of idle copies; null when the effect
  // does not exist.
  engine::ObjectPool* PoolHieuUng(const std::string& name);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnApplicationFocus(bool focused) override;

 private:
  // GiaoDienTrongBuoc's answer for the physics step at fixed time buoc.
  struct HudBuoc {
    double buoc = -1;
    engine::Ref<GiaoDienPVPBase> hud;
    std::optional<float> hienRongX;
  };
  HudBuoc& TimHudBuoc();
  HudBuoc hudBuoc_;
  void ShowCrystals(GiaoDienPVPBase& hud) const;
  void KeoCamera();
  void DungDongHo(GiaoDienPVPBase& hud);
  void TuQuayVe();  // the automatic return, 10 s later
  std::function<void()> KetQuaThuThach(bool win);
  std::function<void()> KetQuaBossTG();
  std::function<void()> KetThucKhongTuoc();  // the peacock duel's end (TranKhongTuoc)
  std::function<void()> SuKien(const std::function<VienChinhHooks::HanhDong(KetQuaTranDau, bool)>& hook,
                               const char* name, KetQuaTranDau kq, bool quayve);
  void HideHud();
  engine::Routine KetThucSolo(std::string s, bool outlien);
  void CuongLoan(float level, const std::string& team);
  void SatThuongSkill(float dame, const std::string& team);
  void KeoRong(const std::string& TeamKichHoat);
  void HungPhan(const std::string& TeamKichHoat);
  engine::Routine AnIconSau(float timehien, engine::Ref<engine::SceneObject> icon);
  engine::Routine TaticonSau(float timehien, std::string nameskill, std::string team);

  struct HieuUngPool {
    std::shared_ptr<engine::Template> effect;
    std::unique_ptr<engine::ObjectPool> pool;
  };
  std::map<std::string, HieuUngPool, std::less<>> pools_;
};

}  // namespace game
