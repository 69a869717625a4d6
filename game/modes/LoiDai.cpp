/*
 * Runs the arena lobby from opening to leaving. Showing the object swaps the main interface for
 * the lobby and emits the request for the ladder; CreateUserTop then lands one champion per call
 * on its platform. A press on an entry goes through a server check and a confirmation to VaoDau,
 * which hands over to the battle stage. nameDau carries the chosen opponent across those
 * asynchronous steps, so it must stay unchanged between the press and the emitted fight. load
 * stays true from an opening until QuayVe, which lets the lobby be shown again while the island is
 * hidden.
 */
#include "game/modes/LoiDai.h"

#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"
#include "game/island/ThamBan.h"
#include "game/modes/MenuNhatKiLoiDai.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Reflected.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;


namespace {

constexpr const char* kXacNhan = "MenuXacNhan";
constexpr float kThongBao = 2;  // seconds a quick notice stays

// The island on show: "BGDao" + CrGame.DangODao under CrGame.AllDao.
SceneObject* DaoDangO(const CrGame& cr) {
  // The number is appended in plain decimal: DangODao 2 looks for "BGDao2". Callers must be ready
  // for null.
  return CrGame::FindObject(cr.AllDao.Get(), "BGDao" + std::to_string(cr.DangODao));
}

void ThongBaoNhanh(const std::string& text) {
  if (CrGame* cr = CrGame::ins.Get()) cr->OnThongBaoNhanh(text, kThongBao, true);
}

// Accepts null, so a child lookup can be passed straight in and the caller tests only the final
// component.
template <class T>
T* On(SceneObject* o) {
  return o ? o->GetComponent<T>() : nullptr;
}

void SetText(SceneObject* o, const std::string& text) {
  if (auto* t = On<engine::Text>(o)) t->text = text;
}

// The answer's "status" as a whole number; empty when it is not one.
std::optional<int> Status(const RequestJson& ans) {
  // Keeping "not a number" apart from 0 matters: 0 is the answer that leads directly to a fight in
  // KetQuaXemDau.
  return engine::text::ParseInt(ans["status"].AsString());
}

// The champion when its model is refused or missing: the default picture
// under the model's name.
SceneObject* TranhMacDinh(const std::string& name, float scaleX) {
  SceneObject* o = SceneObject::Create(name);
  auto* sr = o->AddComponent<engine::SpriteRenderer>();
  sr->sprite = Inventory::LoadSprite("Default");
  sr->sortingLayerName = "RongGiaoDien";
  Vec3 s = o->localScale();
  // Multiplying keeps the picture's own width; a scaleX of -1 only mirrors it.
  s.x *= scaleX;
  o->SetLocalScale(s);
  return o;
}

void Play(SceneObject* o, std::string_view state) {
  auto* anim = On<engine::Animator>(o);
  // The default picture from TranhMacDinh is given no Animator, so a missing one is normal here
  // and passes silently.
  if (anim && anim->hasController()) anim->Play(state);
}

}  // namespace

void LoiDai::Reflect(engine::Reflector<LoiDai>& r) {
  r.Field("BtnRong", &LoiDai::BtnRong)
      .Field("BongRong", &LoiDai::BongRong)
      .Field("objGiaoDienOff", &LoiDai::objGiaoDienOff)
      .Field("GiaoDien", &LoiDai::GiaoDien)
      .Field("ChuaRongTop", &LoiDai::ChuaRongTop)
      .Field("nameDau", &LoiDai::nameDau)
      .Field("txtSoluotFree", &LoiDai::txtSoluotFree)
      .Method("Mo", &LoiDai::Mo)
      .Method("LoadLoiDai", &LoiDai::LoadLoiDai)
      .Method("ChonDau", &LoiDai::ChonDau)
      .Method("MoDauBangkimcuong", &LoiDai::MoDauBangkimcuong)
      .Method("VaoDau", &LoiDai::VaoDau)
      .Method("Clear", &LoiDai::Clear)
      .Method("XemBXH", &LoiDai::XemBXH)
      .Method("TrangBi", &LoiDai::TrangBi)
      .Method("GetNhatKiLoiDai", &LoiDai::GetNhatKiLoiDai)
      .Method("QuayVe", &LoiDai::QuayVe);
}

void LoiDai::Awake() {
  CanvasS = SceneObject::FindWithTag("CanvasS");
}

SceneObject* LoiDai::Platform(int i) const {
  SceneObject* holder = ChuaRongTop.Get();
  return holder && i >= 0 && i < holder->ChildCount() ? holder->Child(i) : nullptr;
}

// ---- opening and leaving ---------------------------------------------------

void LoiDai::OnEnable() {
  CrGame* cr = CrGame::ins.Get();
  SceneObject* dao = cr ? DaoDangO(*cr) : nullptr;
  // A hidden island is refused only on a first opening. On a reopening it is expected, because
  // this method hid the island itself and load is still true. The return comes before anything is
  // changed or emitted, so a refused opening needs no undoing.
  if (dao && !dao->activeSelf() && !load) {
    sceneObject()->SetActive(false);
    return;
  }
  LoadLoiDai();
  if (engine::AudioSource* music = AudioManager::SoundBg.Get()) music->Stop();
  if (ThamBan::DangQuaNha()) {
    NetworkManager* net = NetworkManager::ins.Get();
    // GoHome is reached by its name through reflection, so renaming it on the other side breaks
    // this call without a compile error.
    CallReflected(net ? net->friend_.Get() : nullptr, "GoHome", engine::Value(false));
  }
  engine::SetActive(dao, false);
  net::Emit("LoiDai", "getUserLoiDai");
  if (SceneObject* panel = GiaoDien.Get()) {
    SceneObject* self = sceneObject();
    panel->SetParent(self->parent(), false);
    // The lobby's index is read after the panel has joined the same parent, since the move can
    // shift the siblings. The panel then sits directly after the lobby. QuayVe puts it back under
    // CanvasS.
    panel->SetSiblingIndex(self->GetSiblingIndex() + 1);
  }
  if (cr) cr->DonDepDao();
  // Set only at the end, because the test at the top needs the value from before this opening.
  load = true;
}

void LoiDai::Mo() { sceneObject()->SetActive(true); }

void LoiDai::LoadLoiDai() {
  // Runs before the CrGame test, so these objects are hidden even when there is no CrGame.
  for (const auto& off : objGiaoDienOff) engine::SetActive(off.Get(), false);
  CrGame* cr = CrGame::ins.Get();
  if (!cr) return;
  engine::SetActive(cr->giaodien.Get(), true);
  if (cr->txtDanhVong) cr->txtDanhVong->sceneObject()->SetActive(true);
}

// Reverses what OnEnable changed. The island is shown again before load is cleared, because the
// next opening is accepted only with a visible island or with load set. Hiding the lobby object
// comes last.
void LoiDai::QuayVe() {
  Clear();
  CrGame* cr = CrGame::ins.Get();
  if (cr) {
    engine::SetActive(cr->giaodien.Get(), true);
    if (SceneObject* dao = DaoDangO(*cr)) {
      dao->SetActive(true);
      const Vec3 at = dao->position();
      cr->sceneObject()->SetPosition({at.x, at.y, -10});
    }
  }
  if (SceneObject* panel = GiaoDien.Get(); panel && CanvasS) {
    panel->SetParent(CanvasS.Get(), false);
    panel->SetSiblingIndex(2);
  }
  for (const auto& off : objGiaoDienOff) engine::SetActive(off.Get(), true);
  load = false;
  AudioManager::SetSoundBg("nhacnen0", false);
  if (cr && cr->txtDanhVong) cr->txtDanhVong->sceneObject()->SetActive(false);
  sceneObject()->SetActive(false);
}

void LoiDai::Clear() {
  SceneObject* holder = ChuaRongTop.Get();
  for (int i = 0; holder && i < holder->ChildCount(); ++i) {
    SceneObject* platform = holder->Child(i);
    // Walks forward by index, so it reaches every child only as long as Destroy leaves the child
    // list unchanged during the loop. Shadows, pictures and entries all go; the platforms
    // themselves stay.
    for (int k = 0; k < platform->ChildCount(); ++k) engine::Destroy(platform->Child(k));
  }
  engine::Resources::UnloadUnused();
}

// ---- the platforms ---------------------------------------------------------

void LoiDai::CreateUserTop(int i, const std::string& tenhienthi, const std::string& top,
                           const std::string& idfb, const std::string& namerong,
                           std::uint8_t sao) {
  // Valid indexes run from 0 to the holder's child count minus 1. Anything else is logged and
  // dropped here, so HaCanh can use its platform at once without a test.
  if (!Platform(i)) {
    debug::LogWarning("LoiDai: no platform " + std::to_string(i) + " for \"" + tenhienthi +
                      "\"; the entry is not shown");
    return;
  }
  if (!sceneObject()->activeInHierarchy()) return;
  // The routine belongs to the lobby component, which is what lets LoiDaiPush::UserTop stop
  // unfinished landings with StopAllRoutines.
  StartRoutine(HaCanh(i, tenhienthi, top, idfb, namerong, sao));
}

namespace {
constexpr float kBongAbove = 10;   // the shadow, above its platform
constexpr float kEntryAbove = 90;  // the entry's origin, above its platform
}  // namespace

// The strings are taken by value because the routine outlives the caller's arguments once it
// waits. Objects used after a wait are held as Ref, since Clear can destroy them in the meantime.
engine::Routine LoiDai::HaCanh(int i, std::string tenhienthi, std::string top, std::string idfb,
                               std::string namerong, std::uint8_t sao) {
  engine::Ref<SceneObject> platform = Platform(i);
  Vec3 p = platform->position();
  // The shadow and the entry stand a fixed distance above their platform in
  // the platform's own space: the platform's world position depends on
  // where the camera is (the lobby's canvas follows it), which a fight moves.
  engine::Ref<SceneObject> bong;
  if (BongRong) {
    bong = engine::Instantiate(BongRong.Get(), Vec3{p.x, p.y + 10, 0});
    bong->SetParent(platform.Get(), false);
    // This local position replaces the world position given to Instantiate; the entry below is
    // placed in the same way.
    bong->SetLocalPosition({0, kBongAbove, 0});
    bong->SetActive(true);
  }
  // Only the champion on platform 0 is mirrored.
  const float scaleX = i == 0 ? -1.0f : 1.0f;
  // The lobby picture is looked up under the dragon's name with "2" added, so a namerong of "X"
  // asks for "X2".
  const std::string model = namerong + "2";
  SceneObject* made = AllMenu::ins ? AllMenu::ins->GetRongGiaoDien(model, nullptr, scaleX, true,
                                                                    "RongGiaoDien", Vec3::zero())
                                   : nullptr;
  if (!made) made = TranhMacDinh(model, scaleX);
  made->SetName(model);
  engine::Ref<SceneObject> rong = made;
  // The landing starts at MaxY, or 10 above the platform without GamIns, and ends 1 above it after
  // 0.1 s. With a platform at y 3 and no GamIns the picture moves from 13 to 4.
  const float top_y = GamIns::ins ? GamIns::ins->MaxY() : p.y + 10;
  made->SetPosition({p.x, top_y, made->position().z});
  Play(made, "Spawn");
  engine::Tween::Move(made, {p.x, p.y + 1, 0}, 0.1f);
  Play(made, "Idlle");
  made->SetParent(platform.Get(), true);

  co_await engine::Wait(0.5f);
  // The platform may have been destroyed during the half second. Its position is read again
  // afterwards because it may also have moved.
  if (!platform) co_return;
  p = platform->position();
  if (BtnRong) {
    SceneObject* entry = engine::Instantiate(BtnRong.Get(), Vec3{p.x, p.y + 90, 0});
    PVEManager::SetScaleDragon(namerong, sao, rong.Get());
    entry->SetActive(true);
    entry->SetParent(platform.Get(), false);
    entry->SetLocalPosition({0, kEntryAbove, 0});
    auto* avatar = On<engine::Image>(entry->FindChild("avatar"));
    auto* khung = On<engine::Image>(entry->FindChild("Khung"));
    island::LoadAvtFriend(idfb, avatar, khung);
    SetText(entry->FindChild("txtname"), tenhienthi);
    SetText(entry->FindChild("txtTop"), top);
    // The object name is data, not a label: ChonDau copies it into nameDau, which is then sent to
    // the server. Changing it would challenge a different player.
    entry->SetName(tenhienthi);
  } else {
    debug::LogWarning("LoiDai: no entry template BtnRong");
  }
  // A Clear during the wait may already have removed the shadow, hence the test.
  if (bong) engine::Destroy(bong.Get());
  co_await engine::Wait(0.2f);
}

// ---- challenges --------------------------------------------------------------

void LoiDai::ChonDau() {
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* button = events ? events->currentSelectedGameObject() : nullptr;
  // Climbs from the pressed button to its entry and then to the platform, and accepts the result
  // only if that platform hangs under ChuaRongTop. Putting the button one level deeper in BtnRong
  // would make every press fail this test.
  SceneObject* entry = button ? button->parent() : nullptr;
  SceneObject* platform = entry ? entry->parent() : nullptr;
  if (!platform || platform->parent() != ChuaRongTop.Get()) {
    debug::LogWarning("LoiDai.ChonDau: the pressed control is not an entry's challenge button");
    return;
  }
  if (platform->GetSiblingIndex() == 0) return;  // the top of the ladder
  nameDau = entry->name();
  net::Send("LoiDai", this, "Main", "xemdauloidai", &LoiDai::KetQuaXemDau);
}

// Sorts the answer by status: 0 asks whether to fight, 1 and 2 show the server's message as an
// offer to buy a challenge, above 2 or not a number only shows the message, and a negative one
// opens nothing. So "1" leads to MoDauBangkimcuong, while "3" ends in a notice.
void LoiDai::KetQuaXemDau(const RequestJson& ans) {
  const std::optional<int> status = Status(ans);
  if (!status || *status > 2) {
    if (!status) debug::LogWarning("LoiDai: opponent check with a status that is not a number");
    ThongBaoNhanh(ans["message"].AsString());
    return;
  }
  if (*status < 0) {
    debug::LogWarning("LoiDai: opponent check with a negative status; nothing opens");
    return;
  }
  // Places the dialog one sibling after the platforms: with ChuaRongTop at index 4 it gets 5.
  // Without the holder it gets 1.
  const shell::ConfirmOptions place{.index = ChuaRongTop ? ChuaRongTop->GetSiblingIndex() + 1 : 1};
  // The dialog can outlast the lobby, so its callback holds a Ref and does nothing when the lobby
  // is gone.
  engine::Ref<LoiDai> self(this);
  if (*status == 0) {
    shell::Confirm(
        "LoiDai", "Bạn muốn thách đấu với người chơi <color=#ffff00ff>" + nameDau + "</color> ?",
        [self] {
          if (LoiDai* lobby = self.Get()) lobby->VaoDau();
        },
        place);
  } else {
    shell::Confirm(
        "LoiDai", ans["message"].AsString(),
        [self] {
          if (LoiDai* lobby = self.Get()) lobby->MoDauBangkimcuong();
        },
        place);
  }
}

void LoiDai::MoDauBangkimcuong() {
  engine::Ref<LoiDai> self(this);
  net::Send(
      "LoiDai", "Main", "MuaLuotDau2kc",
      [self](const RequestJson& ans) {
        // Compared as text, so anything but exactly "0" counts as refused and shows the message.
        // On success the fight starts at once against the nameDau chosen earlier, without a second
        // confirmation.
        if (ans["status"].AsString() != "0") {
          ThongBaoNhanh(ans["message"].AsString());
          return;
        }
        if (LoiDai* lobby = self.Get()) lobby->VaoDau();
      },
      net::Gate::Force);
}

// Leaves the lobby for the fight without QuayVe, so load stays true and the lobby can reopen over
// the hidden island. The mode is set before the stage is enabled. The line-ups come separately,
// through LoiDaiPush::DanhLoiDai, which relies on the stage having been enabled here.
void LoiDai::VaoDau() {
  Clear();
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage) {
    stage->chedodau = CheDoDau::LoiDai;
    stage->SetEnabled(true);
    stage->sceneObject()->SetActive(true);
  } else {
    debug::LogWarning("LoiDai: no battle stage; the challenge has nowhere to play");
  }
  net::Emit("LoiDai", "DanhLoiDai", nameDau);
  if (AllMenu* menus = AllMenu::ins.Get()) menus->CloseMenu(kXacNhan);
  sceneObject()->SetActive(false);
  if (stage) stage->SetBGMap("BGBanDem");
}

// ---- menus -----------------------------------------------------------------

SceneObject* LoiDai::MoMenu(std::string_view name) {
  // Both the menu cache and the top layer are needed; without either nothing opens and null is
  // returned.
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* top = SceneObject::FindWithTag("trencung");
  if (!menus || !top) {
    debug::LogWarning("LoiDai: no menu cache or top layer for \"" + std::string(name) + "\"");
    return nullptr;
  }
  return menus->GetCreateMenu(name, top, true, ChuaRongTop ? ChuaRongTop->GetSiblingIndex() + 1 : 1);
}

void LoiDai::XemBXH() { MoMenu("MenuTopLoiDai"); }

void LoiDai::TrangBi() { MoMenu("MenuDoiHinh"); }

void LoiDai::GetNhatKiLoiDai() {
  // The callback captures nothing from the lobby and finds the menu cache and top layer when the
  // answer arrives, so it still works if the lobby has gone by then.
  net::Send("LoiDai", "ReplayData", "GetNhatKiLoiDai", [](const RequestJson& ans) {
    if (ans["status"].AsString() != "0") {
      ThongBaoNhanh(ans["message"].AsString());
      return;
    }
    AllMenu* menus = AllMenu::ins.Get();
    SceneObject* top = SceneObject::FindWithTag("trencung");
    SceneObject* menu =
        menus && top ? menus->GetCreateMenu("MenuNhatKiLoiDai", top, true, 2) : nullptr;
    auto* log = On<MenuNhatKiLoiDai>(menu);
    if (!log) {
      debug::LogWarning("LoiDai: the fight log \"MenuNhatKiLoiDai\" cannot be shown");
      return;
    }
    // The menu is activated before it receives its data, so whatever it does on being shown comes
    // before ParseData.
    menu->SetActive(true);
    log->ParseData(ans["data"]);
    menu->SetParent(top, false);
  });
}

}  // namespace game
