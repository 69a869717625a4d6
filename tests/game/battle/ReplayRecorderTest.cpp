// The battle recorder: the record's entries as other clients read them,
// what is left out, and the record's compression.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Number.h"
#include "game/battle/ReplayData.h"
#include "tests/CaseName.h"
#include "tests/game/battle/ReplayRecord.h"

namespace game::battletest {
namespace {

// Both lists are written even when empty, while "thangthua" is missing until a result has been
// set.
constexpr const char* kEmpty = R"({"DataTrieuHoi":[],"DataPosition":{}})";

class Recorder : public ::testing::Test {
 protected:
  // The recorder's state is static, so each test starts by switching recording on and clearing the
  // clock and the record.
  Recorder() {
    ReplayData::Record = true;
    ReplayData::time = 0;
    ReplayData::ResetReplayData();
  }
  ~Recorder() override {
    // Recording is switched off again so that tests run later in the same program don't write into
    // the record unasked.
    ReplayData::Record = false;
    ReplayData::time = 0;
    ReplayData::ResetReplayData();
  }
  static std::string Steps(const std::string& id) {
    // The record is parsed and written out again, so a match also shows that the text was valid
    // JSON. The comparison covers the order of the members.
    return DocBanGhi()["DataPosition"][id].ToString();
  }
};

struct WriterCase {
  const char* name;
  // Runs on the empty record that the fixture has prepared, with recording on.
  std::function<void()> write;
  const char* steps;  // fighter "a"'s step list as text
};

class Writer : public Recorder, public ::testing::WithParamInterface<WriterCase> {};

// Each call adds one step for fighter "a". With the default arguments a repeated call means
// standing still.
void Step(float x = 1.5f, const char* anim = "Run") { ReplayData::AddPositionDragon("a", x, anim, ""); }

TEST_P(Writer, WritesTheEntriesOtherClientsRead) {
  GetParam().write();
  EXPECT_EQ(Steps("a"), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Writer,
    ::testing::Values(
        WriterCase{"FirstEntryHoldsXAndAnim", [] { Step(); }, R"([{"x":"1.5","anim":"Run"}])"},
        WriterCase{"StandingStillAlternatesWithThePlaceholder",
                   [] {
                     // Each step is compared with the entry just before it. The second changes
                     // nothing and becomes {"0":"0"}. That placeholder holds neither x nor anim,
                     // so the third step writes both again, and the fourth is a placeholder once
                     // more.
                     for (int i = 0; i < 4; ++i) Step();
                   },
                   R"([{"x":"1.5","anim":"Run"},{"0":"0"},{"x":"1.5","anim":"Run"},{"0":"0"}])"},
        WriterCase{"OnlyWhatChangedSinceTheEntryBefore",
                   [] {
                     Step(1.5f, "Run");
                     Step(2.25f, "Run");
                     // The entry before holds x = 2.25, so x is left out here and the new
                     // animation is all that gets written.
                     Step(2.25f, "Attack");
                   },
                   R"([{"x":"1.5","anim":"Run"},{"x":"2.25"},{"anim":"Attack"}])"},
        WriterCase{"AnAttackOnTheFrontUnitWritesOnlySkill",
                   [] {
                     Step();
                     // "dungdau" is not written as a target, whereas a unit's own name is, as "b7"
                     // shows further down.
                     ReplayData::AddAttackTarget("a", "1", "dungdau");
                   },
                   R"([{"x":"1.5","anim":"Run","skill":"1"}])"},
        WriterCase{"ASlowWritesItsTimeAndDivisor",
                   [] {
                     Step();
                     // With "0" as the last argument the divisor is written as "chialamcham" and
                     // no "tangtoc" appears.
                     ReplayData::AddLamCham("a", "3", "banglamcham", "2", "0");
                   },
                   R"([{"x":"1.5","anim":"Run","hieuunglamcham":"banglamcham","timelamcham":"3","chialamcham":"2"}])"},
        WriterCase{"ASpeedUpWritesTangTocAndNoEmptyEffectName",
                   [] {
                     Step();
                     // With a speed-up given, "tangtoc" takes the divisor's place: the "2" passed
                     // here does not reach the record.
                     ReplayData::AddLamCham("a", "4", "", "2", "1+0.5+0.5");
                   },
                   R"([{"x":"1.5","anim":"Run","timelamcham":"4","tangtoc":"1+0.5+0.5"}])"},
        WriterCase{"HitsPopupsTowerBlowsAndTheSheepGoToTheLatestEntry",
                   [] {
                     Step();
                     // This opens the second entry. All four events below join it and the first
                     // entry stays as it was.
                     Step(2);
                     ReplayData::addHp("a", "0.75");
                     ReplayData::AddHieuUngChu("a", "chimang");
                     ReplayData::AddKillTru("a");
                     ReplayData::AddBienCuu("a", "6");
                   },
                   R"([{"x":"1.5","anim":"Run"},{"x":"2","fillhp":"0.75","hieuungchu":"chimang","killtru":"kill","BienCuu":"6"}])"},
        WriterCase{"ATargetNamedByAnAttackCountsForTheNextStep",
                   [] {
                     ReplayData::AddPositionDragon("a", 1.5f, "Run", "");
                     ReplayData::AddAttackTarget("a", "1", "b7");
                     // The attack has already put "b7" into the entry before, so this step brings
                     // nothing new and becomes the placeholder. The next one follows a placeholder
                     // and therefore writes x and anim again along with "b8".
                     ReplayData::AddPositionDragon("a", 1.5f, "Run", "b7");
                     ReplayData::AddPositionDragon("a", 1.5f, "Run", "b8");
                   },
                   R"([{"x":"1.5","anim":"Run","skill":"1","target":"b7"},{"0":"0"},{"x":"1.5","anim":"Run","target":"b8"}])"},
        WriterCase{"AnEventBeforeTheFightersFirstStepIsDropped",
                   [] {
                     // These three are not kept for later: the entry that Step opens afterwards
                     // holds nothing of them.
                     ReplayData::addHp("a", "0.5");
                     ReplayData::AddAttackTarget("a", "0", "dungdau");
                     ReplayData::AddLamCham("a", "1", "", "2", "0");
                     Step();
                   },
                   R"([{"x":"1.5","anim":"Run"}])"}),
    ::testsupport::CaseName{});

TEST_F(Recorder, SpawnsIconsAndEffectsKeepTheirOrderInTheSpawnList) {
  ReplayData::time = 2.5f;
  // The time of the entry comes from the battle clock, 2.5 here. Of the position x and y are
  // recorded; the third value, 90, is not.
  ReplayData::AddNewDragon("x0", "TeamXanh", "RongLua", {-3.5f, 1.25f, 90}, "4");
  ReplayData::AddIconSkill("12.5*Xanh*SkillBang*212.5");
  ReplayData::time = 3.75f;
  // The effect gets the clock appended by the recorder, "SkillLua*3.75", while the icon's text
  // above is stored just as it was passed.
  ReplayData::AddHieuUngSkill("SkillLua");
  EXPECT_EQ(DocBanGhi()["DataTrieuHoi"].ToString(),
            R"([{"x":"-3.5","y":"1.25","time":"2.5","Team":"TeamXanh","id":"x0","nameobject":"RongLua","sao":"4"},)"
            R"({"iconSkill":"12.5*Xanh*SkillBang*212.5"},{"HieuUngSkill":"SkillLua*3.75"}])");
}

TEST_F(Recorder, WithRecordOffSpawnsHitsAndTeamSkillsChangeNothing) {
  ReplayData::Record = false;
  ReplayData::AddNewDragon("x0", "TeamXanh", "RongLua", {1, 1, 90}, "3");
  ReplayData::AddPositionDragon("x0", 1, "Run", "");
  ReplayData::addHp("x0", "0.5");
  ReplayData::AddIconSkill("1*Xanh*SkillBang*2");
  ReplayData::AddHieuUngSkill("SkillLua");
  // Comparing the whole text also catches an empty fighter or an empty list entry left behind by a
  // call.
  EXPECT_EQ(ReplayData::RecordText(), kEmpty);
}

TEST_F(Recorder, TheResultClosesTheTextAndResetStartsAnEmptyRecord) {
  Step();
  ReplayData::allDataReplaay.SetThangThua("Thang");
  EXPECT_EQ(ReplayData::RecordText(),
            R"({"DataTrieuHoi":[],"DataPosition":{"a":[{"x":"1.5","anim":"Run"}]},"thangthua":"Thang"})");
  // The reset has to drop the result as well as the steps, or the next battle would begin with the
  // old outcome.
  ReplayData::ResetReplayData();
  EXPECT_EQ(ReplayData::RecordText(), kEmpty);
}

TEST_F(Recorder, NamesWithQuotesStayValidJson) {
  // The quote sits in a key and the backslash in a value, so both places have to be escaped.
  // Reading them back through the parser must give the original characters.
  ReplayData::AddPositionDragon("a\"b", 1, "Run\\x", "");
  EXPECT_EQ(DocBanGhi()["DataPosition"]["a\"b"][0]["anim"].AsString(), "Run\\x");
}

// A fighter's writer keeps its place in the record between steps; the text
// must be the one the look-up by name writes, through new fighters (the list
// grows), a record made anew and a writer whose fighter is renamed. The x
// given as its text, with targets, takes the general route: the same bytes.
TEST(ReplayRecord, AKeptPlaceWritesTheSameBytesAsTheLookUpByName) {
  // The fixed seed repeats the same sequence in every run. Plain remainders are used below, as the
  // standard's distributions may differ between libraries.
  std::mt19937 rng(20261228);
  const char* anims[] = {"Run", "Attack", "Idle"};
  BanGhiReplay byName, byPlace, byText;
  // One kept place for each fighter, by index. They are not cleared when the records are replaced
  // or a fighter is renamed, so ThemBuoc has to notice by itself that a place is out of date.
  std::vector<BanGhiReplay::Cho> places(6);
  std::vector<std::string> ids = {"x0", "x1", "d0", "d1", "d2", "x2"};
  for (int step = 0; step < 400; ++step) {
    if (step == 150) {  // a new record: every kept place is stale
      // The first 150 steps must be compared now, since the assignments below throw them away.
      EXPECT_EQ(byPlace.ToText(), byName.ToText());
      EXPECT_EQ(byText.ToText(), byName.ToText());
      byName = BanGhiReplay();
      byPlace = BanGhiReplay();
      byText = BanGhiReplay();
    }
    // places[1] still points to "x1". The next step must start a list for "x1b" and not continue
    // the old one.
    if (step == 250) ids[1] = "x1b";  // renamed: its old place is another fighter's
    // Fighters join one by one, so the list grows while places are kept.
    const std::size_t n = std::min<std::size_t>(ids.size(), 1 + static_cast<std::size_t>(step) / 20);
    // One fighter writes in steps 0 to 19, two from step 20, and all six from step 100. After the
    // new record at step 150 all six join within a single step.
    for (std::size_t f = 0; f < n; ++f) {
      // Four values of x and three animations make 12 combinations, so a step often repeats the
      // one before and the placeholder is exercised too.
      const float x = static_cast<float>(rng() % 4) * 0.25f;
      const char* anim = anims[rng() % 3];
      byName.ThemBuoc(ids[f], x, anim, "");
      byPlace.ThemBuoc(places[f], ids[f], x, anim, "");
      byText.ThemBuoc(ids[f], engine::text::ToString(x), anim, "");
      // The draw is made once and its outcome applied to all three records; separate draws would
      // make their texts differ for no fault of the writer.
      if (rng() % 5 == 0) {
        byName.ThemVaoBuoc(ids[f], BanGhiReplay::Khoa::fillhp, "0.5");
        byPlace.ThemVaoBuoc(ids[f], BanGhiReplay::Khoa::fillhp, "0.5");
        byText.ThemVaoBuoc(ids[f], BanGhiReplay::Khoa::fillhp, "0.5");
      }
      if (rng() % 7 == 0) {  // an attack names its target in the entry
        const std::string t = ids[rng() % ids.size()];
        byName.ThemVaoBuoc(ids[f], BanGhiReplay::Khoa::target, t);
        byPlace.ThemVaoBuoc(ids[f], BanGhiReplay::Khoa::target, t);
        byText.ThemVaoBuoc(ids[f], BanGhiReplay::Khoa::target, t);
      }
    }
  }
  EXPECT_EQ(byPlace.ToText(), byName.ToText());
  EXPECT_EQ(byText.ToText(), byName.ToText());
  EXPECT_EQ(byPlace.SoBuoc("x1b"), byName.SoBuoc("x1b"));
  // Guards the line above, where two missing fighters would agree with 0 steps each.
  EXPECT_GT(byPlace.SoBuoc("x1b"), 0u);
}

// A value read out of the record and written back into it (the record's
// buffer grows meanwhile) is written whole.
TEST(ReplayRecord, AValueReadFromTheRecordWritesBackWhole) {
  BanGhiReplay r;
  r.ThemBuoc("a", "1", "Attack", "");
  std::string expected = R"({"DataTrieuHoi":[],"DataPosition":{"a":[{"x":"1","anim":"Attack")";
  for (int i = 0; i < 200; ++i) {
    // A view into the record's own buffer, not a copy. Each pass adds 16 bytes, 3200 in all, so
    // the buffer has to grow while the value being written still points into it.
    std::string_view anim;
    ASSERT_TRUE(r.DocBuocCuoi("a", BanGhiReplay::Khoa::anim, anim));
    ASSERT_TRUE(r.ThemVaoBuoc("a", BanGhiReplay::Khoa::anim, anim));
    expected += R"(,"anim":"Attack")";
  }
  EXPECT_EQ(r.ToText(), expected + "}]}}");
}

// An x given as a number and one given as a text are the same when their
// texts are: 0 and -0 differ, every NaN is the same "NaN".
TEST(ReplayRecord, AnXAsANumberOrATextComparesByItsText) {
  BanGhiReplay r;
  r.ThemBuoc("a", 1.5f, "Run", "");
  // The same text as the number before, so this step becomes a placeholder. The third call writes
  // x and anim again, and the fourth, a number once more, is the second placeholder.
  r.ThemBuoc("a", "1.5", "Run", "");
  r.ThemBuoc("a", "1.5", "Run", "");
  r.ThemBuoc("a", 1.5f, "Run", "");
  r.ThemBuoc("a", -0.0f, "Run", "");
  // As floats 0 and -0 are equal and this step would be a placeholder; as texts "0" and "-0"
  // differ, so x is written. anim is left out because the entry before holds "Run".
  r.ThemBuoc("a", 0.0f, "Run", "");
  r.ThemBuoc("a", std::numeric_limits<float>::quiet_NaN(), "Run", "");
  // A NaN never equals itself as a float, yet this step is a placeholder since both texts are
  // "NaN". The step before wrote "Run" again because {"x":"0"} held no anim.
  r.ThemBuoc("a", -std::numeric_limits<float>::quiet_NaN(), "Run", "");
  r.ThemBuoc("a", 2.25f, "Run", "");
  std::string_view x;
  ASSERT_TRUE(r.DocBuocCuoi("a", BanGhiReplay::Khoa::x, x));
  EXPECT_EQ(x, "2.25");
  EXPECT_EQ(r.ToText(),
            R"({"DataTrieuHoi":[],"DataPosition":{"a":[{"x":"1.5","anim":"Run"},{"0":"0"},)"
            R"({"x":"1.5","anim":"Run"},{"0":"0"},{"x":"-0","anim":"Run"},{"x":"0"},)"
            R"({"x":"NaN","anim":"Run"},{"0":"0"},{"x":"2.25","anim":"Run"}]}})");
}

TEST(ReplayRecord, ReadersTakeNullListsAndBareNumbers) {
  ASSERT_TRUE(ReplayData::LoadRecord(R"({"DataTrieuHoi":null,"DataPosition":{"a":[{"x":1.5},{"0":"0"}]}})"));
  EXPECT_EQ(ReplayData::NodeDataTrieuHoi.Count(), 0);
  EXPECT_TRUE(ReplayData::CheckData("a", "x", 0));
  EXPECT_EQ(ReplayData::NodeDataPosition["a"][0]["x"].AsFloat(), 1.5f);
  // Entry 1 exists but is a placeholder without an x, so the answer is the same as for an index
  // past the end.
  EXPECT_FALSE(ReplayData::CheckData("a", "x", 1));
  EXPECT_FALSE(ReplayData::CheckData("a", "x", 2)) << "past the end";
  EXPECT_FALSE(ReplayData::CheckData("b", "x", 0)) << "no such fighter";
  // A record needs both lists: with one of them missing it is refused, although a null spawn list
  // was accepted above.
  for (const char* bad : {"", "not json", "[1,2]", R"({"DataTrieuHoi":[]})", R"({"DataPosition":{}})"})
    EXPECT_FALSE(ReplayData::LoadRecord(bad)) << bad;
  // These tests have no fixture to clean up after them, so the loaded record is cleared here.
  ReplayData::ResetReplayData();
}

TEST(ReplayRecord, CompressAndDecompressRoundTripVietnameseText) {
  const std::string text = "Trận đấu đã kết thúc, bạn có muốn xem lại? Rồng Lửa ×3 — ổn định.";
  const std::string packed = ReplayData::Compress(text);
  EXPECT_FALSE(packed.empty());
  // Finding no character outside this set means that the packed text can travel wherever plain
  // ASCII can.
  EXPECT_EQ(packed.find_first_not_of(
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos)
      << "Base64 text";
  EXPECT_EQ(ReplayData::Decompress(packed), text);
  // 100000 equal bytes shrink to a small fraction, so the unpacked size can't be judged from the
  // packed one and the output has to grow as needed.
  const std::string big(100000, 'x');
  EXPECT_EQ(ReplayData::Decompress(ReplayData::Compress(big)), big);
  EXPECT_EQ(ReplayData::Decompress("not base64 !"), "");
  // Damaged input gives an empty text, not the part that could still be unpacked.
  EXPECT_EQ(ReplayData::Decompress(packed.substr(0, packed.size() / 2)), "") << "cut short";
}

}  // namespace
}  // namespace game::battletest
