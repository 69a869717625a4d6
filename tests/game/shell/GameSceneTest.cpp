// The game scene "SampleScenetest" from the assets: every component type it
// names is registered, the singletons and the controller's references are
// in place, and the top bar's buttons reach the controller through the
// event system.

#include <gtest/gtest.h>

#include "GameSceneFixture.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/FakeNet.h"
#include "engine/render/Camera.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Image.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/ZoomCamera.h"
#include "game/net/Config.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/NetworkManager.h"
#include "game/shell/AudioManager.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Friend.h"

namespace game::shelltest {
namespace {

using engine::SceneObject;

// The scene is loaded in the constructor, so each test starts from a fresh load with the first
// frame already run.
class GameSceneTest : public GameSceneFixture {
 protected:
  GameSceneTest() { LoadGameScene(); }
};

TEST_F(GameSceneTest, LoadsWithEverySingletonInPlace) {
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "SampleScenetest");
  // The fixture's constructor starts capturing the log before this class loads the scene, so
  // whatever was logged during loading fails the test with its own text.
  for (const std::string& line : logged) ADD_FAILURE() << line;

  SceneObject* camera = SceneObject::FindWithTag("MainCamera");
  ASSERT_NE(camera, nullptr);
  // Fatal, because the lines below dereference `CrGame::ins`.
  ASSERT_TRUE(CrGame::ins);
  // These singletons must all sit on the object tagged as the main camera, so a second copy
  // elsewhere in the scene that took over `ins` would show up here.
  EXPECT_EQ(CrGame::ins->sceneObject(), camera);
  EXPECT_EQ(NetworkManager::ins->sceneObject(), camera);
  EXPECT_EQ(Inventory::ins->sceneObject(), camera);
  EXPECT_EQ(Friend::ins->sceneObject(), camera);
  EXPECT_NE(camera->GetComponent<ThuyenThucAn>(), nullptr);
  EXPECT_EQ(CrGame::ins->thuyen.Get(), camera->GetComponent<ThuyenThucAn>());
  ASSERT_NE(camera->GetComponent<ZoomCamera>(), nullptr);
  EXPECT_FALSE(camera->GetComponent<ZoomCamera>()->enabled()) << "the login enables it";
  EXPECT_EQ(DownLoadAssetBundle::ins->sceneObject(), camera);
  ASSERT_TRUE(AllMenu::ins);
  EXPECT_EQ(AllMenu::ins->sceneObject()->name(), "Canvasmenu");
  ASSERT_TRUE(AudioManager::SoundBg);
  EXPECT_TRUE(AudioManager::SoundBg->music());

  CrGame& g = *CrGame::ins;
  EXPECT_EQ(g.trencung.Get(), SceneObject::FindWithTag("trencung"));
  EXPECT_EQ(g.trencung->name(), "CanvasTrenCung");
  EXPECT_EQ(g.giaodien->name(), "Giaodien");
  // Holds pointers to the controller's own references, so the loop tests the fields themselves.
  // They are only checked for being set, not for what they point to.
  for (const auto* ref :
       {&g.menuload, &g.menulogin, &g.panelLoadDao, &g.PanelThangCap, &g.tuithucAn, &g.AllDao}) {
    EXPECT_TRUE(*ref);
  }
  EXPECT_TRUE(g.txtLoad && g.txtThangCap && g.txtLevel && g.txtVang && g.txtKimCuong &&
              g.txtDanhVong && g.txtnhac && g.txtamthanh && g.txtTimeQuaonl && g.FB_userName);
  EXPECT_TRUE(g.imgThanhLevel && g.FB_useerDp && g.khungAvatar && g.Bg && g.ngaydem);
  EXPECT_EQ(g.DangODao, 0);
  EXPECT_EQ(g.sodao, 7);
  EXPECT_TRUE(g.menulogin->activeSelf()) << "the loading screen stays up until the snapshot";
  EXPECT_EQ(g.NgayDem, "Ngay") << "the harness starts at 10:00";
  // At 10:00 the tint is fully transparent, the same result the hour table expects from 6:00 to
  // 15:59.
  EXPECT_EQ(g.ngaydem->color.a, 0);
  EXPECT_EQ(g.ServerName, "https://127.0.0.1:9/");
}

// Clicks go in by scene path, so the buttons' wiring in the scene is tested together with the
// methods it calls.
TEST_F(GameSceneTest, TopBarButtonsReachTheController) {
  CrGame& g = *CrGame::ins;
  // The loading screen is still up after the load and has to come down before the bar is clicked.
  g.menulogin->SetActive(false);  // as the login does
  h.Step();

  ui.Click("CanvasGame/Giaodien/CaiDat/btnChatLuongGame");
  EXPECT_EQ(
      g.giaodien->Find("CaiDat/btnChatLuongGame/txtCauHinh")->GetComponent<engine::Text>()->text,
      "Cấu hình trung bình");
  // The label and the stored setting change together, but the store holds an identifier, not the
  // text the player reads.
  EXPECT_EQ(SettingsStore::Current()->GetString("cauhinh"), "CauHinhTrungBinh");
  EXPECT_FALSE(audio_->started().empty()) << "the button's click sound";

  ui.Click("CanvasGame/Giaodien/CaiDat/btnNhac");
  EXPECT_EQ(g.txtnhac->text, "Nhạc: Tắt");

  ui.Click("CanvasGame/Giaodien/TienTe/btnNap");
  SceneObject* topUp = AllMenu::ins->Cached("MenuNapThe");
  ASSERT_NE(topUp, nullptr) << "the top-up screen is opened by name";
  EXPECT_TRUE(topUp->activeInHierarchy());
}

TEST_F(GameSceneTest, TheTopBarAvatarOpensTheOwnProfileAndTheGiftButtonAsksForTheGifts) {
  // The configuration is global, so the original is kept and put back at the end. The token needs
  // no such line, since the fixture's destructor clears it.
  const Config saved = CurrentConfig();
  Config cipher = saved;
  cipher.requestKeyBase = "TestKeyBase-0123456789";
  cipher.requestIvBase = "TstIV6";
  ASSERT_TRUE(Configure(cipher));
  LoginFacebook::token = "Tok3nABCDEFGHIJ.xyz";
  CrGame& g = *CrGame::ins;
  g.menulogin->SetActive(false);
  h.Step();
  ui.Click("CanvasGame/Giaodien/ChucNang/btnQuaOnline");
  const auto gifts = net.http().FindOpen("RequestSend23");
  ASSERT_TRUE(gifts.has_value()) << "the gift button asks for the gifts";
  // Both buttons send to "RequestSend23". Failing the first request closes it, so the later search
  // for an open one can only find the profile's.
  net.http().Fail(*gifts);
  h.Step();

  ui.Click("CanvasGame/Giaodien/ThongTin/Avatar");
  SceneObject* profile = AllMenu::ins->Cached("GiaoDienThongTin");
  ASSERT_NE(profile, nullptr);
  EXPECT_TRUE(profile->activeInHierarchy());
  EXPECT_EQ(profile->parent()->name(), g.trencung->name());
  // Looked up by type name, which works without the component's header and also shows that the
  // type is registered.
  EXPECT_NE(profile->GetComponent("MenuTTNguoichoi"), nullptr);
  EXPECT_TRUE(net.http().FindOpen("RequestSend23").has_value())
      << "the profile asks for the player's info";
  Configure(saved);
}

// The first click only opens a question. The sign-out comes with the confirm button, which
// destroys this scene and loads "Login".
TEST_F(GameSceneTest, LogoutAsksFirstThenSignsOut) {
  CrGame& g = *CrGame::ins;
  g.menulogin->SetActive(false);
  h.Step();
  ui.Click("CanvasGame/Giaodien/CaiDat/btnDangXuat");
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parent(), g.trencung.Get());
  EXPECT_EQ(dialog->FindChild("txtThongBao")->GetComponent<engine::Text>()->text,
            "Bạn muốn đăng xuất ?");

  // `g` is a plain reference and is dead once the scene is gone, so it must not be used after the
  // click. The `Ref` can still be asked whether its object exists.
  engine::Ref<CrGame> game = &g;
  // The dialog is made at run time, so its button is clicked by the point taken from the object
  // instead of by a scene path.
  ui.Click(
      engine::testing::UiDriver::PointOf(dialog->FindChild("btnChon")));  // the game scene goes
  EXPECT_FALSE(game);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Login");
}

TEST_F(GameSceneTest, NoticesAndTheOverlayUseTheScenesObjects) {
  CrGame& g = *CrGame::ins;
  g.OnThongBaoNhanh("Nhận thưởng thành công", 2, true);
  SceneObject* stack = AllMenu::ins->Cached("infoitem");
  ASSERT_NE(stack, nullptr);
  EXPECT_EQ(stack->parent(), g.trencung.Get());
  // Last among the siblings, so no other child of that canvas comes after the notices.
  EXPECT_EQ(stack->GetSiblingIndex(), g.trencung->ChildCount() - 1);

  g.menulogin->SetActive(false);
  // Opens the overlay that the click below has to close. The click lands on the overlay itself,
  // not on a button inside it.
  g.OnThongBao(true, "Lỗi", true);
  h.Step();
  ui.Click("CanvasTrenCung/menuload");
  EXPECT_FALSE(g.menuload->activeSelf()) << "a tap closes the overlay";
}

}  // namespace
}  // namespace game::shelltest
