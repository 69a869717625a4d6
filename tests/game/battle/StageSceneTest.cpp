// The battle stage of the real game scene "SampleScenetest" and the real
// battle screen template "GameData/Menu/GiaoDienPVP": the stage is found by
// its tag with its scene fields bound, the screen's every reference is bound,
// and the stage's opening and countdown reach every part of the screen they
// drive.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudio.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFiles.h"
#include "engine/net/FakeNet.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/data/Template.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Animator.h"
#include "game/battle/BienCuu.h"
#include "game/battle/PVEManager.h"
#include "game/battle/Register.h"
#include "game/shell/Inventory.h"
#include "game/battle/ThongKeDame.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/battle/timePvp.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/Register.h"
#include "game/shell/AudioManager.h"
#include "game/signin/LoginFacebook.h"
#include "tests/CaseName.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// Loads the real scene into a fresh fixture for each test, so the tests can change the stage and
// the screen freely. The helpers below return null instead of crashing when a piece is absent,
// which lets a test assert on the result and stop with a readable failure.
class StageSceneTest : public shelltest::GameSceneFixture {
 protected:
  // The mode types are registered before the scene loads, so that they are known by the time
  // objects and templates are built from data.
  StageSceneTest() {
    h.Register(modes::Register);
    LoadGameScene();
  }
  // Both of these are static state that outlives the fixture. Left as a battle set them, they
  // would leak into whichever test runs next in the same process.
  ~StageSceneTest() override {
    ThongKeDame::Set = false;
    VienChinh::Ops().Clear();
  }

  // The stage's component on the object tagged "vienchinh".
  VienChinh* Stage() {
    // Gives null both when nothing carries the tag and when the tagged object lacks the component.
    // The component is returned even while disabled, which is its normal state before a battle.
    SceneObject* o = SceneObject::FindWithTag("vienchinh");
    return o ? o->GetComponent<VienChinh>() : nullptr;
  }
  // The battle screen, created from its template the way the stage does.
  GiaoDienPVP* Hud() {
    // The AllMenu singleton is checked first because it comes from the scene; if it did not load,
    // the caller sees null rather than a crash.
    SceneObject* menu = AllMenu::ins ? AllMenu::ins->GetCreateMenu("GiaoDienPVP", nullptr, true, 1)
                                     : nullptr;
    return menu ? menu->GetComponent<GiaoDienPVP>() : nullptr;
  }
  // Past the loading cover, asks the stage for a line-up of `map` in `mode`; the
  // battle screen it opens, or null.
  GiaoDienPVP* OpenFight(const char* map, CheDoDau mode) {
    // The login menu is hidden first, standing in for a finished login. GetDoiHinh is then
    // followed by one frame before the screen's singleton is read. A missing stage also yields
    // null, so callers need one assertion for both failures.
    CrGame::ins->menulogin->SetActive(false);
    VienChinh* vc = Stage();
    if (vc == nullptr) return nullptr;
    vc->GetDoiHinh(map, mode);
    h.Step();
    return GiaoDienPVP::ins.Get();
  }
  // A null object or an index past the last child gives null, so a changed hierarchy shows up as a
  // failed expectation. The lower bound is not tested, so i must be zero or more.
  template <class T>
  static T* Part(const SceneObject* o, int i) {
    return o && i < o->ChildCount() ? o->Child(i)->GetComponent<T>() : nullptr;
  }

  engine::testing::FakeNet net;
};

// Pins the layout that the stage relies on by reference and by child index, so that an edit to the
// scene data which moves or unbinds something fails here first.
TEST_F(StageSceneTest, TheStageIsFoundByItsTagWithItsFieldsBound) {
  // Anything captured in the log while the scene loaded becomes a failure of its own, with the
  // logged text as its message.
  for (const std::string& line : logged) ADD_FAILURE() << line;
  VienChinh* vc = Stage();
  ASSERT_NE(vc, nullptr);
  SceneObject* stage = vc->sceneObject();
  EXPECT_EQ(stage->parent(), nullptr) << "a root of the scene";
  EXPECT_EQ(VienChinh::vienchinh.Get(), vc);
  EXPECT_FALSE(vc->enabled()) << "switched on per battle";

  // The singletons of the main camera.
  SceneObject* camera = SceneObject::FindWithTag("MainCamera");
  EXPECT_EQ(vc->camera.Get(), camera);
  EXPECT_TRUE(vc->net && vc->crgame && vc->inventory);

  // The map: child 0, hidden, with its background as child 0 that bounds the camera.
  ASSERT_TRUE(vc->MapVienChinh);
  // Compares identity, not just presence: the bound field has to be the very object that sits at
  // child 0.
  EXPECT_EQ(vc->MapVienChinh.Get(), stage->Child(0));
  EXPECT_FALSE(vc->MapVienChinh->activeSelf());
  ASSERT_TRUE(vc->imgMap);
  EXPECT_EQ(vc->imgMap->sceneObject(), vc->MapVienChinh->Child(0));
  EXPECT_TRUE(vc->imgMap->sprite);
  // The limits must be in order on both axes, since the camera clamp adds and subtracts the view
  // size from them.
  EXPECT_LT(vc->MapMinX, vc->MapMaxX);
  EXPECT_LT(vc->mapMiny, vc->MapMaxY);
  EXPECT_GE(vc->MapMaxX - vc->MapMinX, 20.0f) << "wide enough to drag the camera along";

  // The team roots with their towers as child 0.
  ASSERT_TRUE(vc->TeamXanh && vc->TeamDo);
  EXPECT_EQ(vc->TeamXanh->name(), "TeamXanh");
  EXPECT_EQ(vc->TeamDo->name(), "TeamDo");
  ASSERT_TRUE(vc->TruXanh && vc->TruDo);
  EXPECT_EQ(vc->TruXanh->name(), "truxanh");
  EXPECT_EQ(vc->TruDo->name(), "trudo");
  // The tower has to be child 0 of its team. Units are added behind it, so unit indices start at
  // 1, and a tower anywhere else would shift them.
  EXPECT_EQ(vc->TeamXanh->Child(0), vc->TruXanh.Get());
  EXPECT_EQ(vc->TeamDo->Child(0), vc->TruDo.Get());
  EXPECT_EQ(vc->TeamXanh->ChildCount(), 1) << "no units before a battle";
  EXPECT_EQ(vc->TeamDo->ChildCount(), 1);
  EXPECT_NE(vc->TruXanh->GetComponent<TruVienChinh>(), nullptr);
  EXPECT_NE(vc->TruDo->GetComponent<TruVienChinh>(), nullptr);
  EXPECT_LT(vc->TruXanh->position().x, vc->TruDo->position().x) << "blue on the left";
  // Both towers must stand within the map's horizontal limits, or the camera could not be brought
  // fully over them.
  for (const SceneObject* tru : {vc->TruXanh.Get(), vc->TruDo.Get()}) {
    EXPECT_GE(tru->position().x, vc->MapMinX);
    EXPECT_LE(tru->position().x, vc->MapMaxX);
  }

  // The holders, the backdrop and the pictures.
  ASSERT_TRUE(vc->PoolEffect && vc->ObjSkill && vc->vienchinhBg);
  EXPECT_FALSE(vc->PoolEffect->activeSelf()) << "shown while a battle runs";
  EXPECT_TRUE(vc->vienchinhBg->activeSelf()) << "shown at creation";
  EXPECT_TRUE(vc->thanhmaudo && vc->ChienTuongVang && vc->ChienTuongDo);
  // Three entries, matching the three skill buttons that the battle screen has under OSkill.
  EXPECT_EQ(vc->timeskill.size(), 3u);
  EXPECT_EQ(vc->chedodau, CheDoDau::Null);
}

// Loads by name the templates that battles ask for at run time. A missing or renamed asset would
// otherwise show up only in the middle of a fight.
TEST_F(StageSceneTest, TheUnitsBattleDataLoads) {
  ASSERT_TRUE(Inventory::ins);
  for (const char* effect : {"netranh", "chimang", "chimangdich", "hoisinh", "HieuUngBoi",
                             "DieAnim", "hutmau", "caylamcham", "banglamcham"}) {
    EXPECT_TRUE(Inventory::ins->GetEffect(effect)) << effect;
  }
  // The sheep: a BienCuu with the puff and the sheep, whose animator walks by "dichuyen".
  auto cuu = Inventory::LoadObjectResource("GameData/Skill/SkillBienCuu");
  ASSERT_TRUE(cuu && cuu->root());
  EXPECT_TRUE(cuu->root()->GetComponent<BienCuu>());
  // The count is asserted before Child(1) is read, because the sheep with the animator is the
  // second child.
  ASSERT_EQ(cuu->root()->ChildCount(), 2);
  const auto* sheepAnim = cuu->root()->Child(1)->GetComponent<engine::Animator>();
  ASSERT_TRUE(sheepAnim && sheepAnim->hasController());
  // FindParameter gives an index, so zero is a valid hit and a negative number means the parameter
  // does not exist.
  EXPECT_GE(sheepAnim->runtimeAnimatorController()->FindParameter("dichuyen"), 0);
  EXPECT_TRUE(PVEManager::GetSkillDra("KhongCo")) << "the fallback skill template";
  // The assets root is global, so the old value is kept and put back after the shader lookups. The
  // loop uses EXPECT rather than ASSERT, so a missing shader does not leave the test early and
  // skip the restore.
  const std::string graphicsRoot = engine::Graphics::assetsRoot();
  engine::Graphics::SetAssetsRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
  for (const char* shader : {"Shader Graphs/Spawn", "Shader Graphs/Glow"}) {
    EXPECT_TRUE(engine::Shader::Find(shader)) << shader;
  }
  engine::Graphics::SetAssetsRoot(graphicsRoot);
  // One row of the table: a dragon template and the stance its Idlle field must hold.
  struct Kind {
    const char* name;
    const char* stance;
  };
  // The stance is data and differs between templates: RongGio1 rests in "Flying" where the other
  // two use "Idlle".
  for (const Kind k : {Kind{"RongLua1", "Idlle"}, Kind{"RongDat1", "Idlle"}, Kind{"RongGio1", "Flying"}}) {
    auto t = Inventory::GetObjRong(k.name);
    ASSERT_TRUE(t && t->root()) << k.name;
    const auto* d = t->root()->GetComponent<DraInstantiate>();
    ASSERT_TRUE(d) << k.name;
    EXPECT_EQ(d->Idlle, k.stance) << k.name;
    EXPECT_EQ(d->draheight, DraHeight::DEFAULT) << k.name;
    EXPECT_FALSE(d->nameSkill.empty()) << k.name;
  }
  // Checked last, so that it covers the messages from the loads above as well as those from the
  // scene.
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

// Covers the parts a tower needs in order to be hit, to fall and to be refilled.
TEST_F(StageSceneTest, EachTowerHasItsBarPicturesAndAnimations) {
  VienChinh* vc = Stage();
  ASSERT_NE(vc, nullptr);
  for (SceneObject* o : {vc->TruXanh.Get(), vc->TruDo.Get()}) {
    ASSERT_NE(o, nullptr);
    auto* tru = o->GetComponent<TruVienChinh>();
    ASSERT_NE(tru, nullptr) << o->name();
    ASSERT_TRUE(tru->MauTru) << o->name();
    // A falling tower hides the parent of its fill image. If that parent were the tower itself,
    // the tower would vanish along with its bar before its death animation could be seen.
    EXPECT_NE(tru->MauTru->sceneObject()->parent(), o) << "the bar is the fill's parent";
    // One picture for each of the three bars, indexed by allmau. A refilled tower shows entry 2.
    EXPECT_EQ(tru->spriteMau.size(), 3u) << o->name();
    for (const auto& sprite : tru->spriteMau) EXPECT_TRUE(sprite) << o->name();
    const auto* anim = o->GetComponent<engine::Animator>();
    ASSERT_TRUE(anim && anim->hasController()) << o->name();
    // "die" is played when the tower falls and "trudungyen" when it is refilled, so both states
    // must exist under exactly these names.
    EXPECT_TRUE(anim->HasState("trudungyen") && anim->HasState("die")) << o->name();
  }
  for (const std::string& line : logged) ADD_FAILURE() << line;
}

// Walks the reflected fields instead of a written list, so a reference added to the screen later
// is checked without touching this test.
TEST_F(StageSceneTest, TheBattleScreenTemplateBindsEveryField) {
  GiaoDienPVP* hud = Hud();
  ASSERT_NE(hud, nullptr);
  for (const std::string& line : logged) ADD_FAILURE() << line;
  EXPECT_EQ(GiaoDienPVP::ins.Get(), hud);
  EXPECT_EQ(hud->sceneObject()->parent(), AllMenu::ins->sceneObject());

  // Every reference field the type reflects, whatever its name.
  const engine::TypeInfo* type = h.registry().TypeOf(*hud);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(type->name(), "GiaoDienPVP");
  int refs = 0;
  for (const engine::FieldInfo& f : type->fields()) {
    // Plain values such as numbers and strings have no binding to check, so they are skipped and
    // not counted.
    if (f.kind != engine::FieldKind::Ref) continue;
    ++refs;
    engine::Value v;
    ASSERT_TRUE(type->GetField(*hud, f.name, v).ok()) << f.name;
    // Two things can be null here: the pointer, if the value holds no object reference, and the
    // reference itself, if the template left it unbound.
    const engine::Ref<engine::Object>* ref = v.AsObject();
    EXPECT_TRUE(ref && *ref) << "field " << f.name << " is not bound";
  }
  // Guards the loop above: with no reflected references it would run through without checking
  // anything and still pass.
  EXPECT_GE(refs, 10);

  // The shapes the stage reaches by child index.
  SceneObject* root = hud->sceneObject();
  // Children 6 and 7 are switched on when a fight opens, so at least eight children must exist.
  ASSERT_GE(root->ChildCount(), 8);
  EXPECT_FALSE(root->Child(0)->activeSelf()) << "the skill-icon template";
  EXPECT_EQ(root->Child(1)->name(), "Xanh");
  EXPECT_EQ(root->Child(2)->name(), "Do");
  // The opening panel is used by position: a picture at 0, the countdown text at 1 and a second
  // text at 2, which a loss clears.
  EXPECT_NE(Part<engine::Image>(hud->panelBatdau.Get(), 0), nullptr);
  EXPECT_EQ(hud->panelBatdau->Child(1), hud->txtBatDau->sceneObject());
  EXPECT_NE(Part<engine::Text>(hud->panelBatdau.Get(), 2), nullptr);
  EXPECT_NE(hud->TxtTime->GetComponent<timePvp>(), nullptr);
  // The clock component must start disabled. If the template enabled it, the clock would run
  // before a fight had set its time.
  EXPECT_FALSE(hud->TxtTime->GetComponent<timePvp>()->enabled()) << "started by the set-up";
  // OSkill holds the gauge as child 0 and the row of skill buttons as child 1; both are reached by
  // index.
  SceneObject* gauge = hud->OSkill->Child(0);
  EXPECT_NE(Part<engine::Image>(gauge, 0), nullptr);
  EXPECT_NE(Part<engine::Text>(gauge, 1), nullptr);
  SceneObject* skills = hud->OSkill->Child(1);
  ASSERT_EQ(skills->ChildCount(), 3);
  // Under each button, child 0 is the level text and child 1 the cooldown image, which carries its
  // own text as child 0. Hiding the image therefore hides the cooldown number with it.
  for (int k = 0; k < 3; ++k) {
    SceneObject* b = skills->Child(k);
    EXPECT_NE(b->GetComponent<engine::Button>(), nullptr) << k;
    EXPECT_NE(Part<engine::Text>(b, 0), nullptr) << "level text " << k;
    EXPECT_NE(Part<engine::Image>(b, 1), nullptr) << "cooldown image " << k;
    EXPECT_NE(Part<engine::Text>(b->Child(1), 0), nullptr) << "cooldown text " << k;
  }
  // This text is shown by switching its parent on. Were it directly under the root, that would
  // switch the whole screen instead.
  EXPECT_NE(hud->txtHuyenTinh->sceneObject()->parent(), root) << "shown through its own parent";
  ASSERT_EQ(hud->hienPlayer->ChildCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SceneObject* plate = hud->hienPlayer->Child(i);
    EXPECT_NE(Part<engine::Image>(plate, 0), nullptr) << "avatar " << i;
    EXPECT_NE(Part<engine::Image>(plate, 1), nullptr) << "frame " << i;
    EXPECT_NE(Part<engine::Text>(plate, 2), nullptr) << "name " << i;
  }
}

// Runs the opening and then the countdown against the real template, checking after each stage
// what has been shown, hidden or locked.
TEST_F(StageSceneTest, OpeningAndCountdownDriveTheRealScreen) {
  CrGame::ins->menulogin->SetActive(false);  // as the login does
  h.Step();
  VienChinh* vc = Stage();
  ASSERT_NE(vc, nullptr);
  SceneObject* camera = SceneObject::FindWithTag("MainCamera");

  // The opening alone enables the stage, swaps the normal interface for the battle screen, centres
  // the camera on the map and shows the connecting message.
  vc->GetDoiHinh("BossTG", CheDoDau::BossTG);
  h.Step();
  EXPECT_TRUE(vc->enabled());
  GiaoDienPVP* hud = GiaoDienPVP::ins.Get();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->sceneObject()->activeInHierarchy());
  EXPECT_FALSE(CrGame::ins->giaodien->activeSelf());
  EXPECT_TRUE(vc->MapVienChinh->activeInHierarchy());
  EXPECT_FLOAT_EQ(camera->position().x, vc->MapVienChinh->position().x);
  EXPECT_FLOAT_EQ(camera->position().y, vc->MapVienChinh->position().y);
  EXPECT_EQ(hud->txtBatDau->text, "Đang kết nối tới máy chủ");
  EXPECT_TRUE(hud->panelBatdau->activeInHierarchy());
  EXPECT_TRUE(hud->sceneObject()->Child(6)->activeSelf());
  EXPECT_TRUE(hud->sceneObject()->Child(7)->activeSelf());

  hud->OSkill->SetActive(true);  // as a set-up with skills does
  // The countdown is a routine. A step of zero seconds lets it run its first part without time
  // passing, so the text is still "3" and the summon button is locked.
  vc->StartRoutine(vc->delayGame("nhacpvp"));
  h.Step(0);
  EXPECT_EQ(hud->txtBatDau->text, "3");
  EXPECT_TRUE(vc->PoolEffect->activeSelf());
  EXPECT_FALSE(hud->btnTrieuHoiSuPhu->interactable);
  // Steps 4.5 seconds in slices of 0.05, which is 90 frames and enough for the countdown to finish
  // and the panel to close.
  h.StepSeconds(4.5, 0.05f);
  EXPECT_FALSE(hud->panelBatdau->activeSelf());
  SceneObject* gauge = hud->OSkill->Child(0);
  EXPECT_EQ(Part<engine::Text>(gauge, 1)->text, "150");
  EXPECT_TRUE(hud->btnSetting->sceneObject()->activeInHierarchy());
  EXPECT_TRUE(hud->txtHuyenTinh->sceneObject()->activeInHierarchy());
  EXPECT_EQ(hud->txtHuyenTinh->text, "0");
  EXPECT_TRUE(hud->btnTrieuHoiSuPhu->interactable);
  SceneObject* skill0 = hud->OSkill->Child(1)->Child(0);
  // A cooling skill shows its cooldown image and has its button locked; both are checked because
  // they are separate objects.
  EXPECT_TRUE(skill0->Child(1)->activeSelf()) << "the first skill cools down";
  EXPECT_FALSE(skill0->GetComponent<engine::Button>()->interactable);
  // The path reads as the button row, the third button, then its cooldown image.
  EXPECT_FALSE(hud->OSkill->Child(1)->Child(2)->Child(1)->activeSelf()) << "the third is ready";
}

// The battle screen's dark overlay in the real scene: it lives outside the screen,
// so hiding the screen for a darkening leaves the overlay shown.
TEST_F(StageSceneTest, TheDarkOverlayStaysShownWhileTheScreenHides) {
  GiaoDienPVP* hud = OpenFight("Map1", CheDoDau::VienChinh);
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->paneltoi);
  SceneObject* canvas = SceneObject::FindWithTag("canvasGame");
  ASSERT_NE(canvas, nullptr) << "the scene tags the overlay's canvas";
  EXPECT_TRUE(hud->paneltoi->IsChildOf(canvas));
  // activeInHierarchy is the point of this check: an overlay placed under the screen could be
  // active itself and still be invisible once the screen is hidden.
  hud->SetPanelToi(true);
  EXPECT_TRUE(hud->paneltoi->activeInHierarchy());
  EXPECT_FALSE(hud->sceneObject()->activeSelf());
  hud->SetPanelToi(false);
  EXPECT_FALSE(hud->paneltoi->activeSelf());
  EXPECT_TRUE(hud->sceneObject()->activeSelf());
}

// The names are plain strings resolved when the music starts, so a missing clip would not fail the
// build. "nhacpvp" is the name the countdown test hands to delayGame.
TEST_F(StageSceneTest, TheFightMusicIsInTheAssets) {
  for (const char* name : {"nhacloidai", "nhacpvp"}) {
    EXPECT_NE(engine::AudioClip::Load(std::string("GameData/Sound/") + name), nullptr) << name;
  }
}

// A lost fight on the real screen: the stage leaves the fight, the clock
// stops and the result panel carries the loss text.
struct LossCase {
  // tb is the message handed to the stage and shown is the text the player must see; they differ
  // when the message is empty.
  const char* name;
  const char* tb;
  const char* shown;
};

// Reuses the scene fixture, so each row of the table starts from a newly loaded scene.
class StageLoss : public StageSceneTest, public ::testing::WithParamInterface<LossCase> {};

// Sets up by hand what a running fight would have, then loses it, so the checks do not depend on
// playing a battle through.
TEST_P(StageLoss, EndsTheFightAndShowsTheLoss) {
  const LossCase& c = GetParam();
  GiaoDienPVP* hud = OpenFight("Map1", CheDoDau::VienChinh);
  ASSERT_NE(hud, nullptr);
  VienChinh* vc = Stage();
  // As a running fight has it.
  vc->dangdau = true;
  hud->maxtime = 90;
  hud->TxtTime->sceneObject()->SetActive(true);
  hud->TxtTime->GetComponent<timePvp>()->SetEnabled(true);
  // Filled with text beforehand so that the later check for an empty string proves the loss
  // cleared it.
  Part<engine::Text>(hud->panelBatdau.Get(), 2)->text = "Sẵn sàng";
  AudioManager::SetSoundBg("nhacnen0", false);
  // Counts the voices marked as music at the moment of the call, so the same lambda serves before
  // and after the loss.
  auto music = [this] {
    int n = 0;
    for (const auto& v : audio_->voices()) n += v.music ? 1 : 0;
    return n;
  };
  // Without one music voice playing here, the zero expected at the end would prove nothing.
  ASSERT_EQ(music(), 1);
  ASSERT_FALSE(hud->menuWin->activeSelf());

  vc->Thua(c.tb);
  EXPECT_FALSE(vc->dangdau);
  EXPECT_EQ(hud->maxtime, 0);
  EXPECT_FALSE(hud->TxtTime->sceneObject()->activeSelf());
  EXPECT_FALSE(hud->TxtTime->GetComponent<timePvp>()->enabled());
  EXPECT_TRUE(hud->menuWin->activeInHierarchy());
  EXPECT_EQ(hud->thongtin->text, c.shown);
  EXPECT_EQ(Part<engine::Text>(hud->panelBatdau.Get(), 2)->text, "");
  EXPECT_TRUE(hud->btnSetting->sceneObject()->activeSelf());
  EXPECT_EQ(music(), 0) << "the music stops at a loss";
}

// The first row's message is shown unchanged; the second passes an empty one and expects the
// standard defeat text.
INSTANTIATE_TEST_SUITE_P(Table, StageLoss,
                         ::testing::Values(LossCase{"WithItsMessage",
                                                    "Trận đấu bị gián đoạn do mạng không ổn định",
                                                    "Trận đấu bị gián đoạn do mạng không ổn định"},
                                           LossCase{"Ordinary", "", "Bạn đã bị đánh bại"}),
                         ::testsupport::CaseName{});

}  // namespace
}  // namespace game::battletest
