/*
 * Runs the watering screen: it sends a watering, plays the can and the prizes, and redraws the
 * tree, counters and milestone track from the answer. The duocquay flag locks watering and
 * milestone claims from an accepted answer until the show is over. A second path gives fireworks
 * to friends: the owned counts are loaded, a row is chosen, the choice is kept in PhaoChon and
 * soluongchon, and the button beside a friend sends it. That order matters, since the last request
 * is built from what the earlier steps stored. The rest fills the fireworks blocks of the ranking
 * window and claims their rewards.
 */
#include "game/events/y2024/GiaoDienTuoiCay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Image.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/MenuTrieuHoiRongVangBac.h"
#include "game/events/y2024/MenuEventTet2024.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::SetText;

// The helpers get lambdas instead of values, so sprites, the host and duocquay are read at the
// moment of use. This panel can therefore be built before the Tet screen or the event screen
// exists. cost and track test the same flag, which locks both during a watering.
GiaoDienTuoiCay::GiaoDienTuoiCay()
    : cost(*this, {}, [this] { return duocquay; },
           [this](const std::string& solanquay) {
             // Without a host nothing is sent and duocquay keeps its value, so the button stays
             // usable.
             EventManager* host = EventManager::ins.Get();
             if (host == nullptr) {
               debug::LogWarning("GiaoDienTuoiCay: no event screen; no watering sent");
               return;
             }
             RequestJson data;
             data["solanquay"] = solanquay;
             net::Send(kMenu, this, host->nameEvent, "TuoiCay", data, &GiaoDienTuoiCay::Watered);
           }),
      reveal(*this, {.gradeSprites =
                         [] {
                           const MenuEventTet2024* tet = MenuEventTet2024::inss.Get();
                           return tet != nullptr ? tet->alltuchat : std::vector<engine::SpritePtr>{};
                         }}),
      track(*this,
            {.statePictureOf =
                 [](const std::string& state) -> engine::SpritePtr {
                   const MenuEventTet2024* tet = MenuEventTet2024::inss.Get();
                   if (tet == nullptr) return nullptr;
                   // A state other than "duocnhan" and "danhan" gets the picture for not yet
                   // claimable.
                   return state == "duocnhan" ? tet->duocnhan : state == "danhan" ? tet->danhan : tet->chuaduocnhan;
                 },
             .badgeOf = [this](bool reached) { return reached ? sprite2 : sprite1; },
             .afterClaim = [this](const RequestJson& answer) { SetLiXi(answer["BaoLiXi"].AsString()); }},
            [this] { return duocquay; }),
      ranking(*this, {.rankIcons = [this] { return std::array<engine::SpritePtr, 4>{Top1, Top2, Top3, Top}; },
                      .extraBlocks = [this](const RequestJson& answer, bool firstPage) { RankingBlocks(answer, firstPage); }}) {
  // Called first, so that the settings below stand over whatever it puts into the config.
  doimanh.ForSubScreen(*this);
  doimanh.config.logDetail = false;
  doimanh.config.emptyTextWithoutDetail = true;
  // An exchange changes the red envelope count, so it is rewritten from the exchange's own answer,
  // under the same key that Counters reads.
  doimanh.config.afterExchange = [this](const RequestJson& answer) { SetLiXi(answer["BaoLiXi"].AsString()); };
}

void GiaoDienTuoiCay::Reflect(engine::Reflector<GiaoDienTuoiCay>& r) {
  r.Field("sprite1", &GiaoDienTuoiCay::sprite1)
      .Field("sprite2", &GiaoDienTuoiCay::sprite2)
      .Field("CayMaiNho", &GiaoDienTuoiCay::CayMaiNho)
      .Field("CayMaiVua", &GiaoDienTuoiCay::CayMaiVua)
      .Field("CayMaiLon", &GiaoDienTuoiCay::CayMaiLon)
      .Field("Top1", &GiaoDienTuoiCay::Top1)
      .Field("Top2", &GiaoDienTuoiCay::Top2)
      .Field("Top3", &GiaoDienTuoiCay::Top3)
      .Field("Top", &GiaoDienTuoiCay::Top)
      .Method("OpenMenuTop", &GiaoDienTuoiCay::OpenMenuTop)
      .Method("sangtrangtop", &GiaoDienTuoiCay::sangtrangtop)
      .Method("QuayMayMan", &GiaoDienTuoiCay::QuayMayMan)
      .Method("NhanQuaTichLuyGd1", &GiaoDienTuoiCay::NhanQuaTichLuyGd1)
      .Method("XacNhanQua", &GiaoDienTuoiCay::XacNhanQua)
      .Method("CloseMenu", &GiaoDienTuoiCay::CloseMenu)
      .Method("OpenMenuDoiManhRong", &GiaoDienTuoiCay::OpenMenuDoiManhRong)
      .Method("OpenMenuDoiManh", &GiaoDienTuoiCay::OpenMenuDoiManh)
      .Method("XemManhDoi", &GiaoDienTuoiCay::XemManhDoi)
      .Method("DoiManh", &GiaoDienTuoiCay::DoiManh)
      .Method("ExitDoiManh", &GiaoDienTuoiCay::ExitDoiManh)
      .Method("GetSoPhao", &GiaoDienTuoiCay::GetSoPhao)
      .Method("ThemSoLuongDotPhao", &GiaoDienTuoiCay::ThemSoLuongDotPhao)
      .Method("ChonPhao", &GiaoDienTuoiCay::ChonPhao)
      .Method("TangPhao", &GiaoDienTuoiCay::TangPhao)
      .Method("NhanQuaPhao", &GiaoDienTuoiCay::NhanQuaPhao);
}

// Searches below menuTuoiCay, so it finds nothing until ParseData has set that. The fireworks and
// ranking menus are looked up from sceneObject() instead.
SceneObject* GiaoDienTuoiCay::Part(const char* name) const {
  return menuTuoiCay.Get() != nullptr ? menuTuoiCay->FindChild(name) : nullptr;
}

void GiaoDienTuoiCay::ParseData(const RequestJson& json) {
  // A fresh load unlocks the screen, whatever state an earlier watering left behind.
  duocquay = true;
  // Has to precede the calls below: the texts, the background and the tree are all reached through
  // it.
  menuTuoiCay = ChildAt(sceneObject(), 0);
  SetText(ChildAt(Part("btnTop"), 0), json["diemphaohoa"].AsString());
  const CrGame* shell = shell::Game();
  // Anything but "Ngay", including a missing shell, gives the night background.
  const bool ngay = shell != nullptr && shell->NgayDem == "Ngay";
  if (auto* background = events::ImageOf(menuTuoiCay.Get()))
    background->sprite = engine::Sprites::Load(ngay ? "GameData/EventTet2024/BGBanNgay" : "GameData/EventTet2024/BGBanDem");
  Counters(json);
}

// Shared by the loading answer and the watering answer, which must therefore carry the same keys.
// "soluottuoicay" is used twice: as text for the tree and as a number for the track.
void GiaoDienTuoiCay::Counters(const RequestJson& json) {
  cost.SetYeuCau(json["YeuCau"]);
  SetBinhNuoc(json["BinhThanhThuy"].AsString());
  SetLiXi(json["BaoLiXi"].AsString());
  SetCayMaiLon(json["soluottuoicay"].AsString());
  track.LoadMocQuaGD1(json["quatichluygdTuoiCay"], json["allMocDiemGD2"], json["soluottuoicay"].AsInt());
}

void GiaoDienTuoiCay::SetBinhNuoc(const std::string& s) { SetText(ChildAt(Part("imgnuocthanh"), 1), s); }

void GiaoDienTuoiCay::SetLiXi(const std::string& s) { SetText(ChildAt(Part("imgLiXi"), 1), s); }

// Picks the tree by the number of waterings: small below kVua, medium from kVua, large with a
// decoration from kLon. Both limits belong to the larger tree.
void GiaoDienTuoiCay::SetCayMaiLon(const std::string& s) {
  SceneObject* holder = ChildAt(menuTuoiCay.Get(), 0);
  SceneObject* tree = ChildAt(holder, 1);
  engine::Image* image = events::ImageOf(tree);
  const std::optional<double> x = engine::text::ParseDouble(s);
  // NaN has to be turned away here: it fails both comparisons below, so it would pass the kLon
  // test and show the large tree. An image that was found also proves that tree and holder exist,
  // so they are used without further tests.
  if (image == nullptr || !x || std::isnan(*x)) {
    debug::LogWarning("GiaoDienTuoiCay: waterings \"" + s + "\" or no tree; the tree is kept");
    return;
  }
  // The decoration is the holder's third child; a large tree gets a new one.
  if (holder->ChildCount() >= 3) engine::Destroy(holder->Child(2));
  // The large tree passes through this line too and is replaced two lines further down.
  image->sprite = *x >= kVua ? CayMaiVua : CayMaiNho;
  if (*x < kLon) return;
  image->sprite = CayMaiLon;
  auto decoration = Inventory::LoadObjectResource("GameData/EventTet2024/TrangTri");
  if (!decoration) {
    debug::LogWarning("GiaoDienTuoiCay: no decoration \"GameData/EventTet2024/TrangTri\"");
    return;
  }
  // Placed under the holder, not under the tree, so that the next call can find it by the holder's
  // child count and remove it.
  SceneObject* copy = engine::Instantiate(*decoration, tree->position(), holder);
  if (copy != nullptr) copy->SetActive(true);
}

void GiaoDienTuoiCay::Watered(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  duocquay = false;
  // The show runs as a routine of this panel, so it is started only while the panel is active. A
  // panel hidden before the answer came gives the flag back at once; otherwise it would stay
  // locked.
  if (sceneObject()->activeInHierarchy()) StartRoutine(Watering(answer));
  else duocquay = true;
}

// Takes its own copy of the answer, which is still needed after the first wait. The counters
// change together with the prizes, not when the can appears, and the lock lasts kAfterReveal
// seconds longer.
engine::Routine GiaoDienTuoiCay::Watering(RequestJson answer) {
  engine::SetActive(Part("BinhNuoc"), true);
  co_await engine::Wait(kCanSeconds);
  engine::SetActive(Part("BinhNuoc"), false);
  reveal.DelayHienQua(answer["allqua"]);
  Counters(answer);
  co_await engine::Wait(kAfterReveal);
  duocquay = true;
}

// Hides the panel without destroying it, so the loaded friend list and the loadfriend flag survive
// until the next opening.
void GiaoDienTuoiCay::CloseMenu() { sceneObject()->SetActive(false); }

void GiaoDienTuoiCay::OpenMenuDoiManhRong(const std::string& namerong) {
  AudioManager::SoundClick();
  AllMenu* menus = AllMenu::ins.Get();
  const MenuEventTet2024* tet = MenuEventTet2024::inss.Get();
  SceneObject* layer = tet != nullptr ? tet->trencung.Get() : nullptr;
  SceneObject* menu = menus != nullptr ? menus->GetCreateMenu(MenuTrieuHoiRongVangBac::kMenu, layer, false, 1) : nullptr;
  auto* summon = menu != nullptr ? menu->GetComponent<MenuTrieuHoiRongVangBac>() : nullptr;
  if (summon == nullptr) {
    debug::LogWarning("GiaoDienTuoiCay: no summon menu \"MenuTrieuHoiRongVangBac\"");
    return;
  }
  // Set before the menu is activated, so that whatever it does on being shown already finds the
  // name.
  summon->namerong = namerong;
  menu->SetActive(true);
}

void GiaoDienTuoiCay::OpenMenuDoiManh() {
  doimanh.Open(*this, ShardExchange::MethodsOf(*this));
}

// ---- fireworks gifting -------------------------------------------------------------

namespace {

constexpr const char* kChonPhao = "MenuChonPhao";
constexpr const char* kTangPhao = "MenuTangPhao";
// The order counts: GetSoPhao writes "phaohoanho" to the first row and "phaohoalon" to the second.
// The names are also sent to the server as "namephao", so they are more than labels in the scene.
constexpr const char* kRows[] = {"Phao1Diem", "Phao10Diem"};
// A fireworks row: child 2 the owned count, 3 the count field, 5 the choose button.
constexpr int kOwned = 2, kField = 3, kChoose = 5;
// Shown friend names: this many UTF-16 units, then "...".
constexpr std::size_t kNameUnits = 8;

bool IsFireworksRow(const SceneObject* row) {
  return row != nullptr && (row->name() == kRows[0] || row->name() == kRows[1]);
}

engine::InputField* FieldOf(SceneObject* row) {
  SceneObject* o = ChildAt(row, kField);
  return o != nullptr ? o->GetComponent<engine::InputField>() : nullptr;
}

// A missing object or text component reads as an empty string.
std::string TextOf(SceneObject* o) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  return t != nullptr ? t->text : std::string();
}

// A whole number of the text, else nothing.
std::optional<long long> Whole(std::string_view s) {
  long long v = 0;
  if (!events::WholeNumber(s, v)) return std::nullopt;
  return v;
}

// The row's typed count as a count it can send: a whole number from 0 to
// the owned count (no more than that), else nothing.
std::optional<long long> RowCount(SceneObject* row) {
  // With 5 owned, a typed 3 stays 3, 9 becomes 5 and -1 gives nothing. If the owned count cannot
  // be read, the typed number passes without an upper limit; a negative owned count limits it to
  // 0.
  engine::InputField* field = FieldOf(row);
  std::optional<long long> a = field != nullptr ? Whole(field->text()) : std::nullopt;
  if (!a || *a < 0) return std::nullopt;
  if (const std::optional<long long> owned = Whole(TextOf(ChildAt(row, kOwned))); owned && *a > *owned)
    a = std::max<long long>(*owned, 0);
  return a;
}

// Narrows by clamping, not by cutting bits: 3000000000 becomes 2147483647 and does not turn
// negative.
int AsCount(long long a) { return static_cast<int>(std::clamp<long long>(a, 0, std::numeric_limits<int>::max())); }

// The bytes of the UTF-8 sequence led by c (an invalid lead byte is one).
std::size_t SequenceBytes(unsigned char c) {
  if (c >= 0xF0 && c <= 0xF4) return 4;
  // Bytes from 0xF5 up miss the first test and land here, where they count as one byte.
  // Continuation bytes, 0xC0 and 0xC1 reach the last line and count as one as well.
  if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
  if (c >= 0xC2) return 2;
  return 1;
}

}  // namespace

// "Nguyễn Văn" becomes "Nguyễn V...": the first eight letters and spaces fit, though they take ten
// bytes. A name of exactly eight units comes back whole, without dots.
std::string GiaoDienTuoiCay::CutName(std::string_view name) {
  std::size_t units = 0, at = 0;
  while (at < name.size()) {
    // Limited to the bytes left, so a sequence broken off at the end of the name cannot move the
    // position past it.
    const std::size_t bytes = std::min(SequenceBytes(static_cast<unsigned char>(name[at])), name.size() - at);
    // Four-byte sequences are a surrogate pair in UTF-16: both or neither.
    const std::size_t width = bytes == 4 ? 2 : 1;
    // Tested before the character is counted: after 7 units a four-byte one would make 9, so the
    // cut falls in front of it and no sequence is split.
    if (units + width > kNameUnits) return std::string(name.substr(0, at)) + "...";
    units += width;
    at += bytes;
  }
  return std::string(name);
}

SceneObject* GiaoDienTuoiCay::FireworksRow(const char* name) const {
  return ChildAt(sceneObject()->FindChild(kChonPhao), 0) != nullptr
             ? ChildAt(sceneObject()->FindChild(kChonPhao), 0)->FindChild(name)
             : nullptr;
}

void GiaoDienTuoiCay::GetSoPhao() {
  AudioManager::SoundClick();
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) return;
  // The menu opens only after an accepted answer and with both counts written, because those texts
  // are the limits RowCount works with later.
  net::Send(kMenu, this, host->nameEvent, "GetSoPhao", [](GiaoDienTuoiCay& panel, const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    SetText(ChildAt(panel.FireworksRow(kRows[0]), kOwned), answer["phaohoanho"].AsString());
    SetText(ChildAt(panel.FireworksRow(kRows[1]), kOwned), answer["phaohoalon"].AsString());
    engine::SetActive(panel.sceneObject()->FindChild(kChonPhao), true);
  });
}

void GiaoDienTuoiCay::ThemSoLuongDotPhao(int i) {
  SceneObject* pressed = events::Pressed();
  if (pressed == nullptr) return;
  // 0 fills in all that is owned; for other values just the sign matters, and each press changes
  // the count by one. The fill button sits directly in the row, the plus and minus buttons one
  // level deeper, hence the two ways to the row.
  if (i == 0) {
    SceneObject* row = pressed->parent();
    if (!IsFireworksRow(row)) return;
    if (engine::InputField* field = FieldOf(row)) field->SetText(TextOf(ChildAt(row, kOwned)));
    return;
  }
  SceneObject* row = pressed->parent() != nullptr ? pressed->parent()->parent() : nullptr;
  engine::InputField* field = FieldOf(row);
  if (field == nullptr) return;
  // Brings the typed value into range before the step: with 5 owned and 9 typed, minus gives 4 and
  // plus gives 5. Text that is not a whole number stops here and stays in the field.
  std::optional<long long> a = RowCount(row);
  if (!a) return;
  const std::optional<long long> owned = Whole(TextOf(ChildAt(row, kOwned)));
  if (i < 0 && *a > 0) --*a;
  if (i > 0 && owned && *a < *owned) ++*a;
  field->SetText(std::to_string(*a));
  soluongchon = AsCount(*a);
  // A count of 0 switches the choose button off.
  events::SetInteractable(ChildAt(row, kChoose), *a > 0);
}

// Stores the choice for TangPhao, which is pressed in another menu and does not see this row. The
// field is read again here, so a count typed by hand or filled in with the 0 button is taken as
// well. Unreadable text counts as 0. The row must not be null.
void GiaoDienTuoiCay::Chosen(SceneObject* row) {
  PhaoChon = row->name();
  const std::optional<long long> n = RowCount(row);
  soluongchon = n ? AsCount(*n) : 0;
  engine::SetActive(sceneObject()->FindChild(kChonPhao), false);
  engine::SetActive(sceneObject()->FindChild(kTangPhao), true);
}

// Found by position, not by name, so a change in the nesting of "MenuTangPhao" breaks it. Child 0
// of the result is the row template, child 1 the list.
SceneObject* GiaoDienTuoiCay::FriendHolder() const {
  return ChildAt(ChildAt(ChildAt(ChildAt(sceneObject()->FindChild(kTangPhao), 0), 0), 2), 0);
}

void GiaoDienTuoiCay::ChonPhao() {
  SceneObject* pressed = events::Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (!IsFireworksRow(row)) return;
  // The friends are fetched for the first choice; once they are there, a choice goes straight to
  // the gift menu.
  if (loadfriend) {
    Chosen(row);
    return;
  }
  CrGame* shell = shell::Game();
  if (shell != nullptr) engine::SetActive(shell->panelLoadDao.Get(), true);
  // Both the panel and the row can disappear while the request is under way, so each is held by a
  // Ref and looked up again in the answer.
  engine::Ref<GiaoDienTuoiCay> self(this);
  engine::Ref<SceneObject> chosen(row);
  PlainRequest::GameGet("GetListFriend", {}, [self, chosen](const PlainAnswer& a) {
    if (GiaoDienTuoiCay* panel = self.Get()) panel->FriendsArrived(a, chosen.Get());
  }, kMenu, "id");
}

void GiaoDienTuoiCay::FriendsArrived(const PlainAnswer& a, SceneObject* row) {
  CrGame* shell = shell::Game();
  // Takes down the loading panel that ChonPhao put up. Each way out of this method has to call it,
  // or the panel would stay over the screen.
  auto done = [shell] {
    if (shell != nullptr) engine::SetActive(shell->panelLoadDao.Get(), false);
  };
  std::optional<RequestJson> answer;
  // A failed request and an unparsable text both leave the answer empty and end in the same
  // notice.
  if (a.ok) {
    if (auto parsed = RequestJson::Parse(a.text)) answer = std::move(parsed).value();
  }
  if (!answer) {
    done();
    EventNotice("Lỗi khi tải dữ liệu.");
    if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("menuFriend");
    return;
  }
  const std::string status = (*answer)["status"].AsString();
  // A status other than "ok" is itself the message shown to the player.
  if (status != "ok") {
    EventNotice(status);
    if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu("menuFriend");
    done();
    return;
  }
  // If the row has vanished in the meantime, no choice is stored and the gift menu stays closed,
  // but the list below is still filled for the next choice.
  if (row != nullptr) Chosen(row);
  SceneObject* holder = FriendHolder();
  SceneObject* rowTemplate = ChildAt(holder, 0);
  SceneObject* list = ChildAt(holder, 1);
  const RequestJson friends = (*answer)["data"]["allfriend"];
  if (rowTemplate == nullptr || list == nullptr) {
    debug::LogWarning("GiaoDienTuoiCay: \"MenuTangPhao\" lacks its friend rows");
  } else {
    // Entry 0 is passed over: an answer with 4 entries gives 3 rows, and one with a single entry
    // gives none.
    for (int i = 1; i < friends.Count(); ++i) {
      const RequestJson f = friends[i];
      SceneObject* copy = engine::Instantiate(rowTemplate, list->position());
      if (copy == nullptr) continue;
      copy->SetParent(list, false);
      // The row's name carries the friend's id: TangPhao reads it back from the parent of the
      // pressed button as the recipient.
      copy->SetName(f["idfb"].AsString());
      SetText(ChildAt(copy, 3), CutName(f["name"].AsString()));
      if (Friend* pictures = Friend::ins.Get())
        pictures->LoadAvtFriend(f["objectId"].AsString(), events::ImageOf(ChildAt(copy, 1)), events::ImageOf(ChildAt(copy, 2)));
      copy->SetActive(true);
    }
  }
  // Reached only after an "ok" answer, so a failed load is tried again at the next choice.
  loadfriend = true;
  done();
}

void GiaoDienTuoiCay::TangPhao() {
  AudioManager::SoundClick();
  SceneObject* pressed = events::Pressed();
  EventManager* host = EventManager::ins.Get();
  if (pressed == nullptr || pressed->parent() == nullptr || host == nullptr) return;
  // The kind and count come from the last call of Chosen, the recipient from the row around the
  // pressed button.
  RequestJson data;
  data["namephao"] = PhaoChon;
  data["soluong"] = std::to_string(soluongchon);
  data["taikhoanban"] = pressed->parent()->name();
  net::Send(kMenu, this, host->nameEvent, "DotPhaoHoa", data, [](GiaoDienTuoiCay& panel, const RequestJson& answer) {
    // A refused gift leaves the menu open with its choice intact, so another friend can be picked.
    if (EventStatusOkText(answer)) engine::SetActive(panel.sceneObject()->FindChild(kTangPhao), false);
  });
}

// ---- the ranking's page-1 blocks ----------------------------------------------------

namespace {

// Fireworks received when the gift bar is full.
constexpr double kGiftBarFull = 250;
// The game server port whose ranking hands out the top-20 rewards.
constexpr const char* kTop20Port = "4567";

// Recognises the three state pictures by sprite name. A slot that shows some other picture fails
// the test, and RankingBlocks then leaves that picture alone.
bool IsStateSprite(const engine::Image* image) {
  if (image == nullptr || image->sprite.get() == nullptr) return false;
  const std::string& name = image->sprite.get()->name();
  return name == "chuaduocnhan" || name == "duocnhan" || name == "danhan";
}

}  // namespace

void GiaoDienTuoiCay::RankingBlocks(const RequestJson& answer, bool firstPage) {
  SceneObject* frame = ChildAt(sceneObject()->FindChild("MenuTop"), 0);
  // Done for each page, while the blocks below are filled for the first page alone.
  RewardTable(frame);
  if (!firstPage) return;
  SceneObject* block = ChildAt(frame, 6);
  if (block == nullptr) {
    debug::LogWarning("GiaoDienTuoiCay: the ranking window lacks its fireworks blocks");
    return;
  }
  // The diary: the answer's last line ends up at the top.
  SceneObject* holder = ChildAt(ChildAt(block, 2), 0);
  SceneObject* lineTemplate = ChildAt(holder, 0);
  SceneObject* lines = ChildAt(holder, 1);
  const RequestJson nhatki = answer["nhatki"];
  for (int i = nhatki.Count() - 1; i >= 0 && lineTemplate != nullptr && lines != nullptr; --i) {
    SceneObject* line = engine::Instantiate(lineTemplate, sceneObject()->position());
    if (line == nullptr) continue;
    SetText(ChildAt(line, 0), nhatki[i].AsString());
    line->SetParent(lines, false);
    line->SetActive(true);
  }
  // The gift bar and its milestones.
  SceneObject* bar = ChildAt(block, 1);
  SetText(ChildAt(ChildAt(bar, 0), 0), answer["duoctangphao"].AsString());
  // The fill is a share of the full bar: 100 fireworks received give 100 / 250 = 0.4.
  if (engine::Image* fill = events::ImageOf(ChildAt(ChildAt(bar, 1), 0)))
    fill->fillAmount = static_cast<float>(answer["duoctangphao"].AsDouble() / kGiftBarFull);
  SceneObject* slots = ChildAt(bar, 2);
  const MenuEventTet2024* tet = MenuEventTet2024::inss.Get();
  const RequestJson states = answer["quaphaohoa"];
  // Stops at the shorter of the two, so extra states or extra slots are ignored.
  for (int i = 0; slots != nullptr && tet != nullptr && i < states.Count() && i < slots->ChildCount(); ++i) {
    SceneObject* slot = slots->Child(i);
    engine::Image* state = events::ImageOf(ChildAt(slot, 0));
    const std::string s = states[i].AsString();
    const bool replace = IsStateSprite(state);
    if (s == "chuaduocnhan") {
      if (replace) state->sprite = tet->chuaduocnhan;
      // The first milestone not yet reached ends the loop, so the states must come in ascending
      // order. With "danhan", "duocnhan", "chuaduocnhan" the first two slots get the reached badge
      // and the third keeps its own.
      break;
    }
    if (s == "duocnhan") {
      if (replace) state->sprite = tet->duocnhan;
      // Child 1 is shown while the reward can be claimed, child 2 with its text once it has been.
      engine::SetActive(ChildAt(slot, 1), true);
      engine::SetActive(ChildAt(slot, 2), false);
    } else if (s == "danhan") {
      if (replace) state->sprite = tet->danhan;
      engine::SetActive(ChildAt(slot, 1), false);
      SetText(ChildAt(slot, 2), "Đã nhận");
      engine::SetActive(ChildAt(slot, 2), true);
    } else {
      // An unknown state changes nothing in the slot, not even its badge, and the loop goes on.
      continue;
    }
    if (engine::Image* badge = events::ImageOf(ChildAt(slot, 3))) badge->sprite = sprite2;
  }
}

void GiaoDienTuoiCay::RewardTable(SceneObject* frame) const {
  const LoginFacebook* login = LoginFacebook::ins.Get();
  if (login == nullptr || frame == nullptr) return;
  const std::vector<std::string> parts = engine::text::Split(login->NameServer, ':');
  // The port has to be the second part between colons: "name:4567" passes. With another port, or
  // none, the reward table keeps the picture it has.
  if (parts.size() < 2 || parts[1] != kTop20Port) return;
  EventManager* host = EventManager::ins.Get();
  engine::Image* picture = events::ImageOf(ChildAt(frame->FindChild("MenuPhanThuong"), 0));
  if (picture != nullptr && host != nullptr) picture->sprite = host->GetSprite("bxhtop20");
}

void GiaoDienTuoiCay::NhanQuaPhao() {
  SceneObject* pressed = events::Pressed();
  SceneObject* slot = pressed != nullptr ? pressed->parent() : nullptr;
  EventManager* host = EventManager::ins.Get();
  if (slot == nullptr || host == nullptr) return;
  RequestJson data;
  // The slot's place among its siblings is the reward's index, the same order in which
  // RankingBlocks matches states to slots. Rearranging the slots would claim a different reward.
  data["qua"] = std::to_string(slot->GetSiblingIndex());
  // Kept as Refs because the ranking window may be gone by the time the answer arrives.
  engine::Ref<SceneObject> button(pressed), claimed(slot);
  net::Send(kMenu, this, host->nameEvent, "NhanQuaTichLuyPhao", data,
            [button, claimed](GiaoDienTuoiCay&, const RequestJson& answer) {
              if (!EventStatusOkText(answer)) return;
              engine::SetActive(button.Get(), false);
              SceneObject* s = claimed.Get();
              if (s == nullptr) return;
              // Gives the slot its claimed look on the spot, without asking for the ranking again.
              SetText(ChildAt(s, 2), "Đã nhận");
              engine::SetActive(ChildAt(s, 2), true);
              const MenuEventTet2024* tet = MenuEventTet2024::inss.Get();
              if (engine::Image* state = events::ImageOf(ChildAt(s, 0)); state != nullptr && tet != nullptr)
                state->sprite = tet->danhan;
            });
}

}  // namespace game
