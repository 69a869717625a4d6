// Watched fields count every write and no read: the UI layout pass relies on
// the count to skip frames in which nothing it reads was written.

#include "engine/core/Watched.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/data/reflection/Reflect.h"

namespace engine {
namespace {

// Runs f and returns how many watched writes it made.
template <class F>
std::uint64_t WritesOf(F&& f) {
  // The counter is shared by the watched fields and keeps running, so the difference is used and
  // earlier writes don't disturb the result.
  const std::uint64_t before = WatchedWrites::count();
  f();
  return WatchedWrites::count() - before;
}

// Compound operations matter here: appending or adding reads the old value and stores a new one,
// yet must count as a single write.
TEST(WatchedTest, EveryWriteIsCountedOnce) {
  Watched<std::string> s{"a"};
  Watched<int> n{1};
  Watched<std::shared_ptr<int>> p;
  EXPECT_EQ(WritesOf([&] { s = "b"; }), 1u);
  EXPECT_EQ(WritesOf([&] { s = std::string("c"); }), 1u);
  EXPECT_EQ(WritesOf([&] { s += "d"; }), 1u);
  // The second argument limits the text to its first character, so just "e" is added. Together
  // with "c", "d" and "!" this gives the "cde!" checked below.
  EXPECT_EQ(WritesOf([&] { s.append("ef", 1); }), 1u);
  EXPECT_EQ(WritesOf([&] { s.push_back('!'); }), 1u);
  EXPECT_EQ(s.value(), "cde!");
  EXPECT_EQ(WritesOf([&] { s.clear(); }), 1u);
  EXPECT_EQ(WritesOf([&] { n = 5; }), 1u);
  EXPECT_EQ(WritesOf([&] { n += 2; }), 1u);
  EXPECT_EQ(WritesOf([&] { n -= 1; }), 1u);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(WritesOf([&] { p = std::make_shared<int>(3); }), 1u);
  // Declared outside the lambda, so the measurement covers the assignment alone and not the
  // construction.
  Watched<int> m{0};
  EXPECT_EQ(WritesOf([&] { m = n; }), 1u);  // copy-assigned from another field
  EXPECT_EQ(m, 6);
}

TEST(WatchedTest, ReadsCountNothingAndReadLikeTheValue) {
  Watched<std::string> s{"Cap 10"};
  Watched<int> n{14};
  Watched<std::shared_ptr<int>> p{std::make_shared<int>(7)};
  Watched<std::shared_ptr<int>> none;
  std::string joined, streamed;
  bool checks = false;
  // Results are collected in locals and checked afterwards, so the lambda contains nothing but
  // reads of the watched fields.
  const std::uint64_t writes = WritesOf([&] {
    const std::string& ref = s;
    // The pieces are "Cap 10", "!", the three characters "Cap" and "#Cap 10". They exercise the
    // watched string on both sides of operator+.
    joined = s + "!" + std::string(s.substr(0, 3)) + ('#' + s);
    std::ostringstream os;
    os << s << ' ' << n;
    streamed = os.str();
    checks = s == "Cap 10" && "Cap 10" == s && s != "x" && !s.empty() && s.find("10") == 4 &&
             ref.size() == s.size() && n * 2 == 28 && std::max(1, n.value()) == 14 && p &&
             *p == 7 && p.get() != nullptr && !none && none == nullptr;
    // The conditional operator needs a common type for its two branches, so these lines check that
    // a watched string mixes with a std::string and with a literal.
    const bool flag = false;
    const std::string picked = flag ? s : std::string("khác");
    const std::string kept = !flag ? s : "";
    checks = checks && picked == "khác" && kept == "Cap 10";
  });
  EXPECT_EQ(writes, 0u);
  EXPECT_TRUE(checks);
  EXPECT_EQ(joined, "Cap 10!Cap#Cap 10");
  EXPECT_EQ(streamed, "Cap 10 14");
}

// The fields are registered exactly as plain ones would be, and reflection sees the wrapped type:
// size reports FieldKind::Int.
struct Holder : Object {
  Watched<std::string> label;
  Watched<int> size{14};
  static void Reflect(Reflector<Holder>& r) {
    r.Field("label", &Holder::label).Field("size", &Holder::size);
  }
};

TEST(WatchedTest, ReflectionReadsAndWritesTheValueAndARefusedWriteKeepsIt) {
  Registry reg;
  reg.Add<Holder>("Holder");
  const TypeInfo* t = reg.Find("Holder");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->FindField("size")->kind, FieldKind::Int);
  Holder h;
  // Setting through reflection must count like a direct assignment, or a layout that depends on
  // label would not be refreshed.
  EXPECT_EQ(WritesOf([&] {
              EXPECT_TRUE(t->SetField(h, "label", Value(std::string("Rồng"))).ok());
            }),
            1u);
  EXPECT_EQ(h.label, "Rồng");
  // 1.5 does not fit an int. The refusal must come before the field is touched, so there is no
  // write to count and size stays 14.
  EXPECT_EQ(WritesOf([&] { EXPECT_FALSE(t->SetField(h, "size", Value(1.5)).ok()); }), 0u);
  EXPECT_EQ(h.size, 14);
  Value v;
  ASSERT_TRUE(t->GetField(h, "label", v).ok());
  ASSERT_NE(v.AsString(), nullptr);
  EXPECT_EQ(*v.AsString(), "Rồng");
}

}  // namespace
}  // namespace engine
