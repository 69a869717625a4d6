/*
 * Checks the scripted HTTP client that other tests use in place of a network. A test sends
 * requests, keeps their ids and then decides by id how each one ends: answered, failed or
 * cancelled. The fixture runs twice, with callbacks either run inside Answer or put in a
 * MainThreadQueue until Frame drains it. Much of what is expected follows from that difference,
 * since a queued answer can still be cancelled while an immediate one has already been delivered.
 */
#include "engine/testing/net/FakeHttp.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine::testing {
namespace {

HttpRequest Get(std::string url, std::string owner = {}) {
  HttpRequest r;
  r.url = std::move(url);
  r.owner = std::move(owner);
  return r;
}

class FakeHttpTest : public ::testing::TestWithParam<bool> {
 protected:
  MainThreadQueue queue;
  // A null queue selects immediate delivery. The client keeps using the queue it is given, so
  // queue is declared first and destroyed last.
  FakeHttp http{GetParam() ? &queue : nullptr};
  void Frame() { queue.Drain(); }
};

TEST_P(FakeHttpTest, AnswersFailuresAndStatusesReachTheCallbackOnce) {
  std::vector<HttpResponse> got;
  auto keep = [&](const HttpResponse& r) { got.push_back(r); };
  const auto a = http.Send(Get("http://h/a"), keep);
  const auto b = http.Send(Get("http://h/b"), keep);
  const auto c = http.Send(Get("http://h/c"), keep);
  EXPECT_EQ(http.OpenCount(), 3u);
  EXPECT_EQ(http.FindOpen("/b"), b);

  // A request can be ended once. The second Answer for the same id returns false, and its body
  // must not reach the callback.
  EXPECT_TRUE(http.Answer(a, "{\"status\":\"0\"}"));
  EXPECT_FALSE(http.Answer(a, "again"));
  // Answer returns true because the request was open. The 404 shows up in the response instead,
  // with ok false and an error text made from the status.
  EXPECT_TRUE(http.Answer(b, "missing", 404));
  EXPECT_TRUE(http.Fail(c));
  Frame();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(got[0].ok);
  EXPECT_EQ(got[0].status, 200);
  EXPECT_EQ(got[0].body, "{\"status\":\"0\"}");
  EXPECT_FALSE(got[1].ok);
  EXPECT_EQ(got[1].status, 404);
  EXPECT_EQ(got[1].error, "HTTP 404");
  EXPECT_FALSE(got[2].ok);
  // Status 0 marks a failure without an HTTP answer, which sets it apart from the 404 above.
  EXPECT_EQ(got[2].status, 0);
  EXPECT_FALSE(got[2].error.empty());
  EXPECT_EQ(http.Find(c)->state, FakeHttp::State::Failed);
  EXPECT_FALSE(http.Progress(a).has_value());
}

TEST_P(FakeHttpTest, CancelByOwnerNeverCallsBack) {
  int calls = 0;
  std::vector<float> progress;
  auto count = [&](const HttpResponse&) { ++calls; };
  const auto s1 =
      http.Send(Get("http://h/1", "scene"), count, [&](float p) { progress.push_back(p); });
  const auto s2 = http.Send(Get("http://h/2", "scene"), count);
  const auto other = http.Send(Get("http://h/3", "menu"), count);
  const auto untagged = http.Send(Get("http://h/4"), count);

  // s2 is answered but not yet delivered when the owner goes away.
  EXPECT_TRUE(http.ReportProgress(s1, 0.25f));
  EXPECT_TRUE(http.Answer(s2, "late"));
  // With a queue, s2 is still waiting for delivery, so s1 and s2 are both cancelled. Without one,
  // s2 was finished inside Answer and just s1 is left.
  EXPECT_EQ(http.CancelOwner("scene"), GetParam() ? 2u : 1u);
  EXPECT_EQ(http.CancelOwner(""), 0u);  // empty owner matches nothing
  EXPECT_FALSE(http.Answer(s1, "too late"));
  EXPECT_FALSE(http.ReportProgress(s1, 0.5f));
  EXPECT_FALSE(http.Cancel(s1));
  Frame();
  EXPECT_EQ(calls, GetParam() ? 0 : 1);  // without a queue s2 ran inside Answer
  // The 0.25 report was waiting in the queue when its owner was cancelled, so it is dropped along
  // with the answer.
  EXPECT_EQ(progress, GetParam() ? std::vector<float>{} : std::vector<float>{0.25f});

  EXPECT_EQ(http.Progress(other), 0.0f);
  EXPECT_TRUE(http.ReportProgress(other, 2.0f));  // clamped
  EXPECT_EQ(http.Progress(other), 1.0f);
  EXPECT_TRUE(http.Cancel(untagged));
  EXPECT_TRUE(http.Answer(other, "ok"));
  Frame();
  // The answer to other adds one call in both modes, and the cancelled untagged request adds none.
  EXPECT_EQ(calls, GetParam() ? 1 : 2);
}

TEST(FakeHttp, DestroyedClientDropsQueuedCallbacks) {
  MainThreadQueue queue;
  int calls = 0;
  {
    FakeHttp http(&queue);
    const auto id = http.Send(Get("http://h/x"), [&](const HttpResponse&) { ++calls; });
    http.Answer(id, "body");
  }
  queue.Drain();
  EXPECT_EQ(calls, 0);
}

INSTANTIATE_TEST_SUITE_P(Delivery, FakeHttpTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                           return p.param ? "Queued" : "Immediate";
                         });

}  // namespace
}  // namespace engine::testing
