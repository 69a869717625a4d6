// The mid-autumn 2023 catch game on the screen's real template: the clock,
// spawning, lives and plank, catches and misses, items, the end and its
// result, and a whole game under real physics.

#include <set>

#include "engine/core/Random.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/events/autumn_birthday/MiniGamePieces.h"
#include "game/events/autumn_birthday/MiniGameTrungThu.h"
#include "game/net/NetworkManager.h"
#include "tests/game/events/autumn_birthday/TrungThu2023Fixture.h"

namespace game::trungthu2023test {

namespace {

std::string PictureOf(const SceneObject* o) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  const engine::SpritePtr sprite = image != nullptr ? static_cast<engine::SpritePtr>(image->sprite) : nullptr;
  return sprite != nullptr ? sprite->name() : "<none>";
}

}  // namespace

class CatchGame : public TrungThu2023 {
 protected:
  void SetUp() override {
    TrungThu2023::SetUp();
    // The menus' canvas in front of an orthographic camera, as in the game
    // scene: UI positions are world units of the camera's view.
    engine::UiSystem::Install(h.runtime());  // places the canvas each frame
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->orthographicSize = 5;
    SceneObject::FindActive("Canvasmenu")->GetComponent<engine::Canvas>()->renderMode = engine::RenderMode::ScreenSpaceCamera;
    engine::Random::InitState(7);
    ASSERT_NE(Open(), nullptr);
    objChoi = Part("GiaoDien1/ObjChoi");
  }
  void TearDown() override {
    NetworkManager::isSend = true;
    TrungThu2023::TearDown();
  }

  // Play pressed and the countdown run out: the game runs.
  MiniGameTrungThu* Play() {
    Press(Part("GiaoDien1/objchuachoi/btnChoiSolo"));
    h.StepSeconds(3.3);
    MiniGameTrungThu* g = objChoi->GetComponent<MiniGameTrungThu>();
    EXPECT_TRUE(g != nullptr && g->playing && g->batdau);
    return g;
  }
  // A piece made from its template under the game's container.
  SceneObject* Piece(MiniGameTrungThu& g, const std::string& templ, const std::string& name) {
    SceneObject* o = engine::Instantiate(*MiniGameTrungThu::LoadObjectResource(templ), g.allRongg());
    o->SetName(name);
    return o;
  }
  int Dragons(MiniGameTrungThu& g) const {
    int n = 0;
    for (int i = 0; i < g.allRongg()->ChildCount(); ++i)
      n += g.allRongg()->Child(i)->GetComponent<RongNhayTrungThu>() != nullptr && !g.allRongg()->Child(i)->isDestroying();
    return n;
  }
  std::string Background() const { return PictureOf(Part("GiaoDien1")); }
  // Ends the running game (if it still runs), answers its result and closes the board.
  void Finish(MiniGameTrungThu& g) {
    if (objChoi->activeSelf()) g.SetHp(0);
    AnswerOf("SendKQ", {{"status", "0"}, {"message", ""}, {"info", "x"}});
    screen->QuayLai();
    h.Step();
  }

  SceneObject* objChoi = nullptr;
};

TEST_F(CatchGame, ClockTextMoonSecondsAndTheEnd) {
  MiniGameTrungThu* g = Play();
  ASSERT_NE(g, nullptr);
  const struct {
    float t;
    const char* text;
  } clock[] = {{95, "01:35"}, {65.4f, "01:5"}, {60, "01:0"}, {8.2f, "00:8"}};
  for (const auto& c : clock) {
    g->SetTimeChoi(c.t);
    EXPECT_EQ(TextOf(Part("GiaoDien1/ObjChoi/txtTime")), c.text) << c.t;
  }
  std::set<int> moonSeconds;
  for (int tenth = 950; tenth > 5; --tenth) {
    g->nguyetlong = false;
    g->SetTimeChoi(tenth / 10.f);
    if (g->nguyetlong) moonSeconds.insert(tenth / 10);
  }
  EXPECT_EQ(moonSeconds, (std::set<int>{20, 45, 70}));
  EXPECT_TRUE(objChoi->activeSelf());
  EXPECT_TRUE(SentOf("SendKQ").empty());
  g->SetTimeChoi(0);
  EXPECT_FALSE(objChoi->activeSelf());
  EXPECT_EQ(SentOf("SendKQ").size(), 1u);
}

TEST_F(CatchGame, FirstTickOneSecondAfterTheCountdownLaterGamesKeepTheSpawnClock) {
  Press(Part("GiaoDien1/objchuachoi/btnChoiSolo"));
  MiniGameTrungThu* g = objChoi->GetComponent<MiniGameTrungThu>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(TextOf(Part("GiaoDien1/TextBatDau")), "3");
  h.StepSeconds(3.1);
  EXPECT_EQ(TextOf(Part("GiaoDien1/TextBatDau")), "Bắt đầu");
  h.StepSeconds(0.12);  // 0.7 + 0.9 + 0.8 + 0.8 s, then "Bắt đầu" goes
  EXPECT_FALSE(Part("GiaoDien1/TextBatDau")->activeSelf());
  EXPECT_EQ(Dragons(*g), 0);
  h.StepSeconds(0.9);
  EXPECT_EQ(Dragons(*g), 0);
  h.StepSeconds(0.2);
  EXPECT_EQ(Dragons(*g), 1);
  // A game that ended half-way through a spawn wait: the next one carries on
  // from there, through its countdown too.
  h.StepSeconds(0.5);
  const float waited = g->time;
  ASSERT_GT(waited, 0.4f);
  Finish(*g);
  Press(Part("GiaoDien1/objchuachoi/btnChoiSolo"));
  h.StepSeconds(3.1);
  EXPECT_FLOAT_EQ(g->time, waited);
}

TEST_F(CatchGame, LivesAndPlankFollowTheContacts) {
  // a: caught dragon, m: missed dragon, b: black bomb, r: red bomb.
  const struct {
    const char* contacts;
    int hp;
    int level;
    bool ended;
  } cases[] = {
      {"r", 0, 1, true},      {"mr", -1, 1, true},  {"b", 3, 0, false},   {"ba", 3, 1, false},
      {"aaaaa", 3, 3, false}, {"m", 2, 1, false},  {"mmm", 0, 1, true},  {"bb", 3, 0, false},
  };
  for (const auto& c : cases) {
    MiniGameTrungThu* g = Play();
    ASSERT_NE(g, nullptr);
    const size_t sent = SentOf("SendKQ").size();
    for (const char* k = c.contacts; *k != 0 && objChoi->activeSelf(); ++k) {
      if (*k == 'a') Piece(*g, "RongChay", "RongCay")->GetComponent<RongNhayTrungThu>()->Caught();
      if (*k == 'm') Piece(*g, "RongChay", "RongCay")->GetComponent<RongNhayTrungThu>()->Missed();
      if (*k == 'b') Piece(*g, "BomDen", "BomDen")->GetComponent<Bom>()->OnPlank();
      if (*k == 'r') Piece(*g, "BomDo", "BomDo")->GetComponent<Bom>()->OnPlank();
    }
    EXPECT_EQ(g->Hp(), c.hp) << c.contacts;
    EXPECT_EQ(!objChoi->activeSelf(), c.ended) << c.contacts;
    if (!c.ended) EXPECT_EQ(g->GetDiemThanhGo(), c.level) << c.contacts;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(PictureOf(Part("GiaoDien1/ObjChoi/allHp")->Child(i)), i < c.hp ? "Hp" : "HpMat") << c.contacts << i;
    EXPECT_EQ(SentOf("SendKQ").size() - sent, c.ended ? 1u : 0u) << c.contacts;
    Finish(*g);
  }
}

TEST_F(CatchGame, SmokeAndPlankPicturesAndTheComboReset) {
  MiniGameTrungThu* g = Play();
  SceneObject* plank = Part("GiaoDien1/ObjChoi/ThanhGo/imgThanhGo");
  Piece(*g, "BomDen", "BomDen")->GetComponent<Bom>()->OnPlank();
  EXPECT_EQ(PictureOf(plank), "ThanhGo0");
  EXPECT_FLOAT_EQ(plank->GetComponent<engine::BoxCollider2D>()->size.x, 120);
  EXPECT_NE(SceneObject::FindActive("Khoi(Clone)"), nullptr);
  for (int i = 0; i < 2; ++i) Piece(*g, "RongChay", "RongCay")->GetComponent<RongNhayTrungThu>()->Caught();
  EXPECT_EQ(PictureOf(plank), "ThanhGo2");
  EXPECT_FLOAT_EQ(plank->GetComponent<engine::BoxCollider2D>()->size.x, 280);
  EXPECT_EQ(g->hunglientiep, 2);
  Piece(*g, "RongChay", "RongCay")->GetComponent<RongNhayTrungThu>()->Missed();
  EXPECT_EQ(g->hunglientiep, 0);
}

TEST_F(CatchGame, ACatchCountsOnceAMissCostsOneLifeOnce) {
  MiniGameTrungThu* g = Play();
  g->batdau = false;  // no dragons but these two
  SceneObject* caught = Piece(*g, "RongChay", "RongCay");
  auto* dragon = caught->GetComponent<RongNhayTrungThu>();
  dragon->Caught();
  dragon->Caught();
  dragon->Missed();  // a caught dragon has nothing to lose
  h.Step();
  EXPECT_EQ(g->GetSetDiem(), 1);
  EXPECT_EQ(g->Hp(), 3);
  EXPECT_TRUE(caught->GetComponent<engine::BoxCollider2D>()->isTrigger);
  EXPECT_EQ(caught->GetComponent<engine::Rigidbody2D>(), nullptr);

  SceneObject* missed = Piece(*g, "RongChay", "RongCay");
  missed->GetComponent<RongNhayTrungThu>()->Missed();
  missed->GetComponent<RongNhayTrungThu>()->Missed();
  missed->GetComponent<RongNhayTrungThu>()->Caught();
  h.Step();
  EXPECT_EQ(g->Hp(), 2);
  EXPECT_EQ(g->GetSetDiem(), 1);
  EXPECT_EQ(missed->GetComponent<engine::BoxCollider2D>(), nullptr);
  // Its ghost rises 0.5 s later and goes after 3 s.
  h.StepSeconds(0.6);
  EXPECT_NE(g->allRongg()->FindChild("ConMa(Clone)"), nullptr);
  h.StepSeconds(3.1);
  EXPECT_EQ(g->allRongg()->FindChild("ConMa(Clone)"), nullptr);
}

TEST_F(CatchGame, TheMoonDragonTurnsNightAndNightCatchesScoreFive) {
  MiniGameTrungThu* g = Play();
  Piece(*g, "RongChay", "RongChay")->GetComponent<RongNhayTrungThu>()->Caught();  // a wave dragon's name
  EXPECT_EQ(g->GetSetDiem(), 1);
  EXPECT_EQ(g->GSNgayDem(), "Ngay");
  Piece(*g, "RongChay", "RongNguyetLong")->GetComponent<RongNhayTrungThu>()->Caught();
  EXPECT_EQ(g->GetSetDiem(), 6);
  EXPECT_EQ(g->GSNgayDem(), "Dem");
  EXPECT_EQ(Background(), "BGDEM");
  g->batdau = false;          // only the tick below
  g->SetHp(100);              // missed wave dragons do not end the game; the combo restarts
  const int before = Dragons(*g);
  h.Step();
  EXPECT_EQ(Dragons(*g), before);  // the wave waits for the next tick
  // Night: 5 a catch (a moon dragon too), "Combo n" at multiples of 3.
  for (int i = 0; i < 6; ++i) Piece(*g, "RongChay", i == 0 ? "RongNguyetLong" : "RongChay")->GetComponent<RongNhayTrungThu>()->Caught();
  EXPECT_EQ(g->GetSetDiem(), 36);
  std::vector<std::string> texts;
  for (int i = 0; i < g->allRongg()->ChildCount(); ++i)
    if (g->allRongg()->Child(i)->name() == "txtevent(Clone)") texts.push_back(TextOf(g->allRongg()->Child(i)->Child(0)));
  EXPECT_EQ(texts, (std::vector<std::string>{"Combo 3", "Combo 6"}));
  EXPECT_EQ(TextOf(Part("GiaoDien1/ObjChoi/txtDiem")), "Điểm <color=lime>36</color>");
  // The next tick sends 20 dragons 0.22 s apart, then day returns.
  g->TaoRongRandom();
  EXPECT_FALSE(g->batdau);
  h.StepSeconds(20 * 0.25);  // the waits end on frame boundaries
  EXPECT_GE(Dragons(*g), 20);
  EXPECT_TRUE(g->batdau);
  EXPECT_EQ(g->GSNgayDem(), "Ngay");
  EXPECT_EQ(Background(), "BGNGAY");
}

TEST_F(CatchGame, TheExtraDragonOnlyAboveAScoreOf150AndNotForMoonDragons) {
  const struct {
    int score;
    bool moon;
    bool extra;
  } cases[] = {{150, false, false}, {151, false, true}, {400, true, false}};
  for (const auto& c : cases) {
    MiniGameTrungThu* g = Play();
    g->batdau = false;  // only the ticks below
    g->SetDiem(c.score);
    bool extra = false;
    for (int tick = 0; tick < 30; ++tick) {
      g->nguyetlong = c.moon;
      const int before = Dragons(*g);
      g->TaoRongRandom();
      h.Step();
      extra |= Dragons(*g) - before > 1;
    }
    EXPECT_EQ(extra, c.extra) << c.score;
    Finish(*g);
  }
}

TEST_F(CatchGame, ItemAmountsByPictureAndTheTimeOfTheCatch) {
  MiniGameTrungThu* g = Play();
  const struct {
    const char* picture;
    bool night;
    int lo, hi;  // [lo, hi)
  } cases[] = {{"Vang", false, 5000, 20000},   {"Vang", true, 200000, 500000}, {"Exp", false, 5000, 10000},
               {"Exp", true, 15000, 20000},    {"HuyenTinh", false, 50, 100},  {"HuyenTinh", true, 50, 100},
               {"LongDenKeoQuan", false, 1, 2}, {"LongDenKeoQuan", true, 1, 2}};
  for (const auto& c : cases) {
    for (int round = 0; round < 5; ++round) {
      g->allitemNhan.clear();
      // Dropped by day, caught by day or at night.
      SceneObject* item = Piece(*g, "itemRoi", "itemRoi");
      item->GetComponent<engine::Image>()->sprite = MiniGameTrungThu::LoadSpriteResource(c.picture);
      g->SetNgayDem(c.night ? "Dem" : "Ngay");
      item->GetComponent<Bom>()->OnPlank();
      ASSERT_EQ(g->allitemNhan.count(c.picture), 1u) << c.picture;
      const int n = g->allitemNhan[c.picture];
      EXPECT_TRUE(n >= c.lo && n < c.hi) << c.picture << " " << c.night << " " << n;
    }
  }
  EXPECT_EQ(TextOf(Part("GiaoDien1/ObjChoi/txtLongDenKeoQuan")), "1");
  // No lantern is dropped again: the fourth pool entry is now the second.
  EXPECT_EQ(g->allitemRoi[3]->name(), "Exp");
  // A picture of another name gives nothing.
  g->allitemNhan.clear();
  SceneObject* other = Piece(*g, "itemRoi", "itemRoi");
  other->GetComponent<engine::Image>()->sprite = MiniGameTrungThu::LoadSpriteResource("BGDEM");
  other->GetComponent<Bom>()->OnPlank();
  EXPECT_TRUE(g->allitemNhan.empty());
}

TEST_F(CatchGame, TheEndResetsThenSendsForcedAndShowsTheResult) {
  for (bool caughtSomething : {true, false}) {
    MiniGameTrungThu* g = Play();
    if (caughtSomething) {
      g->SetDiem(37);
      g->AddItemRoi("Vang", 12000, objChoi);
      g->AddItemRoi("Vang", 3000, objChoi);
      g->AddItemRoi("LongDenKeoQuan", 1, objChoi);
    }
    g->SetNgayDem("Dem");
    g->SetBackground("BGDEM");
    NetworkManager::isSend = false;  // a closed gate does not hold the result back
    Bom* red = Piece(*g, "BomDo", "BomDo")->GetComponent<Bom>();
    RongNhayTrungThu* fallen = Piece(*g, "RongChay", "RongCay")->GetComponent<RongNhayTrungThu>();
    red->OnPlank();
    fallen->Missed();  // the same step: nothing more is sent
    ASSERT_EQ(SentOf("SendKQ").size(), caughtSomething ? 1u : 2u);
    EXPECT_TRUE(game().panelLoadDao->activeSelf());
    EXPECT_TRUE(Part("GiaoDien1/objchuachoi")->activeSelf());
    EXPECT_EQ(g->GetSetDiem(), 0);
    EXPECT_TRUE(g->allitemNhan.empty());
    EXPECT_EQ(g->GSNgayDem(), "Ngay");
    EXPECT_EQ(Background(), "BGNGAY");
    h.Step();
    EXPECT_EQ(g->allRongg()->ChildCount(), 0);
    NetworkManager::isSend = true;

    json answer = Track({"danhan", "duocnhan", "duocnhan", "chuaduocnhan", "chuaduocnhan"});
    answer.update({{"status", "0"}, {"message", ""}, {"info", "Bạn đạt 37 điểm"}, {"BanhTrungThu", 70}});
    json sent = AnswerOf("SendKQ", answer);
    if (caughtSomething) {
      EXPECT_EQ(sent["data"], (json{{"Diem", "37"}, {"allitemnhan", {{"LongDenKeoQuan", "1"}, {"Vang", "15000"}}}}));
    } else {
      EXPECT_EQ(sent["data"], (json{{"Diem", "0"}}));
    }
    EXPECT_FALSE(game().panelLoadDao->activeSelf());
    SceneObject* board = Menu("BangKetQua");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(TextOf(board->Child(0)->Child(1)), "Bạn đạt 37 điểm");
    EXPECT_EQ(TextOf(TrackObject()->Child(0)->Child(1)), "70");
    EXPECT_EQ(board->Find("Khung/btnQuayLai")->GetComponent<engine::Button>()->onClick.listenerCount(), 1);
    Press(board->Find("Khung/btnQuayLai"));
    h.Step();
    EXPECT_EQ(Menu("BangKetQua"), nullptr);
  }
  // A refusal shows its message.
  MiniGameTrungThu* g = Play();
  g->SetHp(0);
  AnswerOf("SendKQ", {{"status", "2"}, {"message", "Kết quả không hợp lệ"}});
  EXPECT_EQ(Notices().back(), "Kết quả không hợp lệ");
  EXPECT_EQ(Menu("BangKetQua"), nullptr);
}

TEST_F(CatchGame, AWholeGameUnderPhysicsEndsOnceAndLeavesTheFieldEmpty) {
  // The pointer in the middle of the screen: the plank waits there.
  engine::InputSystem::Install(h.runtime()).MouseMove({960, 540});
  MiniGameTrungThu* g = Play();
  ASSERT_NE(g, nullptr);
  int most = 0;
  for (int frame = 0; frame < 100 * 60 && objChoi->activeSelf(); ++frame) {
    h.Step();
    most = std::max(most, g->allRongg()->ChildCount());
  }
  EXPECT_FALSE(objChoi->activeSelf());
  EXPECT_GT(most, 0);
  h.StepSeconds(1);
  const std::vector<json> sent = SentOf("SendKQ");
  ASSERT_EQ(sent.size(), 1u);
  // The plank in the middle caught some of the dragons the physics brought.
  EXPECT_GT(std::stoi(sent[0]["data"]["Diem"].get<std::string>()), 0);
  EXPECT_EQ(g->allRongg()->ChildCount(), 0);
}

}  // namespace game::trungthu2023test
