// Reflection: fields set and read through generic values, methods called by
// name, and the errors a template loader reports.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/reflection/Reflect.h"

namespace enginetest {
namespace {

using engine::FieldKind;
using engine::Ref;
using engine::ReflectErrc;
using engine::Value;

// Stand-ins for scene objects and components: reflection needs only Object.
struct Thing : engine::Object {};
// Thing and Button are related only through Object. That lets the tests offer one where the other
// is declared and expect a refusal based on the object's real type.
struct Button : engine::Object {};

// Reflection treats this enum as FieldKind::Int, so Value(6) stores Online. Renumbering an
// enumerator changes which number the mode case has to pass.
enum class Mode { Null = 0, VienChinh = 1, Online = 6 };

// Carries one field for each conversion under test, plus methods that differ in parameter type.
// The initial values matter: small starts at 0, and a refused write is recognised by it still
// being 0 afterwards.
struct Screen : engine::Object {
  bool flag = false;
  int count = 0;
  uint8_t small = 0;
  Mode mode = Mode::Null;
  float speed = 0;
  double precise = 0;
  std::string title;
  engine::Vec2 size;
  engine::Vec3 pos;
  engine::Color tint;
  Ref<Thing> panel;
  Ref<Button> btnChon;
  engine::ResourcePath icon;
  std::vector<int> levels;
  std::vector<Ref<Thing>> rows;

  // Log of the calls that really reached the object. A refused call must leave no entry, so
  // comparing the joined log proves both that arguments arrived converted and that failures had no
  // effect.
  std::vector<std::string> calls;
  void deleteclick() { calls.push_back("deleteclick"); }
  void SetOn(bool on) { calls.push_back(on ? "SetOn(true)" : "SetOn(false)"); }
  void Pick(int i) { calls.push_back("Pick(" + std::to_string(i) + ")"); }
  // std::to_string prints six decimals, so 1 becomes "1.000000" and the first four characters
  // leave "1.00" in the log.
  void Volume(float v) { calls.push_back("Volume(" + std::to_string(v).substr(0, 4) + ")"); }
  void Open(const std::string& s) { calls.push_back("Open(" + s + ")"); }
  // Logs null separately because an empty Ref is a legal argument here, while an empty Value is
  // refused before the method runs.
  void Target(Thing* t) { calls.push_back(t ? "Target(thing)" : "Target(null)"); }
  // Covers a const method with a result. It writes nothing to the log, so the Ok code is what the
  // call test sees of it.
  int Answer() const { return 42; }

  // The strings are the lookup keys for SetField, GetField, FindField and Call, so they must match
  // the names in the test tables. The execution order set at the end is inherited as well:
  // EventScreen is expected to report -5.
  static void Reflect(engine::Reflector<Screen>& r) {
    r.Field("flag", &Screen::flag)
        .Field("count", &Screen::count)
        .Field("small", &Screen::small)
        .Field("mode", &Screen::mode)
        .Field("speed", &Screen::speed)
        .Field("precise", &Screen::precise)
        .Field("title", &Screen::title)
        .Field("size", &Screen::size)
        .Field("pos", &Screen::pos)
        .Field("tint", &Screen::tint)
        .Field("panel", &Screen::panel)
        .Field("btnChon", &Screen::btnChon)
        .Field("icon", &Screen::icon)
        .Field("levels", &Screen::levels)
        .Field("rows", &Screen::rows)
        .Method("deleteclick", &Screen::deleteclick)
        .Method("SetOn", &Screen::SetOn)
        .Method("Pick", &Screen::Pick)
        .Method("Volume", &Screen::Volume)
        .Method("Open", &Screen::Open)
        .Method("Target", &Screen::Target)
        .Method("Answer", &Screen::Answer)
        .ExecutionOrder(-5);
  }
};

// Derived without its own Reflect inherits the base's members.
struct EventScreen : Screen {};
// Derived with its own Reflect adds to the base's.
struct BossScreen : Screen {
  int boss = 0;
  // Declaring Reflect here hides Screen::Reflect, so Base<Screen>() has to bring the inherited
  // members in. Without it, setting "title" or calling "deleteclick" on a BossScreen would find
  // nothing.
  static void Reflect(engine::Reflector<BossScreen>& r) { r.Base<Screen>().Field("boss", &BossScreen::boss); }
};

class ReflectTest : public ::testing::Test {
 protected:
  // The assertion stops a test before its body when "Screen" is not registered, so the tests can
  // dereference type without checking it again.
  void SetUp() override {
    reg.Add<Screen>("Screen");
    reg.Add<EventScreen>("EventScreen");
    reg.Add<BossScreen>("BossScreen");
    type = reg.Find("Screen");
    ASSERT_NE(type, nullptr);
  }

 public:
  // Public because the lambdas in the SetCase table are not members of the fixture, yet take a
  // ReflectTest pointer and read thing and button through it.
  engine::Registry reg;
  // Points to type information obtained from reg and is not owned here.
  const engine::TypeInfo* type = nullptr;
  Screen s;
  Thing thing;
  Button button;
};

// The value is built by a function because some rows need the address of an object in the running
// fixture. Rows that don't need it take the pointer as an unnamed auto* and ignore it.
struct SetCase {
  const char* field;
  std::function<Value(ReflectTest*)> value;
  ReflectErrc expect;
};

// The rows run in order against the same Screen, so the checks after the loop see the last
// accepted value of each field. For count, 12 is stored, then 3.0 replaces it with 3, and the
// refused values that follow must leave 3 in place.
TEST_F(ReflectTest, SetFieldAcceptsFittingValuesAndNamesTheFault) {
  // A number is accepted where the target can hold it exactly: 3.0 fits an int, 3.5 does not.
  // 1e20, -1e300 and infinity lie outside the int range, where a plain C++ cast would be
  // undefined. Text is not parsed into numbers or colours, and a bool field refuses the number 1.
  std::vector<SetCase> cases = {
      {"flag", [](auto*) { return Value(true); }, ReflectErrc::Ok},
      {"flag", [](auto*) { return Value(1); }, ReflectErrc::WrongValueType},
      {"count", [](auto*) { return Value(12); }, ReflectErrc::Ok},
      {"count", [](auto*) { return Value(3.0); }, ReflectErrc::Ok},
      {"count", [](auto*) { return Value(3.5); }, ReflectErrc::WrongValueType},
      {"count", [](auto*) { return Value(1e20); }, ReflectErrc::WrongValueType},
      {"count", [](auto*) { return Value(-1e300); }, ReflectErrc::WrongValueType},
      {"count", [](auto*) { return Value(HUGE_VAL); }, ReflectErrc::WrongValueType},
      {"count", [](auto*) { return Value("12"); }, ReflectErrc::WrongValueType},
      {"small", [](auto*) { return Value(300); }, ReflectErrc::WrongValueType},
      {"mode", [](auto*) { return Value(6); }, ReflectErrc::Ok},
      {"speed", [](auto*) { return Value(2); }, ReflectErrc::Ok},
      {"precise", [](auto*) { return Value(0.125); }, ReflectErrc::Ok},
      {"title", [](auto*) { return Value("Thông báo"); }, ReflectErrc::Ok},
      {"title", [](auto*) { return Value(); }, ReflectErrc::WrongValueType},
      {"size", [](auto*) { return Value(engine::Vec2{3, 4}); }, ReflectErrc::Ok},
      {"pos", [](auto*) { return Value(engine::Vec2{1, 2}); }, ReflectErrc::Ok},
      {"tint", [](auto*) { return Value(engine::Color::red()); }, ReflectErrc::Ok},
      {"tint", [](auto*) { return Value("#ff0000"); }, ReflectErrc::WrongValueType},
      {"panel", [](ReflectTest* t) { return Value(&t->thing); }, ReflectErrc::Ok},
      {"btnChon", [](ReflectTest* t) { return Value(&t->thing); }, ReflectErrc::WrongValueType},
      {"btnChon", [](ReflectTest* t) { return Value(&t->button); }, ReflectErrc::Ok},
      {"icon", [](auto*) { return Value("GameData/Sprite/icon"); }, ReflectErrc::Ok},
      {"levels", [](auto*) { return Value(Value::List{1, 2, 3}); }, ReflectErrc::Ok},
      {"levels", [](auto*) { return Value(Value::List{1, "x"}); }, ReflectErrc::WrongValueType},
      {"rows", [](ReflectTest* t) { return Value(Value::List{&t->thing, Value()}); }, ReflectErrc::Ok},
      {"missing", [](auto*) { return Value(1); }, ReflectErrc::UnknownField},
  };
  for (const auto& c : cases) {
    auto st = type->SetField(s, c.field, c.value(this));
    EXPECT_EQ(st.code, c.expect) << c.field << ": " << st.message;
    // A loader shows this message to whoever wrote the template, so it must contain the name of
    // the field that was refused.
    if (!st.ok()) {
      EXPECT_NE(st.message.find(c.field), std::string::npos) << st.message;
    }
  }
  EXPECT_TRUE(s.flag);
  EXPECT_EQ(s.count, 3);
  // 300 does not fit in a uint8_t. A plain cast would have wrapped it to 300 - 256 = 44, so 0
  // shows that the range was checked before the write.
  EXPECT_EQ(s.small, 0);
  EXPECT_EQ(s.mode, Mode::Online);
  EXPECT_EQ(s.speed, 2.0f);
  EXPECT_EQ(s.title, "Thông báo");
  // A Vec2 is accepted for a Vec3 field, and the missing z becomes 0.
  EXPECT_EQ(s.pos, (engine::Vec3{1, 2, 0}));
  EXPECT_EQ(s.panel.Get(), &thing);
  EXPECT_EQ(s.btnChon.Get(), &button);
  EXPECT_EQ(s.icon.path, "GameData/Sprite/icon");
  // The refused list was {1, "x"}, whose first element does fit. Storing elements while converting
  // them would have left {1} or a longer mixture here.
  EXPECT_EQ(s.levels, (std::vector<int>{1, 2, 3})) << "a failed list leaves the field as it was";
  // The empty Value in the list still takes a slot. Inside a list of references it is accepted,
  // whereas Target refuses it as an argument.
  ASSERT_EQ(s.rows.size(), 2u);
  EXPECT_EQ(s.rows[0].Get(), &thing);
}

// A Ref field exposes both its declared type and a test for a concrete object, so a caller can
// find out whether an object fits before trying to set it.
TEST_F(ReflectTest, FieldsDescribeThemselvesAndReadBack) {
  const auto* f = type->FindField("btnChon");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind, FieldKind::Ref);
  EXPECT_EQ(*f->refType, typeid(Button));
  EXPECT_TRUE(f->acceptsObject(&button));
  EXPECT_FALSE(f->acceptsObject(&thing));
  EXPECT_EQ(type->FindField("rows")->kind, FieldKind::List);
  // For a list, kind says List and element says what it holds, so both are needed to describe
  // rows.
  EXPECT_EQ(type->FindField("rows")->element, FieldKind::Ref);
  EXPECT_EQ(type->FindField("icon")->kind, FieldKind::Resource);
  EXPECT_EQ(type->FindField("mode")->kind, FieldKind::Int);

  // Written directly to the members, so the reads below don't depend on SetField being right.
  s.count = 9;
  s.panel = &thing;
  Value v;
  ASSERT_TRUE(type->GetField(s, "count", v));
  EXPECT_EQ(*v.AsInt(), 9);
  ASSERT_TRUE(type->GetField(s, "panel", v));
  // AsObject() gives a pointer to the reference held in the value, and Get() then yields the
  // object itself.
  EXPECT_EQ(v.AsObject()->Get(), &thing);
  EXPECT_EQ(type->GetField(s, "nope", v).code, ReflectErrc::UnknownField);
}

TEST_F(ReflectTest, CallByNameWithAndWithoutArguments) {
  // The argument is stored directly, unlike in SetCase, because this table is built inside the
  // test body, where thing and button already exist.
  struct CallCase {
    const char* method;
    Value arg;
    ReflectErrc expect;
  };
  // Arguments follow the same strictness as fields: the whole number 1 is accepted for a float,
  // but 2.5 is refused for an int and "true" for a bool. An empty Ref<Object> counts as a typed
  // null, so Target accepts it.
  std::vector<CallCase> cases = {
      {"deleteclick", Value(), ReflectErrc::Ok},
      {"deleteclick", Value(5), ReflectErrc::Ok},  // a no-argument method ignores the argument
      {"SetOn", Value(true), ReflectErrc::Ok},
      {"SetOn", Value(), ReflectErrc::WrongArgumentType},
      {"SetOn", Value("true"), ReflectErrc::WrongArgumentType},
      {"Pick", Value(3), ReflectErrc::Ok},
      {"Pick", Value(2.5), ReflectErrc::WrongArgumentType},
      {"Volume", Value(1), ReflectErrc::Ok},
      {"Open", Value("MenuXacNhan"), ReflectErrc::Ok},
      {"Target", Value(&thing), ReflectErrc::Ok},
      {"Target", Value(&button), ReflectErrc::WrongArgumentType},
      {"Target", Value(Ref<engine::Object>()), ReflectErrc::Ok},
      {"Target", Value(), ReflectErrc::WrongArgumentType},  // nothing is not a null object
      {"Answer", Value(), ReflectErrc::Ok},
      {"Nope", Value(), ReflectErrc::UnknownMethod},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(type->Call(s, c.method, c.arg).code, c.expect) << c.method << " with " << c.arg.KindName();
  }
  std::string all;
  for (auto& x : s.calls) all += x + " ";
  // Nine rows succeed but eight entries appear, because Answer does not log. The loop puts a space
  // after each entry, which is why the expected text ends in one.
  EXPECT_EQ(all, "deleteclick deleteclick SetOn(true) Pick(3) Volume(1.00) Open(MenuXacNhan) Target(thing) Target(null) ");
}

TEST_F(ReflectTest, RegistryCreatesByNameAndKnowsInheritance) {
  auto made = reg.Create("BossScreen");
  ASSERT_TRUE(made);
  // Create returns the object under a more general type, so the cast proves that a real BossScreen
  // was built. The created object stays owned by made, and boss is valid only while made lives.
  auto* boss = dynamic_cast<BossScreen*>(made.value().get());
  ASSERT_NE(boss, nullptr);
  const auto* bt = reg.TypeOf(*boss);
  ASSERT_NE(bt, nullptr);
  EXPECT_EQ(bt->name(), "BossScreen");
  EXPECT_TRUE(bt->SetField(*boss, "boss", Value(2)));
  // title belongs to Screen and is reached through BossScreen's own type information, which checks
  // the Base<Screen>() link.
  EXPECT_TRUE(bt->SetField(*boss, "title", Value("x")));
  EXPECT_TRUE(bt->Call(*boss, "deleteclick"));
  EXPECT_EQ(boss->calls.size(), 1u);

  const auto* et = reg.Find("EventScreen");
  ASSERT_NE(et, nullptr);
  EXPECT_NE(et->FindField("title"), nullptr);
  EXPECT_TRUE(et->HasMethod("Pick"));
  EXPECT_EQ(et->executionOrder(), -5);

  EXPECT_FALSE(reg.Create("Missing"));
  // The failed result carries a message, and the requested class name must appear in it.
  EXPECT_NE(reg.Create("Missing").error().find("Missing"), std::string::npos);
}

TEST_F(ReflectTest, EnsureUsesTheClassNameAndAddRenamesIt) {
  // A separate registry, so that the count of names in play is just the ones this test adds.
  engine::Registry r;
  EXPECT_EQ(r.Ensure<Thing>().name(), "Thing");
  // Thing is already registered by Ensure, so this Add changes the name of that entry. The old
  // name stops resolving, and a later Ensure returns the entry under its new name without
  // restoring "Thing".
  const engine::TypeInfo* renamed = &r.Add<Thing>("Thing2");
  EXPECT_EQ(renamed, r.Find("Thing2"));
  EXPECT_EQ(r.Find("Thing"), nullptr);
  EXPECT_EQ(r.Ensure<Thing>().name(), "Thing2");
}

}  // namespace
}  // namespace enginetest
