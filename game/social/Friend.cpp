/*
 * Runs visits to a friend's islands and the giving of gifts. A visit goes from QuaNhaFriend to its
 * answer, which keeps the island records in DataDao, then empties and rebuilds the first island,
 * an object reused for every visit. QuaDao steps to the others, which are filled from DataDao when
 * first entered, and GoHome takes the visit down. Gifts depend on order as well: XemTangQua stores
 * what is to be given, its answer fills a dialog that is already open, and TangQua sends what
 * these steps left in the fields.
 */
#include "game/social/Friend.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/island/CongTrinh.h"
#include "game/island/Dao.h"
#include "game/island/IslandOps.h"
#include "game/island/PalvenorManager.h"
#include "game/island/ThamBan.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/PlainRequest.h"
#include "game/net/PushChannel.h"
#include "game/net/Send.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/social/FriendRecords.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr int kFixedDragonParts = 3;  // the first children of "RongFriendDao"
constexpr int kResetPlots = 4;

std::string DaoName(int n) { return "DaoFriend" + std::to_string(n); }

// Takes null so that callers can pass the result of a lookup straight in.
void SetShown(SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* text = t.Get()) text->text = std::move(s);
}

// Destroys o at the end of the frame; until then it no longer answers to
// its name, so what is built in the same frame does not land in it.
void Discard(SceneObject* o) {
  o->SetName(o->name() + "#cu");
  engine::Destroy(o);
}

// Counting upwards works only because Discard destroys at the end of the frame: the child count
// and the indexes hold still during the loop. With immediate destruction every second child would
// be skipped.
void DiscardChildrenFrom(SceneObject* parent, int first) {
  if (parent == nullptr) return;
  for (int i = first; i < parent->ChildCount(); ++i) Discard(parent->Child(i));
}

// A decoration coordinate; the islands after the visit's first also take a
// decimal comma. A value that does not parse counts as 0.
float Coordinate(const RequestJson& v, bool comma) {
  const std::string text =
      comma ? GamIns::CatDauNgoacKep(v.AsString(), true) : NetworkManager::CatDauNgoacKep(v.AsString());
  return engine::text::ParseFloat(text).value_or(0.0f);
}

// Clamped before the cast, so that 300 becomes 255 instead of wrapping round to 44.
std::uint8_t Byte(const RequestJson& v) {
  return static_cast<std::uint8_t>(std::clamp(v.AsInt(), 0, 255));
}

}  // namespace

void Friend::Reflect(engine::Reflector<Friend>& r) {
  r.Field("crgame", &Friend::crgame)
      .Field("QuaNha", &Friend::QuaNha)
      .Field("net", &Friend::net)
      .Field("DangODaoFriend", &Friend::DangODaoFriend)
      .Field("DaoFriend", &Friend::DaoFriend)
      .Field("nameFriend", &Friend::nameFriend)
      .Field("idFriend", &Friend::idFriend)
      .Field("GiaoDienFriend", &Friend::GiaoDienFriend)
      .Field("GiaoDienMinh", &Friend::GiaoDienMinh)
      .Field("imgAvatarFriend", &Friend::imgAvatarFriend)
      .Field("ThanhExp", &Friend::ThanhExp)
      .Field("KhungAvatar", &Friend::KhungAvatar)
      .Field("txtTienVang", &Friend::txtTienVang)
      .Field("txtNameFriend", &Friend::txtNameFriend)
      .Field("txtlevel", &Friend::txtlevel)
      .Field("vienchinh", &Friend::vienchinh)
      .Field("GiaoDienNgoai", &Friend::GiaoDienNgoai)
      .Field("inventory", &Friend::inventory)
      .Field("timeNuiThanBi", &Friend::timeNuiThanBi)
      .Field("MauNgocNuiThanBi", &Friend::MauNgocNuiThanBi)
      .Field("soluong", &Friend::soluong)
      .Field("MaxSoluong", &Friend::MaxSoluong)
      .Field("nameitemtang", &Friend::nameitemtang)
      .Field("idrongtang", &Friend::idrongtang)
      .Field("quaxem", &Friend::quaxem)
      .Method("QuaNhaFriend", &Friend::QuaNhaFriend)
      .Method("GoHome", &Friend::GoHome)
      .Method("QuaDaoFriend", &Friend::QuaDaoFriend)
      .Method("SoloChienTuong", &Friend::SoloChienTuong)
      .Method("XemThongTin", &Friend::XemThongTin)
      .Method("TangSoLuong", &Friend::TangSoLuong)
      .Method("ChangeSoluong", &Friend::ChangeSoluong)
      .Method("TangQua", &Friend::TangQua)
      .Method("NhanQua", &Friend::NhanQua);
}

void Friend::Start() {
  ins = this;
  SceneObject* self = sceneObject();
  crgame = self->GetComponent<CrGame>();
  inventory = self->GetComponent<Inventory>();
  // A net already wired in the scene is kept, while crgame and inventory are taken from this
  // object in any case.
  if (!net) net = self->GetComponent<NetworkManager>();
  if (SceneObject* stage = SceneObject::FindWithTag("vienchinh")) vienchinh = stage->GetComponent<VienChinh>();
}

void Friend::Update() {
  // The last step can end a little below zero, where the countdown stops: 0.01 less a frame of
  // 0.02 s stays at -0.01.
  if (timeNuiThanBi > 0) timeNuiThanBi -= engine::Time::deltaTime();
}

// The first child of DaoFriend is the one island that cleaning up spares; those after it are made
// on demand and discarded. Null when the scene has none, which callers must check.
SceneObject* Friend::FirstIsland() const {
  SceneObject* all = DaoFriend.Get();
  return all != nullptr && all->ChildCount() > 0 ? all->Child(0) : nullptr;
}

// ---- the visit ---------------------------------------------------------------

void Friend::QuaNhaFriend() {
  // With the gate closed the road would drop the request and the overlay
  // would never be hidden.
  if (!NetworkManager::isSend) return;
  Session* session = Session::Current();
  if (session == nullptr) {
    debug::LogError("Friend: no session for the visit");
    return;
  }
  RequestJson data;
  data["idFriend"] = nameFriend;
  data["id"] = session->AccountId();
  data["idfr"] = idFriend;
  // The answer comes in a later frame, after the visit's state below.
  if (!net::Send("Friend", this, "Main", "GetFriend", data, &Friend::QuaNhaFriendAnswer)) return;
  if (crgame) SetShown(crgame->panelLoadDao.Get(), true);
  // The running visit's records are set aside so that a refused answer can bring them back. If
  // DataDao is already empty because an earlier request is still open, before_ is left as it is.
  // The reset below is needed because an optional that was moved from still counts as holding a
  // value, and QuaDao would go on switching islands with it.
  if (DataDao) before_ = std::move(DataDao);
  DataDao.reset();
}

// Both refusals, a bad status and an answer without islands, return before anything is cleared, so
// a visit under way keeps its islands and gets its records back from before_.
void Friend::QuaNhaFriendAnswer(const RequestJson& ans) {
  if (ans["status"].AsString() != "0") {
    // A visit under way keeps its islands switching.
    if (!DataDao && QuaNha) DataDao = std::move(before_);
    before_.reset();
    if (CrGame* g = crgame.Get()) g->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
    return;
  }
  const RequestJson data = ans["data"];
  const RequestJson islands = data["dao"];
  SceneObject* first = FirstIsland();
  if (!islands.IsArray() || islands.Count() == 0 || first == nullptr) {
    debug::LogWarning("Friend: a visit answer without islands, or no friend island in the scene");
    if (!DataDao && QuaNha) DataDao = std::move(before_);
    before_.reset();
    return;
  }
  net::Emit("Friend", "quanhafriend", "quanha");
  if (CrGame* g = crgame.Get(); g && g->txtVang) g->txtVang->sceneObject()->SetActive(false);
  QuaNha = true;
  DataDao = islands;
  before_.reset();
  // Set before the building starts: BuildIsland passes toc_ on to PlaceDecoration, and ShowTopBar
  // forms the name of the clan sprite from it.
  toc_ = data["coban"]["toc"].AsString();
  Clear();
  SetShown(DaoFriend.Get(), true);
  first->SetActive(true);
  // The first record with the field supplies both values; later ones are not looked at.
  for (const RequestJson& rec : islands.Children()) {
    if (!rec.Has("timeNuiThanBi")) continue;
    timeNuiThanBi = rec["timeNuiThanBi"].AsFloat();
    MauNgocNuiThanBi = rec["namengoc"].AsString();
    break;
  }
  // Event items of the last visit go before the new ones are placed.
  if (SceneObject* items = CrGame::FindObject(first, "ObjItemEvent")) Discard(items);
  BuildIsland(0, first, islands[0], true);
  // QuaDaoFriend does not build an island whose load is set. Without the mark, coming back to this
  // one could add its dragons and decorations a second time.
  if (Dao* d = first->GetComponent<Dao>()) d->load = true;
  ShowTopBar(data);
  SetShown(GiaoDienFriend.Get(), true);
  SetShown(GiaoDienMinh.Get(), false);
  if (crgame) SetShown(crgame->panelLoadDao.Get(), false);
  // The friend list the visit was chosen from would cover the island and
  // every window opened on it.
  if (AllMenu* menus = AllMenu::ins.Get()) menus->CloseMenu("menuFriend");
}

// Fills dao from the record of island n. Dragons and decorations are added to what is there, so
// the island must be fresh or have gone through Clear. The flag first chooses how decoration
// coordinates are read, since records after the first may use a decimal comma.
void Friend::BuildIsland(int n, SceneObject* dao, const RequestJson& rec, bool first) {
  if (SceneObject* badge = CrGame::FindObject(dao, "btnCapDaoFriend")) {
    if (auto* img = badge->GetComponent<engine::Image>()) {
      img->sprite = Inventory::LoadSprite("Dao" + rec["leveldao"].AsString());
      img->SetNativeSize();
    }
  }
  SceneObject* plots = CrGame::FindObject(dao, "CongtrinhFriend");
  const RequestJson buildings = rec["congtrinh"];
  for (int k = 0, count = buildings.Count(); k < count; ++k) {
    // Buildings and plots are matched by position. The first building without a usable plot ends
    // the loop, so those after it are not placed either.
    CongTrinh* plot = plots != nullptr && k < plots->ChildCount() ? plots->Child(k)->GetComponent<CongTrinh>()
                                                                  : nullptr;
    if (plot == nullptr) {
      debug::LogWarning("Friend: island " + std::to_string(n) + " has more buildings than plots");
      break;
    }
    plot->nameCongtrinh = buildings[k]["name"].AsString();
    plot->levelCongtrinh = Byte(buildings[k]["cap"]);
    plot->LoadImg();
  }
  const auto index = static_cast<std::uint8_t>(std::clamp(n, 0, 255));
  SceneObject* dragons = CrGame::FindObject(dao, "RongFriendDao");
  if (dragons == nullptr) {
    debug::LogWarning("Friend: island " + std::to_string(n) + " has no \"RongFriendDao\"");
  } else {
    for (const RequestJson& one : rec["rong"].Children()) {
      PalvenorManager::ParsePalvenor(one, index, {}, dragons);
    }
  }
  if (rec.Has("itemEvent")) PalvenorManager::InsAllItemDao(rec["itemEvent"], index);
  SceneObject* decorations = CrGame::FindObject(dao, "TrangTriFriend");
  // The island's distance from y = 0 is taken off each decoration's y. With the island at y = -20,
  // a recorded y of 3 is passed on as -17.
  const float lower = std::fabs(dao->position().y);
  for (const RequestJson& row : rec["trangtri"].Children()) {
    const std::string name = NetworkManager::CatDauNgoacKep(row["name"].AsString());
    const engine::Vec3 at{Coordinate(row["x"], !first), Coordinate(row["y"], !first) - lower, 0};
    if (island::PlaceDecoration(decorations, name, at, toc_) == nullptr) {
      debug::LogWarning("Friend: no decoration \"" + name + "\"; skipped");
    }
  }
}

void Friend::ShowTopBar(const RequestJson& data) {
  const RequestJson coban = data["coban"];
  const std::string account = data["taikhoan"].AsString();
  SetText(txtTienVang, coban["vang"].AsString());
  SetText(txtNameFriend, data["tenhienthi"].AsString());
  if (engine::Image* avatar = imgAvatarFriend.Get()) {
    // The second child of the avatar is its frame. Without one an empty reference goes along, and
    // DownloadImage leaves that picture out.
    SceneObject* frame = avatar->sceneObject()->ChildCount() > 1 ? avatar->sceneObject()->Child(1) : nullptr;
    LoadAvtFriend(account, avatar, frame != nullptr ? frame->GetComponent<engine::Image>() : nullptr);
    // The object's name doubles as storage for the account: XemThongTin reads it back as the
    // player id for the profile menu.
    avatar->sceneObject()->SetName(account);
  }
  if (engine::Image* clan = KhungAvatar.Get()) clan->sprite = Inventory::LoadSprite("Avatar" + toc_);
  SetText(txtlevel, coban["level"].AsString());
  if (engine::Image* bar = ThanhExp.Get()) {
    const float maxexp = coban["maxexp"].AsFloat();
    // A missing or zero maximum gives an empty bar instead of a division by zero; 30 of 120 fills
    // a quarter.
    bar->fillAmount = maxexp != 0 ? coban["exp"].AsFloat() / maxexp : 0;
  }
}

// Centres the view on an island. The component sits on the camera's object, so its own x and y
// move while z is kept. The tint also becomes a child of the island, so the view has to leave an
// island before that island is discarded, or the tint would be destroyed with it.
void Friend::MoveViewTo(SceneObject* dao) {
  const engine::Vec3 at = dao->position();
  SceneObject* camera = sceneObject();
  camera->SetPosition({at.x, at.y, camera->position().z});
  CrGame* g = crgame.Get();
  if (g == nullptr) return;
  if (engine::Image* tint = g->ngaydem.Get()) {
    tint->sceneObject()->SetPosition(at);
    tint->sceneObject()->SetParent(dao, true);
    tint->sceneObject()->SetSiblingIndex(4);
  }
  if (engine::Image* bg = g->Bg.Get()) bg->sceneObject()->SetPosition(at);
}

// Prepares for a new visit by going back to the first island, emptying it and discarding the
// others. MoveViewTo runs first to bring the tint out of an island about to go. The first island
// is left inactive, and QuaNhaFriendAnswer switches it on again.
void Friend::Clear() {
  DangODaoFriend = 0;
  SceneObject* first = FirstIsland();
  if (first == nullptr) return;
  MoveViewTo(first);
  first->SetActive(false);
  DiscardChildrenFrom(CrGame::FindObject(first, "RongFriendDao"), kFixedDragonParts);
  DiscardChildrenFrom(CrGame::FindObject(first, "TrangTriFriend"), 0);
  if (SceneObject* plots = CrGame::FindObject(first, "CongtrinhFriend")) {
    // BuildIsland writes only as many plots as there are buildings. After a friend with four, one
    // with two would otherwise still show the former friend's buildings on plots 2 and 3.
    for (int k = 0; k < kResetPlots && k < plots->ChildCount(); ++k) {
      if (auto* plot = plots->Child(k)->GetComponent<CongTrinh>()) {
        plot->nameCongtrinh = CongTrinh::kDatTrong;
        plot->levelCongtrinh = 0;
        plot->LoadImg();
      }
    }
  }
  DiscardChildrenFrom(DaoFriend.Get(), 1);
}

// Shows island number dao, making it from its template if it does not exist yet. A false return
// comes before the view has moved, which lets QuaDao simply undo its own changes. Hiding the
// island that is left and updating DangODaoFriend are up to the caller.
bool Friend::QuaDaoFriend(int dao) {
  SceneObject* all = DaoFriend.Get();
  SceneObject* first = FirstIsland();
  if (first == nullptr) return false;
  SceneObject* island = CrGame::FindObject(all, DaoName(dao));
  if (island == nullptr) {
    auto tmpl = Inventory::LoadObjectResource("GameData/Dao/" + DaoName(dao));
    island = tmpl ? engine::Instantiate(*tmpl, sceneObject()->position(), all) : nullptr;
    if (island == nullptr) {
      debug::LogError("Friend: no friend island template \"GameData/Dao/" + DaoName(dao) + "\"");
      return false;
    }
  }
  // The exact name is what FindObject searches for at the next switch; an instance under another
  // name would be created again.
  island->SetName(DaoName(dao));
  // All friend islands share the first one's place, so the one being left has to be hidden.
  island->SetPosition(first->position());
  island->SetActive(true);
  MoveViewTo(island);
  Dao* built = island->GetComponent<Dao>();
  if (built != nullptr && built->load) return true;
  // An index without a record leaves the island as its template made it.
  if (DataDao && dao >= 0 && dao < DataDao->Count()) BuildIsland(dao, island, (*DataDao)[dao], false);
  if (built != nullptr) built->load = true;
  return true;
}

// Steps i islands on from the current one. There is no wrapping: with three islands, a step of +1
// from island 2 gives 3 and is ignored. Nothing happens either while DataDao is empty, that is,
// outside a visit or while an answer is awaited.
void Friend::QuaDao(int i) {
  if (!DataDao) return;
  const int to = DangODaoFriend + i;
  if (to < 0 || to >= DataDao->Count()) return;
  SceneObject* left = CrGame::FindObject(DaoFriend.Get(), DaoName(DangODaoFriend));
  SetShown(left, false);
  const std::uint8_t from = DangODaoFriend;
  DangODaoFriend = static_cast<std::uint8_t>(to);
  if (!QuaDaoFriend(to)) {
    // The island could not be made: stay where the player was.
    DangODaoFriend = from;
    SetShown(left, true);
  }
}

// Ends the visit; b also forgets the friend's name. The view moves home before DonDepDao runs,
// because the tint may still hang under a friend island that is about to be discarded.
void Friend::GoHome(bool b) {
  CrGame* g = crgame.Get();
  SceneObject* home = g != nullptr ? CrGame::FindObject(g->AllDao.Get(), "BGDao" + std::to_string(g->DangODao))
                                   : nullptr;
  SetShown(home, true);
  DataDao.reset();
  before_.reset();
  if (home != nullptr) MoveViewTo(home);
  if (b) nameFriend.clear();
  SetShown(GiaoDienFriend.Get(), false);
  SetShown(GiaoDienMinh.Get(), true);
  DonDepDao();
  if (g != nullptr && g->txtVang) g->txtVang->sceneObject()->SetActive(true);
  SetShown(DaoFriend.Get(), false);
  QuaNha = false;
  net::Emit("Friend", "quanhafriend", "venha");
}

// Does less than Clear: decorations and buildings of the first island stay on the hidden object
// until the next visit clears them.
void Friend::DonDepDao() {
  if (SceneObject* first = FirstIsland()) {
    DiscardChildrenFrom(CrGame::FindObject(first, "RongFriendDao"), kFixedDragonParts);
  }
  DiscardChildrenFrom(DaoFriend.Get(), 1);
}

void Friend::SoloChienTuong() {
  // Ignored while two or more fingers are on the screen, so a gesture made with several does not
  // start the battle.
  if (engine::Input::touchCount() >= 2) return;
  if (CrGame* g = crgame.Get()) {
    SetShown(g->panelLoadDao.Get(), true);
    SetShown(g->giaodien.Get(), false);
  }
  if (VienChinh* stage = vienchinh.Get()) stage->SetEnabled(true);
  SetShown(GiaoDienNgoai.Get(), false);
  net::Emit("Friend", "solochientuong", txtNameFriend ? txtNameFriend->text : std::string());
}

void Friend::XemThongTin() {
  AllMenu* menus = AllMenu::ins.Get();
  SceneObject* menu = menus != nullptr ? menus->GetCreateMenu("GiaoDienThongTin", nullptr, false, 1) : nullptr;
  if (menu == nullptr) {
    debug::LogError("Friend: no profile menu \"GiaoDienThongTin\"");
    return;
  }
  const std::string id = imgAvatarFriend ? imgAvatarFriend->sceneObject()->name() : std::string();
  // The profile component is found by its type name and filled through reflection, so this code
  // needs no header of that class. The id is written before SetActive, so that it is in place when
  // the menu is switched on.
  if (engine::Component* profile = menu->GetComponent("MenuTTNguoichoi")) {
    if (!profile->typeInfo()->SetField(*profile, "ID", engine::Value(id))) {
      debug::LogWarning("Friend: the profile menu takes no player id");
    }
  }
  menu->SetActive(true);
}

// ---- gifts -------------------------------------------------------------------

namespace {

constexpr const char* kGiftMenu = "MenuTangQua";
constexpr int kMostAtOnce = 999;

engine::Button* ButtonAt(SceneObject* menu, std::initializer_list<int> path) {
  SceneObject* o = engine::ChildAt(menu, path);
  return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
}

void DestroyGiftMenu() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(kGiftMenu);
}

}  // namespace

// Start fills crgame; until then, or if the reference is empty, the global shell is used.
CrGame* Friend::Shell() const { return crgame ? crgame.Get() : CrGame::ins.Get(); }

std::string Friend::TenBanDangTham() const { return txtNameFriend ? txtNameFriend->text : std::string(); }

// Looked up on every use instead of being stored, because the dialog can be destroyed and made
// anew between two calls. Callers must expect null.
engine::InputField* Friend::SoLuongField() {
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached(kGiftMenu) : nullptr;
  SceneObject* field = engine::ChildAt(menu, {0, 0, 1, 0});
  return field != nullptr ? field->GetComponent<engine::InputField>() : nullptr;
}

// Asks the server whether the item can be given. Both arguments are kept because TangQua reads
// them only when the player confirms. Item and friend travel as one string, so "qua" for "ban" is
// sent as "qua*ban".
void Friend::XemTangQua(const std::string& name, const std::string& idrong) {
  nameitemtang = name;
  idrongtang = idrong;
  RequestJson j;
  j["class"] = "Main";
  j["method"] = "xemGiaoDich";
  j["data"]["name"] = name + "*" + TenBanDangTham();
  net::Send("Friend", j, [self = engine::Ref<Friend>(this)](const RequestJson& ans) {
    if (Friend* f = self.Get()) f->XemTangQuaAnswer(ans);
  });
}

void Friend::XemTangQuaAnswer(const RequestJson& ans) {
  CrGame* g = Shell();
  if (ans["status"].AsString() != "0") {
    if (g != nullptr) g->OnThongBaoNhanh(ans["message"].AsString(), 2, true);
    return;
  }
  // The data is a verdict and a label joined by an asterisk: "true*5" allows the gift and puts "5"
  // on the label. Without a second part the label is emptied.
  const std::vector<std::string> parts = engine::text::Split(ans["data"].AsString(), '*');
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached(kGiftMenu) : nullptr;
  // A closed dialog matters only for a "true", which has nothing left to fill. A refusal goes on
  // to the next test and is still announced.
  if (parts[0] == "true" && menu == nullptr) {
    debug::LogWarning("Friend: the gift dialog was closed before the gift check came back");
    return;
  }
  if (parts[0] != "true") {
    DestroyGiftMenu();
    if (g != nullptr) g->OnThongBao(true, "Không tặng được vật phẩm này.", true);
    return;
  }
  if (SceneObject* icon = engine::ChildAt(menu, {0, 0, 0, 0})) {
    if (auto* img = icon->GetComponent<engine::Image>()) img->SetNativeSize();
  }
  if (SceneObject* label = engine::ChildAt(menu, {0, 0, 0, 1})) {
    if (auto* t = label->GetComponent<engine::Text>()) t->text = parts.size() > 1 ? parts[1] : std::string();
  }
  soluong = 1;
  const engine::Ref<Friend> self(this);
  if (engine::InputField* field = SoLuongField()) {
    // Old listeners go first and the new one comes after SetText, so writing the starting "1" does
    // not run ChangeSoluong.
    field->onValueChanged.RemoveAllListeners();
    field->SetText("1");
    field->onValueChanged.AddListener([self](const std::string&) {
      if (Friend* f = self.Get()) f->ChangeSoluong();
    });
  } else {
    debug::LogWarning("Friend: the gift dialog has no quantity field");
  }
  auto bind = [&](std::initializer_list<int> path, std::function<void()> fn) {
    if (engine::Button* b = ButtonAt(menu, path)) {
      // The same dialog can be filled more than once. Without the removal a second answer would
      // leave two listeners on the button, and one click would change the quantity by two.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(std::move(fn));
    }
  };
  bind({0, 0, 1, 1}, [self] { if (Friend* f = self.Get()) f->TangSoLuong(1); });
  bind({0, 0, 1, 2}, [self] { if (Friend* f = self.Get()) f->TangSoLuong(-1); });
  bind({0, 0, 1, 3}, [self] { if (Friend* f = self.Get()) f->TangQua(); });
  bind({0, 1}, [] { DestroyGiftMenu(); });
  menu->SetActive(true);
}

// Only the sign of i counts; the quantity moves by one, up to MaxSoluong and down to 1. The limit
// of 999 comes from the field's listener: with MaxSoluong at 2000, a step from 999 writes "1000",
// and ChangeSoluong turns it back to 999.
void Friend::TangSoLuong(int i) {
  if (i > 0) {
    if (soluong < MaxSoluong) ++soluong;
  } else if (soluong >= 2) {
    --soluong;
  }
  if (engine::InputField* field = SoLuongField()) field->SetText(std::to_string(soluong));
}

void Friend::ChangeSoluong() {
  engine::InputField* field = SoLuongField();
  if (field == nullptr) return;
  const std::optional<int> typed = engine::text::ParseInt(field->text());
  // Text that is not a number, such as a field just emptied, keeps the last quantity.
  if (!typed) return;
  int n = *typed;
  // Each run applies one limit, so two runs may be needed. With MaxSoluong at 1200, a typed 1500
  // first becomes 1200, and the run set off by that write makes it 999. There the value equals
  // what was typed and the writing stops.
  if (n > MaxSoluong) {
    n = MaxSoluong;
  } else if (n > kMostAtOnce - 1) {
    n = kMostAtOnce;
  }
  soluong = n;
  // Writing the field runs this once more, which settles on the smallest
  // of the typed value, MaxSoluong and 999.
  if (n != *typed) field->SetText(std::to_string(n));
}

void Friend::TangQua() {
  // A typed quantity of 0 or less gives nothing: refused here before it is sent.
  if (soluong < 1) {
    if (CrGame* g = Shell()) g->OnThongBaoNhanh("Số lượng không hợp lệ!", 2, true);
    return;
  }
  // The full qualification is needed: inside this method a plain TangQua names the member
  // function, not the record type.
  const std::string record = ::game::TangQua(TenBanDangTham(), soluong, nameitemtang, idrongtang).ToJson();
  auto payload = EventJson::Parse(record);
  if (!payload) {
    debug::LogError("Friend: the gift record is not JSON; nothing was sent");
    return;
  }
  // Nothing would answer an emit that did not go: no waiting notice then.
  if (!net::Emit("Friend", "tangqua", payload.value())) return;
  if (CrGame* g = Shell()) g->OnThongBao(true, "Đang tặng...", false);
}

void Friend::NhanQua() {
  if (CrGame* g = Shell()) g->OnThongBao(true, "Đang nhận...", false);
  net::Emit("Friend", "nhanquafriend", std::to_string(quanhan));
}

// ---- the picture road --------------------------------------------------------

std::string Friend::ImageUrl(const std::string& namefolder, const std::string& namefile) {
  return PlainRequest::MainServer("/LoadImage/namefolder/" + PlainRequest::Segment(namefolder) + "/name/" +
                                  PlainRequest::Segment(namefile));
}

void Friend::LoadImage(const std::string& namefolder, const std::string& namefile,
                       engine::Ref<engine::Image> img) {
  StartRoutine(DownloadImage(namefolder, namefile, std::move(img)));
}

// The strings are taken by value because the routine outlives the call; references to the caller's
// strings could dangle after the first wait.
engine::Routine Friend::DownloadImage(std::string namefolder, std::string namefile,
                                      engine::Ref<engine::Image> img) {
  // Shared between the request's callback and this routine, so the callback has a valid place to
  // write even if the routine has ended. The optional tells "no answer yet" from a failed one,
  // which ends the wait too.
  auto answer = std::make_shared<std::optional<PlainAnswer>>();
  PlainRequest::GetPicture(ImageUrl(namefolder, namefile), [answer](const PlainAnswer& a) { *answer = a; });
  co_await engine::WaitUntil([answer] { return answer->has_value(); });
  const PlainAnswer& a = **answer;
  if (!a.ok) co_return;
  // The body may be this word instead of picture data; the picture is then fetched as an animator
  // bundle under the same file name.
  if (a.text == "animation") {
    if (img && DownLoadAssetBundle::ins) DownLoadAssetBundle::ins->DownAssetBundleAnimator(img.Get(), namefile);
    co_return;
  }
  const std::vector<std::uint8_t> bytes(a.text.begin(), a.text.end());
  engine::SpritePtr sprite = engine::Sprites::Decode(namefile, bytes);
  if (!sprite) {
    debug::LogWarning("Friend: the picture \"" + namefile + "\" of \"" + namefolder + "\" is not an image");
    co_return;
  }
  // Resolved only now, because the image may have been destroyed while the download ran.
  engine::Image* image = img.Get();
  if (image == nullptr) co_return;
  image->sprite = sprite;
  // An Animator left from an earlier animated picture could keep driving the image over the new
  // still sprite.
  if (auto* anim = image->GetComponent<engine::Animator>()) image->sceneObject()->RemoveComponent(anim);
  if (namefolder == "khungavt") image->SetNativeSize();
}

// Asks for the names of the picture and frame in use, then loads each by itself, so one may fail
// without the other. On a refused answer both images stay as they are.
void Friend::LoadAvtFriend(const std::string& id, engine::Ref<engine::Image> imgavt,
                           engine::Ref<engine::Image> imgkhung) {
  RequestJson data;
  data["id"] = id;
  net::Send(
      "Friend", "Main", "GetAvtFriend", data,
      [self = engine::Ref<Friend>(this), imgavt, imgkhung](const RequestJson& ans) {
        Friend* f = self.Get();
        if (f == nullptr || ans["status"].AsString() != "0") return;
        const RequestJson d = ans["data"];
        f->LoadImage("khungavt", d["khungavtsudung"].AsString(), imgkhung);
        f->LoadImage("avt", d["avtsudung"].AsString(), imgavt);
      },
      net::Gate::Force);
}

}  // namespace game
