// CrGame as the controller of the game scene: start-up, the frame's work,
// the loading overlay, the banner and the top-bar handlers.

#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/shell/Confirm.h"
#include "game/net/Link.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr float kBannerSeconds = 4;

}  // namespace

// Publishes members under string names that are independent of the C++ identifiers. When a member
// is renamed, its string has to stay as it is for code that looks it up by name, as SetReflected
// does with "ID" on the profile.
void CrGame::Reflect(engine::Reflector<CrGame>& r) {
  r.Field("GDien", &CrGame::GDien)
      .Field("imgTimeDragon", &CrGame::imgTimeDragon)
      .Field("imgThanhLevel", &CrGame::imgThanhLevel)
      .Field("menuload", &CrGame::menuload)
      .Field("btnOk", &CrGame::btnOk)
      .Field("menulogin", &CrGame::menulogin)
      .Field("PanelThangCap", &CrGame::PanelThangCap)
      .Field("txtLoad", &CrGame::txtLoad)
      .Field("txtThangCap", &CrGame::txtThangCap)
      .Field("txtLevel", &CrGame::txtLevel)
      .Field("MaxExp", &CrGame::MaxExp)
      .Field("nameCongtrinh", &CrGame::nameCongtrinh)
      .Field("VungCongTrinh", &CrGame::VungCongTrinh)
      .Field("txtVang", &CrGame::txtVang)
      .Field("txtKimCuong", &CrGame::txtKimCuong)
      .Field("txtDanhVong", &CrGame::txtDanhVong)
      .Field("MenuMoDao", &CrGame::MenuMoDao)
      .Field("panelLoadDao", &CrGame::panelLoadDao)
      .Field("tuithucAn", &CrGame::tuithucAn)
      .Field("DangODao", &CrGame::DangODao)
      .Field("NgayDem", &CrGame::NgayDem)
      .Field("TfrongInfo", &CrGame::TfrongInfo)
      .Field("ngaydem", &CrGame::ngaydem)
      .Field("Bg", &CrGame::Bg)
      .Field("giaodien", &CrGame::giaodien)
      .Field("leveldao", &CrGame::leveldao)
      .Field("menuInfoDao", &CrGame::menuInfoDao)
      .Field("khungAvatar", &CrGame::khungAvatar)
      .Field("FB_userName", &CrGame::FB_userName)
      .Field("txtnhac", &CrGame::txtnhac)
      .Field("txtamthanh", &CrGame::txtamthanh)
      .Field("txtTimeQuaonl", &CrGame::txtTimeQuaonl)
      .Field("FB_useerDp", &CrGame::FB_useerDp)
      .Field("AllDao", &CrGame::AllDao)
      .Field("BtnXemQuangCao", &CrGame::BtnXemQuangCao)
      .Field("sodao", &CrGame::sodao)
      .Field("trencung", &CrGame::trencung)
      .Field("timeNuiThanBi", &CrGame::timeNuiThanBi)
      .Field("xeminfodao", &CrGame::xeminfodao)
      .Field("choncongtrinh", &CrGame::choncongtrinh)
      .Method("Sapramat", &CrGame::Sapramat)
      .Method("OpenMenuTuiDo", &CrGame::OpenMenuTuiDo)
      .Method("DangXuat", &CrGame::DangXuat)
      .Method("DestroyObject", &CrGame::DestroyObject)
      .Method("SettingAmThanh", &CrGame::SettingAmThanh)
      .Method("SettingHieuUngAmThanh", &CrGame::SettingHieuUngAmThanh)
      .Method("SettingCauHinh", &CrGame::SettingCauHinh)
      .Method("OpenMenuLoad", &CrGame::OpenMenuLoad)
      .Method("TatThongBao", &CrGame::TatThongBao)
      .Method("SetPanelThangCap", &CrGame::SetPanelThangCap)
      .Method("QuaDao", &CrGame::QuaDao)
      .Method("MuaDao", &CrGame::MuaDao)
      .Method("XemNangCapDao", &CrGame::XemNangCapDao)
      .Method("NangCapDao", &CrGame::NangCapDao)
      .Method("InfoDao", &CrGame::InfoDao)
      .Method("DonDepDao", &CrGame::DonDepDao)
      .Method("BatDauReplay", &CrGame::BatDauReplay)
      .Method("OpenMapPhoBan", &CrGame::OpenMapPhoBan)
      .Method("VaoBossTheGioi", &CrGame::VaoBossTheGioi)
      .Method("OpenMenuDau", &CrGame::OpenMenuDau)
      .Method("OpenGiaoDienLanSu", &CrGame::OpenGiaoDienLanSu)
      .Method("OpenMenuRaKhoi", &CrGame::OpenMenuRaKhoi)
      .Method("XemThongTin", &CrGame::XemThongTin)
      .Method("CheckBiaGame", &CrGame::CheckBiaGame)
      .Method("btnHoTro", &CrGame::btnHoTro)
      .Method("LinkFanpage", &CrGame::LinkFanpage)
      .Method("OpenMenuNangSaoRongVangBac", &CrGame::OpenMenuNangSaoRongVangBac)
      .Method("XemQuaOnline", &CrGame::XemQuaOnline)
      .Method("OpenMenuEvent", &CrGame::OpenMenuEvent)
      .Method("OpenMenuEvent2", &CrGame::OpenMenuEvent2);
}

// ---- start-up and the frame --------------------------------------------------

void CrGame::Awake() {
  // StartDelay2 and the callbacks that look up the shell go through ins, so it is set in Awake,
  // ahead of the work in Start.
  ins = this;
  Link<GameScreen>::Set(this);
}

CrGameOps& CrGame::Ops() {
  // The table is created on the first call and shared by all shells. Libraries can thus register
  // operations before a CrGame exists, and the entries outlive any one scene.
  static CrGameOps ops("CrGame");
  return ops;
}

void CrGame::Start() {
  // Numbers are read and written with "." everywhere (engine/text), so the
  // decimal separator needs no set-up here.
  ReadSettings();

  // Must come before the search for the top-up button below, which walks the children of giaodien.
  giaodien = SceneObject::FindActive("Giaodien");
  thuyen = sceneObject()->GetComponent("ThuyenThucAn");

  if (SceneObject* canvas = SceneObject::FindActive("CanvasGame")) {
    for (const auto& piece : GDien) {
      if (piece) piece->SetParent(canvas, true);
    }
  } else if (!GDien.empty()) {
    debug::LogWarning("CrGame: no \"CanvasGame\" for the top-bar pieces");
  }
  // The pieces have their new parent now, or there was no canvas to take them; either way the list
  // is not needed again.
  GDien.clear();

  ApplyDayLook();

  // The top-up button sits one group below the top bar.
  SceneObject* btnNap = nullptr;
  if (giaodien) {
    // Looks through the groups of the top bar and stops at the first one that holds the button.
    for (int i = 0; i < giaodien->ChildCount() && !btnNap; ++i) {
      btnNap = giaodien->Child(i)->FindChild("btnNap");
    }
  }
  if (auto* button = btnNap ? btnNap->GetComponent<engine::Button>() : nullptr) {
    // The menus are looked up at each click rather than captured, so the button does not depend on
    // AllMenu being ready when Start runs.
    button->onClick.AddListener([] {
      if (AllMenu* menus = AllMenu::ins.Get()) menus->OpenMenu("MenuNapThe");
    });
  } else {
    debug::Log("CrGame: this scene has no top-up button \"btnNap\" on its top bar");
  }
}

void CrGame::Update() {
  // The timer ends at or slightly below zero, not exactly on it: 0.01 s left and a frame of 0.016
  // s give -0.006. Code that waits for its end should test for <= 0.
  if (timeNuiThanBi > 0) timeNuiThanBi -= engine::Time::deltaTime();
}

// Splits the 24 hours into three looks: 6 to 15 is day, 5, 16 and 17 are the half-light, and 18 to
// 4 is night. The half-light has its own tint and background but its night flag is false, so
// NgayDem still reads "Ngay" at 17 and turns to "Dem" at 18.
CrGame::DayLook CrGame::LookForHour(int hour) {
  if (hour >= 6 && hour <= 15) return {0.0f, "", false};
  if (hour == 5 || hour == 16 || hour == 17) return {0.3745098f, "BanNgayBG", false};
  return {1.0f, "BanDemBG", true};
}

void CrGame::ApplyDayLook() {
  const DayLook look = LookForHour(engine::Clock::Current().Now().hour);
  if (ngaydem) {
    ngaydem->color = {1, 1, 1, look.alpha};
  } else {
    debug::Log("CrGame: this scene has no day and night tint (ngaydem)");
  }
  // An empty background name means that the sprite the scene already has is kept, so nothing is
  // loaded.
  if (*look.background != '\0') {
    if (Bg) {
      Bg->sprite = Inventory::LoadSprite(look.background);
    } else {
      debug::Log("CrGame: this scene has no background image (Bg)");
    }
  }
  NgayDem = look.night ? "Dem" : "Ngay";
  if (look.night) {
    SceneObject* camera = SceneObject::FindWithTag("MainCamera");
    if (SceneObject* fireflies = camera ? camera->FindChild("DomDom") : nullptr) {
      fireflies->SetActive(true);
    }
  }
}

// ---- the loading overlay -------------------------------------------------------

void CrGame::OnThongBao(bool a, std::string_view tb, bool btok) {
  // The overlay and its text are set together, and btok decides whether a tap on the overlay is
  // accepted. A message with btok false therefore stays until code changes it, while true needs a
  // listener on the button to have an effect.
  if (!menuload) {
    debug::LogWarning("CrGame: no loading overlay (menuload)");
    return;
  }
  menuload->SetActive(a);
  if (txtLoad) txtLoad->text = std::string(tb);
  if (auto* button = menuload->GetComponent<engine::Button>()) button->SetEnabled(btok);
}

void CrGame::OnTaiDuLieuLoi() {
  if (menulogin) menulogin->SetActive(false);
  // The overlay is shown before its button is checked, because the tap on that button is the
  // player's way back. Without a button there is nothing to tap, so scene 0 is loaded at once.
  OnThongBao(true, "Không tải được dữ liệu trò chơi. Chạm để quay lại đăng nhập.", true);
  auto* button = menuload ? menuload->GetComponent<engine::Button>() : nullptr;
  if (!button) {
    debug::LogError("CrGame: the loading overlay has no button; back to sign-in now");
    engine::SceneManager::LoadScene(0);
    return;
  }
  if (backToSignIn_) return;  // one way back, however many downloads failed
  // A later failure shows the message again but adds no second listener, so one tap loads the
  // sign-in scene once.
  backToSignIn_ = true;
  // The listener has to remove itself, but its token exists only after AddListener returns. The
  // shared pointer is captured empty and filled by that assignment, well before a tap can read it.
  auto token = std::make_shared<engine::ListenerToken>();
  *token = button->onClick.AddListener([ref = engine::Ref<engine::Button>(button), token] {
    // The button is reached through a Ref because the listener may not assume that it still
    // exists.
    if (engine::Button* b = ref.Get()) b->onClick.RemoveListener(*token);
    engine::SceneManager::LoadScene(0);
  });
}

// ---- banner and top bar --------------------------------------------------------

void CrGame::SetPanelThangCap(bool set) {
  if (!PanelThangCap) return;
  if (!set) {
    SceneObject* effect = PanelThangCap->FindChild("EffLenCap");
    // The effect is moved under the menus before the panel is switched off, since a child of an
    // inactive object would vanish with it. Once moved, it is no longer found under the panel, and
    // later calls skip this step.
    if (effect && AllMenu::ins) effect->SetParent(AllMenu::ins->sceneObject(), true);
  }
  PanelThangCap->SetActive(set);
}

// The text is taken by value so that it survives the wait, and it tells whether the banner is
// still the same one. If "A" is shown at 0 s and "B" at 2 s, the timer of "A" wakes at 4 s, sees
// "B" and leaves it; the timer of "B" closes the banner at 6 s.
engine::Routine CrGame::offlencap(std::string offname) {
  co_await engine::Wait(kBannerSeconds);
  if (txtThangCap && txtThangCap->text == offname) SetPanelThangCap(false);
}

namespace {
// The action is a by-value parameter, so the coroutine keeps its own copy across the wait. An
// empty action is skipped, since calling an empty std::function throws.
engine::Routine RunAfter(std::function<void()> action, float sec) {
  co_await engine::Wait(sec);
  if (action) action();
}
}  // namespace

void CrGame::StartDelay2(std::function<void()> action, float sec) {
  // The routine is started on the current shell, so without one there is nothing to carry the wait
  // and the action never runs.
  if (!ins) {
    debug::LogWarning("CrGame.StartDelay2: no game shell to wait on; the action is dropped");
    return;
  }
  ins->StartRoutine(RunAfter(std::move(action), sec));
}

void CrGame::LoadExpRong(double exp, double maxexp) {
  // Uses Cached and not GetCreateMenu: progress is drawn only on an info panel that already
  // exists, and none is created for it.
  SceneObject* panel = AllMenu::ins ? AllMenu::ins->Cached("PanelInfoRong") : nullptr;
  // The bar is the first child of the panel's sixth child, so both child counts are checked before
  // indexing. Reordering the children of "PanelInfoRong" breaks this path.
  SceneObject* row = panel && panel->ChildCount() > 5 ? panel->Child(5) : nullptr;
  auto* bar = row && row->ChildCount() > 0 ? row->Child(0)->GetComponent<engine::Image>() : nullptr;
  if (!bar) {
    debug::LogWarning("CrGame.LoadExpRong: the menu \"PanelInfoRong\" with its bar is not open");
    return;
  }
  // The fill is the share of the level reached: 50 of 200 gives 0.25.
  bar->fillAmount = static_cast<float>(exp) / static_cast<float>(maxexp);
}

void CrGame::DestroyObject(SceneObject* g) {
  engine::Destroy(g);
}

void CrGame::Sapramat() {
  OnThongBaoNhanh("Sắp ra mắt!", 2, true);
}

// One handler serves two kinds of buttons and tells them apart by where the pressed one sits. If
// its grandparent is named "Giaodien", it is a top-bar button and opens the bag.
void CrGame::OpenMenuTuiDo() {
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events ? events->currentSelectedGameObject() : nullptr;
  SceneObject* holder = pressed ? pressed->parent() : nullptr;
  if (!holder) return;
  SceneObject* group = holder->parent();
  if (group && group->name() == "Giaodien") {
    SceneObject* bag = AllMenu::ins ? AllMenu::ins->sceneObject()->FindChild("menuTuiDo") : nullptr;
    if (bag) {
      bag->SetActive(true);
    } else {
      debug::LogWarning("CrGame: no bag window \"menuTuiDo\" under the menus");
    }
    return;
  }
  // Anywhere else the button's parent is taken as the window to close, and it is destroyed, not
  // just hidden. A button wired to this handler must therefore sit directly under the object that
  // may go.
  engine::Destroy(holder);
}

void CrGame::DangXuat() {
  // The sign-out is an operation of a later library and runs only once the player confirms. Ops()
  // is static, so the callback needs no shell.
  shell::Confirm("CrGame", "Bạn muốn đăng xuất ?", [] { Ops().Run("DangXuatFb"); });
}

}  // namespace game

namespace game {

engine::SceneObject* CrGame::FindRongDao(int dao, std::string_view id) const {
  // The path is island, then its "RongDao" group, then the dragon's id: dao 3 searches "BGDao3"
  // first.
  engine::SceneObject* island = FindObject(AllDao.Get(), "BGDao" + std::to_string(dao));
  return FindObject(FindObject(island, "RongDao"), id);
}

}  // namespace game
