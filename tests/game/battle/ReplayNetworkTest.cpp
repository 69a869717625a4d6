// Replays on the real game scene: the record's download with its progress
// and failures, the upload after a recorded fight, and the end dialog.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/Session.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"
#include "tests/CaseName.h"
#include "tests/game/net/RoadServer.h"
#include "tests/game/shell/GameSceneFixture.h"

namespace game::battletest {
namespace {

using engine::SceneObject;

// The session and the fake road server must share this token, since the server is built with it to
// read the requests.
constexpr const char* kToken = "Tok3nABCDEFGHIJ.xyz";
// The smallest record that loads: both top-level keys, and one unit with a single entry.
constexpr const char* kRecord =
    R"({"DataTrieuHoi":[],"DataPosition":{"u1":[{"x":"1","anim":"Idlle"}]}})";

// Loads the game scene with a replay host configured and counts in `leaves` how often the way back
// out of a replay runs. Tests drive the fake HTTP by hand: they start a transfer, answer or fail
// it, then step the scene so that the result takes effect.
class ReplayNet : public shelltest::GameSceneFixture {
 protected:
  ReplayNet() {
    Config c{"TestKeyBase-0123456789", "TstIV6"};
    c.replayHost = "replay.example.com";
    Configure(c);
    h.Register(modes::Register);
    LoadGameScene();
    Session::token = kToken;
    net.socket().SetOpen(true);
    ReplayData::ResetReplayData();
    ReplayData::quayve = [this] { ++leaves; };
  }
  // ReplayData, Session and the configuration are static and outlive the fixture, so all of them
  // are put back here; a flag left on would leak into the next test.
  ~ReplayNet() override {
    ReplayData::HuyCho();
    ReplayData::ResetReplayData();
    ReplayData::Record = ReplayData::Replay = false;
    Session::token.clear();
    Configure(Config{"TestKeyBase-0123456789", "TstIV6"});
  }

  SceneObject* Overlay() { return CrGame::ins->menulogin.Get(); }
  // The bar is the overlay's first child and its text the first child of the bar; both helpers
  // need the overlay to exist.
  engine::Image* Bar() { return Overlay()->Child(0)->GetComponent<engine::Image>(); }
  std::string BarText() {
    return Overlay()->Child(0)->Child(0)->GetComponent<engine::Text>()->text.value();
  }
  // The texts the player can see now, in list order; empty when no notice list has been made yet.
  std::vector<std::string> Notices() {
    std::vector<std::string> out;
    SceneObject* list = AllMenu::ins->Cached("infoitem");
    for (int i = 0; list && i < list->ChildCount(); ++i) {
      SceneObject* item = list->Child(i);
      // Passes over hidden items, items already on their way out and items without a child to hold
      // the text.
      if (!item->activeSelf() || item->isDestroying() || item->ChildCount() == 0) continue;
      if (auto* t = item->Child(0)->GetComponent<engine::Text>()) out.push_back(t->text);
    }
    return out;
  }
  // Matches on a part of the address and keeps the order of sending, whether a call is still open
  // or already answered.
  std::vector<const engine::testing::FakeHttp::Call*> CallsTo(std::string_view part) {
    std::vector<const engine::testing::FakeHttp::Call*> out;
    for (const auto& c : net.http().Calls())
      if (c.request.url.find(part) != std::string::npos) out.push_back(&c);
    return out;
  }
  // The road request of `method` sent so far, as the server reads it.
  nlohmann::json Sent(std::string_view method) {
    // Parsing is told not to throw: a request that can't be read becomes a discarded value, fails
    // is_object() and is passed over.
    testsupport::RoadServer server{net.http(), kToken};
    for (const auto& c : net.http().Calls()) {
      if (c.request.url.find("RequestSend23") == std::string::npos) continue;
      auto j = nlohmann::json::parse(server.Read(c.id, 0), nullptr, false);
      if (j.is_object() && j.value("method", "") == method) return j;
    }
    // Becomes JSON null. Indexing that gives null again, so a request that was never sent fails
    // the comparison instead of throwing.
    return nullptr;
  }
  void AnswerRoad(const nlohmann::json& json) {
    // Answers the road request that is still open, then steps once so that the waiting callback
    // runs before the test goes on.
    testsupport::RoadServer server{net.http(), kToken};
    server.Answer(server.OpenRequest(), 0, json.dump());
    h.Step();
  }
  int leaves = 0;
};

TEST_F(ReplayNet, TheDownloadShowsItsProgressFrom50To100) {
  ReplayData::StartReplay("tran-1", "data.example.com:8443", dataHienPlayer("A"));
  EXPECT_TRUE(Overlay()->activeSelf());
  auto calls = CallsTo("/DataReplay/");
  // Asserted, not expected, because the lines below index the first call.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0]->request.url, "https://data.example.com:8443/DataReplay/tran-1.txt");
  EXPECT_TRUE(calls[0]->request.headers.empty()) << "no credentials to the download host";
  // The transfer fills the upper half of the bar: 50 + 0.4 x 50 = 70, so the fill is 0.7.
  net.http().ReportProgress(calls[0]->id, 0.4f);
  h.StepSeconds(0.05);
  EXPECT_EQ(BarText(), "Đang tải dữ liệu: 70%");
  EXPECT_FLOAT_EQ(Bar()->fillAmount, 0.7f);
  net.http().Answer(calls[0]->id, kRecord);
  h.StepSeconds(0.05);
  EXPECT_FALSE(Overlay()->activeSelf());
  EXPECT_TRUE(ReplayData::Replay);
  EXPECT_EQ(VienChinh::vienchinh->chedodau, CheDoDau::Replay);
  // The server is told of the viewing by a road request, apart from the file download itself.
  EXPECT_EQ(Sent("GetTranDauReplay")["data"]["idtrandau"], "tran-1");
}

// btnchon is the row the replay was opened from. It picks the notice: 1 says the fight is still
// being processed, 2 and 3 say it can't be loaded.
struct FailCase {
  const char* name;
  int btnchon;
  bool transport;  // a failed transfer, else this body
  const char* body;
  const char* notice;
};

// ReplayNet is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class DownloadFailure : public ReplayNet, public ::testing::WithParamInterface<FailCase> {};

TEST_P(DownloadFailure, HidesTheOverlayLeavesAndTellsThePlayer) {
  const FailCase& c = GetParam();
  dataHienPlayer data("A");
  data.btnchon = c.btnchon;
  ReplayData::StartReplay("tran-1", "data.example.com", data);
  auto id = net.http().FindOpen("/DataReplay/");
  ASSERT_TRUE(id);
  if (c.transport) {
    net.http().Fail(*id);
  } else {
    net.http().Answer(*id, c.body);
  }
  h.StepSeconds(0.05);
  EXPECT_FALSE(Overlay()->activeSelf());
  EXPECT_EQ(leaves, 1) << "the opener's way back ran";
  EXPECT_FALSE(ReplayData::Replay);
  // Nothing of a bad answer may stay in memory, or a later replay could play from it.
  EXPECT_EQ(ReplayData::NodeDataPosition.Count(), 0);
  // Compares the whole list, so a second notice for the same failure would fail as well.
  EXPECT_EQ(Notices(), std::vector<std::string>{c.notice});
}

// A completed transfer with an unusable body counts as a failure too: text that isn't JSON, and
// valid JSON that lacks the record's keys.
INSTANTIATE_TEST_SUITE_P(
    Table, DownloadFailure,
    ::testing::Values(
        FailCase{"TransportFirstRow", 1, true, "", "Trận đấu đang được xử lý!"},
        FailCase{"TransportOtherRow", 3, true, "", "Không thể tải dữ liệu trận đấu!"},
        FailCase{"NotJson", 1, false, "<html>busy</html>", "Trận đấu đang được xử lý!"},
        FailCase{"JsonWithoutTheRecordKeys", 2, false, R"({"status":"1"})",
                 "Không thể tải dữ liệu trận đấu!"}),
    ::testsupport::CaseName{});

// host and id are the two parts from which the download address is built; each row spoils one of
// them.
struct RefusedCase {
  const char* name;
  const char* host;
  const char* id;
};

class RefusedAddress : public ReplayNet, public ::testing::WithParamInterface<RefusedCase> {};

// A refused address must end just like a failed transfer, with the overlay hidden, one way back
// and one notice, so the player isn't left waiting.
TEST_P(RefusedAddress, IsAFailedDownloadWithoutARequest) {
  ReplayData::StartReplay(GetParam().id, GetParam().host, dataHienPlayer("A"));
  h.StepSeconds(0.05);
  EXPECT_TRUE(CallsTo("/DataReplay/").empty());
  EXPECT_EQ(leaves, 1);
  EXPECT_FALSE(Overlay()->activeSelf());
  EXPECT_EQ(Notices(), std::vector<std::string>{"Trận đấu đang được xử lý!"});
}

// Each of these would change the meaning of the address: a slash in the host starts the path, "x@"
// turns x into user info, "../" leaves the DataReplay folder and "?" starts a query.
INSTANTIATE_TEST_SUITE_P(Table, RefusedAddress,
                         ::testing::Values(RefusedCase{"HostWithAPath", "a/b", "t1"},
                                           RefusedCase{"HostWithCredentials", "x@y", "t1"},
                                           RefusedCase{"EmptyHost", "", "t1"},
                                           RefusedCase{"IdClimbingUp", "data.example.com", "../t1"},
                                           RefusedCase{"IdWithAQuery", "data.example.com", "t1?x=1"}),
                         ::testsupport::CaseName{});

// A space becomes %20 in the path and in the query alike. The download host is passed in, while
// the upload host comes from the configuration.
TEST_F(ReplayNet, AnIdIsPercentEncodedInBothAddresses) {
  EXPECT_EQ(ReplayData::LinkTai("h.example.com", "tr an"),
            "https://h.example.com/DataReplay/tr%20an.txt");
  EXPECT_EQ(ReplayData::LinkTaiLen("tr an"),
            "https://replay.example.com/UpdateReplayData.php?FileName=tr%20an");
}

// Two stages: the result goes out as a road request, and only an answer with status 0, which also
// names the fight, starts the upload of the record.
TEST_F(ReplayNet, TheRecordIsUploadedOnlyAfterStatus0WithItsExactText) {
  ReplayData::Record = true;
  ReplayData::AddPositionDragon("x0", 1.5f, "Run", "");
  int results = 0;
  ReplayData::UpdateReplayData([&] { ++results; }, "Thang");
  // The callback has run before any answer came, so the result screen doesn't wait for the
  // network.
  EXPECT_EQ(results, 1);
  EXPECT_FALSE(ReplayData::Record);
  EXPECT_EQ(Sent("UpdateReplayData")["data"], nlohmann::json({{"thangthua", "Thang"}}));
  EXPECT_TRUE(CallsTo("UpdateReplayData.php").empty()) << "not before the answer";
  // An id that needs encoding: the slash becomes %2F, the space %20, and the ä its two UTF-8 bytes
  // %C3%A4.
  AnswerRoad({{"status", "0"}, {"idtrandau", "tr/1 ä"}});
  auto up = CallsTo("UpdateReplayData.php");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0]->request.url,
            "https://replay.example.com/UpdateReplayData.php?FileName=tr%2F1%20%C3%A4");
  EXPECT_EQ(up[0]->request.method, engine::HttpMethod::Post);
  // Compared as text, so the order of the keys and the number format count too; the result is
  // added as the last key.
  EXPECT_EQ(up[0]->request.body,
            R"({"DataTrieuHoi":[],"DataPosition":{"x0":[{"x":"1.5","anim":"Run"}]},"thangthua":"Thang"})");
  bool bearer = false;
  for (const auto& [k, v] : up[0]->request.headers) bearer = bearer || (k == "Authorization" && v == std::string("Bearer ") + kToken);
  EXPECT_TRUE(bearer);
}

// Also shows that a null callback is accepted.
TEST_F(ReplayNet, AnotherStatusUploadsNothing) {
  ReplayData::Record = true;
  ReplayData::UpdateReplayData(nullptr, "Thua");
  AnswerRoad({{"status", "1"}, {"idtrandau", "t1"}});
  EXPECT_TRUE(CallsTo("UpdateReplayData.php").empty());
}

// Record is off here. The callback must still run, or a fight that isn't recorded would never get
// to its result.
TEST_F(ReplayNet, AFightNotRecordedIsNotClosedOrSent) {
  int results = 0;
  ReplayData::UpdateReplayData([&] { ++results; }, "Thang");
  EXPECT_EQ(results, 1);
  EXPECT_TRUE(Sent("UpdateReplayData").is_null());
}

TEST_F(ReplayNet, TheEndDialogReplaysAtOnceOrLeavesAndUnloads) {
  // With the record already in memory, StartReplay begins at once and no download is needed.
  ASSERT_TRUE(ReplayData::LoadRecord(kRecord));
  ReplayData::quayve = [this] { ++leaves; };
  ReplayData::StartReplay("t1", "", dataHienPlayer("A"));
  ASSERT_TRUE(ReplayData::Replay);
  ReplayData::DoneReplay();
  EXPECT_FALSE(ReplayData::Replay);
  SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->activeSelf());
  auto* confirm = dialog->GetComponent<ThongBaoChon>();
  EXPECT_EQ(confirm->txtThongBao->text.value(), "Trận đấu đã kết thúc, bạn có muốn xem lại?");
  // The confirm button starts the replay from the loaded record, so DoneReplay must not have
  // unloaded it.
  confirm->btnChon->onClick.Invoke();
  EXPECT_TRUE(ReplayData::Replay) << "played again at once";
  EXPECT_TRUE(CallsTo("/DataReplay/").empty()) << "from memory";

  // Ends the second playback, so that the dialog's other button can be tried in the same run.
  ReplayData::DoneReplay();
  SceneObject* huy = dialog->FindChild("btnHuy");
  ASSERT_NE(huy, nullptr);
  huy->GetComponent<engine::Button>()->onClick.Invoke();
  // One in total, so neither the end of a playback nor the choice to watch again had called it.
  EXPECT_EQ(leaves, 1) << "quayve ran once";
  EXPECT_EQ(ReplayData::NodeDataPosition.Count(), 0) << "the record is unloaded";
}

}  // namespace
}  // namespace game::battletest
