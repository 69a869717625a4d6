// Scene loading: the old scene goes, DontDestroyOnLoad objects stay, async
// progress reaches 1, and builders see nothing awake until they finish.

#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/Harness.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::Scene;
using engine::SceneManager;
using engine::SceneObject;

// Registers small scenes with SceneManager, loads them through a Harness and checks which objects
// live on and in what order their callbacks ran. Recorder components write to one journal shared
// by all tests; TakeJournal returns its text and empties it, so each comparison covers only the
// frames since the last take. A load asked for through SceneManager takes effect in a later
// h.Step(). Registration order fixes the build indices 0 to 2, which the tests rely on.
struct Config : engine::Component {
  int value = 0;
  int seenInAwake = -1;

 protected:
  void Awake() override { seenInAwake = value; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The journal outlives a single test, so entries left by an earlier one would spoil the first
    // comparison.
    Journal().clear();
    SceneManager::RegisterScene("Login", [](Scene& s) {
      SceneObject* o = s.CreateObject("facebookManager");
      o->AddComponent<Recorder>();
      // The value is set after AddComponent returns. An Awake run inside AddComponent would record
      // 0, so a recorded 5 proves that waking waits for the builder.
      SceneObject::Create("Camera")->AddComponent<Config>()->value = 5;
    });
    SceneManager::RegisterScene("SampleScenetest", [](Scene&) {
      SceneObject::Create("Main")->AddComponent<Recorder>();
    });
    SceneManager::RegisterScene("Boot", [](Scene&) {
      SceneObject* keeper = SceneObject::Create("Keeper");
      engine::DontDestroyOnLoad(keeper);  // inside the builder: still asleep
      keeper->AddComponent<Config>()->value = 9;
    });
  }
  void TearDown() override { Journal().clear(); }
  engine::testing::Harness h;
};

TEST_F(SceneTest, LoadDiscardsTheOldSceneButKeepsPersistentObjects) {
  h.LoadScene("Login");
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Login");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  // Ref turns false once its object is destroyed, so it can be tested after the load, where a raw
  // pointer would dangle.
  Ref<SceneObject> keeper = SceneObject::FindActive("facebookManager");
  Ref<SceneObject> camera = SceneObject::FindActive("Camera");
  ASSERT_TRUE(keeper);
  ASSERT_TRUE(camera);
  EXPECT_EQ(camera->GetComponent<Config>()->seenInAwake, 5) << "Awake after the builder returned";
  engine::DontDestroyOnLoad(keeper.Get());
  // This frame uses up the keeper's Start and first Update, and the take below drops them. Without
  // it they would appear in the comparison after the load.
  h.Step();
  TakeJournal();

  SceneManager::LoadScene(1);
  EXPECT_TRUE(camera) << "the load waits for the end of the frame";
  h.Step();
  EXPECT_FALSE(camera);
  ASSERT_TRUE(keeper);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "SampleScenetest");
  EXPECT_EQ(SceneObject::FindActive("facebookManager"), keeper.Get());
  EXPECT_NE(SceneObject::FindActive("Main"), nullptr);
  // The keeper's Update comes first because the frame runs under the old scene and the swap
  // follows at its end. Main only wakes here; its Start waits for the next frame.
  EXPECT_EQ(TakeJournal(), "facebookManager.Update Main.Awake Main.OnEnable");
  h.Step();
  EXPECT_EQ(TakeJournal(), "Main.Start facebookManager.Update Main.Update");
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  h.LoadScene("Login");
  auto op = SceneManager::LoadSceneAsync("SampleScenetest");
  ASSERT_NE(op, nullptr);
  // Must be cleared before the first step, or the load could activate in that frame and never be
  // seen waiting.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0);
  h.Step();
  // 0.9 is where progress stops while activation is held back; 1 is reached only with the switch
  // itself.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  h.StepFrames(3);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Login");
  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "SampleScenetest");
}

TEST_F(SceneTest, PersistentObjectMadeByABuilderWakesWithTheSceneAndSurvives) {
  h.LoadScene("Boot");
  Ref<SceneObject> keeper = SceneObject::FindActive("Keeper");
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper->GetComponent<Config>()->seenInAwake, 9);
  // Boot is discarded here, so Keeper survives only if the mark it got while still asleep was
  // honoured.
  h.LoadScene("Login");
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(keeper->activeInHierarchy());
}

struct KeepsItself : engine::Component {
 protected:
  void Awake() override { engine::DontDestroyOnLoad(sceneObject()); }
};

// Root A moves to another scene while the roots of this one are being woken. A loop that advanced
// an index over the shrinking list would step from A at 0 to C at 1 and skip B.
TEST_F(SceneTest, RootKeepingItselfFromAwakeLetsEveryLaterRootWake) {
  SceneManager::RegisterScene("Roots", [](Scene&) {
    SceneObject::Create("A")->AddComponent<KeepsItself>();
    SceneObject::Create("B")->AddComponent<Recorder>();
    SceneObject::Create("C")->AddComponent<Recorder>();
  });
  h.LoadScene("Roots");
  // A is absent because KeepsItself writes nothing to the journal; its move is checked through its
  // scene's name below.
  EXPECT_EQ(TakeJournal(), "B.Awake B.OnEnable C.Awake C.OnEnable");
  h.Step();
  EXPECT_EQ(TakeJournal(), "B.Start C.Start B.Update C.Update");
  SceneObject* a = SceneObject::FindActive("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->scene()->name(), "DontDestroyOnLoad");
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
  h.LoadScene("Login");
  SceneManager::LoadScene("Nope");
  // Valid indices are 0 to 2 here, so 7 is out of range.
  SceneManager::LoadScene(7);
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
  h.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Login");
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 3);
}

class OneSceneSource : public engine::SceneSource {
 public:
  std::vector<std::string> SceneNames() const override { return {"FromData"}; }
  bool Has(std::string_view n) const override { return n == "FromData"; }
  engine::Result<bool> Build(std::string_view, Scene& s) override {
    s.CreateObject("Loaded");
    return engine::Result<bool>::Fail("row 3: bad value");  // partial content stays
  }
};

TEST_F(SceneTest, SourcesExtendTheBuildList) {
  SceneManager::AddSource(std::make_unique<OneSceneSource>());
  // The three registered scenes hold 0 to 2, so the names of a source follow from 3.
  EXPECT_EQ(SceneManager::SceneNameAt(3), "FromData");
  h.LoadScene("FromData");
  EXPECT_NE(SceneObject::FindActive("Loaded"), nullptr);
}

}  // namespace
}  // namespace enginetest
