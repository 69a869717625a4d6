// Scene files through the SceneManager's source hook: build order from the
// index, template nodes with overrides, references across the scene, and a
// faulty file that builds nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "DataFixture.h"
#include "ScratchDir.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFiles.h"

namespace enginetest {
namespace {

using engine::SceneManager;
using engine::SceneObject;
using ::testing::HasSubstr;

// Loads scenes from JSON files through SceneManager and checks the resulting object trees, their
// references and the logged errors. DataTest's constructor registers the component types and sets
// the Resources root first; InstallSceneFiles comes after it because the scenes are found under
// that root. The fixture scenes cover valid files and one faulty one, while the parameterised
// cases write a scene of their own to a scratch folder. The last test opens the game's own assets
// without installing them.
class SceneFilesTest : public DataTest {
 protected:
  // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot be
  // used in a constructor.
  SceneFilesTest() { EXPECT_TRUE(engine::InstallSceneFiles()); }
};

TEST_F(SceneFilesTest, IndexGivesTheBuildOrder) {
  ASSERT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
  EXPECT_EQ(SceneManager::SceneNameAt(0), "First");
  EXPECT_EQ(SceneManager::SceneNameAt(1), "Second");
  EXPECT_EQ(SceneManager::SceneNameAt(2), "Broken");
  // This call only asks for the load; the step below carries it out.
  SceneManager::LoadScene(1);
  h.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
  EXPECT_NE(SceneObject::FindActive("Only"), nullptr);
}

TEST_F(SceneFilesTest, TemplateNodesAndReferencesAcrossTheScene) {
  h.LoadScene("First");
  engine::Scene& scene = SceneManager::GetActiveScene();
  ASSERT_EQ(scene.name(), "First");
  ASSERT_EQ(scene.rootCount(), 2);
  SceneObject* canvas = scene.Root(0);
  EXPECT_EQ(canvas->name(), "Canvas");
  EXPECT_EQ(scene.Root(1)->name(), "Controller");
  ASSERT_EQ(canvas->ChildCount(), 2);

  SceneObject* menu = canvas->Child(0);
  EXPECT_EQ(menu->name(), "Menu");  // renamed
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_EQ(menu->localPosition(), engine::Vec3(4, 5, 0));
  SceneObject* plain = canvas->Child(1);
  EXPECT_EQ(plain->name(), "MenuTest");  // the template's root name, no "(Clone)"
  EXPECT_TRUE(plain->activeInHierarchy());
  EXPECT_EQ(plain->tag(), "trencung");

  // Each copy's own references point into that copy.
  auto* d = plain->GetComponent<Dialog>();
  EXPECT_EQ(d->panel.Get(), plain->Find("Panel"));
  EXPECT_EQ(menu->GetComponent<Dialog>()->panel.Get(), menu->Find("Panel"));

  // The scene's references reach into the copies.
  auto* ctl = scene.Root(1)->GetComponent<Dialog>();
  EXPECT_EQ(ctl->panel.Get(), menu->Find("Panel"));
  EXPECT_EQ(ctl->label.Get(), plain->Find("Panel/txt")->GetComponent<Label>());
  // The listener acts on one copy only: Menu's count is 11 although that copy is inactive, while
  // the other copy keeps its 7.
  ctl->onOk.Invoke();
  EXPECT_EQ(menu->GetComponent<Dialog>()->count, 11);
  EXPECT_EQ(d->count, 7);

  // Counts over the whole scene, since the fixture set the counter to zero before anything was
  // loaded.
  EXPECT_EQ(Counter::awoken, 1);
}

TEST_F(SceneFilesTest, FaultyFileBuildsNothing) {
  h.LoadScene("Second");
  // Sets the baseline: one Counter has woken, so the same number after the faulty load means that
  // no further one did.
  ASSERT_EQ(Counter::awoken, 1);
  // Created after the good load, so that only lines from the faulty one are counted.
  LogCapture log;
  h.LoadScene("Broken");
  // The switch still happens when the build fails: the new scene is active but empty, and the old
  // one is gone.
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Broken");
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
  EXPECT_EQ(Counter::awoken, 1) << "nothing of the faulty scene woke";
  // Zero needs two things: the Counter of the old scene was destroyed, and no half-built one was
  // left behind.
  EXPECT_EQ(Counter::live, 0);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(
      log.lines[0],
      HasSubstr(
          "Scenes/Broken.json: /objects/1/components/0/fields/panel: no child \"Fine/Missing\""));
}

struct BadScene {
  // Becomes part of the test's name, so it may hold only letters and digits, as GoogleTest
  // requires.
  const char* name;
  const char* json;
  const char* error;
};

// Without the UI module's RectTransform, so a template that needs it fails.
class MalformedSceneTest : public DataTest, public ::testing::WithParamInterface<BadScene> {
 protected:
  MalformedSceneTest() : DataTest(false) {}
};

TEST_P(MalformedSceneTest, NamesFileAndPath) {
  ScratchDir scratch;
  const std::filesystem::path& dir = scratch.path();
  std::filesystem::create_directories(dir / "Scenes");
  std::filesystem::create_directories(dir / "GameData/Menu");
  // The same template builds well in the tests above; here it fails at its /rect entry, which
  // needs the unregistered type.
  std::filesystem::copy_file(std::string(VELMORA_TEST_DIR) + "/assets/GameData/Menu/MenuTest.json",
                             dir / "GameData/Menu/MenuTest.json");
  std::ofstream(dir / "Scenes/index.json") << R"({"scenes": ["S"]})";
  std::ofstream(dir / "Scenes/S.json") << GetParam().json;
  // Has to come before InstallSceneFiles, or the fixture's own index would be read instead of the
  // one just written.
  engine::Resources::SetRoot(dir);
  ASSERT_TRUE(engine::InstallSceneFiles());
  LogCapture log;
  h.LoadScene("S");
  EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
  // Exactly one line: loading stops at the first fault and reports it once.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr(GetParam().error));
}

// Positions in the expected paths count from 0, so /objects/1 is the second object; the valid
// first one is not built either. Both override cases name a template that cannot load here, yet
// the error is about the key "tag", so keys are checked before the template is loaded, whichever
// is written first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSceneTest,
    ::testing::Values(
        BadScene{"MissingTemplate",
                 R"({"objects": [{"name": "a"}, {"template": "GameData/Menu/Nope"}]})",
                 "Scenes/S.json: /objects/1/template: no Template at \"GameData/Menu/Nope\""},
        BadScene{"FaultyTemplate", R"({"objects": [{"template": "GameData/Menu/MenuTest"}]})",
                 "Scenes/S.json: /objects/0/template: GameData/Menu/MenuTest.json: /rect: "
                 "component type "
                 "\"RectTransform\" is not registered"},
        BadScene{"OverrideNotAllowed",
                 R"({"objects": [{"template": "GameData/Menu/MenuTest", "tag": "x"}]})",
                 "Scenes/S.json: /objects/0/tag: unknown key in a template node"},
        BadScene{"OverrideBeforeTheTemplate",
                 R"({"objects": [{"tag": "x", "template": "GameData/Menu/MenuTest"}]})",
                 "Scenes/S.json: /objects/0/tag: unknown key in a template node"},
        BadScene{"RootReference", R"({"objects": [{"components": [{"type": "Dialog",
                   "fields": {"panel": "@"}}]}]})",
                 "Scenes/S.json: /objects/0/components/0/fields/panel: \"@\" names no object in a "
                 "scene file"},
        BadScene{"NoObjectsArray", R"({"objects": {}})",
                 "Scenes/S.json: /objects: expected an array"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(ShippedScenes, IndexListsTheGameScenesAndEachHasAFile) {
  engine::testing::Harness h;
  engine::Resources::SetRoot(std::string(VELMORA_SOURCE_DIR) + "/assets");
  auto source = engine::SceneFileSource::Open();
  ASSERT_TRUE(source) << source.error();
  const auto names = source.value()->SceneNames();
  // Fatal, because names[0] below would be out of bounds on an empty list.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], "Login");  // the first scene the client opens
  EXPECT_NE(std::find(names.begin(), names.end(), "SampleScenetest"), names.end());
  // Checks only that each listed file can be read; the scenes are neither parsed nor built.
  for (const auto& n : names)
    EXPECT_TRUE(engine::Resources::ReadFile("Scenes/" + n + ".json")) << n;
}

}  // namespace
}  // namespace enginetest
