// Rebirth and the fixed transformations on the real "menuNangSaoRong"
// template over a bag of real dragon entries: which dragons each mode
// lists, the preview and required items of a choice, and what a confirmed
// or refused change does to the bag.

#include "game/care/MenuTrungSinhRong.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "tests/CaseName.h"
#include "tests/game/care/TuiRongFixture.h"

namespace game::caretest {
namespace {

using engine::SceneObject;
using CheDo = MenuTrungSinhRong::CheDo;

// ---- the rebirth table, at both ends of every row ---------------------------

struct Hang {
  // The rows feed DuocChon straight from these fields. Kind and picture are separate because
  // several kinds share another's picture: RongLuaMatXanhGiapThin is listed with RongLuaMatXanh2.
  const char* name;
  const char* kind;
  const char* picture;
  // First and last accepted star counts, both inclusive. The test probes tu - 1 and den + 1 as the
  // nearest refused values, so a row of 2 to 21 is checked at 1, 2, 21 and 22.
  int tu, den;
};

// Needs no screen fixture, because DuocChon is called on the class itself and judges from its
// arguments alone.
class RebirthRow : public ::testing::TestWithParam<Hang> {};

TEST_P(RebirthRow, ListsExactlyItsStarRangeWithItsPicture) {
  const Hang& r = GetParam();
  EXPECT_FALSE(MenuTrungSinhRong::DuocChon(CheDo::TrungSinh, r.kind, r.picture, r.tu - 1));
  EXPECT_TRUE(MenuTrungSinhRong::DuocChon(CheDo::TrungSinh, r.kind, r.picture, r.tu));
  EXPECT_TRUE(MenuTrungSinhRong::DuocChon(CheDo::TrungSinh, r.kind, r.picture, r.den));
  EXPECT_FALSE(MenuTrungSinhRong::DuocChon(CheDo::TrungSinh, r.kind, r.picture, r.den + 1));
  // Swaps the last character of the picture for 1, so RongVang2 becomes RongVang1 and
  // RongMaThach12 becomes RongMaThach11. This relies on each picture in the table ending in a
  // single stage digit. The star count used is a valid one, which leaves the picture as the sole
  // reason for refusal.
  const std::string baby = std::string(r.picture).substr(0, std::string(r.picture).size() - 1) + "1";
  EXPECT_FALSE(MenuTrungSinhRong::DuocChon(CheDo::TrungSinh, r.kind, baby, r.tu))
      << "another picture than the row's";
}

// In the RongMaThach rows the kind itself ends in a digit, so RongMaThach12 is kind RongMaThach1
// followed by stage 2. RongHuyetNguyetLong has the narrowest range, 23 to 24, where both ends are
// the only accepted values.
INSTANTIATE_TEST_SUITE_P(
    Table, RebirthRow,
    ::testing::Values(
        Hang{"RongVang", "RongVang", "RongVang2", 2, 21}, Hang{"RongBac", "RongBac", "RongBac2", 2, 21},
        Hang{"RongLuaMatXanh", "RongLuaMatXanh", "RongLuaMatXanh2", 2, 21},
        Hang{"RongLuaMatXanhGiapThin", "RongLuaMatXanhGiapThin", "RongLuaMatXanh2", 2, 21},
        Hang{"RongLuaMatXanhSapphire", "RongLuaMatXanhSapphire", "RongLuaMatXanhSapphire2", 2, 21},
        Hang{"RongLuaMatXanhSapphireGiapThin", "RongLuaMatXanhSapphireGiapThin",
             "RongLuaMatXanhSapphire2", 16, 22},
        Hang{"RongXuong", "RongXuong", "RongXuong2", 16, 19},
        Hang{"RongTuanLong", "RongTuanLong", "RongTuanLong2", 10, 29},
        Hang{"RongPhuongHoangBang", "RongPhuongHoangBang", "RongPhuongHoangBang2", 10, 20},
        Hang{"RongPhuongHoangLua", "RongPhuongHoangLua", "RongPhuongHoangLua2", 10, 20},
        Hang{"RongKhongTuoc", "RongKhongTuoc", "RongKhongTuoc2", 10, 29},
        Hang{"RongKhongTuocValentine", "RongKhongTuocValentine", "RongKhongTuoc2", 10, 29},
        Hang{"RongNguyetLong", "RongNguyetLong", "RongNguyetLong2", 10, 22},
        Hang{"RongNguyetLongGiapThin", "RongNguyetLongGiapThin", "RongNguyetLong2", 16, 22},
        Hang{"RongKyLanDo", "RongKyLanDo", "RongKyLanDo2", 10, 20},
        Hang{"RongMaTroiGiapThin", "RongMaTroiGiapThin", "RongMaTroi2", 16, 22},
        Hang{"RongRua", "RongRua", "RongRua2", 10, 22},
        Hang{"RongNguSac", "RongNguSac", "RongNguSac2", 10, 25},
        Hang{"RongPhuongHoangDungNham", "RongPhuongHoangDungNham", "RongPhuongHoangDungNham2", 16, 19},
        Hang{"RongMatXe", "RongMatXe", "RongMatXe2", 16, 20},
        Hang{"RongHuyetNguyetLong", "RongHuyetNguyetLong", "RongHuyetNguyetLong2", 23, 24},
        Hang{"RongMaThach1", "RongMaThach1", "RongMaThach12", 10, 22},
        Hang{"RongMaThach2", "RongMaThach2", "RongMaThach22", 10, 22},
        Hang{"RongMaThach3", "RongMaThach3", "RongMaThach32", 10, 22}),
    ::testsupport::CaseName{});

// ---- the screen --------------------------------------------------------------

class TrungSinhScreen : public TuiRongFixture<MenuTrungSinhRong> {
 protected:
  void SetUp() override {
    // GoogleTest calls just the most derived SetUp, so the base one has to be called by hand or
    // the inherited members stay unprepared.
    TuiRongFixture::SetUp();
    CaptureLog();
  }
  void OpenScreen() { Open("menuNangSaoRong"); }

  // Looked up again on every call. Its direct children are the rows, each named after the dragon's
  // id, which is how Choose and the listing tests find them.
  SceneObject* Content() { return root->Find("DanhSachRong/ScrollView/Viewport/Content"); }
  // Goes through the screen's public openers, each of which builds the list for its mode. There is
  // no default branch, so a new CheDo value needs a case here; without one the screen would stay
  // in its former mode.
  void Mode(CheDo mode) {
    switch (mode) {
      case CheDo::TrungSinh: screen->OpenNangSaoRong(); break;
      case CheDo::LuaMatXanh: screen->OpenChuyenHoaRong(); break;
      case CheDo::Xuong: screen->OpenChuyenHoaRongXuong(); break;
      case CheDo::NguyetLong: screen->OpenChuyenHoaRongNguyetLong(); break;
      case CheDo::MaThach: screen->OpenChuyenHoaRongMaThach(); break;
    }
    // A destroyed object can still hang under its parent until a frame has run, so one step passes
    // before callers read the new rows.
    h.Step();
  }
  // Taps the choose control of the row of that dragon.
  void Choose(const std::string& id) {
    // The assertion returns from this helper only; the calling test carries on after a missing
    // row. Callers must therefore be in a mode that lists the dragon.
    SceneObject* row = Content()->FindChild(id);
    ASSERT_NE(row, nullptr) << id;
    // ChonRongNangSao takes no argument and learns which row was tapped from the current
    // selection, so the selection must be set first.
    Select(row->FindChild("btnChon"));
    screen->ChonRongNangSao();
  }
  // Answers the pending request with the given text and returns what the screen had sent, parsed.
  // The final false makes the parser return a discarded value for malformed text instead of
  // throwing.
  nlohmann::json Answer(const std::string& json) {
    const std::string sent = AnswerNext(json);
    return nlohmann::json::parse(sent, nullptr, false);
  }
  // The same button confirms both a rebirth and a transformation, so this one check serves every
  // mode.
  bool ConfirmEnabled() { return Find("Panel/btnTrungSinh")->GetComponent<engine::Button>()->interactable; }
  // The model placed under a preview holder, by its template's name.
  std::string Model(const char* holder) {
    SceneObject* o = Find(std::string("Panel/") + holder);
    for (int i = 0; o && i < o->ChildCount(); ++i) {
      std::string name = o->Child(i)->name();
      // The model of an earlier choice may still be a child while it waits to be destroyed;
      // skipping it makes the result the current model.
      if (o->Child(i)->isDestroying()) continue;
      // Seven is the length of "(Clone)": RongVang2(Clone) is reported as RongVang2.
      if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
      return name;
    }
    return "<none>";
  }
  // Chooses the dragon in that mode and answers the preview with ok true.
  void Preview(const std::string& id, CheDo mode, const std::string& namechuyenhoa = "") {
    // The mode comes first because Choose needs the row to be in that mode's list. The answer
    // names QuaThong, the item the change tests later spend, and an empty namechuyenhoa stands for
    // a plain rebirth.
    Mode(mode);
    Choose(id);
    Answer(R"({"status":"ok","ok":true,"allitem":[{"nameitem":"QuaThong","txtyeucau":"3/1"}],"namechuyenhoa":")" +
           namechuyenhoa + "\"}");
  }
};

struct ListCase {
  const char* name;
  const char* kind;
  int sao;
  // The rows with 1 here are listed in no mode, even where the stars alone would fit, as with
  // RongVang at 10.
  int tienhoa;
  std::vector<CheDo> modes;  // the modes that list it
};

// Adds the parameter through WithParamInterface because the screen fixture is already a GoogleTest
// fixture; TestWithParam would bring in a second Test base.
class TrungSinhListing : public TrungSinhScreen, public ::testing::WithParamInterface<ListCase> {};

TEST_P(TrungSinhListing, EachModeListsTheDragonByItsRule) {
  const ListCase& c = GetParam();
  Dragon("d", c.kind, c.sao, c.tienhoa);
  // A dragon that no mode may list. It shows that the filter rejects by kind and does not simply
  // list the whole bag.
  Dragon("other", "RongLua", 12);
  OpenScreen();
  // All modes run on one open screen, so each switch must also clear the former rows.
  // RongLuaMatXanhGiapThin at 16 stars matches the first two modes in turn and must still appear
  // once, not twice.
  for (CheDo mode : {CheDo::TrungSinh, CheDo::LuaMatXanh, CheDo::Xuong, CheDo::NguyetLong,
                     CheDo::MaThach}) {
    Mode(mode);
    const bool listed = std::find(c.modes.begin(), c.modes.end(), mode) != c.modes.end();
    EXPECT_EQ(Rows(Content()), listed ? std::vector<std::string>{"d"} : std::vector<std::string>{})
        << MenuTrungSinhRong::TieuDe(mode);
  }
}

// The rows sit on the borders between modes. RongXuong moves from rebirth at 19 to its
// transformation at 20 with no overlap, while RongLuaMatXanhGiapThin at 16 is in both lists.
// RongMaThach1 at 1 star is below the rebirth minimum of 10 but can be transformed, and
// RongMaThach3 is offered for rebirth only.
INSTANTIATE_TEST_SUITE_P(
    Table, TrungSinhListing,
    ::testing::Values(
        ListCase{"Xuong19", "RongXuong", 19, 2, {CheDo::TrungSinh}},
        ListCase{"Xuong20", "RongXuong", 20, 2, {CheDo::Xuong}},
        ListCase{"LuaMatXanhGiapThin15", "RongLuaMatXanhGiapThin", 15, 2, {CheDo::TrungSinh}},
        ListCase{"LuaMatXanhGiapThin16", "RongLuaMatXanhGiapThin", 16, 2,
                 {CheDo::TrungSinh, CheDo::LuaMatXanh}},
        ListCase{"HuyetNguyetLong22", "RongHuyetNguyetLong", 22, 2, {}},
        ListCase{"HuyetNguyetLong23", "RongHuyetNguyetLong", 23, 2, {CheDo::TrungSinh}},
        ListCase{"HuyetNguyetLong24", "RongHuyetNguyetLong", 24, 2, {CheDo::TrungSinh}},
        ListCase{"HuyetNguyetLong25", "RongHuyetNguyetLong", 25, 2, {}},
        ListCase{"NguyetLong23", "RongNguyetLong", 23, 2, {CheDo::NguyetLong}},
        ListCase{"MaThach1At1Star", "RongMaThach1", 1, 2, {CheDo::MaThach}},
        ListCase{"MaThach1At15", "RongMaThach1", 15, 2, {CheDo::TrungSinh, CheDo::MaThach}},
        ListCase{"MaThach2At30", "RongMaThach2", 30, 2, {CheDo::MaThach}},
        ListCase{"MaThach3At15", "RongMaThach3", 15, 2, {CheDo::TrungSinh}},
        ListCase{"BabyXuong20", "RongXuong", 20, 1, {}},
        ListCase{"BabyVang10", "RongVang", 10, 1, {}}),
    ::testsupport::CaseName{});

TEST_F(TrungSinhScreen, ABagOfOneChildListsNothing) {
  Dragon("d", "RongVang", 10);
  SceneObject* grid = SceneObject::Create("ContentRong");
  // A lone dragon in the fixture's usual bag does get listed, so the count is forced down by
  // moving the first child to a new grid that replaces TuiRong. This happens before opening, since
  // opening builds the list.
  Bag().TuiRong->Child(0)->SetParent(grid, false);
  Bag().TuiRong = grid;
  OpenScreen();
  EXPECT_TRUE(Rows(Content()).empty());
}

TEST_F(TrungSinhScreen, ARowCarriesThePictureRarityAndStars) {
  Dragon("d", "RongLuaMatXanhGiapThin", 16);
  OpenScreen();
  SceneObject* row = Content()->FindChild("d");
  ASSERT_NE(row, nullptr);
  // The sprite follows the shared picture, not the kind, so the GiapThin ending is absent. Row
  // children are read by position: picture, rarity, stars.
  EXPECT_EQ(row->Child(0)->GetComponent<engine::Image>()->sprite.get()->name(), "RongLuaMatXanh2");
  EXPECT_EQ(TextOf(row->Child(1)), "Hiếm");
  EXPECT_EQ(TextOf(row->Child(2)), "16");
}

TEST_F(TrungSinhScreen, TheTemplatesTabsOpenTheirModesAndItsRowsChoose) {
  Dragon("d", "RongXuong", 20);
  OpenScreen();
  EXPECT_EQ(TextOf(Find("Panel/txtTieuDe")), "Trùng sinh Rồng Event");
  // The order matters: tabMaTroi is last because the description and row checks below need the
  // mode it opens. A 20-star RongXuong has no row in the rebirth list.
  const std::pair<const char*, std::string_view> tabs[] = {
      {"tabLuaMatXanh", "Chuyển hóa Rồng Lửa Mắt Xanh"},
      {"tabHuyetNguyetLong", "Chuyển hóa Rồng Huyết Nguyệt Long"},
      {"tabMaThach", "Chuyển hóa Rồng Ma Thạch"},
      {"tabTrungSinh", "Trùng sinh Rồng Event"},
      {"tabMaTroi", "Chuyển hóa Rồng Ma Trơi"}};
  for (const auto& [tab, title] : tabs) {
    // Invoking the click event tests the template's own wiring, which the Mode helper bypasses by
    // calling the screen directly.
    Find(std::string("allTab/") + tab)->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_EQ(TextOf(Find("Panel/txtTieuDe")), title) << tab;
  }
  EXPECT_NE(TextOf(Find("Panel/txtMoTa")).find("Sừng Ma Trơi"), std::string::npos);
  SceneObject* choose = Content()->FindChild("d")->FindChild("btnChon");
  Select(choose);
  choose->GetComponent<engine::Button>()->onClick.Invoke();
  // The request exists only if the row's button is wired to the choose action. A load of ChuyenHoa
  // also proves that the tab changed the mode, since a rebirth sends TrungSinh.
  EXPECT_EQ(Answer(R"({"status":"ok","ok":false})")["data"]["load"], "ChuyenHoa");
}

// ---- preview -----------------------------------------------------------------

struct PreviewCase {
  const char* name;
  const char* kind;
  int sao;
  CheDo mode;
  // Target kind placed in the answer; empty for a rebirth, where the result model is built from
  // the dragon's own kind.
  const char* namechuyenhoa;
  const char* load;
  const char* truoc;
  const char* sau;
  const char* modelSau;
};

class TrungSinhPreview : public TrungSinhScreen, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(TrungSinhPreview, ShowsTheStarsModelsAndRequiredItems) {
  const PreviewCase& c = GetParam();
  Dragon("d", c.kind, c.sao);
  OpenScreen();
  Mode(c.mode);
  Choose("d");
  // Checked between the request and its answer, the only span in which the overlay should be up;
  // the last line of the test checks that it has gone.
  EXPECT_TRUE(panel().activeSelf()) << "the wait overlay";
  const nlohmann::json sent = Answer(
      R"({"status":"ok","ok":true,"allitem":[{"nameitem":"Vang","txtyeucau":"5/1"},{"nameitem":"KimCuong","txtyeucau":"0/2"}],"namechuyenhoa":")" +
      std::string(c.namechuyenhoa) + "\"}");
  EXPECT_EQ(sent["class"], "TrungSinh");
  EXPECT_EQ(sent["method"], "GetItemTrungSinh");
  // Whole objects are compared, so an added or missing field fails too. The star count travels as
  // text, "23" and not 23.
  EXPECT_EQ(sent["data"], (nlohmann::json{{"idrong", "d"},
                                          {"load", c.load},
                                          {"namerong", c.kind},
                                          {"saorong", std::to_string(c.sao)}}));
  EXPECT_EQ(TextOf(Find("Panel/txtsaotruoc")), c.truoc);
  EXPECT_EQ(TextOf(Find("Panel/txtsaosau")), c.sau);
  EXPECT_EQ(Model("RongChon"), std::string(c.kind) + "2");
  EXPECT_EQ(Model("RongNangCap"), c.modelSau);
  // Two items are answered, so cells 0 and 1 show and cell 2 is the first that must stay hidden.
  // The requirement text is displayed exactly as received.
  SceneObject* cells = Find("Panel/allitemcan");
  EXPECT_TRUE(cells->Child(0)->activeSelf());
  EXPECT_EQ(TextOf(cells->Child(1)->Child(1)), "0/2");
  EXPECT_TRUE(cells->Child(1)->activeSelf());
  EXPECT_FALSE(cells->Child(2)->activeSelf()) << "cells past the list stay hidden";
  // Confirm follows the answer's ok flag, not the item texts: it is enabled here although KimCuong
  // reads "0/2".
  EXPECT_TRUE(ConfirmEnabled());
  EXPECT_FALSE(panel().activeSelf());
}

// The star change depends on the mode: a rebirth goes from 21 to 22, the blood-moon change drops
// from 23 to 22, and the other two keep their count. The result is a stage 1 model except for
// RongMaThach2, which stays at stage 2.
INSTANTIATE_TEST_SUITE_P(
    Table, TrungSinhPreview,
    ::testing::Values(
        PreviewCase{"MoonAt23", "RongNguyetLong", 23, CheDo::NguyetLong, "RongHuyetNguyetLong",
                    "ChuyenHoa", "23 sao", "22 sao", "RongHuyetNguyetLong1"},
        PreviewCase{"RebirthAt21", "RongVang", 21, CheDo::TrungSinh, "", "TrungSinh", "21 sao",
                    "22 sao", "RongVang1"},
        PreviewCase{"StoneDemon", "RongMaThach1", 12, CheDo::MaThach, "RongMaThach2", "ChuyenHoa",
                    "12 sao", "12 sao", "RongMaThach22"},
        PreviewCase{"Bone", "RongXuong", 20, CheDo::Xuong, "RongMaTroi", "ChuyenHoa", "20 sao",
                    "20 sao", "RongMaTroi1"}),
    ::testsupport::CaseName{});

TEST_F(TrungSinhScreen, AnAnswerWithOkFalseKeepsConfirmDisabled) {
  Dragon("d", "RongVang", 10);
  OpenScreen();
  // No Mode call is needed, because the screen opens in rebirth mode. The preview is still filled
  // in, 10 stars giving "11 sao"; only the confirm button reacts to ok being false.
  Choose("d");
  Answer(R"({"status":"ok","ok":false,"allitem":[]})");
  EXPECT_EQ(TextOf(Find("Panel/txtsaosau")), "11 sao");
  EXPECT_FALSE(ConfirmEnabled());
}

TEST_F(TrungSinhScreen, ARefusedPreviewShowsTheStatusTextAndKeepsThePreview) {
  Dragon("d", "RongVang", 10);
  Dragon("e", "RongVang", 12);
  OpenScreen();
  Preview("d", CheDo::TrungSinh);
  Choose("e");
  // Any status other than "ok" is itself the notice text, and the message field is ignored. The
  // labels keep the first dragon's 10 stars instead of changing to 12.
  Answer(R"({"status":"Rồng đang bận","message":"x"})");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Rồng đang bận"}));
  EXPECT_EQ(TextOf(Find("Panel/txtsaotruoc")), "10 sao");
  EXPECT_TRUE(ConfirmEnabled());
  EXPECT_FALSE(panel().activeSelf());
}

TEST_F(TrungSinhScreen, ADragonGoneFromTheBagSendsNothingAndRebuildsTheList) {
  Dragon("d", "RongVang", 10);
  Dragon("e", "RongVang", 11);
  OpenScreen();
  engine::Destroy(BagEntry("d"));
  // Completes the removal from the bag while the open list still has its row for "d", so the tap
  // below lands on an outdated row.
  h.Step();
  Choose("d");
  // Lets the rows discarded by the rebuild disappear before the remaining ones are counted.
  h.Step();
  EXPECT_FALSE(http().FindOpen("RequestSend23").has_value());
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_EQ(Rows(Content()), (std::vector<std::string>{"e"}));
}

TEST_F(TrungSinhScreen, AClosedRoadShowsNoWaitOverlay) {
  Dragon("d", "RongVang", 10);
  OpenScreen();
  // Turned off only after opening, so the tap is what meets the closed road. With no request there
  // would be no answer to take the overlay down again.
  NetworkManager::isSend = false;
  Choose("d");
  h.Step();
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_FALSE(http().FindOpen("RequestSend23").has_value());
}

// ---- the change --------------------------------------------------------------

struct ChangeCase {
  const char* name;
  const char* kind;
  int sao;
  CheDo mode;
  const char* namechuyenhoa;
  const char* method;
  // Kept apart from the picture because a transformation redraws the bag entry without touching
  // its nameObjectDragon.
  const char* kindAfter;
  const char* picture;
  const char* stars;
  const char* notice;
};

class TrungSinhChange : public TrungSinhScreen, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(TrungSinhChange, SpendsTheItemsRedrawsTheDragonAndCloses) {
  const ChangeCase& c = GetParam();
  Dragon("d", c.kind, c.sao);
  Own("itemQuaThong", 5);
  OpenScreen();
  Preview("d", c.mode, c.namechuyenhoa);
  // The screen destroys itself on success, so a plain pointer could not be tested afterwards; this
  // reference turns false once its object is gone.
  engine::Ref<MenuTrungSinhRong> alive(screen);
  screen->TrungSinh();
  // Both hold before the answer arrives: the button is off and the overlay is up while the change
  // is pending.
  EXPECT_FALSE(ConfirmEnabled());
  EXPECT_TRUE(panel().activeSelf());
  // A change succeeds with status "0", unlike the preview's "ok". The soluong value is the amount
  // to subtract, so 5 owned less 2 leaves 3.
  const nlohmann::json sent =
      Answer(R"({"status":"0","allitem":[{"nameitem":"QuaThong","soluong":2}],"namerongchuyenhoa":")" +
             std::string(c.namechuyenhoa) + "\"}");
  EXPECT_EQ(sent["method"], c.method);
  // Only the id is sent here; kind and stars went with the preview request.
  EXPECT_EQ(sent["data"], (nlohmann::json{{"idrong", "d"}}));
  EXPECT_EQ(Bag().GetItem("QuaThong"), 3);
  // Stops the test if the entry has vanished, since the following lines dereference it.
  ASSERT_NE(BagDragon("d"), nullptr);
  EXPECT_EQ(BagDragon("d")->nameObjectDragon, c.kindAfter);
  EXPECT_EQ(BagPicture("d"), c.picture);
  EXPECT_EQ(BagDragon("d")->txtSao->text.value(), c.stars);
  EXPECT_EQ(Notices(), (std::vector<std::string>{c.notice}));
  // The menu leaves the cache at once, while the object itself lasts until the next step.
  EXPECT_EQ(menus().Cached("menuNangSaoRong"), nullptr);
  h.Step();
  EXPECT_FALSE(alive) << "the screen is destroyed";
}

// The bag result can differ from the preview: a rebirth previews 22 stars but the entry still
// reads 21, and Bone previews RongMaTroi1 while the entry shows RongMaTroi2.
INSTANTIATE_TEST_SUITE_P(
    Table, TrungSinhChange,
    ::testing::Values(
        // The bag item keeps its kind field and, but for the blood-moon baby, its stars.
        ChangeCase{"Rebirth", "RongVang", 21, CheDo::TrungSinh, "", "TrungSinh", "RongVang",
                   "RongVang1", "21", "Trùng sinh thành công"},
        ChangeCase{"BloodMoon", "RongNguyetLong", 23, CheDo::NguyetLong, "RongHuyetNguyetLong",
                   "ChuyenHoa", "RongNguyetLong", "RongHuyetNguyetLong1", "22",
                   "Chuyển hóa thành công"},
        ChangeCase{"Bone", "RongXuong", 20, CheDo::Xuong, "RongMaTroi", "ChuyenHoa", "RongXuong",
                   "RongMaTroi2", "20", "Chuyển hóa thành công"},
        ChangeCase{"StoneDemon", "RongMaThach1", 12, CheDo::MaThach, "RongMaThach2", "ChuyenHoa",
                   "RongMaThach1", "RongMaThach22", "12", "Chuyển hóa thành công"}),
    ::testsupport::CaseName{});

TEST_F(TrungSinhScreen, ARefusedChangeKeepsTheBagAndDisablesConfirm) {
  Dragon("d", "RongVang", 21);
  Own("itemQuaThong", 5);
  OpenScreen();
  Preview("d", CheDo::TrungSinh);
  engine::Ref<MenuTrungSinhRong> alive(screen);
  screen->TrungSinh();
  // The refusal carries the same item list as a success, which proves that the status is examined
  // before anything is spent: the count stays at 5.
  Answer(R"({"status":"Không đủ Hạt Thông","allitem":[{"nameitem":"QuaThong","soluong":2}]})");
  EXPECT_EQ(Notices(), (std::vector<std::string>{"Không đủ Hạt Thông"}));
  EXPECT_EQ(Bag().GetItem("QuaThong"), 5);
  EXPECT_EQ(BagPicture("d"), "RongVang2");
  EXPECT_EQ(BagDragon("d")->txtSao->text.value(), "21");
  // Confirm was enabled by the preview and turned off by the attempt; a refusal does not turn it
  // back on.
  EXPECT_FALSE(ConfirmEnabled());
  EXPECT_FALSE(panel().activeSelf());
  // Destruction takes effect with a step, so checking earlier would pass even if the screen had
  // been closed.
  h.Step();
  EXPECT_TRUE(alive) << "the screen stays open";
}

}  // namespace
}  // namespace game::caretest
