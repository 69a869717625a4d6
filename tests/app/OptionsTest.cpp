/*
 * Checks what the app takes in and what it reports: command line, client config, key names, touch
 * and mouse, the scene dump and the scripted walk. The option, config and key tests are tables
 * whose rows get their test names through CaseName. The later tests mostly build a small scene
 * under a Harness, step it, and read the result from Input, the dump or the objects themselves.
 * The Harness is made before the objects it runs, and the screen size is shared state, so a test
 * that shrinks it sets 1920 x 1080 again.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPress.h"
#include "app/ClientConfig.h"
#include "app/Options.h"
#include "app/PlatformInput.h"
#include "app/SceneDump.h"
#include "app/Startup.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiSystem.h"
#include "engine/testing/ui/UiDriver.h"
#include "engine/testing/Harness.h"
#include "tests/CaseName.h"

namespace {

// Short, distinct paths, so a value that falls through from the defaults is easy to tell from one
// given on the command line: ValuesAndDefaults expects "/c.json" because it passes no --config.
const app::Defaults kDefaults{"/a", "/c.json", "/d"};

// One row of the option table. The name becomes part of the GoogleTest name, so it must be unique
// within the table; errorPart is read just when ok is false.
struct OptionCase {
  const char* name;
  std::vector<std::string> args;
  bool ok;
  std::string errorPart;  // expected piece of the error line
};

class OptionErrors : public ::testing::TestWithParam<OptionCase> {};

// An accepted row checks that options came back, not their values. A refused one, such as
// {"--frames", "12x"}, must give no options and an error that contains "'12x'".
TEST_P(OptionErrors, ParsesOrRefusesWithOneLine) {
  const OptionCase& c = GetParam();
  app::ParseResult r = app::ParseOptions(c.args, kDefaults);
  EXPECT_EQ(r.options.has_value(), c.ok);
  if (!c.ok) {
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
    // The message has to fit one line, whatever argument it quotes.
    EXPECT_EQ(r.error.find('\n'), std::string::npos);
  }
}

// Values come as "--frames 10" or "--frames=3", and both spellings are covered. An empty value
// counts as a missing one: "--assets=" and "--scene=" are refused with the same "needs a ..."
// wording as an option that ends the line. A flag such as --headless refuses a value. A malformed
// step is quoted back whole, as in "not 'tap:'", so the user sees which of several steps is meant.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionErrors,
    ::testing::Values(
        OptionCase{"NoArguments", {}, true, ""},
        OptionCase{"HeadlessFrames", {"--headless", "--frames", "10"}, true, ""},
        OptionCase{"ValuesAfterEquals", {"--frames=3", "--log-level=debug"}, true, ""},
        OptionCase{"UnknownOption", {"--bogus"}, false, "unknown option '--bogus'"},
        OptionCase{"StrayArgument", {"extra"}, false, "unknown option 'extra'"},
        OptionCase{"FramesWithoutNumber", {"--frames"}, false, "--frames needs a number"},
        OptionCase{"ZeroFrames", {"--frames", "0"}, false, "at least 1"},
        OptionCase{"FramesNotANumber", {"--frames", "12x"}, false, "'12x'"},
        OptionCase{"NegativeFrames", {"--frames", "-4"}, false, "'-4'"},
        OptionCase{"ConfigWithoutFile", {"--config"}, false, "--config needs a file"},
        OptionCase{"EmptyAssets", {"--assets="}, false, "--assets needs a folder"},
        OptionCase{"UnknownLogLevel", {"--log-level", "loud"}, false, "unknown log level 'loud'"},
        OptionCase{"HeadlessWithValue", {"--headless=yes"}, false, "takes no value"},
        OptionCase{"SceneAndFrames", {"--scene", "EngineDemo", "--frames", "30"}, true, ""},
        OptionCase{"SceneWithoutName", {"--scene"}, false, "--scene needs a scene name"},
        OptionCase{"PressTwoButtons", {"--press", "btnChoi", "--press=Canvas/btnOk"}, true, ""},
        OptionCase{"PressWithoutName", {"--press"}, false, "--press needs a button name"},
        OptionCase{"FrameTimesWithoutFile", {"--frame-times"}, false, "--frame-times needs a file"},
        OptionCase{"EmptySceneName", {"--scene="}, false, "--scene needs a scene name"},
        OptionCase{"StepsAndUntil",
                   {"--step", "press:btnLaiRong", "--step=tap:BGDao0/Lai", "--step", "wait:MenuLaiRong",
                    "--until", "Canvasmenu/MenuLaiRong"},
                   true, ""},
        OptionCase{"StepWithUnknownAction", {"--step", "jump:btnA"}, false, "not 'jump:btnA'"},
        OptionCase{"StepWithoutObject", {"--step", "tap:"}, false, "not 'tap:'"},
        OptionCase{"StepWithoutAction", {"--step", "btnA"}, false, "not 'btnA'"},
        OptionCase{"TypeAndWaitForText", {"--step", "type:txtTen=Rồng=1", "--step", "wait:txtTen=Rồng=1"}, true, ""},
        OptionCase{"TypeWithoutText", {"--step", "type:txtTen"}, false, "not 'type:txtTen'"},
        OptionCase{"TypeWithoutObject", {"--step", "type:=Rồng"}, false, "not 'type:=Rồng'"},
        OptionCase{"UntilWithoutName", {"--until"}, false, "--until needs an object name"}),
    ::testsupport::CaseName{});

// Mixes both spellings in one command line and leaves out --config and --headless, so one parse
// shows given values, a default path and an unset flag side by side.
TEST(Options, ValuesAndDefaults) {
  auto r = app::ParseOptions({"--assets", "/x", "--data-dir=/dd", "--screenshot", "s.png",
                              "--frames", "7", "--log-level", "error", "--scene=EngineDemo"},
                             kDefaults);
  // ASSERT rather than EXPECT, because the lines below dereference the optional.
  ASSERT_TRUE(r.options);
  EXPECT_EQ(r.options->assets, "/x");
  EXPECT_EQ(r.options->config, "/c.json");
  EXPECT_EQ(r.options->dataDir, "/dd");
  EXPECT_EQ(r.options->screenshot, "s.png");
  EXPECT_EQ(r.options->frames, 7);
  EXPECT_EQ(r.options->logLevel, engine::log::Level::Error);
  EXPECT_EQ(r.options->scene, "EngineDemo");
  EXPECT_FALSE(r.options->headless);
  EXPECT_EQ(app::ParseOptions({}, kDefaults).options->scene, "");
}

const char* kGoodConfig = R"({
  "scheme": "https", "signInHost": "example.test",
  "requestKeyBase": "ABCDEFGHIJKLMNOPQRSTUV", "requestIvBase": "abcdef",
  "credentialPassphrase": "passphrase12"
})";

struct ConfigCase {
  const char* name;
  std::string text;
  std::string errorPart;  // empty: accepted
};

class ConfigErrors : public ::testing::TestWithParam<ConfigCase> {};

// The second argument of ParseClientConfig is just a label for messages here, since the text is
// passed directly. A refusal must carry that label as well as the row's errorPart, so the user
// learns both the file and the reason.
TEST_P(ConfigErrors, AcceptsOrNamesTheFault) {
  const ConfigCase& c = GetParam();
  app::ConfigResult r = app::ParseClientConfig(c.text, "client.json");
  if (c.errorPart.empty()) {
    EXPECT_TRUE(r.config.has_value()) << r.error;
  } else {
    // Stops here if the text was accepted, as there would be no refusal message to examine.
    ASSERT_FALSE(r.config.has_value());
    EXPECT_NE(r.error.find("client.json"), std::string::npos);
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

// Returns kGoodConfig with the first match of `from` replaced. `from` must occur in it: otherwise
// find gives npos and replace throws std::out_of_range. The search is case-sensitive, so "abcdef"
// passes over the upper-case key base and hits the IV base.
std::string Edit(const std::string& from, const std::string& to) {
  std::string s = kGoodConfig;
  s.replace(s.find(from), from.size(), to);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigErrors,
    ::testing::Values(
        ConfigCase{"Good", kGoodConfig, ""}, ConfigCase{"NotJson", "{", "not valid JSON"},
        ConfigCase{"BadJsonNamesLineAndColumn", "{\n  \"scheme\": }",
                   "parse error at line 2, column 13: not valid JSON"},
        ConfigCase{"BrokenTextNamesThePlace", Edit("\"https\",", "\"https\",,\n"),
                   "parse error at line 2, column 21"},
        ConfigCase{"NotAnObject", "[1]", "must be an object"},
        ConfigCase{"MissingScheme", Edit("\"scheme\": \"https\", ", ""), "missing \"scheme\""},
        ConfigCase{"UnknownScheme", Edit("\"https\"", "\"ftp\""), "\"scheme\""},
        ConfigCase{"HostNotAString", Edit("\"example.test\"", "42"),
                   "\"signInHost\" must be a string"},
        ConfigCase{"ShortKeyBase", Edit("ABCDEFGHIJKLMNOPQRSTUV", "short"), "22 printable"},
        ConfigCase{"ControlCharInIvBase", Edit("abcdef", "abc\\u0001ef"), "6 printable"},
        ConfigCase{"EmptyPassphrase", Edit("passphrase12", ""), "credentialPassphrase"},
        ConfigCase{"ZeroTimeout", Edit("\"https\",", "\"https\", \"requestTimeoutMs\": 0,"),
                   "\"requestTimeoutMs\" must be a whole number from 1"},
        ConfigCase{"FractionalSeconds",
                   Edit("\"https\",", "\"https\", \"downloadLowSpeedSeconds\": 2.5,"),
                   "\"downloadLowSpeedSeconds\""},
        ConfigCase{"TimeoutAsText",
                   Edit("\"https\",", "\"https\", \"requestConnectTimeoutMs\": \"10\","),
                   "\"requestConnectTimeoutMs\""}),
    ::testsupport::CaseName{});

// Limits missing from the text take the parser's built-in values, so changing a default there
// means changing the numbers here too.
TEST(ClientConfig, TimeLimitsTakeTheirKeysOrTheDefaults) {
  app::ConfigResult defaults = app::ParseClientConfig(kGoodConfig, "c.json");
  ASSERT_TRUE(defaults.config) << defaults.error;
  EXPECT_EQ(defaults.config->requestConnectTimeoutMs, 10000);
  EXPECT_EQ(defaults.config->requestTimeoutMs, 20000);
  EXPECT_EQ(defaults.config->downloadConnectTimeoutMs, 10000);
  EXPECT_EQ(defaults.config->downloadLowSpeedBytesPerSecond, 1024);
  EXPECT_EQ(defaults.config->downloadLowSpeedSeconds, 20);

  // Sets two of the five limits by inserting their keys after the scheme. A limit left out must
  // keep its default even though others are given.
  app::ConfigResult set = app::ParseClientConfig(
      Edit("\"https\",", "\"https\", \"requestTimeoutMs\": 1500, \"downloadLowSpeedSeconds\": 3,"),
      "c.json");
  ASSERT_TRUE(set.config) << set.error;
  EXPECT_EQ(set.config->requestTimeoutMs, 1500);
  EXPECT_EQ(set.config->downloadLowSpeedSeconds, 3);
  EXPECT_EQ(set.config->requestConnectTimeoutMs, 10000) << "the others keep their defaults";
}

// The replacement has 8 characters where 6 are required, so it is refused for its length, and the
// message must state the rule without quoting the value.
TEST(ClientConfig, ErrorNeverEchoesSecretValues) {
  app::ConfigResult r = app::ParseClientConfig(Edit("abcdef", "SECRET!!"), "c.json");
  // Without this check an accepted config with an empty error would pass the search below.
  ASSERT_FALSE(r.config);
  EXPECT_EQ(r.error.find("SECRET"), std::string::npos);
}

// A bare word after a finished value breaks the JSON syntax itself. A JSON library's own message
// may quote the text near the error, which here would include a key base, so just the position may
// be reported. Both the stray word and the value before it are looked for.
TEST(ClientConfig, ParseErrorNeverEchoesTheText) {
  app::ConfigResult r = app::ParseClientConfig(Edit("\"abcdef\"", "\"abcdef\" SECRET"), "c.json");
  ASSERT_FALSE(r.config);
  EXPECT_NE(r.error.find("parse error at line"), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find("SECRET"), std::string::npos);
  EXPECT_EQ(r.error.find("abcdef"), std::string::npos);
}

// Reads the real config from the source tree, so an edit to config/client.json that breaks a
// parser rule shows up here.
TEST(ClientConfig, ShippedConfigLoads) {
  app::ConfigResult r = app::LoadClientConfig(std::string(VELMORA_SOURCE_DIR) + "/config/client.json");
  EXPECT_TRUE(r.config.has_value()) << r.error;
}

// Two ways to fail before any parsing. The missing path must carry the system's own reason; a
// folder does exist, so it needs a reason of its own.
TEST(ClientConfig, UnreadableFileSaysWhy) {
  app::ConfigResult missing = app::LoadClientConfig("/nonexistent/velmora.json");
  ASSERT_FALSE(missing.config);
  EXPECT_NE(missing.error.find("cannot be read: No such file or directory"), std::string::npos)
      << missing.error;
  app::ConfigResult folder = app::LoadClientConfig(VELMORA_SOURCE_DIR);
  ASSERT_FALSE(folder.config);
  EXPECT_NE(folder.error.find("cannot be read: is a folder, not a file"), std::string::npos)
      << folder.error;
}

// The README's command line is what --help prints.
TEST(Options, ReadmeShowsTheHelpText) {
  std::string why;
  std::optional<std::string> readme =
      app::ReadWholeFile(std::string(VELMORA_SOURCE_DIR) + "/README.md", &why);
  ASSERT_TRUE(readme) << why;
  // Ends with the opening fence and its line break, so that adding its length lands on the first
  // character of the help text.
  const std::string heading = "## Command line\n\n```\n";
  size_t start = readme->find(heading);
  ASSERT_NE(start, std::string::npos);
  start += heading.size();
  // Searching from `start` skips the opening fence and finds the closing one.
  size_t end = readme->find("```", start);
  ASSERT_NE(end, std::string::npos);
  // Compared byte for byte. The piece includes the line break before the closing fence, so
  // UsageText must end with one, and a change to the help has to be copied into the README.
  EXPECT_EQ(readme->substr(start, end - start), app::UsageText());
}

}  // namespace

namespace {

// The name is both the input of KeyFromName and the source of the test's name, which is why
// TestName has to turn "Left Shift" into "Left_Shift" and "" into "Empty".
struct KeyCase {
  const char* name;
  engine::KeyCode key;
};

class KeyNames : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyNames, MapToTheEnginesKeys) { EXPECT_EQ(app::KeyFromName(GetParam().name), GetParam().key); }

using engine::KeyCode;
// Letters work in either case ("A", "z") and digits give the Alpha keys. Names without a mapping
// give KeyCode::None instead of failing: F13 is past the last function key known here, "Fx" has no
// number after the F, and the empty name is allowed too.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    ::testing::Values(KeyCase{"Return", KeyCode::Return}, KeyCase{"Backspace", KeyCode::Backspace},
                      KeyCase{"Left", KeyCode::LeftArrow},
                      KeyCase{"Left Shift", KeyCode::LeftShift}, KeyCase{"A", KeyCode::A},
                      KeyCase{"z", KeyCode::Z}, KeyCase{"7", KeyCode::Alpha7},
                      KeyCase{"F1", KeyCode::F1}, KeyCase{"F12", KeyCode::F12},
                      KeyCase{"F13", KeyCode::None}, KeyCase{"Fx", KeyCode::None},
                      KeyCase{"", KeyCode::None}, KeyCase{"Menu", KeyCode::None}),
    ::testsupport::CaseName{});

}  // namespace

namespace {

// Platform finger ids can be any number, even negative, while the game sees small ones counted
// from 0. Here 987654321 becomes 0 and -5 becomes 1; once the first finger has lifted, the new
// finger 42 gets 0 again.
TEST(PlatformInput, FingersGetSmallIdsThatAreReused) {
  engine::testing::Harness h;
  engine::InputSystem& in = engine::InputSystem::Install(h.runtime());
  app::PlatformInput feed(h.runtime(), in);
  using Phase = engine::PlatformEvents::TouchPhase;
  feed.Touch(987654321, Phase::Began, {10, 20});
  feed.Touch(-5, Phase::Began, {30, 40});
  h.Step();
  ASSERT_EQ(engine::Input::touchCount(), 2);
  EXPECT_EQ(engine::Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(engine::Input::GetTouch(1).fingerId, 1);
  feed.Touch(987654321, Phase::Ended, {10, 20});
  h.Step();
  // A second step, so that the ended touch has left the list before the new one arrives. The count
  // below is then 2: the finger still held and the new one.
  h.Step();
  feed.Touch(42, Phase::Began, {1, 2});
  h.Step();
  ASSERT_EQ(engine::Input::touchCount(), 2);
  bool reused = false;
  // Looks through both touches, since the order in which they are listed is not part of what is
  // tested.
  for (int i = 0; i < 2; ++i) reused = reused || engine::Input::GetTouch(i).fingerId == 0;
  EXPECT_TRUE(reused);
}

// The feed's events are read through engine::Input after a step. The mouse position comes from the
// button event itself; no separate move is sent.
TEST(PlatformInput, MouseAndKeysReachInput) {
  engine::testing::Harness h;
  engine::InputSystem& in = engine::InputSystem::Install(h.runtime());
  app::PlatformInput feed(h.runtime(), in);
  feed.MouseButton(0, true, {100, 200});
  feed.Key("Backspace", true, false);
  h.Step();
  EXPECT_TRUE(engine::Input::GetMouseButtonDown(0));
  EXPECT_EQ(engine::Input::mousePosition().x, 100);
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Backspace));
}

}  // namespace

namespace {

// The dump holds the tree's names and active flags, nested in sibling
// order, the persistent objects after the scene's, and no component fields.
TEST(SceneDump, NamesAndActiveFlagsOnly) {
  engine::testing::Harness h;
  h.Register(engine::RegisterUi);
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  engine::SceneObject* hidden = engine::SceneObject::Create("MenuXacNhan", canvas);
  hidden->SetActive(false);
  // The text sits under a hidden object, so it must not reach the dump; the last check searches
  // the whole output for it.
  engine::SceneObject::Create("txtThongBao", hidden)->AddComponent<engine::Text>()->text =
      "token=abc123";
  engine::SceneObject::Create("Nút \"OK\"", canvas);
  engine::SceneObject* keeper = engine::SceneObject::Create("NetworkManager");
  // Moves the object out of the ordinary scene, which is why scenes[0] holds one root below and
  // the object turns up in scenes[1].
  engine::DontDestroyOnLoad(keeper);
  h.Step();

  const std::string dump = app::DumpScenes();
  auto json = nlohmann::json::parse(dump);
  const auto& scene = json["scenes"][0];
  ASSERT_EQ(scene["objects"].size(), 1u);
  const auto& root = scene["objects"][0];
  // Compares the whole subtree, so an extra key such as "text" would fail as well. "active" is the
  // object's own flag: txtThongBao reads true although its parent is off. The quotes in the last
  // name show that names are escaped.
  EXPECT_EQ(root, nlohmann::json::parse(R"({"name": "Canvas", "active": true, "children": [
      {"name": "MenuXacNhan", "active": false, "children": [
        {"name": "txtThongBao", "active": true, "children": []}]},
      {"name": "Nút \"OK\"", "active": true, "children": []}]})"));
  EXPECT_EQ(json["scenes"][1]["name"], "DontDestroyOnLoad");
  EXPECT_EQ(json["scenes"][1]["objects"][0]["name"], "NetworkManager");
  EXPECT_EQ(dump.find("abc123"), std::string::npos);
}

}  // namespace

namespace {

// A label in view shows its text in the dump (the top bar's money, say); a
// password field's label shows only its mask.
TEST(SceneDump, LabelsInViewShowTheirTextAndPasswordsOnlyTheirMask) {
  engine::testing::Harness h;
  h.Register(engine::RegisterUi);
  engine::SceneObject* bar = engine::SceneObject::Create("TopBar");
  engine::SceneObject::Create("txtVang", bar)->AddComponent<engine::Text>()->text = "12.5K";
  engine::SceneObject* field = engine::SceneObject::Create("txtMatKhau", bar);
  engine::SceneObject* shown = engine::SceneObject::Create("Text", field);
  auto* input = field->AddComponent<engine::InputField>();
  input->contentType = engine::InputField::ContentType::Password;
  input->textComponent = shown->AddComponent<engine::Text>();
  h.Step();
  // Set after a first step, with another one following before the dump, so the label has had a
  // frame to take up the mask.
  input->SetText("hunter2");
  h.Step();

  const std::string dump = app::DumpScenes();
  // Copied, not bound by reference, because the parsed document is a temporary that ends with this
  // statement.
  const auto root = nlohmann::json::parse(dump)["scenes"][0]["objects"][0];
  EXPECT_EQ(root["children"][0]["text"], "12.5K");
  // One asterisk for each of the 7 characters typed.
  EXPECT_EQ(root["children"][1]["children"][0]["text"], "*******");
  EXPECT_EQ(dump.find("hunter2"), std::string::npos);
}

// Objects in view give their screen boxes as [left, top, width, height] in
// window pixels from the top-left corner: a UI rect scaled from the
// 1920 x 1080 reference to a 1280 x 720 window, a sprite-less world object's
// collider through the camera (720 px for 10 units); hidden ones give none.
TEST(SceneDump, ObjectsInViewGiveTheirScreenBoxesFromTheTopLeft) {
  engine::testing::Harness h;
  h.Register(engine::RegisterUi);
  h.Register(engine::RegisterRender);
  h.Register(engine::RegisterPhysics);
  engine::UiSystem::Install(h.runtime());
  engine::Screen::SetSize(1280, 720);
  engine::SceneObject* cam = engine::SceneObject::Create("Main Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>();
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* button = engine::CreateUiObject("btnChoi", canvas);
  auto* rt = engine::RectTransform::Of(button);
  // Anchor and pivot both at the top left, so the position reads as 300 units right and 150 down
  // from the canvas corner.
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({300, -150});
  rt->SetSizeDelta({600, 300});
  engine::CreateUiObject("Hidden", canvas)->SetActive(false);
  engine::SceneObject* coin = engine::SceneObject::Create("vangroi");
  coin->SetPosition({2, 1, 0});
  coin->AddComponent<engine::BoxCollider2D>()->size = {1, 0.5f};
  h.Step();

  const auto scene = nlohmann::json::parse(app::DumpScenes())["scenes"][0]["objects"];
  // The dump is already taken, so putting the shared size back changes nothing below.
  engine::Screen::SetSize(1920, 1080);
  const auto& ui = scene[1]["children"];
  // The scale is 1280 / 1920 = 2/3, which turns 300, 150, 600 and 300 units into 200, 100, 400 and
  // 200 pixels.
  EXPECT_EQ(ui[0]["rect"], nlohmann::json::parse("[200, 100, 400, 200]"));
  EXPECT_FALSE(ui[1].contains("rect"));
  // At 72 px a unit, the centre is 640 + 2 x 72 = 784 across and 360 - 72 = 288 down. The collider
  // is 72 x 36 px, so its corner lies at 784 - 36 = 748 and 288 - 18 = 270.
  EXPECT_EQ(scene[2]["hit"], nlohmann::json::parse("[748, 270, 72, 36]"));
  EXPECT_FALSE(scene[2].contains("rect")) << "nothing drawn";
}

// `n` frames of the game, each followed by the walk's own frame.
void StepWalk(engine::testing::Harness& h, app::AutoPress& walk, int n) {
  // The step comes first, so the walk acts on the state that the game has just reached.
  for (int i = 0; i < n; ++i) {
    h.Step();
    walk.Frame();
  }
}

// A 100 x 100 UI object with a picture at `pos` under `parent`.
engine::SceneObject* UiBox(const char* name, engine::SceneObject* parent, engine::Vec2 pos) {
  // The anchors stay as CreateUiObject leaves them, and `pos` then counts from the parent's centre
  // with y upwards. The Image is there to give the pointer something to hit.
  engine::SceneObject* o = engine::CreateUiObject(name, parent);
  auto* rt = o->GetComponent<engine::RectTransform>();
  rt->SetSizeDelta({100, 100});
  rt->SetAnchoredPosition(pos);
  o->AddComponent<engine::Image>();
  return o;
}

// A label gives each line's screen box, first line first, so a walk can
// tell which row a line lies beside: an empty first line has no width, and
// lines cut off below the rect are left out. Line height 24 units (the
// measure's 1.17 em at size 20), 16 px in a 1280 x 720 window.
TEST(SceneDump, LabelsGiveTheBoxOfEachLineShown) {
  engine::testing::Harness h;
  h.Register(engine::RegisterUi);
  engine::UiSystem::Install(h.runtime());
  engine::Screen::SetSize(1280, 720);
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::SceneObject* label = engine::CreateUiObject("txtSoLuong", canvas);
  auto* rt = engine::RectTransform::Of(label);
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetAnchoredPosition({300, -150});
  // 60 units hold two lines of 24; a third would end at 72, so "cut off" is left out of the dump.
  rt->SetSizeDelta({600, 60});
  auto* text = label->AddComponent<engine::Text>();
  text->fontSize = 20;
  text->text = "\nab\ncut off";
  h.Step();

  const auto dump = nlohmann::json::parse(app::DumpScenes());
  // Put back before the ASSERT below, which could otherwise leave the test with the small size
  // still set.
  engine::Screen::SetSize(1920, 1080);
  const auto& lines = dump["scenes"][0]["objects"][0]["children"][0]["lines"];
  ASSERT_EQ(lines.size(), 2u) << lines;
  EXPECT_EQ(lines[0], nlohmann::json::parse("[200, 100, 0, 16]"));
  EXPECT_EQ(lines[1][0], 200);
  EXPECT_EQ(lines[1][1], 116);
  // The width depends on how the text is measured, so it is just required to be positive; the
  // second top is 100 + 16 = 116.
  EXPECT_GT(lines[1][2], 0);
  EXPECT_EQ(lines[1][3], 16);
}

// A button is pressed once each time it comes into view, active and
// interactable, and not again while it stays there.
TEST(AutoPress, PressesEachTimeAButtonComesIntoView) {
  engine::testing::Harness h;
  h.Register(engine::RegisterUi);
  engine::SceneObject* menu = engine::SceneObject::Create("MenuChon");
  auto* button = engine::SceneObject::Create("btnChoi", menu)->AddComponent<engine::Button>();
  int clicks = 0;
  // Counts real onClick calls, to be compared at the end with the number of presses that Frame
  // reported.
  button->onClick.AddListener([&] { ++clicks; });
  menu->SetActive(false);
  h.Step();
  app::AutoPress press({"btnChoi"});

  EXPECT_EQ(press.Frame(), 0) << "out of view";
  menu->SetActive(true);
  // Being shown is not enough: the button isn't marked as handled while it can't be pressed, and
  // the press follows as soon as interactable turns true.
  button->interactable = false;
  EXPECT_EQ(press.Frame(), 0) << "not interactable";
  button->interactable = true;
  EXPECT_EQ(press.Frame(), 1);
  EXPECT_EQ(press.Frame(), 0) << "still in view";
  menu->SetActive(false);
  // A frame passes with the button hidden, so its next appearance counts as a new one.
  EXPECT_EQ(press.Frame(), 0);
  menu->SetActive(true);
  EXPECT_EQ(press.Frame(), 1) << "back in view";
  EXPECT_EQ(clicks, 2);
}

// A component that counts the pointer clicks it gets.
struct Clicks : engine::Component, engine::IPointerClickHandler {
  int n = 0;
  void OnPointerClick(engine::PointerEventData&) override { ++n; }
};

// A screen canvas on a 1920 x 1080 screen, the pointer driven through the
// input system as a player's would be.
class PointerWalk : public ::testing::Test {
 protected:
  // The UI types are registered before the driver is built and before the Canvas component is
  // added.
  PointerWalk() {
    h.Register(engine::RegisterUi);
    driver.emplace(h);
    canvas->AddComponent<engine::Canvas>();
  }
  // Members are initialised in the order they are declared, so the screen has its size before the
  // harness and the canvas exist.
  struct ScreenSize {
    ScreenSize() { engine::Screen::SetSize(1920, 1080); }
  } size_;
  engine::testing::Harness h;
  // Optional, so that its construction can wait for the constructor body, after RegisterUi.
  std::optional<engine::testing::UiDriver> driver;
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
};

// A walk's steps: each waits for its object, a press runs the button, a tap
// goes through the pointer (here to an object that only a pointer click
// reaches), and the walk is finished once the last step is done.
TEST_F(PointerWalk, StepsRunInOrderEachWaitingForItsObject) {
  auto ui = [](const char* name, engine::SceneObject* parent, engine::Vec2 pos) { return UiBox(name, parent, pos); };
  engine::SceneObject* menu = ui("Menu", canvas, {-400, 0});
  auto* open = ui("btnMo", menu, {})->AddComponent<engine::Button>();
  auto* tile = ui("Tile", canvas, {300, 200})->AddComponent<Clicks>();
  engine::SceneObject* done = ui("Done", canvas, {0, -300});
  int opened = 0;
  // The press must select the button before running onClick, as handlers may read the current
  // selection.
  open->onClick.AddListener([&] {
    ++opened;
    EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), open->sceneObject());
  });
  menu->SetActive(false);
  done->SetActive(false);
  // The first list holds buttons to press on each appearance, the second the steps. ParseAutoStep
  // returns an optional, so dereferencing it relies on these step texts being valid.
  app::AutoPress walk({}, {*app::ParseAutoStep("press:Canvas/Menu/btnMo"), *app::ParseAutoStep("tap:Tile"),
                           *app::ParseAutoStep("wait:Done")});
  auto frames = [&](int n) { StepWalk(h, walk, n); };

  frames(3);
  EXPECT_EQ(walk.stepsDone(), 0) << "the button is out of view";
  menu->SetActive(true);
  frames(4);  // the press, then the tap's press and release
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(tile->n, 1);
  EXPECT_EQ(walk.stepsDone(), 2);
  EXPECT_FALSE(walk.Finished()) << "Done is not shown yet";
  done->SetActive(true);
  frames(2);
  EXPECT_EQ(walk.stepsDone(), 3);
  EXPECT_TRUE(walk.Finished());
  // Finished steps are not run again while the walk waits for a later one.
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(tile->n, 1);

  // --until: the object must stay shown for kUntilFrames frames in a row.
  app::AutoPress until({}, {}, "Canvas/Done");
  auto untilFrames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      h.Step();
      until.Frame();
    }
  };
  untilFrames(app::AutoPress::kUntilFrames - 1);
  done->SetActive(false);
  untilFrames(1);
  done->SetActive(true);
  // The object has now been shown for 2 x (kUntilFrames - 1) frames in total, but just the run
  // since it came back counts, and that is one frame short.
  untilFrames(app::AutoPress::kUntilFrames - 1);
  EXPECT_FALSE(until.Finished()) << "hidden once: the count starts again";
  untilFrames(1);
  EXPECT_TRUE(until.Finished());
}

// A tap waits while another object is in front of its target (a panel
// still open, a dragon wandering over a building): a tap there would land on
// the cover. A hit on the target's own child counts as the target.
TEST_F(PointerWalk, ATapWaitsWhileSomethingCoversItsTarget) {
  engine::SceneObject* tileObject = UiBox("Tile", canvas, {300, 200});
  auto* tile = tileObject->AddComponent<Clicks>();
  // The pointer meets this child first. It has no click handler, so the click goes up to the
  // tile's.
  UiBox("Icon", tileObject, {});  // drawn over the tile, inside it
  // Created after the tile at the same place, so as a later sibling it is drawn in front and takes
  // the pointer.
  engine::SceneObject* cover = UiBox("Cover", canvas, {300, 200});
  auto* covered = cover->AddComponent<Clicks>();
  app::AutoPress walk({}, {*app::ParseAutoStep("tap:Tile")});

  StepWalk(h, walk, 5);
  EXPECT_EQ(walk.stepsDone(), 0);
  // The sum covers both mistakes: tapping the tile through the cover, and tapping the cover
  // itself.
  EXPECT_EQ(tile->n + covered->n, 0) << "nothing tapped while covered";
  cover->SetActive(false);
  StepWalk(h, walk, 3);
  EXPECT_EQ(walk.stepsDone(), 1);
  EXPECT_EQ(tile->n, 1) << "through its icon";
  EXPECT_EQ(covered->n, 0);
}

// drag: a pointer drag from one object to another, one move a frame: the
// dragged object gets the start, the moves and the end of the drag where
// the pointer lets go; the step counts as done only once it is released. A
// path names the shown one of siblings that share a name (here a hidden
// copy comes first).
TEST_F(PointerWalk, DragsThroughThePointerFromOneObjectToAnother) {
  auto ui = [this](const char* name, engine::Vec2 pos) { return UiBox(name, canvas, pos); };
  ui("Item", {0, -300})->SetActive(false);
  engine::SceneObject* item = ui("Item", {-600, 0});
  engine::SceneObject* slot = ui("Slot", {600, 300});
  // The drop end doesn't have to be hit by the pointer; its position is enough.
  slot->GetComponent<engine::Image>()->raycastTarget = false;
  std::vector<std::string> seen;
  engine::Vec2 endedAt;
  auto* trigger = item->AddComponent<engine::EventTrigger>();
  trigger->AddListener(engine::EventTriggerType::BeginDrag, [&](engine::PointerEventData&) { seen.push_back("begin"); });
  trigger->AddListener(engine::EventTriggerType::Drag, [&](engine::PointerEventData&) {
    // Collapses the moves into one entry, so the expected list doesn't depend on kDragMoves.
    // back() needs a non-empty list, which holds because BeginDrag is raised before the first
    // Drag.
    if (seen.back() != "drag") seen.push_back("drag");
  });
  trigger->AddListener(engine::EventTriggerType::EndDrag, [&](engine::PointerEventData& e) {
    seen.push_back("end");
    endedAt = e.position;
  });
  // Both ends are required: no '>' at all, nothing before it and nothing after it each give an
  // empty optional.
  EXPECT_FALSE(app::ParseAutoStep("drag:Item"));
  EXPECT_FALSE(app::ParseAutoStep("drag:>Slot"));
  EXPECT_FALSE(app::ParseAutoStep("drag:Item>"));
  app::AutoPress walk({}, {*app::ParseAutoStep("drag:Canvas/Item>Canvas/Slot")});
  auto frames = [&](int n) { StepWalk(h, walk, n); };

  frames(app::AutoPress::kDragMoves);  // the press, then all moves but the last
  EXPECT_EQ(walk.stepsDone(), 0) << "the pointer is still down";
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag"}));
  frames(3);
  EXPECT_EQ(walk.stepsDone(), 1);
  EXPECT_TRUE(walk.Finished());
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag", "end"}));
  // The slot is 600 right of and 300 above the centre of the 1920 x 1080 screen, so the release is
  // expected at 1560, 840, within a pixel.
  EXPECT_NEAR(endedAt.x, 960 + 600, 1);
  EXPECT_NEAR(endedAt.y, 540 + 300, 1);
}

// type: fills an input field as a player's typing does (the value, then the
// end of the edit); wait:NAME=TEXT holds until the label reads TEXT.
TEST(AutoPress, TypesIntoAFieldAndWaitsForALabelsText) {
  engine::testing::Harness h;
  h.Register(engine::RegisterUi);
  engine::SceneObject* menu = engine::SceneObject::Create("PanelDoiTen");
  auto* field = engine::SceneObject::Create("inputTen", menu)->AddComponent<engine::InputField>();
  auto* label = engine::SceneObject::Create("txtTen", menu)->AddComponent<engine::Text>();
  std::vector<std::string> ended;
  field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
  field->interactable = false;
  h.Step();
  // The first '=' ends the object's name, and later ones belong to the text: here the field is
  // PanelDoiTen/inputTen and the text "Rồng=Lửa".
  app::AutoPress walk({}, {*app::ParseAutoStep("type:PanelDoiTen/inputTen=Rồng=Lửa"),
                           *app::ParseAutoStep("wait:txtTen=Rồng=Lửa")});
  auto frames = [&](int n) { StepWalk(h, walk, n); };

  frames(2);
  EXPECT_EQ(walk.stepsDone(), 0) << "the field is not interactable";
  EXPECT_TRUE(ended.empty());
  field->interactable = true;
  frames(1);
  EXPECT_EQ(walk.stepsDone(), 1);
  EXPECT_EQ(field->text(), "Rồng=Lửa");
  // Exactly one entry, so the edit ends once, in the same frame in which the value is set.
  EXPECT_EQ(ended, std::vector<std::string>{"Rồng=Lửa"});
  // The start of the awaited text, to show that the label must match in full and not just begin
  // alike.
  label->text = "Rồng";
  frames(2);
  EXPECT_EQ(walk.stepsDone(), 1) << "the label reads another text";
  label->text = "Rồng=Lửa";
  frames(2);
  EXPECT_EQ(walk.stepsDone(), 2);
  EXPECT_TRUE(walk.Finished());
}

}  // namespace
