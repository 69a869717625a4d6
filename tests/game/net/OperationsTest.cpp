// The operation tables later libraries fill in: an operation nobody
// registered is logged once and does nothing; a registered one is run with
// its argument; registering again replaces.

#include "game/net/Operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace game {
namespace {

// A list that also declares a name twice, with two signatures, so that the
// guard against a run with another signature can be seen.
struct TestOpList {
  static constexpr OpDecl kOps[] = {
      {"QuaDao", OpKind::Plain}, {"QuaDao", OpKind::Int}, {"QuaDao", OpKind::Text},
      {"Info", OpKind::Event},   {"Plain", OpKind::Plain}, {"Int", OpKind::Int},
      {"Text", OpKind::Text},    {"Event", OpKind::Event}, {"Op", OpKind::Plain},
      {"Op", OpKind::Int},       {"Op", OpKind::Text},
  };
};

// The log sink is shared by the whole program, so the fixture puts its own in for the length of
// one test and reads back what the table logged. Every expectation about a refused run rests on
// the lines collected here.
class OperationsTest : public testing::Test {
 protected:
  // The sink captures this and writes into lines, so it must not outlive the fixture. The
  // destructor body puts the previous sink back before the members are destroyed.
  OperationsTest() {
    engine::log::SetLevel(engine::log::Level::Info);
    previous_ = engine::log::SetSink(
        [this](engine::log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  ~OperationsTest() override { engine::log::SetSink(previous_); }

  // Counts lines, not occurrences: the comparison adds 0 or 1, so a line that holds the part twice
  // still counts once.
  int LinesNaming(std::string_view part) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(part) != std::string::npos;
    return n;
  }

  OperationTable<TestOpList> ops{"Owner"};
  std::vector<std::string> lines;

 private:
  engine::log::Sink previous_;
};

// Four runs of "QuaDao" through three signatures leave one line, so the once-only rule goes by the
// operation's name and not by its signature. "Info" adds the second and last line.
TEST_F(OperationsTest, UnsetOperationIsLoggedOnceByNameAndDoesNothing) {
  EXPECT_FALSE(ops.Run("QuaDao"));
  EXPECT_FALSE(ops.Run("QuaDao"));
  EXPECT_FALSE(ops.Run("QuaDao", 3));
  EXPECT_FALSE(ops.Run("QuaDao", "x"));
  EXPECT_FALSE(ops.Run("Info", PushEvent{"Info", EventJson()}));
  EXPECT_FALSE(ops.Run("Info", PushEvent{"Info", EventJson()}));

  EXPECT_EQ(LinesNaming("Owner.QuaDao"), 1);
  EXPECT_EQ(LinesNaming("Owner.Info: \"Info\""), 1) << "an event names what was pushed";
  EXPECT_EQ(lines.size(), 2u);
}

// The parameter list of the function passed to Set decides which kind is filled: none, an int, a
// text or an event.
TEST_F(OperationsTest, SetOperationRunsWithItsArgument) {
  std::vector<std::string> calls;
  ops.Set("Plain", [&] { calls.push_back("plain"); });
  ops.Set("Int", [&](int v) { calls.push_back("int " + std::to_string(v)); });
  ops.Set("Text", [&](std::string_view t) { calls.push_back("text " + std::string(t)); });
  ops.Set("Event", [&](const PushEvent& e) { calls.push_back("event " + e.name); });

  EXPECT_TRUE(ops.Run("Plain"));
  EXPECT_TRUE(ops.Run("Int", 7));
  EXPECT_TRUE(ops.Run("Text", "abc"));
  // The operation run is "Event" while the pushed event is called "Friend". The two names are
  // independent, and the function sees the pushed one.
  EXPECT_TRUE(ops.Run("Event", PushEvent{"Friend", EventJson()}));

  EXPECT_EQ(calls, (std::vector<std::string>{"plain", "int 7", "text abc", "event Friend"}));
  EXPECT_TRUE(lines.empty());
}

TEST_F(OperationsTest, RegisteringAgainReplacesAndAnEmptyFunctionRemoves) {
  int first = 0;
  int second = 0;
  ops.Set("Op", [&] { ++first; });
  ops.Set("Op", [&] { ++second; });
  ops.Run("Op");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // An empty function takes the entry out, so the next Run takes the same path as an operation
  // never set: it returns false and logs its one line. The earlier successful run logged nothing,
  // hence a count of 1.
  ops.Set("Op", Operations::Plain());
  EXPECT_FALSE(ops.Has("Op"));
  EXPECT_FALSE(ops.Run("Op"));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(LinesNaming("Owner.Op"), 1);
}

// Only the int form of "Op" is filled. A run without an argument and one with a text are both
// refused without calling it, and the two refusals share one line.
TEST_F(OperationsTest, RunWithAnotherSignatureDoesNothingAndSaysSo) {
  int calls = 0;
  ops.Set("Op", [&](int) { ++calls; });
  EXPECT_FALSE(ops.Run("Op"));
  EXPECT_FALSE(ops.Run("Op", "text"));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(LinesNaming("Owner.Op: not available (registered with another signature)"), 1);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

struct CheckOpList {
  static constexpr OpDecl kOps[] = {{"A", OpKind::Plain}, {"B", OpKind::Int}, {"C", OpKind::Text}};
};

// The whole vector is compared, so the order counts too: it follows kOps. Setting "A" and "C"
// leaves just "B", and the list is empty once each declared operation has a function.
TEST(OperationsCheck, UnregisteredNamesEveryDeclaredOperationMissingOrWithAnotherSignature) {
  OperationTable<CheckOpList> ops{"Owner"};
  EXPECT_EQ(ops.Unregistered(), (std::vector<std::string>{"Owner.A: not registered", "Owner.B: not registered",
                                                          "Owner.C: not registered"}));
  ops.Set("A", [] {});
  ops.Set("C", [](std::string_view) {});
  EXPECT_EQ(ops.Unregistered(), std::vector<std::string>{"Owner.B: not registered"});
  ops.Set("B", [](int) {});
  EXPECT_TRUE(ops.Unregistered().empty());
}

// A replacement lasts as long as the object Replace returns, so both are kept in named variables
// until the block ends. After it "A" runs the earlier function again, while "B" goes back to
// having none.
TEST(OperationsCheck, ReplacementPutsBackWhatWasThere) {
  OperationTable<CheckOpList> ops{"Owner"};
  std::vector<std::string> calls;
  ops.Set("A", [&] { calls.push_back("program"); });
  {
    auto faked = ops.Replace("A", [&] { calls.push_back("fake"); });
    auto added = ops.Replace("B", [&](int) { calls.push_back("added"); });
    ops.Run("A");
    ops.Run("B", 1);
  }
  ops.Run("A");
  EXPECT_FALSE(ops.Run("B", 1)) << "nothing was registered before the replacement";
  EXPECT_EQ(calls, (std::vector<std::string>{"fake", "added", "program"}));
}

}  // namespace
}  // namespace game
