// The small interface components: hold buttons, press tints, opening
// animations, materials by name, the sprite stretch, the parent relay, the
// pool boundary and the development grid.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "ShellFixture.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Register.h"
#include "game/shell/ButtonEvents.h"
#include "game/shell/CallParentFunction.h"
#include "game/shell/DestroyerBoundary.h"
#include "game/shell/DrawAxes.h"
#include "game/shell/MenuAnimations.h"
#include "game/shell/ScaleSpriteToScreen.h"
#include "game/shell/SetMaterial.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;

// ---- ButtonEvents -----------------------------------------------------------

struct HoldCase {
  // Also the suffix of the generated test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  float frameTime;
  int frames;  // frames with the pointer down, the press frame included
  bool image;
  // Expected counts. A press is either a click or a hold, so one of them is 1 and the other 0.
  int clicks, holds;
};
void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

// Not built on ShellTest, because each case needs a harness with its own frame time.
class HoldButton : public testing::TestWithParam<HoldCase> {};

// Holds the button for a set number of frames and checks which events fire and in what order. The
// hold must fire while the pointer is still down, the click only at the release.
TEST_P(HoldButton, ShortPressClicksLongPressHoldsAndBothRelease) {
  const HoldCase& c = GetParam();
  engine::Screen::SetSize(1920, 1080);
  engine::testing::Harness h({.frameTime = c.frameTime});
  h.Register(engine::RegisterUi);
  h.Register(game::Register);
  engine::testing::UiDriver ui(h);
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  SceneObject* button = engine::CreateUiObject("btnGiu", canvas);
  engine::Image* image = nullptr;
  if (c.image) {
    image = button->AddComponent<engine::Image>();
  } else {  // the hit area is a child's picture; the button has none to tint
    SceneObject* area = engine::CreateUiObject("vung", button);
    area->AddComponent<engine::Image>()->color = {0.2f, 0.2f, 0.2f, 1};
  }
  auto* events = button->AddComponent<ButtonEvents>();
  int clicks = 0, holds = 0, releases = 0;
  // One letter per event. The counters alone could not show that the release comes after the click
  // or hold.
  std::string order;
  events->OnClick.AddListener([&] { ++clicks; order += "c"; });
  events->OnHold.AddListener([&] { ++holds; order += "h"; });
  events->OnRelease.AddListener([&] { ++releases; order += "r"; });
  h.Step();

  ui.Press("Canvas/btnGiu");
  if (image) EXPECT_EQ(image->color, events->pressedColor);
  // Press has already run the first frame and the Step below runs the last, which leaves frames -
  // 2. With 4 frames of 0.125 s the timer stands at 0.375 s here and reaches 0.5 s in the last
  // one.
  h.StepFrames(c.frames - 2);
  EXPECT_EQ(holds, 0) << "not before the last frame of the press";
  h.Step();
  EXPECT_EQ(holds, c.holds) << "in the frame the timer reaches holdTime";
  // The release must add no frame time of its own: in the short case 7 * 0.07 = 0.49 s is a click,
  // but an eighth frame would make 0.56 s and a hold.
  ui.Release("Canvas/btnGiu");
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(holds, c.holds);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(order, c.holds ? "hr" : "cr");
  // The timer starts from zero again, so time from this press cannot count towards the next.
  EXPECT_EQ(events->holdTimer, 0);
  EXPECT_FALSE(events->isHolding);
  if (image) EXPECT_EQ(image->color, events->normalColor);
}

// 0.125 is exact in binary, so four frames add up to exactly 0.5 and test the limit itself, which
// counts as a hold. Both lengths also run without an image on the button, where there is nothing
// to tint.
INSTANTIATE_TEST_SUITE_P(
    Table, HoldButton,
    testing::Values(HoldCase{"short_0_49_s", 0.07f, 7, true, 1, 0},
                    HoldCase{"exactly_0_5_s", 0.125f, 4, true, 0, 1},
                    HoldCase{"exactly_0_5_s_without_tint", 0.125f, 4, false, 0, 1},
                    HoldCase{"short_without_tint", 0.07f, 7, false, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class WidgetsTest : public shelltest::ShellTest {
 protected:
  // The assets root of Graphics is static, so the old value is saved in the initializer, before
  // the body replaces it, and the destructor puts it back for other tests.
  WidgetsTest() : graphicsRoot_(engine::Graphics::assetsRoot()) {
    h.Register(engine::RegisterPhysics);
    engine::Graphics::SetAssetsRoot(shelltest::FixtureRoot().string());
  }
  ~WidgetsTest() override { engine::Graphics::SetAssetsRoot(graphicsRoot_); }

 private:
  std::string graphicsRoot_;
};

// Calls the two handlers directly, so neither a canvas nor an event system is needed.
TEST_F(WidgetsTest, SpriteButtonDarkensWhilePressed) {
  SceneObject* o = SceneObject::Create("btnSprite");
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  auto* tint = o->AddComponent<ButtonSpriteRender>();
  tint->spriteButton = sprite;
  engine::PointerEventData e;
  tint->OnPointerDown(e);
  EXPECT_EQ(sprite->color, (engine::Color{0.7169812f, 0.7169812f, 0.7169812f, 1}));
  tint->OnPointerUp(e);
  EXPECT_EQ(sprite->color, engine::Color::white());
}

// ---- opening animations -----------------------------------------------------

TEST_F(WidgetsTest, OpeningAnimationsRunAtEveryShow) {
  SceneObject* menu = SceneObject::Create("Menu");
  menu->SetActive(false);
  menu->AddComponent<AnimMenu>();
  SceneObject* panel = engine::CreateUiObject("Panel", nullptr);
  panel->SetActive(false);
  panel->GetComponent<engine::RectTransform>()->SetAnchoredPosition({40, -20});
  panel->AddComponent<AnimMenu1>();
  auto* rect = panel->GetComponent<engine::RectTransform>();
  for (int show = 0; show < 2; ++show) {
    const float y = rect->anchoredPosition().y;  // -20, then 0 after the first drop
    menu->SetActive(true);
    panel->SetActive(true);
    EXPECT_EQ(menu->localScale(), (Vec3{0.3f, 0.3f, 0}));
    // The drop starts 580 above where the panel stood when shown: at 560 the first time, from -20,
    // and at 580 the second time, from 0.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, y + 580);
    h.StepSeconds(0.7, 0.02f);
    EXPECT_EQ(menu->localScale(), (Vec3{1, 1, 0}));
    // The drop ends at y = 0 and not at the panel's earlier -20; x keeps its 40.
    EXPECT_EQ(panel->localPosition(), (Vec3{40, 0, 0}));
    menu->SetActive(false);
    panel->SetActive(false);
  }
}

TEST_F(WidgetsTest, RewardIconSpinsInFromAFreshRandomAngleToItsParent) {
  SceneObject* slot = SceneObject::Create("slot");
  slot->SetPosition({2, 3, 0});
  SceneObject* icon = SceneObject::Create("icon", slot);
  icon->SetActive(false);
  icon->AddComponent<HieuUngItem>();
  std::vector<float> angles;
  for (int show = 0; show < 3; ++show) {
    // Moved away before every show, so that ending at (2, 3) proves the icon travels to its parent
    // instead of having been there already.
    icon->SetPosition({-5, -5, 0});
    icon->SetActive(true);
    EXPECT_EQ(icon->localScale(), (Vec3{0.1f, 0.1f, 0}));
    // Read before any frame runs, while the icon still has its starting angle; by the end of the
    // animation it has turned to 0.
    const float z = icon->localEulerAngles().z;
    EXPECT_NEAR(z, std::round(z), 1e-3) << "a whole number of degrees";
    angles.push_back(z);
    h.StepSeconds(0.4, 0.02f);
    EXPECT_EQ(icon->localScale(), (Vec3{1, 1, 0}));
    EXPECT_NEAR(icon->localEulerAngles().z, 0, 1e-3);
    EXPECT_NEAR(icon->position().x, 2, 1e-4);
    EXPECT_NEAR(icon->position().y, 3, 1e-4);
    icon->SetActive(false);
  }
  // Fails only when all three angles agree. Two equal ones are allowed, since whole degrees can
  // repeat by chance.
  EXPECT_FALSE(angles[0] == angles[1] && angles[1] == angles[2]) << "seeded stream, fresh angles";
}

// ---- materials by name ------------------------------------------------------

TEST_F(WidgetsTest, ShaderByNameIsSetOnceAndTheComponentGoes) {
  SceneObject* o = SceneObject::Create("hat");
  o->SetActive(false);
  auto* sprite = o->AddComponent<engine::SpriteRenderer>();
  o->AddComponent<SetMaterial>()->materialName = "Glow";
  SceneObject* other = SceneObject::Create("khac");
  other->SetActive(false);
  auto* otherSprite = other->AddComponent<engine::SpriteRenderer>();
  other->AddComponent<SetMaterial>()->materialName = "KhongCo";
  o->SetActive(true);
  other->SetActive(true);
  h.Step();
  // The short name "Glow" is found under the "Shader Graphs/" prefix.
  EXPECT_EQ(sprite->material()->shader()->name(), "Shader Graphs/Glow");
  EXPECT_EQ(o->GetComponent<SetMaterial>(), nullptr);
  EXPECT_EQ(otherSprite->material()->shader()->name(), "Sprites/Default") << "unknown: unchanged";
}

// The particle material comes first and does not depend on the sprite's. Without a particle system
// the component stops before it reaches the sprite, even if that material exists.
TEST_F(WidgetsTest, ParticleThenSpriteMaterialWithWarningsForWhatIsMissing) {
  CaptureLog();
  // The objects are active at once, so the component is already live when its names are set. They
  // take effect because they are in place before the first Step.
  auto make = [](const std::string& name, const std::string& sprite) {
    SceneObject* o = SceneObject::Create(name);
    o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    auto* set = o->AddComponent<SetMaterial4>();
    set->paThparticleMaterial = "HatLua";
    set->namEspriteMaterial = sprite;
    return o;
  };
  SceneObject* both = make("both", "RongLua");
  SceneObject* noSprite = make("noSprite", "KhongCo");
  SceneObject* plain = SceneObject::Create("plain");
  auto* plainSprite = plain->AddComponent<engine::SpriteRenderer>();
  plain->AddComponent<SetMaterial4>()->namEspriteMaterial = "RongLua";
  h.Step();
  // The materials are told apart by their "_Hue": 30 for the particle one, 60 for the sprite one
  // and 0 for a sprite left as it was.
  auto particleMaterial = [](SceneObject* o) {
    return o->GetComponent<engine::ParticleSystemRenderer>()->sharedMaterial()->GetFloat("_Hue");
  };
  EXPECT_EQ(particleMaterial(both), 30);
  EXPECT_EQ(both->GetComponent<engine::SpriteRenderer>()->sharedMaterial()->GetFloat("_Hue"), 60);
  // The missing sprite material does not undo the particle material that was already set.
  EXPECT_EQ(particleMaterial(noSprite), 30);
  EXPECT_TRUE(Logged("Materials/KhongCo"));
  EXPECT_EQ(plainSprite->sharedMaterial()->GetFloat("_Hue"), 0) << "no particle system: nothing";
}

// Three objects: one complete, one without an Image and one whose material does not exist. Each
// failure has its own warning, and neither stops the others.
TEST_F(WidgetsTest, ImageTakesItsMaterialOrWarnsWhatIsMissing) {
  CaptureLog();
  SceneObject* o = engine::CreateUiObject("anh", nullptr);
  auto* image = o->AddComponent<engine::Image>();
  o->AddComponent<SetMaterialImage>()->pathmateral = "Materials/AnhSang";
  SceneObject* bare = SceneObject::Create("bare");
  bare->AddComponent<SetMaterialImage>()->pathmateral = "Materials/AnhSang";
  SceneObject* wrong = engine::CreateUiObject("sai", nullptr);
  wrong->AddComponent<engine::Image>();
  wrong->AddComponent<SetMaterialImage>()->pathmateral = "Materials/KhongCo";
  h.Step();
  EXPECT_EQ(o->GetComponent<SetMaterialImage>()->img.Get(), image);
  EXPECT_NE(image->material, nullptr);
  EXPECT_EQ(wrong->GetComponent<engine::Image>()->material, nullptr);
  // Two objects ask for this path, yet it may not be logged: the one without an Image is reported
  // by its object name, not as a missing material.
  EXPECT_FALSE(Logged("GameData/Materials/AnhSang"));
  EXPECT_TRUE(Logged("SetMaterialImage: \"bare\""));
  EXPECT_TRUE(Logged("GameData/Materials/KhongCo"));
}

// ---- sprite stretched over a canvas -----------------------------------------

TEST_F(WidgetsTest, SpriteIsStretchedOverTheCanvasOrLeftAlone) {
  SceneObject* canvasObject = engine::CreateUiObject("Canvasmenu", nullptr);
  canvasObject->GetComponent<engine::RectTransform>()->SetSize({1920, 1080});
  canvasObject->SetPosition({4, 2, 0});
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  SceneObject* bg = SceneObject::Create("bg");
  bg->SetPosition({0, 0, 7});
  auto* sprite = bg->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::Sprites::Load("GameData/Sprite/NenLanSu");  // placeholder
  ASSERT_TRUE(sprite->sprite);
  // The unscaled size in world units. The expected scale is canvas size over this, so a sprite 10
  // units wide would need 192 to cover 1920.
  const Vec3 size = sprite->sprite->bounds().size();

  auto* empty = SceneObject::Create("noSprite")->AddComponent<engine::SpriteRenderer>();
  // Refused calls come first, while the scale is still one and the position untouched, so any
  // partial change they made would show in the checks below.
  EXPECT_FALSE(ScaleSpriteToScreen::ScaleSprite(nullptr, canvas));
  EXPECT_FALSE(ScaleSpriteToScreen::ScaleSprite(sprite, nullptr));
  EXPECT_FALSE(ScaleSpriteToScreen::ScaleSprite(empty, canvas));
  EXPECT_EQ(empty->sceneObject()->localScale(), Vec3::one());
  EXPECT_EQ(bg->localScale(), Vec3::one());
  EXPECT_EQ(bg->position(), (Vec3{0, 0, 7}));

  EXPECT_TRUE(ScaleSpriteToScreen::ScaleSprite(sprite, canvas));
  EXPECT_NEAR(bg->localScale().x, 1920 / size.x, 1e-3);
  EXPECT_NEAR(bg->localScale().y, 1080 / size.y, 1e-3);
  EXPECT_EQ(bg->localScale().z, 1);
  // x and y come from the canvas, but z stays at 7: taking over the canvas's 0 would change the
  // depth at which the sprite is drawn.
  EXPECT_EQ(bg->position(), (Vec3{4, 2, 7}));
}

// ---- relay to the parent ----------------------------------------------------

class ManHinh : public engine::Component {
 public:
  // Only methods listed here can be called by name through the relay.
  static void Reflect(engine::Reflector<ManHinh>& r) { r.Method("MoQua", &ManHinh::MoQua); }
  void MoQua() { ++calls; }
  int calls = 0;
};

// The relay calls a method by name on the components of its parent and returns how many took the
// call, so 0 stands for an unknown name as well as for no parent.
TEST_F(WidgetsTest, AnimationReachesRegisteredMethodsOfTheParentOnly) {
  h.Register([](engine::Registry& r) { r.Add<ManHinh>("ManHinh"); });
  CaptureLog();
  SceneObject* screen = SceneObject::Create("MenuEvent");
  auto* a = screen->AddComponent<ManHinh>();
  // A second component of the same type, to show that the call goes to every match and does not
  // stop at the first.
  auto* b = screen->AddComponent<ManHinh>();
  SceneObject* anim = SceneObject::Create("anim", screen);
  auto* relay = anim->AddComponent<CallParentFunction>();
  anim->AddComponent<ManHinh>();  // its own object is not the parent

  EXPECT_EQ(relay->CallOfName("MoQua"), 2);
  EXPECT_EQ(a->calls + b->calls, 2);
  // A name the engine might know, but not a reflected method of the parent's components, so
  // nothing is called and the parent lives on.
  EXPECT_EQ(relay->CallOfName("Destroy"), 0);
  EXPECT_EQ(relay->CallOfName("KhongCo"), 0);
  EXPECT_TRUE(Logged("\"KhongCo\"; ignored"));
  // With the sum of 2 above, this means one call each, and that the two unknown names added none.
  EXPECT_EQ(a->calls, 1);
  anim->SetParent(nullptr);
  EXPECT_EQ(relay->CallOfName("MoQua"), 0) << "no parent: nothing";
}

// ---- pool boundary ----------------------------------------------------------

TEST_F(WidgetsTest, ObjectsEnteringTheBoundaryGoBackToTheirPool) {
  CaptureLog();
  // Without gravity the bodies stay where they are put, so only the SetPosition calls below bring
  // them into the boundary.
  engine::Physics2D::SetGravity({0, 0});
  SceneObject* wall = SceneObject::Create("Boundary");
  wall->SetPosition({0, -5, 0});
  wall->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
  wall->AddComponent<DestroyerBoundary>();

  SceneObject* original = SceneObject::Create("Den");
  original->SetActive(false);
  original->AddComponent<engine::Rigidbody2D>();
  original->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
  engine::ObjectPool pool(original);
  // Starts clear of the wall: centred at y = -4 with a height of 0.5, its lower edge is at -4.25,
  // while the wall is centred at -5.
  SceneObject* fallen = pool.Take({0, -4, 0});
  SceneObject* stray = engine::Instantiate(original, Vec3{0, 10, 0});
  // The copy is as inactive as its original, and an inactive object would never touch the
  // boundary.
  stray->SetActive(true);
  engine::Ref<SceneObject> strayRef(stray);
  // These frames let physics see both objects outside first, so that the later move is a real
  // entry.
  for (int i = 0; i < 3; ++i) h.Step(0.02f);
  EXPECT_TRUE(fallen->activeSelf()) << "still outside";
  fallen->SetPosition({0, -5, 0});
  stray->SetPosition({0.2f, -5, 0});
  for (int i = 0; i < 3; ++i) h.Step(0.02f);
  EXPECT_FALSE(fallen->activeSelf());
  // One and not two: the stray copy must not end up in a pool it did not come from. This is read
  // before Take, which empties the pool again.
  EXPECT_EQ(pool.idleCount(), 1);
  EXPECT_EQ(pool.Take({0, 0, 0}), fallen) << "reused";
  EXPECT_FALSE(strayRef) << "from no pool: destroyed";
  EXPECT_TRUE(Logged("came from no pool"));
  EXPECT_TRUE(wall->activeSelf());
}

// ---- development grid -------------------------------------------------------

TEST_F(WidgetsTest, GridCoversTheCameraViewAroundItsObject) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = 2;
  camera->SetAspect(1.5f);  // h = 4, w = 6
  SceneObject* o = SceneObject::Create("grid");
  o->SetPosition({10, 20, 5});
  auto* grid = o->AddComponent<DrawAxes>();
  grid->cellSize = 2.5f;
  const auto lines = grid->GridLines(camera);
  // ceil(6 / 2.5) = 3 each side: 7 vertical; ceil(4 / 2.5) = 2: 5 horizontal.
  ASSERT_EQ(lines.size(), 12u);
  // Vertical lines come first, from left to right: x = 10 - 3 * 2.5 = 2.5, and y runs over 20 ± 2,
  // half the view height. The object's z of 5 is not used.
  EXPECT_EQ(lines.front().from, (Vec3{2.5f, 18, 0}));
  EXPECT_EQ(lines.front().to, (Vec3{2.5f, 22, 0}));
  // The last line is the top horizontal one: y = 20 + 2 * 2.5 = 25, and x runs over 10 ± 3, half
  // the view width.
  EXPECT_EQ(lines.back().from, (Vec3{7, 25, 0}));
  EXPECT_EQ(lines.back().to, (Vec3{13, 25, 0}));
  // The line count is a division by the cell size, so zero has to give an empty grid.
  grid->cellSize = 0;
  EXPECT_TRUE(grid->GridLines(camera).empty());
  EXPECT_TRUE(grid->GridLines(nullptr).empty());
}

}  // namespace
}  // namespace game
