/*
 * Runs the battle stage from the line-up request to the return to the screen that started it.
 * GetDoiHinh asks for the line-up and enables the component; push events then reach HandleSocket,
 * which fills the HUD, starts the delayGame countdown and summons units. While enabled, the stage
 * moves the camera, counts skill cooldowns and picks each team's target on the physics steps.
 * Thang and Thua clear the field at once and hand the rest of the result to ReplayData as an
 * action chosen by chedodau. QuayVe reopens the right screen and ends in reset, which clears the
 * mode and disables the stage until the next request.
 */
#include "game/battle/VienChinh.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/FixedClock.h"
#include "engine/core/ObjectPool.h"
#include "engine/data/Template.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/DragonPVEController.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/TranKhongTuoc.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/timePvp.h"
#include "game/island/ThamBan.h"
#include "game/island/ZoomCamera.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kGiaoDien = "GiaoDienPVP";

// Returns null for a null parent or an index past the last child, so lookups can be nested without
// a test at each level. The index must be 0 or more, as a negative one is not caught.
SceneObject* ChildOf(const SceneObject* o, int i) {
  return o && i < o->ChildCount() ? o->Child(i) : nullptr;
}
void Show(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
template <class T>
T* Part(const SceneObject* o, int i) {
  SceneObject* c = ChildOf(o, i);
  return c ? c->GetComponent<T>() : nullptr;
}

// The plate's frame takes the animated frame's controller when it has one,
// else the frame's picture at its native size.
void CopyFrame(SceneObject* plate, SceneObject* khung) {
  // Child 1 of a plate is its frame. Without a frame, or without a source object, the plate keeps
  // the frame it had.
  SceneObject* frame = ChildOf(plate, 1);
  if (!frame || !khung) return;
  auto* source = khung->GetComponent<engine::Animator>();
  if (source && source->hasController()) {
    auto* anim = frame->GetComponent<engine::Animator>();
    if (!anim) anim = frame->AddComponent<engine::Animator>();
    anim->SetController(source->runtimeAnimatorController());
    GamIns::SetNativeSizeAnimator(anim);
    return;
  }
  auto* img = frame->GetComponent<engine::Image>();
  auto* from = khung->GetComponent<engine::Image>();
  if (!img || !from) return;
  // The controller of an earlier player's animated frame is dropped before the still picture is
  // set, since it could go on driving the image.
  if (auto* anim = frame->GetComponent<engine::Animator>()) anim->SetController(nullptr);
  img->sprite = from->sprite;
  img->SetNativeSize();
}

// Relies on the plate's child order: 0 is the avatar, 1 the frame, 2 the name. A null avatar
// pointer leaves the picture alone, while a pointer to an empty sprite clears it; the two forms of
// SetHienPlayer use this difference.
void SetPlate(SceneObject* plate, const std::string& name, const engine::SpritePtr* avatar,
              SceneObject* khung) {
  if (!plate) return;
  if (auto* txt = Part<engine::Text>(plate, 2)) txt->text = name;
  if (avatar) {
    if (auto* img = Part<engine::Image>(plate, 0)) img->sprite = *avatar;
  }
  CopyFrame(plate, khung);
}

std::string CrystalText() {
  // The inventory beside the NetworkManager is preferred and Inventory::ins is the fallback. No
  // inventory, or no itemHuyenTinh entry in it, reads as "0", so the HUD always has a number to
  // show.
  Inventory* inv = NetworkManager::ins ? NetworkManager::ins->GetComponent<Inventory>() : nullptr;
  if (!inv) inv = Inventory::ins.Get();
  if (!inv) return "0";
  auto it = inv->ListItemThuong.find("itemHuyenTinh");
  return it == inv->ListItemThuong.end() ? "0" : engine::text::ToString(it->second.soluong);
}

}  // namespace

// GetDoiHinh puts these names into the request to the server, so the spelling matters, including
// the lower case of "solo". A value outside the enum gives "Null".
std::string_view NameOf(CheDoDau mode) {
  switch (mode) {
    case CheDoDau::Null: return "Null";
    case CheDoDau::VienChinh: return "VienChinh";
    case CheDoDau::Halloween: return "Halloween";
    case CheDoDau::BossTG: return "BossTG";
    case CheDoDau::SoloKhongTuoc: return "SoloKhongTuoc";
    case CheDoDau::Replay: return "Replay";
    case CheDoDau::Online: return "Online";
    case CheDoDau::LoiDai: return "LoiDai";
    case CheDoDau::ThuThach: return "ThuThach";
    case CheDoDau::solo: return "solo";
    case CheDoDau::LanSu: return "LanSu";
    case CheDoDau::XucTu: return "XucTu";
  }
  return "Null";
}

// Tests one bit of a mask indexed by the enum's numeric value; bits 1, 2, 3, 4, 10 and 11 are set.
// Value 3 shifts 0xC1E to 0x183, which is odd and so true; value 5 gives 0x60, even and so false.
// The range test comes first because shifting by a negative count or by 32 or more is undefined.
// Renumbering CheDoDau means changing the mask too.
bool DanhVoiMay(CheDoDau mode) {
  const int v = static_cast<int>(mode);
  return v >= 0 && v < 32 && ((0xC1Eu >> v) & 1u) != 0;
}

// ---- creation ------------------------------------------------------------

VienChinh::VienChinh() : dragSpeed(2), smoothing(0.1f), velocity(engine::Vec3::zero()) {}
VienChinh::~VienChinh() = default;

// The name "QuayVe" is also the string that TuQuayVe passes to Invoke, so the two have to stay the
// same. SetBGMap has two overloads, and the cast selects the one that takes a picture name.
void VienChinh::Reflect(engine::Reflector<VienChinh>& r) {
  r.ExecutionOrder(-100)
      .Field("vienchinhBg", &VienChinh::vienchinhBg)
      .Field("TruXanh", &VienChinh::TruXanh)
      .Field("TruDo", &VienChinh::TruDo)
      .Field("TeamXanh", &VienChinh::TeamXanh)
      .Field("TeamDo", &VienChinh::TeamDo)
      .Field("imgMap", &VienChinh::imgMap)
      .Field("ChienTuongVang", &VienChinh::ChienTuongVang)
      .Field("ChienTuongDo", &VienChinh::ChienTuongDo)
      .Field("thanhmaudo", &VienChinh::thanhmaudo)
      .Field("nameMapvao", &VienChinh::nameMapvao)
      .Field("dangdau", &VienChinh::dangdau)
      .Field("timeskill", &VienChinh::timeskill)
      .Field("PoolEffect", &VienChinh::PoolEffect)
      .Field("ObjSkill", &VienChinh::ObjSkill)
      .Field("chedodau", &VienChinh::chedodau)
      .Method("CloseVienchinh", &VienChinh::CloseVienchinh)
      .Method("SetBGMap", static_cast<void (VienChinh::*)(const std::string&)>(&VienChinh::SetBGMap))
      .Method("Thua", &VienChinh::Thua)
      .Method("Thang", &VienChinh::Thang)
      .Method("QuayVe", &VienChinh::QuayVe)
      .Method("ChapNhan", &VienChinh::ChapNhan);
}

VienChinhOps& VienChinh::Ops() {
  static VienChinhOps ops("VienChinh");
  return ops;
}

void VienChinh::Awake() {
  vienchinh = this;
  // The battle plays on the physics steps: the units' animation events, the
  // projectiles and every battle wait advance step by step, so that a
  // battle goes the same at any frame rate.
  engine::SetFixedClock(sceneObject(), true);
  MapVienChinh = ChildOf(sceneObject(), 0);
  if (SceneObject* main = SceneObject::FindWithTag("MainCamera")) {
    camera = main;
    net = main->GetComponent<NetworkManager>();
    inventory = main->GetComponent<Inventory>();
    crgame = net ? net->GetComponent<CrGame>() : main->GetComponent<CrGame>();
  }
  Show(vienchinhBg.Get(), true);
  // Turns the map picture's bounds into the edges Clampcamera keeps the view within. A centre x of
  // 2 and a width of 20 give MapMinX -8 and MapMaxX 12. They are measured once here, so a later
  // change of the picture's size or place would not move the camera limits.
  if (imgMap) {
    const engine::Bounds b = imgMap->bounds();
    const engine::Vec3 p = b.center, s = b.size();
    MapMinX = p.x - s.x / 2;
    MapMaxX = p.x + s.x / 2;
    mapMiny = p.y - s.y / 2;
    MapMaxY = p.y + s.y / 2;
  }
}

engine::Camera* VienChinh::cam() const {
  return camera ? camera->GetComponent<engine::Camera>() : nullptr;
}

void VienChinh::SetCam(engine::Camera* c) {
  camera = c ? c->sceneObject() : nullptr;
}

// Goes through GetCreateMenu, so it can bring the HUD into being. Code that should merely touch a
// HUD that is already there, such as Update or the clean-up, uses GiaoDienDangMo instead.
GiaoDienPVPBase* VienChinh::GetGiaoDien() const {
  if (!AllMenu::ins) return nullptr;
  SceneObject* menu = AllMenu::ins->GetCreateMenu(kGiaoDien, nullptr, true, 1);
  return menu ? menu->GetComponent<GiaoDienPVPBase>() : nullptr;
}

GiaoDienPVPBase* VienChinh::GiaoDienDangMo() const {
  if (!AllMenu::ins) return nullptr;
  auto it = AllMenu::ins->menu.find(std::string_view(kGiaoDien));
  SceneObject* menu = it != AllMenu::ins->menu.end() ? it->second.Get() : nullptr;
  if (!menu) return nullptr;
  // Asked many times a frame: the HUD found on the same menu object is kept
  // (a component added later comes after it, one destroyed reads null).
  static engine::Ref<SceneObject> keptMenu;
  static engine::Ref<GiaoDienPVPBase> kept;
  // The kept HUD is used again only if the menu object is the same one, the component still lives
  // and it still sits on that object; otherwise it is looked up afresh.
  if (keptMenu.Get() != menu || !kept || kept->sceneObject() != menu) {
    keptMenu = menu;
    kept = menu->GetComponent<GiaoDienPVPBase>();
  }
  return kept.Get();
}

VienChinh::HudBuoc& VienChinh::TimHudBuoc() {
  const double buoc = engine::Time::fixedTime();
  // Within one physics step the HUD and its x value are found once and reused, so callers in the
  // same step get the same numbers. Outside a physics step each call looks again, and a HUD that
  // was missing is searched for again even within the step.
  if (!engine::Time::inFixedTimeStep() || hudBuoc_.buoc != buoc || !hudBuoc_.hud) {
    GiaoDienPVPBase* hud = GiaoDienDangMo();
    hudBuoc_.buoc = buoc;
    hudBuoc_.hud = hud;
    hudBuoc_.hienRongX = hud && hud->HienRongObj ? std::optional<float>(hud->HienRongX())
                                                 : std::nullopt;
  }
  return hudBuoc_;
}

GiaoDienPVPBase* VienChinh::GiaoDienTrongBuoc() { return TimHudBuoc().hud.Get(); }

std::optional<float> VienChinh::HienRongXTrongBuoc() { return TimHudBuoc().hienRongX; }

engine::ObjectPool* VienChinh::PoolHieuUng(const std::string& name) {
  auto it = pools_.find(name);
  // A pool is reused only while the root object it copies from is alive. If that root has gone,
  // the entry is filled again below under the same name.
  if (it != pools_.end() && it->second.effect && it->second.effect->root()) return it->second.pool.get();
  Inventory* inv = inventory ? inventory.Get() : Inventory::ins.Get();
  auto effect = inv ? inv->GetEffect(name) : nullptr;
  if (!effect || !effect->root()) return nullptr;
  HieuUngPool& p = pools_[name];
  // The pool and the effect are stored together because the pool is built on the effect's root.
  // The new pool replaces the old one before the old effect is let go, so no pool is left standing
  // on a released root.
  p.pool = std::make_unique<engine::ObjectPool>(effect->root(), 0, PoolEffect.Get());
  p.effect = std::move(effect);
  return p.pool.get();
}

// ---- opening and closing -------------------------------------------------

void VienChinh::OnEnable() {
  // Swaps the island view for the battle: the island's own interface and current background are
  // hidden, and the camera is centred on the map. Parts that are missing are skipped one by one.
  CrGame* cr = crgame ? crgame.Get() : CrGame::ins.Get();
  if (cr && cr->giaodien) cr->giaodien->SetActive(false);
  GiaoDienPVPBase* hud = GetGiaoDien();
  if (engine::Camera* c = cam()) c->orthographicSize = 5;
  if (camera) {
    // Island zooming is off while the battle owns the camera size; OnDisable turns it back on.
    if (auto* zoom = camera->GetComponent<ZoomCamera>()) zoom->SetEnabled(false);
  }
  if (cr && cr->AllDao) {
    Show(cr->AllDao->FindChild("BGDao" + std::to_string(cr->DangODao)), false);
  }
  if (MapVienChinh) {
    MapVienChinh->SetActive(true);
    if (camera) {
      const engine::Vec3 m = MapVienChinh->position();
      camera->SetPosition({m.x, m.y, -10});
    }
  }
  const engine::Vec3 p = sceneObject()->position();
  sceneObject()->SetPosition({p.x, p.y, 90});
  // The map and camera are already in place at this point, so without a HUD the stage still opens,
  // just without the connecting message and panels.
  if (!hud) {
    debug::LogWarning("VienChinh: no battle screen \"GiaoDienPVP\"");
    return;
  }
  if (hud->txtBatDau) {
    hud->txtBatDau->text = "Đang kết nối tới máy chủ";
    hud->txtBatDau->fontSize = 100;
  }
  Show(hud->panelBatdau.Get(), true);
  Show(ChildOf(hud->sceneObject(), 6), true);
  Show(ChildOf(hud->sceneObject(), 7), true);
}

void VienChinh::OnDisable() {
  if (camera) {
    if (auto* zoom = camera->GetComponent<ZoomCamera>()) zoom->SetEnabled(true);
  }
}

void VienChinh::GetDoiHinh(const std::string& namemap, CheDoDau mode) {
  // The map name and mode travel as one string, for example "BossXucTu/XucTu". Enabling the
  // component runs OnEnable, which shows the connecting text; chedodau is assigned after that, so
  // OnEnable must not depend on the new mode. Set-up goes on in TaoDoiHinh when a push event keyed
  // "doihinh" arrives.
  nameMapvao = namemap;
  net::Emit("VienChinh", "DoiHinhDanh", nameMapvao + "/" + std::string(NameOf(mode)));
  SetEnabled(true);
  chedodau = mode;
}

void VienChinh::SetBGMap(const std::string& nameBG) { SetBGMap(Inventory::LoadSprite(nameBG)); }

void VienChinh::SetBGMap(const engine::SpritePtr& sprite) {
  SceneObject* bg = ChildOf(MapVienChinh.Get(), 0);
  if (!bg) return;
  // The background is child 0 of the map and may be a world sprite or a UI image; the sprite
  // renderer is taken first when both exist.
  if (auto* sr = bg->GetComponent<engine::SpriteRenderer>()) {
    sr->sprite = sprite;
  } else if (auto* img = bg->GetComponent<engine::Image>()) {
    img->sprite = sprite;
  }
}

// Puts the island view back and switches off the whole stage object. It does not touch the mode,
// the towers or the units; reset and ClearQuai do that.
void VienChinh::CloseVienchinh() {
  if (camera) {
    if (SceneObject* dao = SceneObject::FindActive("BGDao1")) {
      const engine::Vec3 p = dao->position();
      camera->SetPosition({p.x, p.y, -10});
    }
  }
  CrGame* cr = crgame ? crgame.Get() : CrGame::ins.Get();
  if (cr && cr->giaodien) cr->giaodien->SetActive(true);
  sceneObject()->SetActive(false);
  if (AllMenu::ins) {
    auto it = AllMenu::ins->menu.find(kGiaoDien);
    if (it != AllMenu::ins->menu.end() && it->second) it->second->SetActive(false);
  }
}

void VienChinh::OnApplicationFocus(bool focused) {
  // Focus changes are reported to the server only during an online battle on an enabled stage.
  if (!enabled() || chedodau != CheDoDau::Online) return;
  net::Emit("VienChinh", "FocusGame", focused ? "True" : "False");
}

// ---- name plates ---------------------------------------------------------

void VienChinh::SetHienPlayer(const dataHienPlayer& data) {
  // An empty first name means there is nothing to show, and the plates stay exactly as they were.
  if (data.nameplayer1.empty()) return;
  GiaoDienPVPBase* hud = GetGiaoDien();
  if (!hud || !hud->hienPlayer) return;
  hud->hienPlayer->SetActive(true);
  SetPlate(ChildOf(hud->hienPlayer.Get(), 0), data.nameplayer1, &data.avtplayer1,
           data.khungavt1.Get());
  SetPlate(ChildOf(hud->hienPlayer.Get(), 1), data.nameplayer2, &data.avtplayer2,
           data.khungavt2.Get());
}

// The first argument is unused: plate 0 takes the player's own name, avatar and frame from CrGame.
// Plate 1 gets just the name, so its avatar and frame stay as they were.
void VienChinh::SetHienPlayer(const std::string&, const std::string& name2) {
  GiaoDienPVPBase* hud = GetGiaoDien();
  if (!hud || !hud->hienPlayer) return;
  hud->hienPlayer->SetActive(true);
  CrGame* cr = crgame ? crgame.Get() : CrGame::ins.Get();
  std::string myName;
  engine::SpritePtr avatar;
  SceneObject* khung = nullptr;
  if (cr) {
    if (cr->FB_userName) myName = cr->FB_userName->text;
    if (cr->khungAvatar) {
      khung = cr->khungAvatar->sceneObject();
      if (SceneObject* parent = khung->parent()) {
        if (auto* img = parent->GetComponent<engine::Image>()) avatar = img->sprite;
      }
    }
  }
  SetPlate(ChildOf(hud->hienPlayer.Get(), 0), myName, &avatar, khung);
  SetPlate(ChildOf(hud->hienPlayer.Get(), 1), name2, nullptr, nullptr);
}

void VienChinh::OffhienPlayer() {
  GiaoDienPVPBase* hud = GetGiaoDien();
  if (!hud || !hud->hienPlayer) return;
  hud->hienPlayer->SetActive(false);
  for (int i = 0; i < 2; ++i) {
    // Both frame controllers are cleared so that an animated frame does not carry over to the next
    // pair of players.
    if (auto* anim = Part<engine::Animator>(ChildOf(hud->hienPlayer.Get(), i), 1)) {
      anim->SetController(nullptr);
    }
  }
}

std::string VienChinh::GetTeamByName(std::string_view name) const {
  GiaoDienPVPBase* hud = GetGiaoDien();
  const engine::Text* plate0 = hud ? Part<engine::Text>(ChildOf(hud->hienPlayer.Get(), 0), 2)
                                   : nullptr;
  // Plate 0 belongs to TeamXanh. Any other name counts as TeamDo, and so does a missing HUD or
  // plate; if both players had the same name, the answer would be TeamXanh.
  return plate0 && plate0->text == name ? "TeamXanh" : "TeamDo";
}

std::string VienChinh::GetNameDoiThuByTarget(const SceneObject* target) const {
  GiaoDienPVPBase* hud = GetGiaoDien();
  if (!hud) return "";
  // The target must be a direct child of a team root, as a tower is. One under TeamXanh gives the
  // name on plate 0; anything else, null included, gives the name on plate 1.
  const bool xanh = target && target->parent() && target->parent()->name() == "TeamXanh";
  const engine::Text* plate = Part<engine::Text>(ChildOf(hud->hienPlayer.Get(), xanh ? 0 : 1), 2);
  return plate ? plate->text.value() : std::string();
}

// Besides refilling the bars, ReserHp stops a tower's pending end-of-battle wait, so a battle that
// was left cannot report a result later.
void VienChinh::ResetTru() {
  for (SceneObject* tru : {TruXanh.Get(), TruDo.Get()}) {
    if (!tru) continue;
    if (auto* t = tru->GetComponent<TruVienChinh>()) t->ReserHp();
  }
}

// ---- the countdown -------------------------------------------------------

void VienChinh::ShowCrystals(GiaoDienPVPBase& hud) const {
  if (!hud.txtHuyenTinh) return;
  hud.txtHuyenTinh->text = CrystalText();
}

// The steps wait 0.7, 0.9, 0.8 and 2.0 seconds, so the controls open 4.4 seconds after the start.
// The HUD is held by a Ref that is tested after each wait, and the raw pointer is used only once
// that test has passed.
engine::Routine VienChinh::delayGame(std::string sound) {
  GiaoDienPVPBase* hud = GetGiaoDien();
  if (!hud) {
    debug::LogWarning("VienChinh: no battle screen for the countdown");
    co_return;
  }
  engine::Ref<GiaoDienPVPBase> ref(hud);
  ReplayData::HuyCho();  // nothing a left replay had waiting fires into this battle
  ThongKeDame::ResetThongKe();
  if (AllMenu::ins) Show(AllMenu::ins->sceneObject()->FindChild("menuTuiDo"), false);
  hud->ResetAllHienRONG();
  Show(PoolEffect.Get(), true);
  if (hud->btnTrieuHoiSuPhu) hud->btnTrieuHoiSuPhu->interactable = false;
  if (hud->btnTangToc) hud->btnTangToc->sceneObject()->SetActive(chedodau == CheDoDau::Replay);
  ReplayData::speedReplay = 1;
  ReplayData::time = 0;
  // Set before the countdown, not after it, so leaving during the count is treated by QuayVe as
  // leaving a running fight.
  dangdau = true;
  Show(hud->panelBatdau.Get(), true);
  Show(ChildOf(hud->panelBatdau.Get(), 2), true);
  Ops().Run("LoiDai.Clear");
  AudioManager::SetSoundBg(sound, false);
  if (hud->txtBatDau) {
    if (auto* anim = hud->txtBatDau->GetComponent<engine::Animator>();
        anim && anim->hasController()) {
      anim->Play("animStartVienChinh", 0);
    }
    hud->txtBatDau->fontSize = 250;
    hud->txtBatDau->text = "3";
  }
  co_await engine::Wait(0.7f);
  if (!ref) co_return;
  if (hud->txtBatDau) hud->txtBatDau->text = "2";
  co_await engine::Wait(0.9f);
  if (!ref) co_return;
  if (hud->txtBatDau) hud->txtBatDau->text = "1";
  co_await engine::Wait(0.8f);
  if (!ref) co_return;
  if (hud->txtBatDau) hud->txtBatDau->text = "";
  if (TeamXanh) {
    // Starts at 1 because child 0 is the tower. The red root is not emptied here, since a mode
    // such as XucTu puts its unit there during the set-up.
    for (int i = 1; i < TeamXanh->ChildCount(); ++i) engine::Destroy(TeamXanh->Child(i));
  }
  co_await engine::Wait(2.0f);
  if (!ref) co_return;

  // The resize protects the writes below and Update when fewer than three cooldowns were
  // configured. The first two skills start with a 10 second wait; the third keeps the value it
  // has.
  if (timeskill.size() < 3) timeskill.resize(3, 0.0f);
  timeskill[0] = 10;
  timeskill[1] = 10;
  SceneObject* gauge = ChildOf(hud->OSkill.Get(), 0);
  if (auto* fill = Part<engine::Image>(gauge, 0)) fill->fillAmount = 1;
  if (auto* txt = Part<engine::Text>(gauge, 1)) txt->text = "150";
  Show(ChildOf(hud->panelBatdau.Get(), 0), false);
  if (camera) {
    const engine::Vec3 p = camera->position();
    camera->SetPosition({p.x, p.y, -10});
  }
  if (hud->GetPanelToi()) hud->SetPanelToi(false);
  // Depends on maxtime having been set before the countdown ends. TaoDoiHinh sets it, and a length
  // of 0 keeps the clock text hidden.
  if (hud->maxtime > 0 && hud->TxtTime) hud->TxtTime->sceneObject()->SetActive(true);
  // Extra controls for the modes DanhVoiMay accepts: settings, crystals and the summon button,
  // which stays locked in LanSu. The speed button is hidden here.
  if (DanhVoiMay(chedodau)) {
    if (hud->btnSetting) hud->btnSetting->sceneObject()->SetActive(true);
    if (hud->btnTangToc) hud->btnTangToc->sceneObject()->SetActive(false);
    if (hud->btnTrieuHoiSuPhu) hud->btnTrieuHoiSuPhu->interactable = chedodau != CheDoDau::LanSu;
    if (hud->txtHuyenTinh) {
      Show(hud->txtHuyenTinh->sceneObject()->parent(), true);
      ShowCrystals(*hud);
    }
  }
  ThongKeDame::SetEnableThongKe();
  Show(hud->panelBatdau.Get(), false);
}

// ---- every frame and every physics step ----------------------------------

void VienChinh::Update() {
  KeoCamera();
  GiaoDienPVPBase* hud = GiaoDienDangMo();
  SceneObject* buttons = hud ? ChildOf(hud->OSkill.Get(), 1) : nullptr;
  // The cooldowns run down even when the HUD or a button is missing; only the drawing is skipped.
  // At most three entries are handled, which is also the size of the text cache below.
  for (size_t k = 0; k < timeskill.size() && k < 3; ++k) {
    SceneObject* btnObj = ChildOf(buttons, static_cast<int>(k));
    auto* btn = btnObj ? btnObj->GetComponent<engine::Button>() : nullptr;
    SceneObject* cooldown = ChildOf(btnObj, 1);
    float& t = timeskill[k];
    if (t > 0) {
      t -= engine::Time::deltaTime();
      if (btn) btn->interactable = false;
      if (cooldown) {
        cooldown->SetActive(true);
        // The dial is drawn against 15 seconds, so the opening wait of 10 seconds starts it at
        // about two thirds.
        if (auto* img = cooldown->GetComponent<engine::Image>()) img->fillAmount = t / 15;
        if (auto* txt = Part<engine::Text>(cooldown, 0)) {
          // The tenth shown changes a few times a second: its text is kept
          // per button (by the value's bits, so -0 keeps its own text).
          static std::array<std::pair<std::uint64_t, std::string>, 3> shown;
          // Rounds to tenths: 9.96 becomes 99.6, then 100, and is shown as 10.
          const double v = std::nearbyint(static_cast<double>(t) * 10) / 10;
          auto& [bits, chu] = shown[k];
          // The empty test covers the first use, when the stored bits are 0 and would match a
          // value of 0.0 although no text has been made yet.
          if (chu.empty() || bits != std::bit_cast<std::uint64_t>(v)) {
            bits = std::bit_cast<std::uint64_t>(v);
            chu = engine::text::ToString(v);
          }
          txt->text = chu;
        }
      }
    } else {
      if (btn) btn->interactable = true;
      Show(cooldown, false);
    }
  }
}

void VienChinh::FixedUpdate() {
  // Replay time follows the chosen speed: at speed 2, a step of 0.02 seconds adds 0.04.
  ReplayData::time += engine::Time::fixedDeltaTime() * static_cast<float>(ReplayData::speedReplay);
  SetMucTieuTeamDo();
  SetMucTieuTeamXanh();
  // After the targets, as a fighter spawned between steps joins them the next step.
  ReplayData::BuocCho();
  if (chedodau == CheDoDau::Replay) ReplayData::KiemTraHetPhat();
}

void VienChinh::SetMucTieuTeamDo() {
  // The red team aims at the blue unit that has come furthest right. With units at x -3 and 1.5,
  // the one at 1.5 is taken. Child 0, the blue tower, is the target only when there is no live
  // unit, and an empty root gives no target at all.
  SceneObject* root = TeamXanh.Get();
  if (!root || root->ChildCount() == 0) {
    muctieudo = nullptr;
    return;
  }
  if (root->ChildCount() < 2) {
    muctieudo = root->Child(0);
    return;
  }
  SceneObject* best = nullptr;
  float bestX = std::numeric_limits<float>::lowest();
  for (int i = 1; i < root->ChildCount(); ++i) {
    SceneObject* unit = root->Child(i);
    // A unit destroyed in an earlier physics step of this frame is gone.
    if (unit->isDestroying()) continue;
    const float x = unit->position().x;
    if (x > bestX) {
      bestX = x;
      best = unit;
    }
  }
  muctieudo = best ? best : root->Child(0);
}

void VienChinh::SetMucTieuTeamXanh() {
  // The mirror of the red team's search, with the red tower's x as the starting limit, so a unit
  // must stand left of the tower to win. With the tower at 8 and units at 9 and 6, the one at 6 is
  // chosen; with units at 9 and 10, none passes and the first live unit is taken. Child 0 is left
  // for when no unit lives.
  SceneObject* root = TeamDo.Get();
  if (!root || root->ChildCount() == 0) {
    muctieuxanh = nullptr;
    return;
  }
  if (root->ChildCount() < 2) {
    muctieuxanh = root->Child(0);
    return;
  }
  SceneObject* best = nullptr;
  float bestX = TruDo ? TruDo->position().x : std::numeric_limits<float>::max();
  SceneObject* first = nullptr;  // the first live unit, when none stands left of the red tower
  for (int i = 1; i < root->ChildCount(); ++i) {
    SceneObject* unit = root->Child(i);
    if (unit->isDestroying()) continue;
    if (!first) first = unit;
    const float x = unit->position().x;
    if (x < bestX) {
      bestX = x;
      best = unit;
    }
  }
  muctieuxanh = best ? best : first ? first : root->Child(0);
}

void VienChinh::SetAnimWinAllDra() {
  for (SceneObject* root : {TeamDo.Get(), TeamXanh.Get()}) {
    if (!root) continue;
    // Skips the tower at child 0. A unit without a SkillDra child, or without a controller on it,
    // is passed over.
    for (int i = 1; i < root->ChildCount(); ++i) {
      SceneObject* skill = root->Child(i)->FindChild("SkillDra");
      if (auto* f = skill ? skill->GetComponent<DragonPVEController>() : nullptr) f->AnimWin();
    }
  }
}

// ---- the camera ----------------------------------------------------------

engine::Vec3 VienChinh::Clampcamera(engine::Vec3 point) const {
  // orthographicSize is half the view's height, and multiplying by the aspect gives half its
  // width. A size of 5 at an aspect of 1.6 gives 5 and 8. Those margins keep the view's edges, not
  // just its centre, inside the map. Depth is forced to -10 whatever came in.
  const engine::Camera* c = cam();
  const float h = c ? c->orthographicSize : 0.0f;
  const float w = c ? h * c->aspect() : 0.0f;
  point = engine::KeepViewInside(point, w, h, MapMinX, MapMaxX, mapMiny, MapMaxY);
  point.z = -10;
  return point;
}

engine::Routine VienChinh::Shake(float duration, float magnitude) {
  // Each jolt is measured from the starting position o, not from the last jolt, so the camera does
  // not wander off. The camera is tested again every frame because it can be destroyed during the
  // shake; if it lives, it ends exactly on o.
  engine::Ref<SceneObject> cameraObj = camera;
  if (!cameraObj) co_return;
  const engine::Vec3 o = cameraObj->localPosition();
  float elapsed = 0;
  while (elapsed < duration) {
    if (!cameraObj) co_return;
    const float r1 = engine::Random::Range(-1.0f, 1.0f);
    const float r2 = engine::Random::Range(-1.0f, 1.0f);
    cameraObj->SetLocalPosition(Clampcamera({o.x + r1 * magnitude, o.y + r2 * magnitude, o.z}));
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame();
  }
  if (cameraObj) cameraObj->SetLocalPosition(o);
}

void VienChinh::KeoCamera() {
  engine::Camera* c = cam();
  if (!c || !camera) return;
  const bool released = engine::Input::GetMouseButtonUp(0);
  const engine::EventSystem* es = engine::EventSystem::current();
  if (es && es->currentSelectedGameObject()) {
    // A control has the pointer: nothing moves, but a release still ends the drag.
    if (released) isDragging = false;
    return;
  }
  const engine::Vec3 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && !isDragging) {
    // Remembers the world point under the pointer when the drag begins. The drag then tries to
    // keep that point under the pointer.
    dragOrigin = c->ScreenToWorldPoint(pointer);
    isDragging = true;
  }
  if (engine::Input::GetMouseButton(0) && isDragging) {
    const engine::Vec3 at = camera->position();
    // Moves the camera by the gap between the grabbed point and the point now under the pointer.
    // Grabbed at x 3, with the pointer now over x 1 and the camera at 0, the target is 2 before
    // clamping. SmoothDamp approaches it over several frames, and velocity carries its state from
    // one frame to the next.
    const engine::Vec3 target = Clampcamera(dragOrigin - c->ScreenToWorldPoint(pointer) + at);
    camera->SetPosition(engine::Mathf::SmoothDamp(at, target, velocity, smoothing, dragSpeed,
                                                 engine::Time::deltaTime()));
    if (GiaoDienPVPBase* hud = GiaoDienDangMo(); hud && hud->minimap) {
      hud->minimap->UpdateMapIndicator();
    }
  }
  if (released) isDragging = false;
}

// ---- set-up and spawns ---------------------------------------------------

const std::map<std::string, VienChinh::HandleSocket::Handler, std::less<>>
    VienChinh::HandleSocket::eventhandle = {
        {"doihinh", &VienChinh::HandleSocket::TaoDoiHinh},
        {"xanhtrieuhoi", &VienChinh::HandleSocket::XanhTrieuHoi},
        {"dotrieuhoi", &VienChinh::HandleSocket::DoTrieuHoi},
        {TranKhongTuoc::kKey, &TranKhongTuoc::BatDau},
};

void VienChinh::HandleSocket::ParseData(const PushEvent& e) {
  // Anything that is not an object counts as having no keys, so it ends in the warning below and
  // no handler sees it.
  const std::vector<std::string> keys =
      e.data.Exists() && e.data.IsObject() ? e.data.Keys() : std::vector<std::string>{};
  if (keys.empty()) {
    debug::LogWarning("VienChinh: event \"" + e.name + "\" without keys ignored");
    return;
  }
  // Only the first key selects the handler. An event that starts with "doihinh" goes to
  // TaoDoiHinh, which then reads "skill" and "time" from the same data itself.
  auto it = eventhandle.find(keys.front());
  if (it == eventhandle.end()) {
    debug::LogWarning("VienChinh: event \"" + e.name + "\" with first key \"" + keys.front() +
                      "\" has no handler; ignored");
    return;
  }
  RunPushHandler(e, it->second);
}

void VienChinh::NapDoiHinh(GiaoDienPVPBase& hud, const EventJson& cards) {
  // index counts accepted cards, not array positions. If the middle one of three cards is
  // malformed, the others take places 0 and 1 with no gap.
  int index = 0;
  int skipped = 0;
  for (int i = 0; i < cards.Count(); ++i) {
    const EventJson c = cards[i];
    const EventJson id = c["id"], kind = c["nameobject"], sao = c["sao"], tienhoa = c["tienhoa"];
    // Confirms that the number is whole and fits an int before Int() is called on it. NaN fails
    // the floor comparison, and infinity passes that but fails the range, so 2.5, NaN and infinity
    // are all refused.
    const auto whole = [](const EventJson& v) {
      if (!v.Exists() || !v.IsNumber()) return false;
      const double d = v.Double();
      return std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0;
    };
    if (!id.Exists() || !id.IsString() || !kind.Exists() || !kind.IsString() || !whole(sao) ||
        !whole(tienhoa)) {
      ++skipped;
      continue;
    }
    hud.AddItemRongDanh(NetworkManager::CatDauNgoacKep(kind.ToString()),
                        NetworkManager::CatDauNgoacKep(id.ToString()), sao.Int(), tienhoa.Int(),
                        index++);
  }
  if (skipped > 0) {
    debug::LogWarning("VienChinh: " + std::to_string(skipped) +
                      " malformed line-up card(s) skipped");
  }
}

void VienChinh::HandleSocket::TaoDoiHinh(const PushEvent& e) {
  VienChinh* stage = vienchinh.Get();
  GiaoDienPVPBase* hud = stage ? stage->GetGiaoDien() : nullptr;
  if (!hud) {
    debug::LogWarning("VienChinh: battle set-up without a stage or battle screen");
    return;
  }
  // Cards and skills go into the HUD before the countdown starts at the end of this method.
  NapDoiHinh(*hud, e.data["doihinh"]);
  hud->LoadSkill(e.data["skill"]);

  float minutes = 0;
  if (e.data.Has("time")) {
    const auto parsed = engine::text::ParseFloat(NetworkManager::CatDauNgoacKep(e.data["time"].ToString()));
    if (parsed && std::isfinite(*parsed)) {
      minutes = *parsed;
    } else {
      debug::LogWarning("VienChinh: battle length is not a number; no clock");
    }
  } else {
    debug::LogWarning("VienChinh: battle set-up without a length; no clock");
  }
  // The length arrives in minutes, so 2.5 becomes 150 seconds. A missing, unreadable or infinite
  // length leaves 0, and delayGame then does not show the clock.
  hud->maxtime = minutes * 60;
  if (hud->TxtTime) {
    // DungDongHo disabled this component at the end of the previous battle, so it has to be
    // switched on again here.
    if (auto* clock = hud->TxtTime->GetComponent<timePvp>()) clock->SetEnabled(true);
  }

  stage->HienIconThuong(e.data,
                        {{"icontoclenh", "Xanh", "iconTocLenhXanh"},
                         {"iconhoathanlong", "Xanh", "iconHoaThanLongXanh"},
                         {"iconcovip", "Xanh", "iconCoVipXanh"},
                         {"iconNuiThanBi", "Xanh", "iconNuiThanBiXanh"}},
                        999);
  stage->StartRoutine(stage->delayGame("nhacpvp"));
}

void VienChinh::HienIconThuong(const EventJson& data, std::initializer_list<IconThuong> icons,
                               float timehien) {
  for (const IconThuong& i : icons) {
    // An icon appears only if its key is present and its text is "true"; a missing key or other
    // text shows nothing.
    if (data.Has(i.key) && NetworkManager::CatDauNgoacKep(data[i.key].ToString()) == "true") {
      HienIconSkill(timehien, i.column, i.icon, false);
    }
  }
}

void VienChinh::HandleSocket::XanhTrieuHoi(const PushEvent& e) {
  // The unit is summoned first. The crystal cost is optional, and without it the inventory and HUD
  // stay untouched.
  PVEManager::TrieuHoiDra(e.data["xanhtrieuhoi"], "TeamXanh");
  if (!e.data.Has("truhuyentinh")) return;
  const int n = e.data["truhuyentinh"].Int();
  Inventory* inv = Inventory::ins.Get();
  if (VienChinh* stage = vienchinh.Get(); stage && stage->inventory) inv = stage->inventory.Get();
  // The cost is booked as a negative amount, so a cost of 3 adds -3. This comes before
  // ShowCrystals, which reads the total back from the inventory.
  if (inv) inv->AddItem("HuyenTinh", -n);
  VienChinh* stage = vienchinh.Get();
  if (GiaoDienPVPBase* hud = stage ? stage->GetGiaoDien() : nullptr) stage->ShowCrystals(*hud);
}

void VienChinh::HandleSocket::DoTrieuHoi(const PushEvent& e) {
  PVEManager::TrieuHoiDra(e.data["dotrieuhoi"], "TeamDo");
}

// ---- results -------------------------------------------------------------

namespace {

constexpr float kTuQuayVe = 10;    // the automatic return, seconds after the result
constexpr float kThangCap = 5;     // the level-up banner of a win, seconds
constexpr float kThongBao = 2;     // the quick notice of a refused trial result
constexpr float kSoloCho = 3;      // a friend duel's wait before it leaves

// A hook that has not been set is logged and skipped, so a result can be finished even when the
// screen it leads to is not there.
void Run(const std::function<void()>& fn, const char* name) {
  if (fn) {
    fn();
  } else {
    debug::Log(std::string("VienChinh: no \"") + name + "\" yet");
  }
}

}  // namespace

// Stops the HUD clock: no time left, its text hidden and its step disabled.
void VienChinh::DungDongHo(GiaoDienPVPBase& hud) {
  hud.maxtime = 0;
  if (hud.TxtTime) {
    Show(hud.TxtTime->sceneObject(), false);
    if (auto* clock = hud.TxtTime->sceneObject()->GetComponent<timePvp>()) clock->SetEnabled(false);
  }
}

void VienChinh::Thang() {
  // ketquaWin clears the field at once and returns the remaining steps as an action, which is
  // handed over with the outcome. The general KetQua hook is called after that.
  ReplayData::UpdateReplayData(ketquaWin(), "Thang");
  if (hooks.KetQua) hooks.KetQua(KetQuaTranDau::Thang, "");
}

void VienChinh::Thua(const std::string& tb) {
  // Follows the order of Thang, and then silences the battle music before the defeat sound is
  // played.
  ReplayData::UpdateReplayData(ketquaThua(tb), "Thua");
  if (engine::AudioSource* music = AudioManager::SoundBg.Get()) music->Stop();
  AudioManager::PlaySound("thuatran");
  if (hooks.KetQua) hooks.KetQua(KetQuaTranDau::Thua, tb);
}

void VienChinh::HienKetQua(bool win, const std::string& tb) {
  GiaoDienPVPBase* hud = GetGiaoDien();
  if (!hud) {
    debug::LogWarning("VienChinh: no battle screen \"GiaoDienPVP\" for the result");
    return;
  }
  Show(hud->menuWin.Get(), true);
  if (hud->spriteWin) {
    hud->spriteWin->sprite = win ? hud->thang : hud->thua;
    // Sized again on each result, because the win and loss pictures need not have the same
    // dimensions.
    hud->spriteWin->SetNativeSize();
  }
  if (hud->thongtin) hud->thongtin->text = tb;
  if (auto* second = Part<engine::Text>(hud->panelBatdau.Get(), 2)) second->text.clear();
}

void VienChinh::HienThangCap() {
  // Clears the banner's old text, shows it and lets OffThangCap close it 5 seconds later. Without
  // a CrGame nothing is started.
  CrGame* cr = crgame ? crgame.Get() : CrGame::ins.Get();
  if (!cr) return;
  if (cr->txtThangCap) cr->txtThangCap->text.clear();
  cr->SetPanelThangCap(true);
  StartRoutine(OffThangCap());
}

engine::Routine VienChinh::OffThangCap() {
  co_await engine::Wait(kThangCap);
  CrGame* cr = crgame ? crgame.Get() : CrGame::ins.Get();
  if (cr) cr->SetPanelThangCap(false);
}

void VienChinh::TuQuayVe() {
  // A return already scheduled is dropped first, so repeated calls do not pile up and the 10
  // seconds count from the latest one.
  CancelInvoke("QuayVe");
  Invoke("QuayVe", kTuQuayVe);
}

void VienChinh::HideHud() {
  if (GiaoDienPVPBase* hud = GiaoDienDangMo()) hud->sceneObject()->SetActive(false);
}

std::function<void()> VienChinh::SuKien(
    const std::function<VienChinhHooks::HanhDong(KetQuaTranDau, bool)>& hook, const char* name,
    KetQuaTranDau kq, bool quayve) {
  // The hook is called right away to obtain the action; the caller decides when that action runs.
  // The result is an empty function when no hook is set, so callers that run it themselves must
  // test it, as QuayVe does. quayve is true when the player leaves and false for a reported
  // result.
  if (!hook) {
    debug::Log(std::string("VienChinh: no result of \"") + name + "\" yet");
    return nullptr;
  }
  return hook(kq, quayve);
}

std::function<void()> VienChinh::ketquaWin() {
  // Clean-up happens now, while the returned action may run later. The actions that use the stage
  // therefore hold it through a Ref and test it first.
  ClearQuai();
  engine::Ref<VienChinh> self(this);
  switch (chedodau) {
    case CheDoDau::VienChinh:
    case CheDoDau::LoiDai: {
      // The mode is read now and captured, because chedodau may have been reset by the time the
      // action runs.
      const bool loidai = chedodau == CheDoDau::LoiDai;
      return [self, loidai] {
        if (!self) return;
        self->HienKetQua(true, loidai ? "Bạn đã đánh bại đối thủ!"
                                      : "Chúc mừng bạn đã chinh phục ải này");
        self->HienThangCap();
        if (loidai) {
          net::Emit("VienChinh", "winloidai");
        } else {
          net::Emit("VienChinh", "WinVienChinh", self->nameMapvao);
        }
      };
    }
    case CheDoDau::Halloween:
      return SuKien(hooks.KetQuaHalloween, "MenuEventHalloween2024", KetQuaTranDau::Thang, false);
    case CheDoDau::SoloKhongTuoc:
      return KetThucKhongTuoc();
    case CheDoDau::Replay:
      return &ReplayData::DoneReplay;
    case CheDoDau::Online:
      return [self] {
        if (self) self->reset();
        Run(hooks.QuayVeNguoiChoi, "MenuTTNguoichoi.QuayVe");
        Run(hooks.OpenDauTruongOnline, "DauTruongOnline.OpenMenu");
      };
    case CheDoDau::ThuThach:
      return KetQuaThuThach(true);
    case CheDoDau::LanSu:
      return SuKien(hooks.KetQuaLanSu, "GiaoDienLanSu", KetQuaTranDau::Thang, false);
    case CheDoDau::XucTu:
      // A battle that brought its own result entry in ketquaTran uses it; otherwise the shared
      // hook answers. The choice is made here, before any reset, which would empty ketquaTran.
      return SuKien(ketquaTran.KetQua ? ketquaTran.KetQua : hooks.KetQuaRaKhoi, "MenuRaKhoi",
                    KetQuaTranDau::Thang, false);
    default:
      reset();
      return [] { Run(hooks.QuayVeNguoiChoi, "MenuTTNguoichoi.QuayVe"); };
  }
}

std::function<void()> VienChinh::ketquaThua(const std::string& tb) {
  ClearQuai();
  engine::Ref<VienChinh> self(this);
  switch (chedodau) {
    case CheDoDau::VienChinh:
    case CheDoDau::LoiDai: {
      // Only the campaign mode goes back by itself after a loss; in LoiDai the player leaves by
      // the settings button, which is shown for both.
      const bool tuquayve = chedodau == CheDoDau::VienChinh;
      return [self, tb, tuquayve] {
        if (!self) return;
        self->HienKetQua(false, tb.empty() ? "Bạn đã bị đánh bại" : tb);
        if (GiaoDienPVPBase* hud = self->GetGiaoDien(); hud && hud->btnSetting) {
          Show(hud->btnSetting->sceneObject(), true);
        }
        if (tuquayve) self->TuQuayVe();
      };
    }
    case CheDoDau::Halloween:
      // The 10 seconds start as soon as the loss is processed, not when the returned action runs.
      // LanSu and XucTu below do the same, while VienChinh above starts its timer inside the
      // action.
      TuQuayVe();
      return SuKien(hooks.KetQuaHalloween, "MenuEventHalloween2024", KetQuaTranDau::Thua, false);
    case CheDoDau::BossTG:
      return KetQuaBossTG();
    case CheDoDau::SoloKhongTuoc:
      return KetThucKhongTuoc();
    case CheDoDau::Replay:
      return &ReplayData::DoneReplay;
    case CheDoDau::Online:
      reset();
      return [] {
        Run(hooks.QuayVeNguoiChoi, "MenuTTNguoichoi.QuayVe");
        Run(hooks.OpenDauTruongOnline, "DauTruongOnline.OpenMenu");
      };
    case CheDoDau::ThuThach:
      return KetQuaThuThach(false);
    case CheDoDau::solo:
      return [self] {
        if (self) self->soloWin("thua", true);
      };
    case CheDoDau::LanSu:
      TuQuayVe();
      return SuKien(hooks.KetQuaLanSu, "GiaoDienLanSu", KetQuaTranDau::Thua, false);
    case CheDoDau::XucTu:
      TuQuayVe();
      return SuKien(ketquaTran.KetQua ? ketquaTran.KetQua : hooks.KetQuaRaKhoi, "MenuRaKhoi",
                    KetQuaTranDau::Thua, false);
    default:
      reset();
      return [] { Run(hooks.QuayVeNguoiChoi, "MenuTTNguoichoi.QuayVe"); };
  }
}

std::function<void()> VienChinh::KetQuaThuThach(bool win) {
  engine::Ref<VienChinh> self(this);
  return [self, win] {
    if (!self) return;
    // Cleared before the request goes out, so the old challenge skill is forgotten whatever the
    // server answers.
    self->nameskillthuthach.clear();
    net::Send("VienChinh", "DauTruongThuThach", win ? "WinDauTruongThuThach" : "ThuaDauTruongThuThach",
         [self, win](const RequestJson& ans) {
           CrGame* cr = CrGame::ins.Get();
           if (self && ans["status"].AsString() == "ok") {
             // The challenge menu is opened before the HUD and the map are hidden, so the next
             // screen is in place when the battle view goes.
             if (AllMenu::ins) AllMenu::ins->OpenMenu("MenuDauTruongThuThach");
             self->HideHud();
             if (win && cr) {
               if (cr->txtThangCap) cr->txtThangCap->text.clear();
               cr->SetPanelThangCap(true);
             }
             Show(self->MapVienChinh.Get(), false);
             if (win) self->StartRoutine(self->OffThangCap());
             self->reset();
             const std::string thongtin = ans["thongtin"].AsString();
             if (!thongtin.empty()) {
               std::function<void()> ok;
               if (win) {
                 // After a win, accepting the message closes the confirmation menu through
                 // ChapNhan. After a loss the callback stays empty.
                 ok = [self] {
                   if (self) self->ChapNhan();
                 };
               }
               shell::Confirm("VienChinh", thongtin, std::move(ok));
             }
           } else if (cr) {
             cr->OnThongBaoNhanh(ans["status"].AsString(), kThongBao, true);
           }
           // The loading panel is taken down for success and refusal alike, as it would otherwise
           // stay over the screen.
           if (cr) Show(cr->panelLoadDao.Get(), false);
         }, net::Gate::Force);
  };
}

std::function<void()> VienChinh::KetThucKhongTuoc() {
  return [self = engine::Ref<VienChinh>(this)] {
    // The mode is tested again when the action runs, so a late action cannot end a different
    // battle that has started since.
    if (VienChinh* s = self.Get(); s != nullptr && s->chedodau == CheDoDau::SoloKhongTuoc) TranKhongTuoc::KetThuc(*s);
  };
}

std::function<void()> VienChinh::KetQuaBossTG() {
  engine::Ref<VienChinh> self(this);
  return [self] {
    CrGame* cr = CrGame::ins.Get();
    // The loading panel covers the screen until the reply comes; both the early return and the
    // normal end of the callback hide it.
    if (cr) Show(cr->panelLoadDao.Get(), true);
    net::Send("VienChinh", "BossTheGioi", "XemDameBossTG",
         [self](const RequestJson& ans) {
           CrGame* cr = CrGame::ins.Get();
           if (!self) {
             if (cr) Show(cr->panelLoadDao.Get(), false);
             return;
           }
           if (ans["status"].AsString() == "ok") {
             const std::string me = cr && cr->FB_userName ? cr->FB_userName->text.value() : "";
             const std::string killer = ans["nguoitieudietboss"].AsString();
             // The server names who felled the boss, and the win picture appears only if that is
             // this player. An unknown own name counts as a loss, even when the server's name is
             // empty too.
             self->HienKetQua(!me.empty() && killer == me, ans["thongtin"].AsString());
             if (GiaoDienPVPBase* hud = self->GetGiaoDien(); hud && hud->btnSetting) {
               Show(hud->btnSetting->sceneObject(), true);
             }
             self->TuQuayVe();
           } else {
             // Without a usable damage report there is no result panel: the stage is cleared and
             // the world boss screen is asked for directly.
             self->HideHud();
             Show(self->MapVienChinh.Get(), false);
             self->reset();
             Run(hooks.VaoBossTheGioi, "CrGame.VaoBossTheGioi");
           }
           if (cr) Show(cr->panelLoadDao.Get(), false);
         });
  };
}

void VienChinh::OpenPanelWinLose(const std::string& Win, const std::string& info) {
  // The text must be exactly "Win"; any other value, such as "win", shows the loss picture.
  HienKetQua(Win == "Win", info);
  if (GiaoDienPVPBase* hud = GetGiaoDien(); hud && hud->btnSetting) {
    Show(hud->btnSetting->sceneObject(), true);
  }
  TuQuayVe();
}

void VienChinh::ChapNhan() {
  if (AllMenu::ins) AllMenu::ins->CloseMenu("MenuXacNhan");
}

void VienChinh::QuayVe() {
  // QuayVe can be called before its timer has run out, and the timer must not then fire a second
  // return into whatever screen or battle comes next.
  CancelInvoke("QuayVe");
  // Saved before the flag is cleared. ClearQuai has already set dangdau to false once a result was
  // processed, so true here means the fight was left early; LanSu needs that difference.
  const bool dangChay = dangdau;
  dangdau = false;
  HideHud();
  CrGame* cr = crgame ? crgame.Get() : CrGame::ins.Get();
  const auto hideShop = [] {
    if (AllMenu::ins) AllMenu::ins->CloseMenu("MenuShop");
  };
  switch (chedodau) {
    case CheDoDau::VienChinh: {
      SceneObject* map = AllMenu::ins ? AllMenu::ins->Cached("menuPhoban") : nullptr;
      if (map) {
        if (camera) {
          const engine::Vec3 p = map->position();
          // Only x and y follow the dungeon map; the camera keeps its own depth.
          camera->SetPosition({p.x, p.y, camera->position().z});
        }
        map->SetActive(true);
      } else {
        debug::Log("VienChinh: no dungeon map \"menuPhoban\" yet");
      }
      hideShop();
      break;
    }
    case CheDoDau::Halloween: {
      Show(MapVienChinh.Get(), false);
      // Back to the Halloween screen that started the fight (this year's or
      // the earlier one, whichever is cached), else home to the island.
      SceneObject* screen = AllMenu::ins ? AllMenu::ins->Cached("MenuEventHalloween2024") : nullptr;
      if (!screen && AllMenu::ins) screen = AllMenu::ins->Cached("MenuEventHalloween");
      if (screen) {
        screen->SetActive(true);
      } else if (cr) {
        if (cr->giaodien) cr->giaodien->SetActive(true);
        SceneObject* island = cr->AllDao ? cr->AllDao->FindChild("BGDao" + std::to_string(cr->DangODao)) : nullptr;
        Show(island, true);
        if (camera && island) camera->SetPosition({island->position().x, island->position().y, -10});
      }
      break;
    }
    case CheDoDau::BossTG:
      if (cr) Show(cr->menulogin.Get(), true);
      Run(hooks.VaoBossTheGioi, "CrGame.VaoBossTheGioi");
      break;
    case CheDoDau::Replay:
      ReplayData::QuayVe();
      break;
    case CheDoDau::Online:
      chedodau = CheDoDau::Null;
      reset();
      Run(hooks.QuayVeNguoiChoi, "MenuTTNguoichoi.QuayVe");
      Run(hooks.OpenDauTruongOnline, "DauTruongOnline.OpenMenu");
      break;
    case CheDoDau::LoiDai:
      if (net && net->menuLoiDai) net->menuLoiDai->SetActive(true);
      Show(MapVienChinh.Get(), false);
      reset();
      break;
    case CheDoDau::solo:
      // Leaving a duel counts as losing it, and passing true makes KetThucSolo skip its wait.
      soloWin("thua", true);
      break;
    case CheDoDau::SoloKhongTuoc:
      TranKhongTuoc::KetThuc(*this);
      break;
    case CheDoDau::LanSu: {
      hideShop();
      // The loss goes out only for a fight still running; after a reported
      // result the screen just reopens.
      if (dangChay) {
        if (auto action = SuKien(hooks.KetQuaLanSu, "GiaoDienLanSu", KetQuaTranDau::Thua, true)) {
          action();
        }
      } else {
        Run(hooks.OpenGiaoDienLanSu, "CrGame.OpenGiaoDienLanSu");
      }
      SetBGMap("BGBanNgay");
      break;
    }
    case CheDoDau::XucTu:
      hideShop();
      // Copied: the way back may start the next battle, which sets its own.
      Run(std::function<void()>(ketquaTran.QuayVe ? ketquaTran.QuayVe : hooks.OpenMenuRaKhoi),
          "CrGame.OpenMenuRaKhoi");
      SetBGMap("BGBanNgay");
      break;
    default:
      break;
  }
  // Comes after the switch, which still needs chedodau and ketquaTran; reset sets the first to
  // Null and empties the second.
  reset();
}

void VienChinh::ClearQuai() {
  for (SceneObject* root : {TeamDo.Get(), TeamXanh.Get()}) {
    if (!root) continue;
    // Child 0 is the tower and stays. Counting upwards works only while a destroyed child keeps
    // its place in the list for the moment; the isDestroying tests in the target search rest on
    // the same behaviour.
    for (int i = 1; i < root->ChildCount(); ++i) engine::Destroy(root->Child(i));
  }
  GiaoDienPVPBase* hud = GiaoDienDangMo();
  if (hud) {
    SceneObject* buttons = ChildOf(hud->OSkill.Get(), 1);
    for (int i = 0; i < 3; ++i) Show(ChildOf(buttons, i), false);
  }
  if (ObjSkill) {
    for (int i = 0; i < ObjSkill->ChildCount(); ++i) engine::Destroy(ObjSkill->Child(i));
  }
  if (timeskill.size() < 3) timeskill.resize(3, 0.0f);
  // Zeroing the cooldowns also unlocks the skill buttons at the next Update.
  for (float& t : timeskill) t = 0;
  if (hud) {
    DungDongHo(*hud);
    if (hud->btnSetting) Show(hud->btnSetting->sceneObject(), false);
    if (hud->txtHuyenTinh) Show(hud->txtHuyenTinh->sceneObject()->parent(), false);
  }
  // Returns the game to normal speed, in case the battle was running at another time scale.
  engine::Time::SetTimeScale(1);
  Show(PoolEffect.Get(), false);
  // From here on the fight counts as over, so a later QuayVe does not report another loss for it.
  dangdau = false;
  clearSkill();
}

void VienChinh::reset() {
  // The towers go first, which cancels a pending end-of-battle wait before the mode is cleared;
  // Thang or Thua firing later would find no mode to act on.
  ResetTru();
  chedodau = CheDoDau::Null;
  // Drops the result entry and way back of this battle, so the next XucTu battle without its own
  // falls back to the shared hooks.
  ketquaTran = {};
  if (GiaoDienPVPBase* hud = GiaoDienDangMo()) {
    hud->DestroyAllItemRong();
    Show(hud->menuWin.Get(), false);
    Show(ChildOf(hud->panelBatdau.Get(), 0), false);
  }
  ClearQuai();
  // Disabling stops the per-frame work and, through OnDisable, gives the camera its zoom back.
  // GetDoiHinh enables the stage again.
  SetEnabled(false);
  Show(MapVienChinh.Get(), false);
}

void VienChinh::clearSkill() {
  GiaoDienPVPBase* hud = GiaoDienDangMo();
  if (!hud) return;
  // Children 1 and 2 of the HUD are the two icon columns. Their contents are destroyed, while the
  // columns stay for the next battle.
  for (int col = 1; col <= 2; ++col) {
    SceneObject* column = ChildOf(hud->sceneObject(), col);
    for (int i = 0; column && i < column->ChildCount(); ++i) engine::Destroy(column->Child(i));
  }
}

void VienChinh::soloWin(const std::string& s, bool outlien) {
  // The local hook hears the outcome first, then the server is told. The reply is ignored, so the
  // ending does not wait for it.
  if (hooks.soloWin) hooks.soloWin(s, outlien);
  RequestJson data;
  data["ketqua"] = s;
  net::Send("VienChinh", "Palvenor", "KetQuaSolo", data, [](const RequestJson&) {}, net::Gate::Force);
  SetAnimWinAllDra();
  StartRoutine(KetThucSolo(s, outlien));
}

engine::Routine VienChinh::KetThucSolo(std::string s, bool outlien) {
  // The routine can outlive the stage, so it keeps a Ref to test after the wait. The outcome text
  // is a copy for the same reason: the caller's string may be gone by then.
  engine::Ref<VienChinh> self(this);
  CrGame* cr = crgame ? crgame.Get() : CrGame::ins.Get();
  if (s == "win") {
    if (cr) {
      if (cr->txtThangCap) cr->txtThangCap->text = "Win";
      cr->SetPanelThangCap(true);
      cr->StartRoutine(cr->offlencap("Win"));
    }
    if (GiaoDienPVPBase* hud = GiaoDienDangMo(); hud && hud->btnSetting) {
      Show(hud->btnSetting->sceneObject(), false);
    }
  }
  // Leaving by choice waits 0 seconds; a duel that ran to its end leaves the field visible for 3
  // seconds, so the win animations can be seen.
  co_await engine::Wait(outlien ? 0.0f : kSoloCho);
  if (!self) co_return;
  dangdau = false;
  AudioManager::SetSoundBg("nhacnen0", false);
  for (SceneObject* root : {TeamDo.Get(), TeamXanh.Get()}) {
    if (!root) continue;
    for (int i = 1; i < root->ChildCount(); ++i) engine::Destroy(root->Child(i));
  }
  GiaoDienPVPBase* hud = GiaoDienDangMo();
  if (hud) {
    hud->DestroyAllItemRong();
    Show(ChildOf(hud->panelBatdau.Get(), 0), false);
  }
  if (hooks.GiaoDienNgoai) Show(hooks.GiaoDienNgoai(), true);
  ThamBan& visit = ThamBan::hooks();
  // The friend's island is found through optional hooks. Without an index hook child 0 is used,
  // and without an island the camera stays where it is.
  SceneObject* dao = visit.DaoFriend ? ChildOf(visit.DaoFriend(), visit.DangODaoFriend ? visit.DangODaoFriend() : 0)
                                     : nullptr;
  if (dao && camera) {
    const engine::Vec3 p = dao->position();
    camera->SetPosition({p.x, p.y, -10});
  }
  // Fetched again because CrGame may have been destroyed during the wait above.
  cr = crgame ? crgame.Get() : CrGame::ins.Get();
  if (cr) Show(cr->giaodien.Get(), true);
  HideHud();
  SetEnabled(false);
  clearSkill();
}

}  // namespace game
