/*
 * Checks the text cutting, frame-rate bands and screen bounds of GamIns. The text and frame-rate
 * helpers are static, so their tables run without a scene. The bounds need a harness: GamIns sets
 * its static ins and takes the bounds from the main camera when it first runs, so the screen size
 * and the camera must be in place before the first Step.
 */
#include "game/net/GamIns.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/net/NetworkManager.h"
#include "game/net/Register.h"
#include "tests/CaseName.h"

namespace game {
namespace {

struct CutCase {
  const char* name;
  const char* in;
  const char* plain;   // CatDauNgoacKep(s)
  const char* points;  // CatDauNgoacKep(s, true)
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << '[' << c.in << ']';
}

class CatDauNgoacKepTable : public testing::TestWithParam<CutCase> {};

// The NetworkManager function must agree with the GamIns one, and leaving out the second argument
// must mean false.
TEST_P(CatDauNgoacKepTable, CutsAtTheQuotes) {
  const CutCase& c = GetParam();
  EXPECT_EQ(GamIns::CatDauNgoacKep(c.in), c.plain);
  EXPECT_EQ(NetworkManager::CatDauNgoacKep(c.in), c.plain);
  EXPECT_EQ(GamIns::CatDauNgoacKep(c.in, false), c.plain);
  EXPECT_EQ(GamIns::CatDauNgoacKep(c.in, true), c.points);
}

// The text is split at the quotes and element 1 is taken, or the whole text if there is no quote.
// So a"b gives b, and "a"b"c" gives a, because the piece before its first quote is empty. With
// true, commas in the result become points: x"y,z"w gives y.z.
INSTANTIATE_TEST_SUITE_P(
    Table, CatDauNgoacKepTable,
    testing::Values(CutCase{"QuotedText", "\"abc\"", "abc", "abc"},  // a JSON string value
                    CutCase{"UnquotedNumber", "12", "12", "12"},     // an unquoted number
                    CutCase{"Empty", "", "", ""},                    //
                    CutCase{"TwoQuotes", "\"\"", "", ""},            // two quotes
                    CutCase{"QuotedComma", "\"1,5\"", "1,5",
                            "1.5"},  // comma replaced only on request
                    CutCase{"UnquotedComma", "1,5", "1,5", "1.5"},  //
                    CutCase{"LoneQuote", "a\"b", "b", "b"},         // a lone quote: what follows
                    CutCase{"FirstPieceOnly", "\"a\"b\"c\"", "a", "a"},      // only the first piece
                    CutCase{"PieceInTheMiddle", "x\"y,z\"w", "y,z", "y.z"},  //
                    CutCase{"VietnameseWithComma", "\"Rồng, Lửa\"", "Rồng, Lửa", "Rồng. Lửa"}),
    ::testsupport::CaseName{});

// Replaces each comma and leaves quotes in place, unlike the cutting function.
TEST(GamIns, ReplaceDauPhay) {
  EXPECT_EQ(GamIns::ReplaceDauPhay("1,234,5"), "1.234.5");
  EXPECT_EQ(GamIns::ReplaceDauPhay("\"2,5\""), "\"2.5\"");
  EXPECT_EQ(GamIns::ReplaceDauPhay(""), "");
}

struct FrameCase {
  const char* name;
  double seconds;
  float fps;
  float delay;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
  *os << c.seconds << " s";
}

class GetSecondsLoadTable : public testing::TestWithParam<FrameCase> {};

// The rate is cut down to a whole number before the band is chosen: 40 and up waits 0.01, 30 to 39
// waits 0.02, 20 to 29 waits 0.03, and less waits 0.05. So 39.5 counts as 39 and gets 0.02.
TEST_P(GetSecondsLoadTable, BandsByFrameRate) {
  const FrameCase& c = GetParam();
  EXPECT_EQ(GamIns::GetFPS(c.seconds), c.fps) << c.seconds;
  EXPECT_EQ(GamIns::getSecondsLoad(c.seconds), c.delay) << c.seconds;
}

// The edges matter most here. 1/30 stored as a float is slightly too large, and its plain inverse
// of about 29.999998 would be cut to 29, yet 30 is required. Zero and negative times give rate 0
// and the longest wait, and 1e-12 is capped at a rate of 1e6.
INSTANTIATE_TEST_SUITE_P(
    Table, GetSecondsLoadTable,
    testing::Values(
        FrameCase{"Fps90", 1.0 / 90, 90, 0.01f}, FrameCase{"Fps40", 1.0 / 40, 40, 0.01f},
        FrameCase{"Fps39_5", 1.0 / 39.5, 39, 0.02f}, FrameCase{"Fps30", 1.0 / 30, 30, 0.02f},
        FrameCase{"Fps30AsFloat", static_cast<float>(1.0 / 30), 30, 0.02f},  // float frame time
        FrameCase{"Fps29_9", 1.0 / 29.9, 29, 0.03f}, FrameCase{"Fps20", 1.0 / 20, 20, 0.03f},
        FrameCase{"Fps19", 1.0 / 19, 19, 0.05f}, FrameCase{"Fps2", 0.5, 2, 0.05f},
        FrameCase{"HalfFps", 2.0, 0, 0.05f}, FrameCase{"ZeroFrame", 0.0, 0, 0.05f},
        FrameCase{"NegativeFrame", -0.01, 0, 0.05f}, FrameCase{"TinyFrame", 1e-12, 1e6f, 0.01f}),
    ::testsupport::CaseName{});

TEST(GamIns, ScreenBoundsFromTheMainCameraAtFirstRun) {
  engine::testing::Harness h;
  h.Register(engine::RegisterCamera);
  h.Register(net::Register);
  engine::Screen::SetSize(1920, 1080);
  engine::SceneObject* cameraObject = engine::SceneObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->SetPosition({3, 1, -10});
  cameraObject->AddComponent<engine::Camera>()->orthographicSize = 5;
  GamIns* gamIns = engine::SceneObject::Create("GamIns")->AddComponent<GamIns>();
  EXPECT_FALSE(GamIns::ins);  // set when it first runs
  h.Step();
  EXPECT_EQ(GamIns::ins.Get(), gamIns);
  // Half the width is the orthographic size times the 16:9 aspect, about 8.89. The bounds lie
  // inside the view by 1 on the left, right and top and by 2 at the bottom, so with the camera at
  // (3, 1) x runs from about -4.89 to 10.89 and y from -2 to 5.
  const float halfWidth = 5 * 16.0f / 9;
  EXPECT_NEAR(gamIns->minX(), 3 - halfWidth + 1, 1e-4);
  EXPECT_NEAR(gamIns->MaxX(), 3 + halfWidth - 1, 1e-4);
  EXPECT_NEAR(gamIns->minY(), 1 - 5 + 2, 1e-4);
  EXPECT_NEAR(gamIns->MaxY(), 1 + 5 - 1, 1e-4);
  // The last frame of the harness took 1/60 s.
  EXPECT_EQ(GamIns::GetFPS(), 60);
  EXPECT_EQ(GamIns::getSecondsLoad(), 0.01f);
}

// The first run must get through without a main camera and still set ins.
TEST(GamIns, WithoutACameraTheBoundsStayZero) {
  engine::testing::Harness h;
  h.Register(net::Register);
  GamIns* gamIns = engine::SceneObject::Create("GamIns")->AddComponent<GamIns>();
  h.Step();
  EXPECT_EQ(GamIns::ins.Get(), gamIns);
  EXPECT_EQ(gamIns->MaxY(), 0);
}

}  // namespace
}  // namespace game
