/*
 * Runs the world boss lobby, from the request to enter up to the fight or the return to the
 * island. VaoBossTheGioi asks the server, and a good answer passes through VaoLobby's short wait
 * to loadbosstg, which swaps the island for the stage and places the players' figures. Pushed
 * events are registered on the push channel's object, not on the lobby, and their static handlers
 * look up the lobby through Live or act on the running fight. Thoat and failed entries return
 * through VeDao, which drops the registrations; starting a fight destroys the menu but keeps them.
 */
#include "game/modes/BossTG.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/CheDoDau.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/VienChinh.h"
#include "game/island/ThamBan.h"
#include "game/island/ZoomCamera.h"
#include "game/modes/DoiHinh.h"
#include "game/modes/LoiDai.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Setting.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// The key of the lobby in the menu cache: creating it, finding it in Live and destroying it all
// depend on this one string.
constexpr const char* kMenu = "MenuBossTG";
constexpr const char* kLop = "BossTheGioi";
constexpr float kThongBao = 2;   // seconds of a quick notice
constexpr float kChoXay = 0.3f;  // the cover's wait before the build
constexpr float kRoi = 0.3f;     // a figure's drop-in
constexpr float kBuff = 300;     // seconds a held buff's icon shows
constexpr int kTopNgan = 10;     // rows of the short ranking
// Also the step of the first rank from page to page: page 1 starts at rank 1, page 2 at rank 7.
constexpr int kTopTrang = 6;     // rows of a ranking page

// Takes null, so callers can pass the result of a lookup or of Ref::Get() directly.
void Show(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}

void SetText(engine::Text* t, const std::string& s) {
  if (t) t->text = s;
}

void SetText(SceneObject* o, const std::string& s) {
  SetText(o ? o->GetComponent<engine::Text>() : nullptr, s);
}

void Notice(const std::string& s) {
  if (CrGame* cr = CrGame::ins.Get()) cr->OnThongBaoNhanh(s, kThongBao, true);
}

// The price question and the purchase both build their request here, so they name the buff under
// the same key.
RequestJson Chiso(const std::string& name) {
  RequestJson d;
  d["chiso"] = name;
  return d;
}

// A status other than "ok" doubles as the message for the player, which callers such as XemKhu
// pass straight to Notice.
bool Ok(const RequestJson& ans) {
  return ans["status"].AsString() == "ok";
}

VienChinh* Stage() {
  return VienChinh::vienchinh.Get();
}

// False without a stage. The push handlers use it to choose between the lobby and the fight.
bool DangDau() {
  VienChinh* s = Stage();
  return s && s->dangdau;
}

bool CheDoBoss() {
  VienChinh* s = Stage();
  return s && s->chedodau == CheDoDau::BossTG;
}

void ShowTowers(bool on) {
  if (VienChinh* s = Stage()) {
    Show(s->TruXanh.Get(), on);
    Show(s->TruDo.Get(), on);
  }
}

// Prefers the arena the network manager already refers to, then looks for one on its arena menu;
// null when neither exists.
LoiDai* Arena() {
  NetworkManager* net = NetworkManager::ins.Get();
  if (!net) return nullptr;
  if (auto* a = net->loidai.As<LoiDai>().Get()) return a;
  return net->menuLoiDai ? net->menuLoiDai->GetComponent<LoiDai>() : nullptr;
}

// loadbosstg hides these objects and OnDestroy shows them again, so the two calls must stay
// paired.
void ShowHudOff(bool on) {
  if (LoiDai* a = Arena()) {
    for (const auto& o : a->objGiaoDienOff) Show(o.Get(), on);
  }
}

ZoomCamera* PinchZoom() {
  SceneObject* main = SceneObject::FindWithTag("MainCamera");
  return main ? main->GetComponent<ZoomCamera>() : nullptr;
}

// Islands are found by a numbered name: with DangODao at 2 this looks for "BGDao2".
SceneObject* OwnIsland(const CrGame& cr) {
  return CrGame::FindObject(cr.AllDao.Get(), "BGDao" + std::to_string(cr.DangODao));
}

// The island to come back to: the visited friend's, else the player's own.
SceneObject* NotedIsland(const CrGame& cr) {
  if (ThamBan::DangQuaNha()) {
    const ThamBan& t = ThamBan::hooks();
    // Either hook may be unset, so each is tested before the call; the island number then falls
    // back to 0.
    SceneObject* all = t.DaoFriend ? t.DaoFriend() : nullptr;
    const int n = t.DangODaoFriend ? t.DangODaoFriend() : 0;
    return CrGame::FindObject(all, "DaoFriend" + std::to_string(n));
  }
  return OwnIsland(cr);
}

// The camera sits on CrGame's own object. Only x and y follow the target; z is fixed at -10 so
// that the camera does not end up in the target's plane.
void MoveCameraOnto(const SceneObject* o) {
  CrGame* cr = CrGame::ins.Get();
  if (!cr || !o) return;
  const Vec3 p = o->position();
  cr->sceneObject()->SetPosition({p.x, p.y, -10});
}

// ---- the visit's registrations ---------------------------------------------

// Holds the five registrations of a visit on the push channel's object, so
// they outlive the lobby while the fight runs.
class BossTGPush : public engine::Component {
 public:
  // The channel is given an object and a member function, while the lobby's handlers are static,
  // so these members only forward.
  void OnUsersOut(const PushEvent& e) { BossTG::UsersOut(e); }
  void OnUsersOn(const PushEvent& e) { BossTG::UsersOn(e); }
  void OnUsersChat(const PushEvent& e) { BossTG::UsersChat(e); }
  void OnUpdateHpBoss(const PushEvent& e) { BossTG::UpdateHpBoss(e); }
  void OnBossDie(const PushEvent& e) { BossTG::BossDie(e); }
  // Non-empty means that a visit is registered; DangKy and DangKySuKien both rely on this.
  std::vector<engine::HandlerToken> tokens;
};

// Only looks the component up and gives null if it was never added; DangKy is the one that adds
// it.
BossTGPush* Registrations() {
  PushChannel* ch = net::Channel();
  return ch ? ch->sceneObject()->GetComponent<BossTGPush>() : nullptr;
}

void DangKy() {
  PushChannel* ch = net::Channel();
  if (!ch) {
    debug::LogWarning("BossTG: no push channel; the lobby gets no pushed events");
    return;
  }
  BossTGPush* p = ch->sceneObject()->GetComponent<BossTGPush>();
  // The component stays on the channel's object between visits; only its tokens are cleared.
  if (!p) p = ch->sceneObject()->AddComponent<BossTGPush>();
  // A zone change runs loadbosstg, and so this function, again. Without the test each event would
  // be handled twice afterwards.
  if (!p->tokens.empty()) return;  // this visit registered already
  p->tokens = {ch->On("usersOut", p, &BossTGPush::OnUsersOut),
               ch->On("usersOn", p, &BossTGPush::OnUsersOn),
               ch->On("usersChat", p, &BossTGPush::OnUsersChat),
               ch->On("UpdateHpBoss", p, &BossTGPush::OnUpdateHpBoss),
               ch->On("BossDie", p, &BossTGPush::OnBossDie)};
}

void HuyDangKy() {
  BossTGPush* p = Registrations();
  if (!p) return;
  if (PushChannel* ch = net::Channel()) {
    for (engine::HandlerToken t : p->tokens) ch->Off(t);
  }
  // The list must end up empty, or the next DangKy would take the old visit for a running one and
  // register nothing. It also makes a second call harmless, as when Thoat calls this and then
  // VeDao.
  p->tokens.clear();
}

// The island screen again, the visit over: dao (or the player's own island)
// shown with the camera on it, the main HUD and the island music, both
// towers, the lobby destroyed.
void VeDao(SceneObject* dao) {
  // Comes before the test for the game scene, so the registrations are dropped even when there is
  // no scene to restore.
  HuyDangKy();
  CrGame* cr = CrGame::ins.Get();
  if (!cr) return;
  if (!dao) dao = OwnIsland(*cr);
  Show(dao, true);
  MoveCameraOnto(dao);
  Show(cr->giaodien.Get(), true);
  AudioManager::SetSoundBg("nhacnen0", false);
  ShowTowers(true);
  // Destroying the lobby also runs its OnDestroy, which restores the parts of the HUD and the
  // pinch zoom that loadbosstg turned off.
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

// The loading cover goes away last, after VeDao has put the island and the camera back in place.
void FailEntry(SceneObject* dao) {
  VeDao(dao);
  if (CrGame* cr = CrGame::ins.Get()) Show(cr->menulogin.Get(), false);
}

// The answer is taken by value: the routine goes on after the wait, when the reply the caller held
// by reference may be gone.
engine::Routine VaoLobby(RequestJson answer) {
  CrGame* cr = CrGame::ins.Get();
  if (ThamBan::DangQuaNha() && BossTG::hooks().GoHome) BossTG::hooks().GoHome(true);
  if (cr) {
    Show(cr->panelLoadDao.Get(), false);
    Show(cr->menulogin.Get(), true);
  }
  // CheDoBoss tests this mode, and UpdateHpBoss ignores its events until it is set.
  if (VienChinh* s = Stage()) s->chedodau = CheDoDau::BossTG;
  // Gives control back to the engine with the cover already up, so the heavy build happens behind
  // it.
  co_await engine::Wait(kChoXay);
  BossTG::loadbosstg(answer);
}

// A null row, a missing child and a child without an Image all give null, so callers need a single
// test.
engine::Image* ImageOf(SceneObject* row, const char* name) {
  SceneObject* o = row ? row->FindChild(name) : nullptr;
  return o ? o->GetComponent<engine::Image>() : nullptr;
}

void LoadAvatar(SceneObject* row, const std::string& idfb) {
  island::LoadAvtFriend(idfb, engine::Ref<engine::Image>(ImageOf(row, "avatar")),
                        engine::Ref<engine::Image>(ImageOf(row, "Khung")));
}

// Gives an empty optional for text that is not a number, which lets the push handlers ignore a bad
// event instead of taking it as 0.
std::optional<float> Number(const std::string& s) {
  return engine::text::ParseFloat(engine::text::Trim(s));
}

}  // namespace

// ---- the component ---------------------------------------------------------

void BossTG::Reflect(engine::Reflector<BossTG>& r) {
  r.Field("RongUsers", &BossTG::RongUsers)
      .Field("menuChat", &BossTG::menuChat)
      .Field("trangthaivang", &BossTG::trangthaivang)
      .Field("trangthaido", &BossTG::trangthaido)
      .Field("imgHpBoss", &BossTG::imgHpBoss)
      .Field("txttimedemnguoc", &BossTG::txttimedemnguoc)
      .Field("allboss", &BossTG::allboss)
      .Field("txtKhuVuc", &BossTG::txtKhuVuc)
      .Field("txtTongSatThuong", &BossTG::txtTongSatThuong)
      .Field("btnGuiChat", &BossTG::btnGuiChat)
      .Field("ItemTop", &BossTG::ItemTop)
      .Field("ContentTop", &BossTG::ContentTop)
      .Field("MenuTop", &BossTG::MenuTop)
      .Field("TopDau", &BossTG::TopDau)
      .Field("HangTop", &BossTG::HangTop)
      .Field("DanhSachKhu", &BossTG::DanhSachKhu)
      .Field("Top1", &BossTG::Top1)
      .Field("Top2", &BossTG::Top2)
      .Field("Top3", &BossTG::Top3)
      .Field("Top", &BossTG::Top)
      .Method("VaoKhu", &BossTG::VaoKhu)
      .Method("XemKhu", &BossTG::XemKhu)
      .Method("ThoatXemKhu", &BossTG::ThoatXemKhu)
      .Method("Chat", &BossTG::Chat)
      .Method("Buffchiso", &BossTG::Buffchiso)
      .Method("OpenMenuTop", &BossTG::OpenMenuTop)
      .Method("sangtrangtop", &BossTG::sangtrangtop)
      .Method("exitMenuTop", &BossTG::exitMenuTop)
      .Method("DanhBoss", &BossTG::DanhBoss)
      .Method("TrangBi", &BossTG::TrangBi)
      .Method("Thoat", &BossTG::Thoat);
}

// A function-local static: one shared set, built on the first call and returned by reference so
// that other code can fill it in.
BossTG::Hooks& BossTG::hooks() {
  static Hooks h;
  return h;
}

// A menu can still be in the cache while it is being destroyed; that counts as no lobby, so late
// events and answers do not touch it. An inactive lobby is still returned.
BossTG* BossTG::Live() {
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* m = menus ? menus->Cached(kMenu) : nullptr;
  if (!m || m->isDestroying()) return nullptr;
  return m->GetComponent<BossTG>();
}

// Stays true during the fight, when the lobby itself is already destroyed.
bool BossTG::DangKySuKien() {
  BossTGPush* p = Registrations();
  return p && !p->tokens.empty();
}

// ---- entering and building -------------------------------------------------

void BossTG::VaoBossTheGioi() {
  // With more than one finger down, as in a pinch, the press is ignored.
  if (engine::Input::touchCount() > 1) return;
  CrGame* cr = CrGame::ins.Get();
  if (!cr) {
    debug::LogWarning("BossTG: no game scene; the world boss stays closed");
    return;
  }
  // Noted before the request, so a refusal leads back to the island the player was on. If that
  // object is gone by then, the Ref gives null and VeDao takes the player's own island.
  engine::Ref<SceneObject> dao(NotedIsland(*cr));
  net::Send("BossTG", kLop, "XemBoss", [dao](const RequestJson& ans) {
    CrGame* cr = CrGame::ins.Get();
    if (!cr) return;
    if (Ok(ans)) {
      // Runs on CrGame because the lobby does not exist yet.
      cr->StartRoutine(VaoLobby(ans));
    } else {
      Notice(ans["status"].AsString());
      FailEntry(dao.Get());
    }
    Show(cr->panelLoadDao.Get(), false);
  });
}

// Builds the lobby from a server answer, both on entry and again when VaoKhu changes the zone. A
// second run may therefore meet a menu that already holds figures, a running countdown and live
// registrations, and each of these is dealt with below.
void BossTG::loadbosstg(const RequestJson& json) {
  CrGame* cr = CrGame::ins.Get();
  AllMenu* menus = AllMenu::ins.Get();
  VienChinh* stage = Stage();
  if (!cr || !menus || !stage) {
    debug::LogWarning("BossTG: no game scene; the lobby is not built");
    return;
  }
  Show(cr->menulogin.Get(), true);
  for (SceneObject* team : {stage->TeamXanh.Get(), stage->TeamDo.Get()}) {
    if (!team) continue;
    // Child 0 of each team is kept and everything after it is removed. Counting upward relies on
    // Destroy leaving the child list as it is during the loop.
    for (int i = 1; i < team->ChildCount(); ++i) engine::Destroy(team->Child(i));
  }
  SceneObject* menu = menus->GetCreateMenu(kMenu, nullptr, true, 1);
  BossTG* lobby = menu ? menu->GetComponent<BossTG>() : nullptr;
  if (!lobby) {
    debug::LogWarning("BossTG: the menu \"MenuBossTG\" has no lobby; back to the island");
    FailEntry(nullptr);
    return;
  }
  // Registered only once the lobby is known to exist; if the build fails further down, FailEntry
  // drops the registrations through VeDao.
  DangKy();
  lobby->GetTop();

  const std::string nameboss = json["nameboss"].AsString();
  SceneObject* figure = nullptr;
  if (SceneObject* all = lobby->allboss.Get()) {
    // There is no break after a match, because the remaining figures still have to be hidden.
    // Should two share the name, the first one is shown.
    for (int i = 0; i < all->ChildCount(); ++i) {
      SceneObject* f = all->Child(i);
      if (f->name() == nameboss && !figure) {
        figure = f;
      } else {
        f->SetActive(false);
      }
    }
  }
  if (!figure) {
    debug::LogWarning("BossTG: no figure for the boss \"" + nameboss + "\"; back to the island");
    FailEntry(nullptr);
    return;
  }
  figure->SetActive(true);
  if (auto* anim = figure->GetComponent<engine::Animator>())
    anim->Play(json["animBoss"].AsString());
  lobby->Updatehp(json["hp"].AsFloat(), json["maxhp"].AsFloat());

  // Child 0 of the menu is the player layer. Figures of the previous zone are cleared here, before
  // CreateUserTopBoss adds the new ones to the same layer; its own child 0 stays.
  if (SceneObject* layer = engine::ChildAt(menu, 0)) {
    for (int i = 1; i < layer->ChildCount(); ++i) engine::Destroy(layer->Child(i));
  }

  if (auto* cam = cr->GetComponent<engine::Camera>()) cam->orthographicSize = 5;
  // The HUD is hidden while island and stage change places and comes back near the end without its
  // child 5.
  Show(cr->giaodien.Get(), false);
  if (ZoomCamera* zoom = PinchZoom()) zoom->SetEnabled(false);
  // Hiding the own island is enough because VaoLobby calls the GoHome hook first when a friend is
  // being visited.
  Show(OwnIsland(*cr), false);
  Show(stage->MapVienChinh.Get(), true);
  MoveCameraOnto(stage->MapVienChinh.Get());
  // Hidden towers still matter: PlaceUser measures each figure's position from TruXanh.
  ShowTowers(false);
  AudioManager::SetSoundBg("nhacnen1", false);

  const RequestJson users = json["users"];
  const std::string myid = users["my"]["id"].AsString();
  for (const RequestJson& u : users["all"].Children()) {
    // The list of all users can contain the player, who is placed separately below; without this
    // test there would be two figures.
    if (u["id"].AsString() == myid) continue;
    CreateUserTopBoss(2, u["tenhienthi"].AsString(), u["id"].AsString(), u["toc"].AsString(),
                      u["chientuong"]["name"].AsString(), u["x"].AsFloat(), u["y"].AsFloat(),
                      false);
  }
  // The cover is lifted before the player's own figure is placed, since that one drops in with an
  // effect and should be seen.
  Show(cr->menulogin.Get(), false);
  const RequestJson my = users["my"];
  CreateUserTopBoss(2, my["tenhienthi"].AsString(), myid, my["toc"].AsString(),
                    my["chientuong"]["name"].AsString(), my["x"].AsFloat(), my["y"].AsFloat(),
                    true);

  if (engine::Image* bar = lobby->imgHpBoss.Get()) {
    SetText(engine::ChildAt(bar->sceneObject(), 0), json["nguoitieudietboss"].AsString());
  }
  SetText(lobby->txtKhuVuc.Get(), json["namekhuvuc"].AsString());

  // GetTop was only just sent, so on the first build `gettop` is still set and the countdown
  // starts: 30 minutes become 1800 seconds. After a zone change the flag is already cleared and
  // the running countdown is left alone.
  if (lobby->gettop) lobby->timedemnguoc = json["timemoboss"].AsFloat() * 60;
  if (lobby->timedemnguoc > 0) lobby->timerIsRunning = true;

  ShowHudOff(false);
  const std::string bg = json["BG"].AsString();
  if (!bg.empty()) {
    // The picture is probed first, so SetBGMap is called only with a name that loads.
    if (engine::Resources::TryLoad<engine::Sprite>("GameData/Sprite/" + bg)) {
      stage->SetBGMap(bg);
    } else {
      debug::LogWarning("BossTG: no background picture \"" + bg + "\"; the background stays");
    }
  }

  Show(cr->giaodien.Get(), true);
  // OnDestroy reverses this line and the next one, so a change here needs its counterpart there.
  Show(engine::ChildAt(cr->giaodien.Get(), 5), false);
  if (cr->txtDanhVong) Show(cr->txtDanhVong->sceneObject(), true);
  SetText(lobby->txtTongSatThuong.Get(), json["tongsatthuong"].AsString());

  // The lobby's own key is passed so that it survives the clearing of the other menus; it is
  // activated right after.
  menus->DestroyallMenu(kMenu);
  menu->SetActive(true);
}

// The shared way in for loadbosstg and UsersOn. Does nothing without a live lobby, and hieuung
// chooses the drop-in effect.
void BossTG::CreateUserTopBoss(int tienhoa, const std::string& tenhienthi, const std::string& idfb,
                               const std::string&, const std::string& nameobjrong, float x, float y,
                               bool hieuung) {
  BossTG* lobby = Live();
  if (!lobby) return;
  lobby->sceneObject()->SetActive(true);
  if (nameobjrong.empty()) return;  // no champion, no figure
  lobby->StartRoutine(lobby->PlaceUser(tienhoa, tenhienthi, idfb, nameobjrong, x, y, hieuung));
}

// The strings are copies because the routine outlives the caller, whose event or answer may be
// gone after the first wait.
engine::Routine BossTG::PlaceUser(int tienhoa, std::string tenhienthi, std::string idfb,
                                  std::string nameobjrong, float x, float y, bool hieuung) {
  VienChinh* stage = Stage();
  const SceneObject* tower = stage ? stage->TruXanh.Get() : nullptr;
  const Vec3 base = tower ? tower->position() : Vec3{};
  // Made under the player layer at once, so that a lobby destroyed during
  // the drop-in takes its half-made figure with it.
  SceneObject* layer = engine::ChildAt(sceneObject(), 0);
  LoiDai* arena = Arena();
  // Copies the arena's shadow if there is one, otherwise starts from an empty object, so the code
  // below has a root either way.
  SceneObject* shadow = arena && arena->BongRong
                            ? engine::Instantiate(arena->BongRong.Get(), layer, true)
                            : SceneObject::Create("BongRong", layer);
  // A Ref instead of the bare pointer: leaving the lobby or changing the zone can destroy the
  // shadow during a wait, so it is tested after each one.
  engine::Ref<SceneObject> bong(shadow);
  shadow->SetActive(true);
  // The menus' canvas follows the camera, which may have just moved to the
  // stage: let it follow now, so the figure stays where it is put.
  if (engine::UiSystem* ui = engine::UiSystem::current()) ui->Layout();
  // Positions from the server are offsets from the blue tower: with the tower at (3, 1), an offset
  // of (2, -1) gives (5, 0).
  shadow->SetPosition({base.x + x, base.y + y, 0});
  co_await engine::Wait(0.01f);
  if (!bong) co_return;

  // The resting place of the figure, restored at the end because the re-parenting below may shift
  // it.
  const Vec3 first = bong->position();
  // The x given here is later replaced by the model's, so of this offset only the 25 units upward
  // last.
  const Vec3 platePos{first.x - 50, first.y + 25, 0};
  AllMenu* menus = AllMenu::ins.Get();
  // The model's name is the champion's name followed by tienhoa, which is 2 in the calls from this
  // file.
  SceneObject* model = menus ? menus->GetRongGiaoDien(nameobjrong + std::to_string(tienhoa),
                                                      bong.Get(), -1, true, "Rong", Vec3::zero())
                             : nullptr;
  if (!model) {
    debug::LogWarning("BossTG: no figure \"" + nameobjrong + "\" for player " + idfb);
    // Removes the shadow too, so that a champion without a model leaves no empty figure in the
    // layer.
    engine::Destroy(bong.Get());
    co_return;
  }
  engine::Ref<SceneObject> rong(model);
  if (Setting::cauhinh == CauHinh::CauHinhThap) Setting::CauHinhThap::OffspriteSkin(model);
  if (hieuung) {
    // Without GamIns the drop starts at the resting height, so the figure simply appears in place.
    const float maxY = GamIns::ins ? GamIns::ins->MaxY() : first.y;
    model->SetPosition({first.x, maxY, model->position().z});
    if (auto* anim = model->GetComponent<engine::Animator>()) anim->Play("Spawn");
    engine::Tween::Move(model, {first.x, first.y, model->position().z}, kRoi);
    // Waits as long as the tween runs, so the model has landed before it is re-parented and
    // rescaled.
    co_await engine::Wait(kRoi);
    if (!bong || !rong) co_return;
  }

  bong->SetParent(engine::ChildAt(sceneObject(), 0), false);
  rong->SetParent(bong.Get(), true);
  // The negative x mirrors the model horizontally.
  rong->SetLocalScale({-50, 50, 0});
  if (SceneObject* plate =
          RongUsers ? engine::Instantiate(RongUsers.Get(), platePos, nullptr) : nullptr) {
    plate->SetParent(bong.Get(), true);
    plate->SetLocalScale({-50, 50, 0});
    const Vec3 p = plate->position();
    plate->SetPosition({rong->position().x, p.y, p.z});
    plate->SetActive(true);
    LoadAvatar(plate, idfb);
    SetText(plate->FindChild("txtname"), GamIns::ThoatRichText(tenhienthi));
    SetText(plate->FindChild("txtTop"), "");
    plate->SetName(tenhienthi);
  }
  // DeleteUsers finds a leaving player's figure by this name, so it must be the same id that
  // "usersOut" sends.
  bong->SetName(idfb);
  bong->SetPosition(first);
  // The shadow's own picture is dropped; the object lives on as the parent of the model and the
  // name plate.
  if (auto* sr = bong->GetComponent<engine::SpriteRenderer>()) bong->RemoveComponent(sr);
  if (auto* img = bong->GetComponent<engine::Image>()) bong->RemoveComponent(img);
}

// Opens the fight menu only when nothing else claims the screen. An inactive arena panel does not
// block it, but the three menus named below block it merely by being in the cache.
void BossTG::OpenMenuDau() {
  AllMenu* menus = AllMenu::ins.Get();
  if (!menus) return;
  SceneObject* owner = menus->sceneObject();
  SceneObject* menuDau = owner->FindChild("menuDau");
  if (!menuDau) {
    debug::LogWarning("BossTG: no fight menu \"menuDau\"");
    return;
  }
  SceneObject* panel = owner->FindChild("PanelLoiDai");
  if (panel && panel->activeSelf()) return;
  for (const char* name : {"MenuDauTruongOnIine", "MenuDauTruongThuThach", "GiaoDienLanSu"}) {
    if (menus->Cached(name)) return;
  }
  if (!NetworkManager::isSend) return;
  menuDau->SetActive(true);
}

// ---- pushed events -----------------------------------------------------------

void BossTG::UsersOut(const PushEvent& e) {
  if (BossTG* lobby = Live()) lobby->DeleteUsers(e.data["id"].Text());
}

void BossTG::UsersOn(const PushEvent& e) {
  // Arrivals during a fight are ignored, as there is no lobby to place them in.
  if (DangDau() || !Live()) return;
  const EventJson& d = e.data;
  // The champion is optional in the event; without one the name stays empty and CreateUserTopBoss
  // places no figure.
  const std::string kind = d.Has("chientuong") && d["chientuong"].Has("name")
                               ? d["chientuong"]["name"].Text()
                               : std::string();
  const auto x = Number(d["x"].Text()), y = Number(d["y"].Text());
  if (!x || !y) {
    debug::LogWarning("BossTG: \"usersOn\" with a position that is not a number ignored");
    return;
  }
  CreateUserTopBoss(2, d["tenhienthi"].Text(), d["id"].Text(), d.Has("toc") ? d["toc"].Text() : "",
                    kind, *x, *y, true);
}

void BossTG::UsersChat(const PushEvent& e) {
  if (DangDau()) return;
  if (BossTG* lobby = Live()) lobby->AddChat(e.data["message"].Text());
}

// Feeds the lobby's bar or, during a fight, the boss on the stage. Events that arrive in another
// mode are ignored.
void BossTG::UpdateHpBoss(const PushEvent& e) {
  if (!CheDoBoss()) return;
  std::optional<float> hp, maxhp;
  try {
    hp = Number(e.data["hp"].Inner());
    // A field that is missing or has the wrong shape throws, which leaves the optional empty and
    // leads to the same warning as text that is not a number.
    maxhp = Number(e.data["maxhp"].Text());
  } catch (const PushDataError&) {
  }
  if (!hp || !maxhp) {
    debug::LogWarning("BossTG: \"UpdateHpBoss\" whose hit points are not numbers ignored");
    return;
  }
  if (!DangDau()) {
    if (BossTG* lobby = Live()) lobby->Updatehp(*hp, *maxhp);
    return;
  }
  VienChinh* stage = Stage();
  // Child 1 of the red team is the boss; child 0 is the one loadbosstg leaves in place. The stage
  // cannot be null here, since DangDau has just tested it.
  SceneObject* boss = engine::ChildAt(stage->TeamDo.Get(), 1);
  DragonPVEController* fighter = boss ? PVEManager::FighterOf(boss) : nullptr;
  if (!fighter) return;
  fighter->hp = *hp;
  if (fighter->ImgHp) fighter->ImgHp->fillAmount = *maxhp != 0 ? *hp / *maxhp : 0.f;
}

// In the lobby this only shows the name of the killer. In a boss fight it calls Thua on the stage,
// while a fight in another mode is left alone.
void BossTG::BossDie(const PushEvent& e) {
  const std::string killer = e.data["nguoitieudietboss"].Text();
  if (!DangDau()) {
    if (BossTG* lobby = Live()) {
      SetText(engine::ChildAt(lobby->sceneObject(), {2, 2}), killer);
    }
    return;
  }
  if (CheDoBoss()) Stage()->Thua("");
}

// ---- the lobby's controls ------------------------------------------------------

void BossTG::DeleteUsers(const std::string& id) {
  SceneObject* layer = engine::ChildAt(sceneObject(), 0);
  if (!layer) return;
  // Does not stop at the first match, so several figures with the same id all go. Child 0 of the
  // layer is never looked at.
  for (int i = 1; i < layer->ChildCount(); ++i) {
    if (layer->Child(i)->name() == id) engine::Destroy(layer->Child(i));
  }
}

void BossTG::Updatehp(float hp, float maxhp) {
  // A maximum of 0 gives an empty bar instead of a division by zero; 250 of 1000 fills a quarter.
  if (imgHpBoss) imgHpBoss->fillAmount = maxhp != 0 ? hp / maxhp : 0.f;
}

// Formats as h:m:s without leading zeros. The added second makes a started second count in full:
// 0.5 reads "0:0:1", and 3725.4 becomes 3726.4, which reads "1:2:6".
std::string BossTG::TimeText(float t) {
  const double total = static_cast<double>(t) + 1;
  long long m = static_cast<long long>(std::floor(total / 60));
  const long long s = static_cast<long long>(std::floor(std::fmod(total, 60)));
  const long long h = m / 60;
  m %= 60;
  return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

void BossTG::DisplayTime(float t) {
  SetText(txttimedemnguoc.Get(), TimeText(t));
}

// The frame that crosses zero still shows its slightly negative rest, which TimeText turns into
// "0:0:0"; the next frame sets the value to 0 and stops the timer.
void BossTG::Update() {
  if (!timerIsRunning) return;
  if (timedemnguoc > 0) {
    timedemnguoc -= engine::Time::deltaTime();
    DisplayTime(timedemnguoc);
  } else {
    timedemnguoc = 0;
    timerIsRunning = false;
  }
}

// Undoes what loadbosstg changed on the HUD and the camera, whether the lobby closes for a fight
// or for the island. The push registrations are left alone because the fight needs them.
void BossTG::OnDestroy() {
  CrGame* cr = CrGame::ins.Get();
  if (cr) Show(engine::ChildAt(cr->giaodien.Get(), 5), true);
  ShowHudOff(true);
  if (cr && cr->txtDanhVong) Show(cr->txtDanhVong->sceneObject(), false);
  if (ZoomCamera* zoom = PinchZoom()) zoom->SetEnabled(true);
}

void BossTG::XemKhu() {
  SceneObject* list = DanhSachKhu.Get();
  // A list that is already open is not asked for again, which would add its buttons a second time.
  if (!list || list->activeSelf()) return;
  engine::Ref<BossTG> self(this);
  net::Send("BossTG", kLop, "XemKhuVuc", [self](const RequestJson& ans) {
    BossTG* lobby = self.Get();
    if (!lobby) return;
    if (!Ok(ans)) {
      Notice(ans["status"].AsString());
      return;
    }
    SceneObject* list = lobby->DanhSachKhu.Get();
    // Child 0 is the template, so the zones' buttons follow from child 1 on; VaoKhu depends on
    // that order.
    SceneObject* templ = engine::ChildAt(list, 0);
    if (!templ) return;
    for (const RequestJson& khu : ans["allkhu"].Children()) {
      SceneObject* btn = engine::Instantiate(templ, list, false);
      SetText(btn->FindChild("txtname"), khu["namekhu"].AsString());
      if (engine::Image* mark = ImageOf(btn, "trangthai")) {
        const std::string st = khu["trangthaikhu"].AsString();
        if (st == "vang") mark->sprite = lobby->trangthaivang;
        if (st == "do") mark->sprite = lobby->trangthaido;
      }
      if (auto* b = btn->GetComponent<engine::Button>()) {
        // A zone whose "dangoday" is not empty cannot be pressed.
        b->interactable = khu["dangoday"].AsString().empty();
      }
      btn->SetActive(true);
    }
    list->SetActive(true);
  });
}

// Removes the copied buttons but keeps the template, so the next XemKhu starts from child 1 again.
void BossTG::ThoatXemKhu() {
  SceneObject* list = DanhSachKhu.Get();
  if (!list) return;
  for (int i = 1; i < list->ChildCount(); ++i) engine::Destroy(list->Child(i));
  list->SetActive(false);
}

void BossTG::VaoKhu() {
  engine::EventSystem* es = engine::EventSystem::current();
  SceneObject* pressed = es ? es->currentSelectedGameObject() : nullptr;
  SceneObject* list = DanhSachKhu.Get();
  // The zone is known only from the button's place in the list, so a control from elsewhere is
  // refused.
  if (!pressed || !list || pressed->parent() != list) {
    debug::LogWarning("BossTG: a zone was chosen without its button");
    return;
  }
  RequestJson d;
  // Undoes the template's offset: the first zone button is child 1 and sends 0.
  d["khu"] = pressed->GetSiblingIndex() - 1;
  engine::Ref<BossTG> self(this);
  net::Send("BossTG", kLop, "VaoKhuVuc", d, [self](const RequestJson& ans) {
    if (Ok(ans)) {
      // Rebuilds the lobby for the new zone; the list is closed below whether or not the change
      // was granted.
      loadbosstg(ans);
    } else {
      Notice(ans["status"].AsString());
    }
    if (BossTG* lobby = self.Get()) lobby->ThoatXemKhu();
  });
}

// One button with three uses: it opens a closed panel, closes an open one whose input is blank,
// and otherwise sends the text. No line is added here; lines arrive through UsersChat.
void BossTG::Chat() {
  SceneObject* panel = menuChat.Get();
  if (!panel) return;
  if (!panel->activeSelf()) {
    panel->SetActive(true);
    return;
  }
  SceneObject* inputObj = engine::ChildAt(panel, 3);
  auto* input = inputObj ? inputObj->GetComponent<engine::InputField>() : nullptr;
  const std::string text(engine::text::Trim(input ? input->text() : std::string()));
  if (text.empty()) {
    panel->SetActive(false);
    return;
  }
  // Locked until the answer comes, so the same text is not sent twice.
  if (btnGuiChat) btnGuiChat->interactable = false;
  RequestJson d;
  d["noidung"] = text;
  engine::Ref<BossTG> self(this);
  engine::Ref<engine::InputField> field(input);
  net::Send("BossTG", kLop, "ChatbossTG", d, [self, field](const RequestJson& ans) {
    BossTG* lobby = self.Get();
    if (!lobby) return;
    if (Ok(ans)) {
      // Cleared only on success, so a refused message stays in the field.
      if (field) field->SetText("");
    }
    if (lobby->btnGuiChat) lobby->btnGuiChat->interactable = true;
  });
}

// Copies the template at child 0 of the list for each line; the text goes through ThoatRichText
// first because players type it.
void BossTG::AddChat(const std::string& txt) {
  SceneObject* list = engine::ChildAt(menuChat.Get(), {0, 0});
  SceneObject* templ = engine::ChildAt(list, 0);
  if (!templ) return;
  SceneObject* line = engine::Instantiate(templ, list, false);
  SetText(line, GamIns::ThoatRichText(txt));
  line->SetActive(true);
}

// The first of two steps: the server's description is shown as a question, and only a confirmed
// question leads to MuaBuff.
void BossTG::Buffchiso(const std::string& namechiso) {
  const RequestJson d = Chiso(namechiso);
  engine::Ref<BossTG> self(this);
  net::Send("BossTG", kLop, "XemBuffchisoboss", d, [self, namechiso](const RequestJson& ans) {
    if (!Ok(ans)) {
      Notice(ans["status"].AsString());
      return;
    }
    if (!CrGame::ins) return;
    // Captures a Ref and a copy of the name, since the player may confirm long after this callback
    // has returned.
    shell::Confirm("BossTG", ans["info"].AsString(), [self, namechiso] {
      if (BossTG* lobby = self.Get()) lobby->MuaBuff(namechiso);
    });
  });
}

void BossTG::MuaBuff(const std::string& name) {
  const RequestJson d = Chiso(name);
  net::Send("BossTG", kLop, "MuaBuffchisoboss", d, [](const RequestJson& ans) {
    // The status is shown for success and refusal alike, so there is no Ok test.
    Notice(ans["status"].AsString());
    if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("MenuXacNhan");
    if (CrGame* cr = CrGame::ins.Get()) Show(cr->panelLoadDao.Get(), false);
  });
}

// Shared by the short ranking, whose rows are copies, and the ranking pages, whose rows are fixed.
void BossTG::FillRow(SceneObject* row, const RequestJson& entry) {
  LoadAvatar(row, entry["idfb"].AsString());
  if (SceneObject* khung = row->FindChild("Khung")) khung->SetName(entry["idobject"].AsString());
  SetText(row->FindChild("txtname"), entry["Name"].AsString());
  SetText(row->FindChild("txtSatThuong"), entry["tongsatthuong"].AsString());
}

void BossTG::GetTop() {
  // Fetches the short ranking once per lobby; the flag is cleared when the answer has been
  // handled.
  if (!gettop) return;
  RequestJson d;
  d["top"] = trang - 1;
  d["trang"] = "0";
  engine::Ref<BossTG> self(this);
  net::Send("BossTG", kLop, "GetTopBossTG", d, [self](const RequestJson& ans) {
    BossTG* lobby = self.Get();
    if (!lobby) return;
    // The answer's status is not tested: an answer without "alltop" places no rows and
    // still ends the fetch, so a zone change neither asks again nor resets the countdown.
    SceneObject* templ = lobby->ItemTop.Get();
    SceneObject* list = lobby->ContentTop.Get();
    const auto all = ans["alltop"].Children();
    for (int k = 0; templ && list && k < static_cast<int>(all.size()) && k < kTopNgan; ++k) {
      SceneObject* row = engine::Instantiate(templ, list, false);
      lobby->FillRow(row, all[static_cast<std::size_t>(k)]);
      row->SetActive(true);
    }
    lobby->gettop = false;
  });
}

// Asks for the page after the current position: `top` holds the damage of the last row of the last
// full page, and 0 for the first page.
void BossTG::OpenMenuTop() {
  RequestJson d;
  d["top"] = top;
  d["trang"] = trangg;
  engine::Ref<BossTG> self(this);
  net::Send("BossTG", kLop, "GetTopBossTG", d, [self](const RequestJson& ans) {
    if (BossTG* lobby = self.Get()) lobby->ShowTopPage(ans);
  });
}

void BossTG::ShowTopPage(const RequestJson& ans) {
  const auto all = ans["alltop"].Children();
  if (all.empty()) {
    Notice("Chưa có xếp hạng");
    return;
  }
  const int count = static_cast<int>(all.size());
  // Odd pages set the mark that sangtrangtop compares with. With page 1 running from 900 to 400,
  // topcuoi is 900 and top 400, so paging on is allowed.
  if (trangg % 2 == 1) topcuoi = all[0]["tongsatthuong"].AsFloat();
  for (int k = 0; k < kTopTrang && k < static_cast<int>(HangTop.size()); ++k) {
    SceneObject* row = HangTop[static_cast<std::size_t>(k)].Get();
    if (!row) continue;
    // Hidden first, so rows beyond a short page do not keep showing the previous page's players.
    row->SetActive(false);
    if (count <= k) continue;
    const RequestJson& entry = all[static_cast<std::size_t>(k)];
    FillRow(row, entry);
    // `trang` is the rank of the page's first row: on page 2 it is 7, so the third row shows 9.
    const int rank = trang + k;
    SetText(row->FindChild("txtHang"), std::to_string(rank));
    if (engine::Image* medal = ImageOf(row, "Top")) {
      medal->sprite = rank == 1 ? Top1 : rank == 2 ? Top2 : rank == 3 ? Top3 : Top;
    }
    row->SetActive(true);
    const float dame = entry["tongsatthuong"].AsFloat();
    // Reaching the last row means the page is full and another may follow.
    if (k == kTopTrang - 1) {
      top = dame;
      sangtrang = true;
      break;
    }
    // A short page pulls the mark down to its last entry. If page 2 ends at 300 while top is still
    // 400, 400 < 300 fails and sangtrangtop goes no further.
    if (k + 1 == count) topcuoi = dame;
  }
  const RequestJson first = ans["dungsitienphong"];
  // This extra row appears only when the answer names a player for it.
  if (SceneObject* row = TopDau.Get(); row && !first["idfb"].AsString().empty()) {
    FillRow(row, first);
    row->SetActive(true);
  }
  Show(MenuTop.Get(), true);
}

void BossTG::sangtrangtop(int i) {
  // Moves forward only; going back to the start is done by closing the menu, which resets the
  // counters.
  if (!(top < topcuoi) || i < 1 || !sangtrang) return;
  trangg += 1;
  trang += kTopTrang;
  OpenMenuTop();
}

void BossTG::exitMenuTop() {
  // All three go back together, so the next OpenMenuTop asks for the first page from rank 1.
  top = 0;
  trang = 1;
  trangg = 1;
  Show(MenuTop.Get(), false);
}

void BossTG::DanhBoss() {
  net::Send("BossTG", kLop, "DanhBossTG", [](const RequestJson& ans) {
    if (!Ok(ans)) {
      Notice(ans["status"].AsString());
      return;
    }
    VienChinh* stage = Stage();
    if (!stage) {
      debug::LogWarning("BossTG: no battle stage; the fight does not start");
      return;
    }
    stage->GetDoiHinh("BossTG", CheDoDau::BossTG);
    ShowTowers(true);
    // Only the exact text "0" means that the buff is not held.
    if (ans["buffdame"].AsString() != "0")
      stage->HienIconSkill(kBuff, "Xanh", "iconBuffDame", false);
    if (ans["buffxuyengiap"].AsString() != "0") {
      stage->HienIconSkill(kBuff, "Xanh", "iconBuffXuyenGiap", false);
    }
    // HuyDangKy is deliberately not called here: UpdateHpBoss and BossDie must keep reaching the
    // fight.
    if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
  });
}

void BossTG::TrangBi() {
  modes::MoDoiHinh("BossTG");
}

void BossTG::Thoat() {
  // Registrations go before the server is told of the exit, so no pushed event reaches a lobby
  // that is closing.
  HuyDangKy();
  sceneObject()->SetActive(false);
  net::Emit("BossTG", "outbosstg");
  // Null selects the player's own island.
  VeDao(nullptr);
}

}  // namespace game
