// Board 2 of the dragon-ball screen: the capsule chooser, the covered board
// opened with detectors, milestone track 2, and capsule crafting with its
// recipe-shard shop.

#include <climits>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/y2023/Event7VienNgocRong2023.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kScreen = "Event7VienNgocRong2023";

// Recipes: shards and snowflakes each needs.
struct Recipe {
  int manh;
  int hoaTuyet;
};
// Index 0 is recipe A and index 1 the dearer one; the same index goes into RecipeText and
// RecipeButton, so the order here must match the order of the panels in the crafting menu.
constexpr Recipe kRecipes[2] = {{100, 1000}, {250, 3000}};

// The result carries colour tags and the need, so it no longer parses as a count: 120 of 250
// becomes a red "120/250". Code that needs the number back must store it plainly first, as
// ExitCheCapsule does.
std::string Counted(long long have, int need) {
  return std::string(have >= need ? "<color=lime>" : "<color=red>") + std::to_string(have) + "/" +
         std::to_string(need) + "</color>";
}

std::string TextOf(SceneObject* o) {
  auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return text != nullptr ? text->text : std::string();
}

// The sprite's name serves as data here: GetGiaMoOgd2 reads the capsule's colour back from the
// picture. No object, image or sprite gives an empty name.
std::string PictureName(SceneObject* o) {
  engine::Image* image = events::ImageOf(o);
  return image != nullptr && image->sprite ? image->sprite->name() : std::string();
}

// A whole number of an answer or a counter; text that is none reads 0, logged.
long long Whole(const std::string& text, const char* what) {
  long long value = 0;
  // The int range is checked here so that callers can cast the result to int without changing its
  // value.
  if (!events::WholeNumber(text, value) || value < INT_MIN || value > INT_MAX) {
    debug::LogWarning(std::string(kScreen) + ": " + what + " \"" + text + "\" is no whole number; it reads as 0");
    return 0;
  }
  return value;
}

}  // namespace

SceneObject* Event7VienNgocRong2023::Board2(const std::string& path) const {
  return sceneObject()->Find("GiaoDien2/" + path);
}

SceneObject* Event7VienNgocRong2023::Chooser(const std::string& name) const {
  return events::FindBelow(Board2("GiaoDienChonCapsule"), name);
}

// ---- board switch ----------------------------------------------------------------

void Event7VienNgocRong2023::OpenGd2() {
  AudioManager::PlaySound("soundClick");
  SceneObject* board = sceneObject()->FindChild("GiaoDien2");
  // The gift button moves to the board being opened, because ThoatGd2 hides board 2 as a whole and
  // TatPanelQua uses the button as the target of the flying prize.
  if (SceneObject* gift = btnHopQua.Get(); gift != nullptr && board != nullptr) gift->SetParent(board, true);
  // The price text is refreshed before the board is shown, so the board does not open with an
  // outdated price or shortfall.
  GetGiaMoOgd2();
  engine::SetActive(board, true);
}

void Event7VienNgocRong2023::ThoatGd2() {
  AudioManager::PlaySound("soundClick");
  SceneObject* board1 = engine::ChildAt(sceneObject(), 0);
  // The button goes back to board 1 before board 2 is switched off; left under board 2 it would be
  // hidden with it.
  if (SceneObject* gift = btnHopQua.Get(); gift != nullptr && board1 != nullptr) gift->SetParent(board1, true);
  engine::SetActive(sceneObject()->FindChild("GiaoDien2"), false);
}

// ---- capsules: preview, use, decompose, give up -------------------------------------

void Event7VienNgocRong2023::FillCapsule(SceneObject* holder, const RequestJson& capsule) {
  // A holder has the colour picture as child 0 and the item picture as child 1. Both also store
  // state: GetGiaMoOgd2 takes the price from the colour sprite's name, and XacNhanDungCapsule
  // takes the capsule to send from the name of child 1. A sprite that is not found leaves the
  // former picture in place.
  if (holder == nullptr) return;
  const std::string mau = capsule["mau"].AsString();
  if (engine::Image* colour = events::ImageOf(engine::ChildAt(holder, 0))) {
    if (engine::SpritePtr sprite = events::SpriteNamed(allCapsuleSprite, mau)) colour->sprite = sprite;
  }
  if (SceneObject* item = engine::ChildAt(holder, 1)) {
    if (engine::Image* picture = events::ImageOf(item)) {
      if (engine::SpritePtr sprite = CapsuleItemSprite(capsule["nameitem"].AsString())) picture->sprite = sprite;
    }
    // The object is renamed even when its picture was not found, so the confirm request still
    // names the right capsule.
    item->SetName(capsule["namecapsule"].AsString());
  }
  TaoVien(mau, holder);
}

void Event7VienNgocRong2023::ShowCapsuleChon(const RequestJson* capsule) {
  SceneObject* khung = Board2("KhungCapsuleChon");
  SceneObject* slot = engine::ChildAt(khung, 1);
  if (slot == nullptr) {
    debug::LogWarning("Event7VienNgocRong2023: board 2 has no chosen-capsule slot");
    return;
  }
  // Child 0 of the frame and the slot are shown in turn: a null capsule brings back the empty
  // frame, a capsule hides it.
  engine::SetActive(engine::ChildAt(khung, 0), capsule == nullptr);
  slot->SetActive(capsule != nullptr);
  if (capsule != nullptr) FillCapsule(slot, *capsule);
}

void Event7VienNgocRong2023::ResetChooser() {
  for (const char* name : {"ttxnamecapsule", "KhungCapsule", "txtgioihan", "btnBatDau", "btnPhanRa"})
    engine::SetActive(Chooser(name), false);
}

// Removes the first matching cell and stops, so a second capsule of the same name stays in the
// list. Calling it twice in one frame removes two such cells, because the one already being
// destroyed is skipped.
void Event7VienNgocRong2023::RemoveCapsule(const std::string& namecapsule) {
  SceneObject* list = CapsuleList();
  // Child 0 is the cell template; a cell already going this frame is passed over.
  for (int i = 1; list != nullptr && i < list->ChildCount(); ++i) {
    SceneObject* cell = list->Child(i);
    if (cell->name() == namecapsule && !cell->isDestroying()) {
      engine::Destroy(cell);
      return;
    }
  }
  debug::LogWarning("Event7VienNgocRong2023: no capsule \"" + namecapsule + "\" in the list to remove");
}

namespace {
// The chooser's mode: the use tab shown, or decompose.
const char* Tab(SceneObject* useTab) {
  // The returned text is also the "giaodien" value sent to the server, which UseAnswer compares
  // when it comes back. A missing tab object counts as decompose.
  return useTab != nullptr && useTab->activeSelf() ? "ChonCapsule" : "PhanRaCapsule";
}
}  // namespace

void Event7VienNgocRong2023::ChonCapsule() {
  SceneObject* pressed = events::Pressed();
  // The button sits inside its list cell, and the cell's object name is the capsule's name in the
  // request.
  SceneObject* cell = pressed != nullptr ? pressed->parent() : nullptr;
  if (cell == nullptr) {
    debug::LogWarning("Event7VienNgocRong2023: a capsule preview without a pressed cell; nothing sent");
    return;
  }
  RequestJson data;
  data["giaodien"] = Tab(Chooser("gdchoncs"));
  data["nameCapsule"] = cell->name();
  net::Send(kScreen, this, kLop, "ChonCapsule", data, &Event7VienNgocRong2023::PreviewAnswer);
}

void Event7VienNgocRong2023::PreviewAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  const RequestJson capsule = answer["Capsule"];
  SceneObject* name = Chooser("ttxnamecapsule");
  events::SetText(name, capsule["namehienthi"].AsString());
  engine::SetActive(name, true);
  SceneObject* khung = Chooser("KhungCapsule");
  engine::SetActive(khung, true);
  SceneObject* limit = Chooser("txtgioihan");
  events::SetText(limit, answer["txtcapsulesudung"].AsString());
  engine::SetActive(limit, true);
  events::SetText(Chooser("txtgiaphanra"), answer["giaphanra"].AsString());
  engine::SetActive(Chooser("btnBatDau"), true);
  engine::SetActive(Chooser("btnPhanRa"), true);
  // Filling the frame also renames its item child to this capsule, which is what a later confirm
  // sends. The frame thus holds the choice; there is no separate field for it.
  FillCapsule(khung, capsule);
}

void Event7VienNgocRong2023::XacNhanDungCapsule() {
  AudioManager::PlaySound("soundClick");
  // Child 1 carries the name FillCapsule gave it at the last preview. Without that child an empty
  // name is sent and the server has to judge it.
  SceneObject* preview = engine::ChildAt(Chooser("KhungCapsule"), 1);
  RequestJson data;
  data["giaodien"] = Tab(Chooser("gdchoncs"));
  data["nameCapsule"] = preview != nullptr ? preview->name() : std::string();
  net::Send(kScreen, this, kLop, "XacNhanCapsule", data, &Event7VienNgocRong2023::UseAnswer);
}

void Event7VienNgocRong2023::UseAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  events::SetText(Chooser("txtgioihan"), "");
  events::SetText(Chooser("txtgiaphanra"), "0");
  for (const char* name : {"btnBatDau", "btnPhanRa", "KhungCapsule"}) engine::SetActive(Chooser(name), false);
  events::SetText(Chooser("ttxnamecapsule"), "");
  // The mode is read from the answer and not from the tab now shown, so switching tabs while the
  // request is under way does not turn a use into a decompose. The preview was cleared above for
  // both modes.
  if (answer["giaodien"].AsString() == "PhanRaCapsule") {
    RemoveCapsule(answer["nameCapsule"].AsString());
    SetItemEvent("ManhCongThuc", answer["ManhCongThuc"].AsString());
    EventNotice("Phân rã thành công!");
    return;
  }
  // The used capsule stays in the list until its board is complete.
  const RequestJson chon = answer["CapsuleChon"];
  // The slot must be filled before GetGiaMoOgd2 runs, since the price comes from the colour
  // picture in that slot.
  ShowCapsuleChon(&chon);
  engine::SetActive(Board2("GiaoDienChonCapsule"), false);
  GetGiaMoOgd2();
}

void Event7VienNgocRong2023::HuyCapsule() {
  OpenThongBaoChon("Hủy chọn không mất Capsule nhưng mảnh ghép sẽ bị reset",
                   [self = engine::Ref<Event7VienNgocRong2023>(this)] {
                     Event7VienNgocRong2023* s = self.Get();
                     // The confirmation may be pressed after the screen is gone; the weak
                     // reference then reads null and nothing is sent.
                     if (s == nullptr) return;
                     net::Send(kScreen, s, s->nameEvent, "HuyCapsule", &Event7VienNgocRong2023::GiveUpAnswer,
                               net::Gate::Force);
                   });
}

void Event7VienNgocRong2023::GiveUpAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  // Giving up empties the slot and the chooser's preview but takes no cell out of the list, as the
  // capsule is not lost. The answer's board then replaces the one shown.
  ShowCapsuleChon(nullptr);
  ResetChooser();
  LoadOgd2(answer["OGiaoDien2"]);
}

// ---- the covered board ------------------------------------------------------------------

void Event7VienNgocRong2023::LoadOgd2(const RequestJson& array) {
  SceneObject* board = Board2("allO");
  if (board == nullptr) {
    debug::LogWarning("Event7VienNgocRong2023: board 2 has no cells \"allO\"");
    return;
  }
  // The board's rows and cells are the template's: a short answer shows the
  // cells it lacks, a longer one is cut to the board.
  for (int r = 0; r < board->ChildCount(); ++r) {
    SceneObject* row = board->Child(r);
    // A cell marked "damo" is switched off and other values leave it on. If row 0 of the answer
    // has "damo" at index 2, the third child of the first row disappears.
    for (int c = 0; c < row->ChildCount(); ++c) row->Child(c)->SetActive(array[r][c].AsString() != "damo");
  }
}

void Event7VienNgocRong2023::MoOGD2() {
  SceneObject* cell = events::Pressed();
  SceneObject* row = cell != nullptr ? cell->parent() : nullptr;
  if (row == nullptr) {
    debug::LogWarning("Event7VienNgocRong2023: a cell press without a pressed cell; nothing sent");
    return;
  }
  RequestJson data;
  // Row and column go out as zero-based sibling indices, the same ones LoadOgd2 uses on the
  // answer: the third cell of the first row sends "0" and "2". Extra children placed before the
  // cells in the scene would shift both.
  data["mang"] = std::to_string(row->GetSiblingIndex());
  data["mangtrong"] = std::to_string(cell->GetSiblingIndex());
  net::Send(kScreen, this, kLop, "MoOGiaoDien2", data, &Event7VienNgocRong2023::CellAnswer);
}

void Event7VienNgocRong2023::CellAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  AudioManager::PlaySound("soundClick2");
  LoadOgd2(answer["OGiaoDien2"]);
  EventNotice(answer["info"].AsString());
  if (answer["reset"].AsBool()) {
    // The board is complete: its prize is shown and the capsule is used up.
    SceneObject* prize = engine::ChildAt(engine::ChildAt(Board2("KhungCapsuleChon"), 1), 1);
    // The prize object was looked up before this call. The slot is merely switched off, so its
    // sprite can still be copied to the prize panel below.
    ShowCapsuleChon(nullptr);
    LoadMocQuaTichLuyGd2(answer["quatichluyGd2"], answer["solanQuaAi"].AsString());
    SceneObject* panel = Board2("PanelNhanQua");
    if (engine::Image* shown = events::ImageOf(engine::ChildAt(panel, 1))) {
      engine::Image* source = events::ImageOf(prize);
      if (source != nullptr && source->sprite) shown->sprite = source->sprite;
      shown->SetNativeSize();
    }
    events::SetText(engine::ChildAt(panel, 2), "");
    engine::SetActive(panel, true);
    RemoveCapsule(answer["namecapsule"].AsString());
    ResetChooser();
  }
  // The detector count is stored before the price is worked out, because GetGiaMoOgd2 reads it
  // back to decide whether a shortfall is shown.
  SetItemEvent("MayDoCapsule", answer["MayDoCapsule"].AsString());
  GetGiaMoOgd2();
}

// Detectors needed for one cell, by the capsule's colour. An unknown or empty colour costs 0,
// which GetGiaMoOgd2 treats as affordable.
int Event7VienNgocRong2023::GiaMoO(const std::string& mau) {
  if (mau == "Lam") return 10;
  if (mau == "Luc") return 20;
  if (mau == "Tim") return 30;
  if (mau == "Vang") return 40;
  return 0;
}

void Event7VienNgocRong2023::GetGiaMoOgd2() {
  SceneObject* colour = engine::ChildAt(engine::ChildAt(Board2("KhungCapsuleChon"), 1), 0);
  const int price = GiaMoO(PictureName(colour));
  SceneObject* text = Board2("txtgiamo");
  SceneObject* shortfall = engine::ChildAt(text, 1);
  // Hidden first, so the early return for a sufficient count leaves no old shortfall on screen.
  engine::SetActive(shortfall, false);
  events::SetText(text, "Giá mở mỗi mảnh ghép của Capsule này là <color=orange>" + std::to_string(price) + "</color>");
  const std::string owned = GetItemEvent("MayDoCapsule");
  const long long have = Whole(owned, "the detector count");
  if (have >= price) return;
  // Missing detectors are priced in diamonds: with a "Tim" capsule at 30 and 12 owned, 18 are
  // missing and the text shows 18 times kKimCuongMoiMayDo. The owned count is printed as stored,
  // even where Whole read it as 0.
  events::SetText(shortfall, "Hiện tại sở hữu <color=orange>" + owned +
                                 "</color> máy dò, Mở mảnh ghép tiếp theo yêu cầu thêm <color=lime>" +
                                 std::to_string((price - have) * kKimCuongMoiMayDo) + " Kim cương</color>");
  engine::SetActive(shortfall, true);
}

void Event7VienNgocRong2023::TatPanelQua() {
  SceneObject* panel = Board2("PanelNhanQua");
  SceneObject* prize = engine::ChildAt(panel, 1);
  if (prize == nullptr) return;
  // A copy of the prize picture does the flying while the original stays in the panel for the next
  // prize. The copy hangs under the screen, so closing the panel does not take it along, and it
  // stays inactive until QuaBay has its target.
  SceneObject* copy = engine::Instantiate(prize, sceneObject()->position());
  copy->SetActive(false);
  copy->SetParent(sceneObject(), false);
  copy->AddComponent<QuaBay>()->vitribay = btnHopQua;
  engine::SetActive(panel, false);
  copy->SetActive(true);
}

// ---- track 2 -------------------------------------------------------------------------------

void Event7VienNgocRong2023::LoadMocQuaTichLuyGd2(const RequestJson& quatichluy, const std::string& diem) {
  LoadTrack(track2, quatichluy, diem, kMocStepGd2);
}

void Event7VienNgocRong2023::NhanQuaTichLuyGD2() {
  SendClaim("NhanQuaTichLuyGD2", &Event7VienNgocRong2023::ClaimGd2Answer);
}

void Event7VienNgocRong2023::ClaimGd2Answer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  // A reward is either one counted item or a list of capsules; a non-empty "nameitem" selects the
  // first. Both kinds then mark the milestone as claimed and show the notice.
  if (!answer["nameitem"].AsString().empty()) {
    SetItemEvent(answer["nameitem"].AsString(), answer["soluong"].AsString());
  } else {
    for (const RequestJson& capsule : answer["Capsule"].Children()) TaoCapsule(capsule, true);
  }
  MarkClaimed(Board2("allMocQua/Content"), answer);
  EventNotice(answer["info"].AsString());
}

// ---- crafting ---------------------------------------------------------------------------------

SceneObject* Event7VienNgocRong2023::RecipeText(int recipe, int row) const {
  // Each recipe panel sits under child 0 of the menu, from child 4 on. Row 0 holds the shards and
  // row 2 the snowflakes, so recipe B's snowflake text is at 0, 5, 2, 2.
  return engine::ChildAt(Board2("MenuCheTaoCapsule"), {0, 4 + recipe, row, 2});
}

SceneObject* Event7VienNgocRong2023::RecipeButton(int recipe) const {
  // The button's place in row 4 differs per recipe: recipe A's is at 0, 4, 4, 1 and recipe B's at
  // 0, 5, 4, 2.
  return engine::ChildAt(Board2("MenuCheTaoCapsule"), {0, 4 + recipe, 4, 1 + recipe});
}

int Event7VienNgocRong2023::HoaTuyetTrongTui() {
  Inventory* bag = shell::Bag();
  // The bag's list is asked for the item before its count is read; no bag or no such item counts
  // as 0.
  return bag != nullptr && bag->ListItemThuong.contains("itemHoaTuyet") ? bag->GetItem("HoaTuyet") : 0;
}

void Event7VienNgocRong2023::OpenMenuCheCapsule() {
  AudioManager::PlaySound("soundClick");
  // While the menu is closed recipe A's shard text holds the plain count.
  const long long manh = Whole(TextOf(RecipeText(0, 0)), "recipe A's shard count");
  // This overwrites the plain count with coloured text such as "120/100". If ExitCheCapsule did
  // not write the number back, the next opening would read 0 shards.
  LoadManhCongThuc(static_cast<int>(manh), HoaTuyetTrongTui());
  engine::SetActive(Board2("MenuCheTaoCapsule"), true);
}

void Event7VienNgocRong2023::LoadManhCongThuc(int ManhCongThuc, int HoaTuyet) {
  Inventory* bag = shell::Bag();
  // The bag's own count replaces the argument when the item is there; the passed value matters
  // just when there is no bag or no such item in it.
  if (bag != nullptr && bag->ListItemThuong.contains("itemHoaTuyet")) HoaTuyet = bag->GetItem("HoaTuyet");
  for (int recipe = 0; recipe < 2; ++recipe) {
    const Recipe& need = kRecipes[recipe];
    events::SetText(RecipeText(recipe, 0), Counted(ManhCongThuc, need.manh));
    events::SetText(RecipeText(recipe, 2), Counted(HoaTuyet, need.hoaTuyet));
    // Both needs must be met: 120 shards and 2000 snowflakes enable recipe A (100 and 1000) but
    // not recipe B, which needs 250 and 3000.
    events::SetInteractable(RecipeButton(recipe), ManhCongThuc >= need.manh && HoaTuyet >= need.hoaTuyet);
  }
  SceneObject* close = events::FindBelow(engine::ChildAt(Board2("MenuCheTaoCapsule"), 0), "btnExit");
  // The shard count is captured by value, so the handler is bound again at each load;
  // CraftAnswer's reload thereby gives the exit button the count left after crafting.
  events::BindClick(close, [self = engine::Ref<Event7VienNgocRong2023>(this), ManhCongThuc] {
    if (Event7VienNgocRong2023* s = self.Get()) s->ExitCheCapsule(ManhCongThuc);
  });
}

void Event7VienNgocRong2023::ExitCheCapsule(int manhcongthuc) {
  SceneObject* menu = Board2("MenuCheTaoCapsule");
  // The handler is cleared while it may be the one running. The count was passed by value, so the
  // text written below does not depend on the handler's captures.
  events::BindClick(events::FindBelow(engine::ChildAt(menu, 0), "btnExit"), nullptr);
  AudioManager::PlaySound("soundClick");
  events::SetText(RecipeText(0, 0), std::to_string(manhcongthuc));
  engine::SetActive(menu, false);
}

void Event7VienNgocRong2023::CheTaoCapsule(const std::string& s) {
  AudioManager::PlaySound("soundClick");
  RequestJson data;
  data["chetao"] = s;
  net::Send(kScreen, this, kLop, "CheTaoCapsule", data, &Event7VienNgocRong2023::CraftAnswer);
}

void Event7VienNgocRong2023::CraftAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  const long long spent = Whole(answer["giaHoatuyet"].AsString(), "the snowflakes spent");
  // The cost is taken from the bag before the menu is reloaded, since LoadManhCongThuc reads the
  // bag to show the new snowflake count and to enable the buttons.
  if (Inventory* bag = shell::Bag()) bag->AddItem("HoaTuyet", static_cast<int>(-spent));
  const long long manh = Whole(answer["ManhCongThuc"].AsString(), "the recipe shards");
  LoadManhCongThuc(static_cast<int>(manh), HoaTuyetTrongTui());
  engine::SetActive(engine::ChildAt(Board2("MenuCheTaoCapsule"), 1), true);
  StartRoutine(CheTao(answer));
}

// The answer is taken by value because the routine goes on over many frames, long after
// CraftAnswer's reference has ended.
engine::Routine Event7VienNgocRong2023::CheTao(RequestJson answer) {
  SceneObject* progress = engine::ChildAt(Board2("MenuCheTaoCapsule"), 1);
  engine::Ref<engine::Image> fill = events::ImageOf(events::FindBelow(progress, "fill"));
  // The bar stops somewhere between 29 % and 98 %: whether a capsule comes
  // out is the server's answer, shown at the end.
  const int n = engine::Random::Range(30, 100);
  // With at most 99 steps of up to 0.05 s, the requested waits add up to less than 5 s. The bar's
  // picture is checked at each step, as it may be destroyed in between.
  for (int i = 0; i < n; ++i) {
    if (engine::Image* bar = fill.Get()) bar->fillAmount = static_cast<float>(i) / 100.0f;
    co_await engine::Wait(engine::Random::Range(0.0001f, 0.05f));
  }
  co_await engine::Wait(0.02f);
  // The capsule joins the list after the bar has stopped, so the list does not reveal the result
  // early.
  if (answer["chetao"].AsString() == "ok") TaoCapsule(answer["Capsule"], true);
  engine::SetActive(engine::ChildAt(Board2("MenuCheTaoCapsule"), 1), false);
  EventNotice(answer["info"].AsString());
}

}  // namespace game
