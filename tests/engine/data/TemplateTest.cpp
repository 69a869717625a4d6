// Templates: JSON into a staged prototype, copies through Instantiate with
// references and persistent listeners pointing into each copy, and faulty
// files refused whole with the file and JSON path of the fault.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "DataFixture.h"
#include "engine/data/Template.h"

namespace enginetest {
namespace {

using engine::Instantiate;
using engine::Resources;
using engine::SceneObject;
using engine::Template;
using ::testing::HasSubstr;

// Uses DataTest's default set-up, in which "RectTransform" is registered. TemplateWithoutUiTest
// further down passes false to do without it.
class TemplateTest : public DataTest {};

// Load takes the path without its extension, while file() gives it back with ".json". The values
// checked below repeat what MenuTest.json holds, so an edit to that file has to be matched here.
TEST_F(TemplateTest, PrototypeHoldsTheFileAndNeverWakes) {
  auto t = Resources::Load<Template>("GameData/Menu/MenuTest");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->file(), "GameData/Menu/MenuTest.json");
  SceneObject* root = t->root();
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->isStaged());
  EXPECT_FALSE(root->activeInHierarchy());
  // The prototype must stay out of scene lookups, or game code searching for "MenuTest" by name
  // could get the template instead of a copy.
  EXPECT_EQ(SceneObject::FindActive("MenuTest"), nullptr);

  EXPECT_EQ(root->tag(), "trencung");
  EXPECT_EQ(root->layer(), 5);
  auto* rect = root->GetComponent<FakeRect>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(root->ComponentAt(0), rect);  // "rect" comes first
  EXPECT_EQ(rect->anchoredPosition, engine::Vec2(10, 20));
  EXPECT_EQ(rect->sizeDelta, engine::Vec2(300, 200));

  SceneObject* panel = root->Find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->localPosition(), engine::Vec3(1, 2, 0));
  // The angle is read back as a floating-point number and may differ from 90 in the last digits,
  // hence the tolerance. The position and scale are compared exactly.
  EXPECT_NEAR(panel->localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(panel->localScale(), engine::Vec3(2, 3, 1));
  EXPECT_EQ(root->Find("Footer")->localPosition(), engine::Vec3(0, -1, 5));

  // The next check shows that this object is inactive, so Find has to reach inactive children too.
  SceneObject* txt = root->Find("Panel/txt");
  ASSERT_NE(txt, nullptr);
  EXPECT_FALSE(txt->activeSelf());
  auto* label = txt->GetComponent<Label>();
  ASSERT_NE(label, nullptr);
  // The component's own enabled flag is read from the file separately from the object's active
  // flag. Both are off here, and neither may stand in for the other.
  EXPECT_FALSE(label->enabled());
  EXPECT_EQ(label->text, "Xác nhận");
  EXPECT_EQ(label->size, 24);
  EXPECT_EQ(label->color, engine::Color::FromBytes(255, 0, 0, 128));
  EXPECT_EQ(label->offset, engine::Vec2(1, 2));
  EXPECT_EQ(label->nums, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(label->icon.path, "GameData/Sprite/Vang");
}

// Two copies are made because one could not show the difference between a reference into the copy
// and one into something shared. Each reference is compared with an object looked up by path
// inside the same copy, so a pointer left aimed at the prototype or at the other copy fails.
TEST_F(TemplateTest, CopiesPointIntoThemselvesNotIntoTheTemplate) {
  auto t = Resources::Load<Template>("GameData/Menu/MenuTest");
  ASSERT_TRUE(t);
  SceneObject* canvas = SceneObject::Create("Canvas");
  SceneObject* a = Instantiate(*t, canvas);
  // This overload also takes a position. The parent canvas was never moved, so the world position
  // checked below equals the one passed in.
  SceneObject* b = Instantiate(*t, engine::Vec3(3, 4, 0), canvas);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  h.Step();
  EXPECT_EQ(a->name(), "MenuTest(Clone)");
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(b->position(), engine::Vec3(3, 4, 0));

  for (SceneObject* copy : {a, b}) {
    auto* d = copy->GetComponent<Dialog>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->count, 7);
    EXPECT_EQ(d->panel.Get(), copy->Find("Panel"));
    EXPECT_EQ(d->label.Get(), copy->Find("Panel/txt")->GetComponent<Label>());
    // Both fields have to end at the very same component, whichever way the file refers to it.
    EXPECT_EQ(d->labelByType.Get(), d->label.Get());
    ASSERT_EQ(d->rows.size(), 3u);
    EXPECT_EQ(d->rows[0].Get(), copy->Find("Panel"));
    EXPECT_EQ(d->rows[1].Get(), copy);
    // An entry without an object keeps its place in the list as null. Dropping it would shift the
    // indices of later entries and make the size 2 instead of 3.
    EXPECT_EQ(d->rows[2].Get(), nullptr);
    ASSERT_EQ(d->onOk.size(), 5u);
    for (const auto& call : d->onOk.calls) {
      // The target is tested before it is followed on the next line, since an unresolved one would
      // crash the test instead of failing it.
      ASSERT_TRUE(call.target);
      // Some of these calls act on the Dialog of the copy itself, as the changes to da below show,
      // so IsChildOf has to count an object as lying within itself.
      EXPECT_TRUE(call.target->sceneObject()->IsChildOf(copy)) << call.method;
    }
  }

  // Firing a's listeners changes a only: not b, not the prototype.
  auto* da = a->GetComponent<Dialog>();
  // The argument is the event's own value. Only the dynamic call receives it; SetCount still gets
  // the argument stored in the file, which is why count becomes 3.
  da->onOk.Invoke(true);
  EXPECT_EQ(da->closed, 1);
  EXPECT_EQ(da->count, 3);
  EXPECT_EQ(a->Find("Panel/txt")->GetComponent<Label>()->said, "Xin chào");
  EXPECT_EQ(da->picked, a->Find("Panel"));
  EXPECT_TRUE(da->flag);  // the dynamic call got the event's value

  auto* db = b->GetComponent<Dialog>();
  auto* proto = t->root()->GetComponent<Dialog>();
  EXPECT_EQ(db->closed + proto->closed, 0);
  // Both start from the 7 in the file. A listener still aimed at the prototype would turn proto's
  // count to 3, and one aimed at the wrong copy would do so to db's.
  EXPECT_EQ(db->count, 7);
  EXPECT_EQ(proto->count, 7);
  EXPECT_EQ(t->root()->Find("Panel/txt")->GetComponent<Label>()->said, "");
}

// The three listeners run in file order: one throws, one has lost its target, and the last sets
// count to 5. Only the last leaves a trace in the Dialog, so count == 5 proves that neither of the
// first two stopped the rest.
TEST_F(TemplateTest, ListenersSkipGoneTargetsAndSurviveAFailingCall) {
  auto t = Template::Parse(R"({"components": [{"type": "Dialog", "fields": {"onOk": [
        {"target": "@", "type": "Dialog", "method": "Throw"},
        {"target": "@Side", "type": "Dialog", "method": "Close"},
        {"target": "@", "type": "Dialog", "method": "SetCount", "arg": 5}]}}],
      "children": [{"name": "Side", "components": [{"type": "Dialog"}]}]})",
                           "GameData/Menu/L.json");
  ASSERT_TRUE(t) << t.error();
  SceneObject* copy = Instantiate(*t.value());
  // The step after Destroy comes before the event is fired, so that the second listener finds its
  // target gone.
  engine::Destroy(copy->Find("Side"));
  h.Step();
  LogCapture log;
  auto* d = copy->GetComponent<Dialog>();
  d->onOk.Invoke();
  EXPECT_EQ(d->count, 5);
  // One line for two listeners that did nothing: the throwing call is logged, while a target that
  // was destroyed is passed over in silence.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr("listener failed"));
}

// A template placed in a scene reaches a component outside its own tree
// through a scene path, looked up among active objects when it runs.
TEST_F(TemplateTest, ListenersWithASceneTargetFindItWhenTheyRun) {
  // A target starting with "/" is a scene path, while "@" stays within the template's tree.
  // Parsing succeeds although neither object exists yet, because the path is looked up only at
  // Invoke. The type and method are still checked while parsing, as the case
  // ListenerSceneTargetUnknownMethod shows.
  auto t = Template::Parse(R"({"components": [{"type": "Dialog", "fields": {"onOk": [
        {"target": "/Holder/Inner", "type": "Dialog", "method": "SetCount", "arg": 4},
        {"target": "/Holder", "type": "Dialog", "method": "Close"}]}}]})",
                           "GameData/Menu/S.json");
  ASSERT_TRUE(t) << t.error();
  SceneObject* copy = Instantiate(*t.value());
  auto* d = copy->GetComponent<Dialog>();
  {
    // The capture sits in its own block so that it has ended before the second one further down
    // begins, and the two counts stay apart.
    LogCapture log;
    d->onOk.Invoke();  // nothing of that name in the scene yet
    // Each of the two listeners logs its own failed lookup. This differs from a destroyed "@"
    // target, which is skipped without a line.
    EXPECT_EQ(log.lines.size(), 2u);
  }
  SceneObject* holder = SceneObject::Create("Holder");
  auto* outer = holder->AddComponent<Dialog>();
  SceneObject* inner = SceneObject::Create("Inner");
  inner->SetParent(holder, false);
  auto* in = inner->AddComponent<Dialog>();
  // The same event, unchanged, now finds both objects, so the earlier failure must not have been
  // remembered.
  d->onOk.Invoke();
  EXPECT_EQ(in->count, 4);
  EXPECT_EQ(outer->closed, 1);
  EXPECT_EQ(d->closed, 0) << "the copy's own Dialog is not the target";

  // Only the inner object is switched off. Holder stays active, so its listener runs again and
  // closed goes from 1 to 2, while the single log line names the path that was not found.
  inner->SetActive(false);
  LogCapture log;
  d->onOk.Invoke();
  EXPECT_EQ(in->count, 4) << "an inactive object is not found";
  EXPECT_EQ(outer->closed, 2);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr("/Holder/Inner"));
}

// Only the root takes its name from the file: "GameData/Menu/MenuNap.json" gives "MenuNap". A
// child without a name gets the general default instead.
TEST_F(TemplateTest, RootNameDefaultsToTheFileName) {
  auto t = Template::Parse(R"({"children": [{}]})", "GameData/Menu/MenuNap.json");
  ASSERT_TRUE(t) << t.error();
  EXPECT_EQ(t.value()->root()->name(), "MenuNap");
  EXPECT_EQ(t.value()->root()->Child(0)->name(), "SceneObject");
}

TEST_F(TemplateTest, UnloadedTemplateFreesItsPrototype) {
  // This Ref only watches the prototype. It must not keep it alive, and it turns false once the
  // object is destroyed, which the last check relies on.
  engine::Ref<SceneObject> proto;
  {
    auto t = Resources::Load<Template>("GameData/Menu/MenuTest");
    proto = t->root();
    // While t still holds the template nothing may be unloaded, so the count is 0.
    EXPECT_EQ(Resources::UnloadUnused(), 0);
  }
  // Letting go of the last handle does not free the template by itself. The prototype lives on
  // until UnloadUnused is called, which then reports one resource released.
  ASSERT_TRUE(proto);
  EXPECT_EQ(Resources::UnloadUnused(), 1);
  EXPECT_FALSE(proto);
}

// A root with a Dialog given `fields`, and "List" of `rows` children with a
// Label each whose text is the row's index; rows 5 and 30 are both named
// "dup", the others "row<i>".
std::string LargeList(int rows, const std::string& fields) {
  // `fields` is pasted in as it stands, so it has to be the inside of a JSON object: "key": value
  // pairs without the outer braces.
  std::string j = R"({"components": [{"type": "Dialog", "fields": {)" + fields +
                  R"(}}], "children": [{"name": "List", "children": [)";
  for (int i = 0; i < rows; ++i) {
    // Index 30 is the last child when there are 31 rows, the smallest size used, so both children
    // named "dup" are present at every size the test runs.
    const std::string name = i == 5 || i == 30 ? "dup" : "row" + std::to_string(i);
    j += std::string(i ? "," : "") + R"({"name": ")" + name +
         R"(", "components": [{"type": "Label", "fields": {"text": ")" + std::to_string(i) +
         R"("}}]})";
  }
  // Closes, from the inside out, the children of "List", "List" itself, the root's children and
  // the root.
  return j + "]}]}";
}

// References resolve the same way whether a parent has a few children or
// many (looked up by name through an index): the first child of a name,
// empty path parts skipped; fields set whatever order the file gives them in.
TEST_F(TemplateTest, ReferencesIntoSmallAndLargeObjectsFindTheFirstChildOfAName) {
  // 31 is the fewest rows that still include the second "dup". The larger sizes repeat the same
  // checks, so a lookup that changes its method as the number of children grows must give equal
  // results throughout.
  for (int rows : {31, 32, 40, 200}) {
    SCOPED_TRACE(rows);
    // The Dialog's fields in the reverse of their declared order.
    auto t = Template::Parse(
        LargeList(rows, R"("rows": ["@List/row29", "@List//row0", "@List/row4/"], "count": 3,
            "labelByType": "@List/row20:Label", "label": "@List/dup", "panel": "@List/dup")"),
        "GameData/Menu/X.json");
    ASSERT_TRUE(t) << t.error();
    SceneObject* list = t.value()->root()->Child(0);
    auto* d = t.value()->root()->GetComponent<Dialog>();
    ASSERT_NE(d, nullptr);
    // Child 30 has the same name, so an index that let later entries overwrite earlier ones would
    // return that one and fail here.
    EXPECT_EQ(d->panel.Get(), list->Child(5));
    ASSERT_NE(d->label.Get(), nullptr);
    // The text is the row's own index, so "5" shows which of the two "dup" rows the label came
    // from.
    EXPECT_EQ(d->label->text, "5");
    ASSERT_NE(d->labelByType.Get(), nullptr);
    EXPECT_EQ(d->labelByType->text, "20");
    ASSERT_EQ(d->rows.size(), 3u);
    EXPECT_EQ(d->rows[0].Get(), list->Child(29));
    // Written as "@List//row0" in the file; the next one ends in a slash. The empty parts of both
    // are ignored.
    EXPECT_EQ(d->rows[1].Get(), list->Child(0));
    EXPECT_EQ(d->rows[2].Get(), list->Child(4));
    EXPECT_EQ(d->count, 3);

    // No size used reaches row 9000. The error has to name the field and quote the path without
    // its "@", and read the same for small and large lists.
    auto missing =
        Template::Parse(LargeList(rows, R"("panel": "@List/row9000")"), "GameData/Menu/X.json");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error(),
              "GameData/Menu/X.json: /components/0/fields/panel: no child \"List/row9000\"");
  }
}

// ---- faulty templates -------------------------------------------------------

struct BadCase {
  // Also becomes the test's name in the test run, so it must be unique and may hold only letters,
  // digits and underscores.
  const char* name;
  const char* json;
  const char* error;  // the whole message, or its start for parse errors
};

// DataTest already brings in the test base class, so only the parameter interface is added.
// TestWithParam would add a second copy of that base.
class MalformedTemplateTest : public DataTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(MalformedTemplateTest, FailsWholeNamingFileAndPath) {
  const BadCase& c = GetParam();
  auto t = Template::Parse(c.json, "GameData/Menu/X.json");
  ASSERT_FALSE(t);
  EXPECT_THAT(t.error(), ::testing::StartsWith(c.error));
  // What follows the position in a parse error is not pinned down here. Every other message must
  // match to its last character, not just at its start.
  if (std::string_view(c.name) != "BadJson") {
    EXPECT_EQ(t.error(), c.error);
  }
  // This bites in cases such as UnknownType and MissingChild, where a valid Counter stands before
  // the fault in the file and may already exist when the fault is found.
  EXPECT_EQ(Counter::live, 0) << "a half-built tree was left behind";
}

// "Panel" exists but has no "btnChon", so the lookup fails at its second part, and the message
// quotes the whole path. The Counter in front of the Dialog serves the check for leftovers.
const char* kMissingChild = R"({"children": [{"name": "a"}, {"name": "Panel"}, {"name": "c",
    "components": [{"type": "Counter"}, {"type": "Dialog", "fields": {"panel": "@Panel/btnChon"}}]}]})";

// Columns count from 1: in BadJson the second comma is character 14. Keys in paths are escaped as
// in JSON Pointer, "~" as "~0" and "/" as "~1", so "a/b~c" appears as "a~1b~0c", while the quoted
// name stays as written. HugeNumber uses 1e300, which fits a double but not a float, whose largest
// value is about 3.4e38. The function at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTemplateTest,
    ::testing::Values(
        BadCase{"BadJson", R"({"name": "X",, })",
                "GameData/Menu/X.json: parse error at line 1, column 14"},
        BadCase{"NotAnObject", "[1]", "GameData/Menu/X.json: /: expected an object, got an array"},
        BadCase{"UnknownKey", R"({"nmae": "X"})",
                "GameData/Menu/X.json: /nmae: unknown key in an object"},
        BadCase{"UnknownComponentKey",
                R"({"components": [{"type": "Counter", "enabeld": false}]})",
                "GameData/Menu/X.json: /components/0/enabeld: unknown key in a component"},
        BadCase{"UnknownType", R"({"components": [{"type": "Counter"}, {"type": "Nope"}]})",
                "GameData/Menu/X.json: /components/1/type: unknown component type \"Nope\""},
        BadCase{"UnknownField", R"({"components": [{"type": "Label", "fields": {"txet": "a"}}]})",
                "GameData/Menu/X.json: /components/0/fields/txet: Label has no field \"txet\""},
        BadCase{"EscapedKeyDeepDown",
                R"({"children": [{"name": "a"}, {"name": "b", "children": [{"components": [
                  {"type": "Label", "fields": {"a/b~c": 1}}]}]}]})",
                "GameData/Menu/X.json: /children/1/children/0/components/0/fields/a~1b~0c: Label "
                "has no field \"a/b~c\""},
        BadCase{
            "WrongValueType", R"({"components": [{"type": "Label", "fields": {"size": "big"}}]})",
            "GameData/Menu/X.json: /components/0/fields/size: expected an integer, got a string"},
        BadCase{"Fraction", R"({"components": [{"type": "Label", "fields": {"size": 1.5}}]})",
                "GameData/Menu/X.json: /components/0/fields/size: Label.size: expected an integer, "
                "got a "
                "fraction"},
        BadCase{
            "BadColour", R"({"components": [{"type": "Label", "fields": {"color": "#ff00zz"}}]})",
            "GameData/Menu/X.json: /components/0/fields/color: a colour string is \"#rrggbb\" or "
            "\"#rrggbbaa\", got \"#ff00zz\""},
        BadCase{
            "BadListElement",
            R"({"components": [{"type": "Label", "fields": {"nums": [1, "2"]}}]})",
            "GameData/Menu/X.json: /components/0/fields/nums/1: expected an integer, got a string"},
        BadCase{"MissingChild", kMissingChild,
                "GameData/Menu/X.json: /children/2/components/1/fields/panel: no child "
                "\"Panel/btnChon\""},
        BadCase{"RefWithoutAt",
                R"({"components": [{"type": "Dialog", "fields": {"panel": "Panel"}}]})",
                "GameData/Menu/X.json: /components/0/fields/panel: an object reference starts with "
                "\"@\", "
                "got \"Panel\""},
        BadCase{"RefOfWrongType", R"({"children": [{"name": "P"}],
                  "components": [{"type": "Dialog", "fields": {"label": "@P"}}]})",
                "GameData/Menu/X.json: /components/0/fields/label: \"@P\" has no component of type "
                "Label"},
        BadCase{
            "RefToAbsentComponent", R"({"children": [{"name": "P"}],
                  "components": [{"type": "Dialog", "fields": {"label": "@P:Label"}}]})",
            "GameData/Menu/X.json: /components/0/fields/label: no component \"Label\" on \"@P\""},
        BadCase{"ListenerUnknownMethod", R"({"components": [{"type": "Dialog", "fields": {"onOk": [
                  {"target": "@", "type": "Dialog", "method": "Open"}]}}]})",
                "GameData/Menu/X.json: /components/0/fields/onOk/0/method: Dialog has no method "
                "\"Open\""},
        BadCase{"ListenerWrongArgument", R"({"components": [{"type": "Dialog", "fields": {"onOk": [
                  {"target": "@", "type": "Dialog", "method": "SetCount", "arg": "3"}]}}]})",
                "GameData/Menu/X.json: /components/0/fields/onOk/0/arg: Dialog.SetCount takes an "
                "integer, "
                "given a string"},
        BadCase{"ListenerNoComponent", R"({"children": [{"name": "P"}],
                  "components": [{"type": "Dialog", "fields": {"onOk": [
                  {"target": "@P", "type": "Dialog", "method": "Close"}]}}]})",
                "GameData/Menu/X.json: /components/0/fields/onOk/0/type: no component \"Dialog\" "
                "on \"@P\""},
        BadCase{"ListenerSceneTargetUnknownMethod",
                R"({"components": [{"type": "Dialog", "fields": {"onOk": [
                  {"target": "/Main Camera", "type": "Dialog", "method": "Open"}]}}]})",
                "GameData/Menu/X.json: /components/0/fields/onOk/0/method: Dialog has no method "
                "\"Open\""},
        BadCase{"TemplateInTemplate", R"({"children": [{"template": "GameData/Menu/MenuTest"}]})",
                "GameData/Menu/X.json: /children/0/template: templates can be placed in scene "
                "files only"},
        BadCase{"HugeNumber", R"({"scale": [1e300, 1]})",
                "GameData/Menu/X.json: /scale/0: number out of range"},
        BadCase{"BadPosition", R"({"position": [1]})",
                "GameData/Menu/X.json: /position: expected [x, y] or [x, y, z], got an array"}),
    [](const auto& p) { return std::string(p.param.name); });

class TemplateWithoutUiTest : public DataTest {
 protected:
  // Passing false leaves "RectTransform" unregistered, which is the state the test below needs.
  TemplateWithoutUiTest() : DataTest(false) {}
};

// The "rect" key stands for a component that is looked up by its registered name, so a file using
// it cannot load without that registration. The error points at /rect, the key in the file, and
// not at a component index.
TEST_F(TemplateWithoutUiTest, RectNeedsTheRegisteredRectTransform) {
  auto t =
      Template::Parse(R"({"components": [{"type": "Counter"}], "rect": {"sizeDelta": [1, 2]}})",
                      "GameData/Menu/X.json");
  ASSERT_FALSE(t);
  EXPECT_EQ(
      t.error(),
      "GameData/Menu/X.json: /rect: component type \"RectTransform\" is not registered (the UI "
      "module registers it)");
  // The Counter in the same file is valid, yet it must not outlive the failed parse.
  EXPECT_EQ(Counter::live, 0);
}

// Keys under "rect" are checked against the fields of RectTransform like any component's. Only the
// path differs: /rect/sizeDlta, with no "components" or "fields" part.
TEST_F(TemplateTest, RectFieldsAreTheComponentsFields) {
  auto t = Template::Parse(R"({"rect": {"sizeDlta": [1, 2]}})", "GameData/Menu/X.json");
  ASSERT_FALSE(t);
  EXPECT_EQ(t.error(),
            "GameData/Menu/X.json: /rect/sizeDlta: RectTransform has no field \"sizeDlta\"");
}

// Load reports failure by returning null and logging one line, whereas Parse hands the message
// back to its caller.
TEST_F(TemplateTest, MissingTemplateIsALoggedFailure) {
  LogCapture log;
  EXPECT_EQ(Resources::Load<Template>("GameData/Menu/Absent"), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_THAT(log.lines[0], HasSubstr("GameData/Menu/Absent"));
}

}  // namespace
}  // namespace enginetest
