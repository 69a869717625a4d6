/*
 * Applies two pushes to the breeding screen, the bag, the battle stage and the current island.
 * GetitemLai and OnlaiThanhcong pick the keys that are present and run them through HandleKey,
 * which turns an exception into a log line. A handler first reads its JSON into plain values and
 * then changes the scene. Births and blessings are linked by the screen's idrongvualai and
 * Saoronglai, with vuaLai as the copy for when no screen is cached: a birth writes them, a later
 * blessing reads them. Steps that take time are coroutines, which check their objects again after
 * waiting.
 */
#include "game/care/PushLaiRong.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Image.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/VienChinh.h"
#include "game/care/LaiRong.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/Running.h"

namespace game::care {

using engine::SceneObject;

// The function-local static is built on the first call, so the hooks can be filled at start-up
// without depending on the order of static initialisation.
HooksDoiHinh& hooksDoiHinh() {
  static HooksDoiHinh hooks;
  return hooks;
}

namespace {

// Ends the current key: the throw unwinds to the catch in HandleKey. Nothing is rolled back on the
// way, so a refusal belongs before the first change to the scene or the bag.
[[noreturn]] void Refuse(const std::string& why) { throw PushDataError(why); }

// Runs one key: reading and applying; a refusal is logged and ends only it.
template <class F>
void HandleKey(const char* ev, const char* key, F&& fn) {
  // The callable runs here, before HandleKey returns, which is why the callers' lambdas may
  // capture the event by reference.
  try {
    fn();
  } catch (const std::exception& err) {
    debug::LogWarning(std::string(ev) + ": \"" + key + "\" not applied: " + err.what());
  }
}

// A byte-sized bare number.
std::uint8_t ByteOf(const EventJson& v) {
  // The range is checked on the int, because the cast alone would wrap: 256 would become 0 and -1
  // would become 255.
  const int n = v.Int();
  if (n < 0 || n > 255) Refuse(v.Where() + " out of 0..255");
  return static_cast<std::uint8_t>(n);
}

// A number or a numeric string.
float NumberText(const EventJson& v) {
  const std::optional<float> f = engine::text::ParseFloat(v.Text());
  if (!f) Refuse(v.Where() + " is not a number");
  return *f;
}

// The rarity word of "kind-rarity".
std::string RarityOf(const EventJson& v, const std::string& nameitem) {
  // Cuts at the first dash, so "a-b-c" gives "b-c" and "a-" gives an empty word.
  const std::size_t dash = nameitem.find('-');
  if (dash == std::string::npos) Refuse(v.Where() + " has no \"-\"");
  return nameitem.substr(dash + 1);
}

// The breeding screen: NetworkManager.lairong while its menu is cached.
LaiRong* Screen() {
  NetworkManager* nm = NetworkManager::ins.Get();
  // Two things must hold: the stored reference is a LaiRong, and it sits on the very object that
  // AllMenu caches. A reference left over from another menu object fails the comparison, and the
  // callers then take their path without a screen.
  auto* screen = nm != nullptr ? dynamic_cast<LaiRong*>(nm->lairong.Get()) : nullptr;
  SceneObject* cached = AllMenu::ins ? AllMenu::ins->Cached("MenuLaiRong") : nullptr;
  if (screen == nullptr || cached == nullptr || screen->sceneObject() != cached) return nullptr;
  return screen;
}

// The bag entry of a dragon id (first child of a dragon slot), or null.
SceneObject* BagDragon(const std::string& id) {
  Inventory* bag = Inventory::ins.Get();
  SceneObject* slots = bag != nullptr ? bag->TuiRong.Get() : nullptr;
  if (slots == nullptr) return nullptr;
  // The bound leaves out the last child of TuiRong: with 5 children, slots 0 to 3 are searched. An
  // empty slot is skipped, and the match is on the object's name.
  for (int i = 0; i + 1 < slots->ChildCount(); ++i) {
    SceneObject* slot = slots->Child(i);
    if (slot->ChildCount() > 0 && slot->Child(0)->name() == id) return slot->Child(0);
  }
  return nullptr;
}

// ---- stats ------------------------------------------------------------------

struct ChiSo {
  std::string row, text;
};

// Turns each stat object into one display line, keyed by the first entry of kForms it contains.
// With "giamthoigian" and a "cong" of 30 the row is "giamthoigian" and the text "-30s". An object
// with none of the five keys adds no line, so the result can be shorter than the list.
std::vector<ChiSo> ReadChiSo(const EventJson& list) {
  struct Form {
    const char* key;
    const char* before;
    const char* after;
  };
  static constexpr Form kForms[] = {{"phantramvang", "+", "%"},
                                    {"giamthoigian", "-", "s"},
                                    {"rotvatpham", "+", "%"},
                                    {"satthuong", "+", ""},
                                    {"phantramexp", "+", "%"}};
  std::vector<ChiSo> out;
  for (int i = 0, n = list.Count(); i < n; ++i) {
    const EventJson stat = list[i];
    for (const Form& f : kForms) {
      if (!stat.Has(f.key)) continue;
      out.push_back({f.key, f.before + stat[f.key]["cong"].Text() + f.after});
      break;
    }
  }
  return out;
}

void ShowChiSo(LaiRong& screen, const std::vector<ChiSo>& stats) {
  for (const ChiSo& s : stats) screen.HienChiSo(s.row, s.text);
}

// Builds rich text for the name label: the name "A" with 3 stars shows as A(3sao), the name in
// magenta and the stars in yellow.
std::string TenRong(const std::string& name, int sao) {
  return "<color=#ff00ffff>" + name + "</color><color=#ffff00ff>(" + std::to_string(sao) +
         "sao)</color>";
}

// The newborn last born, for the blessing when no screen is cached.
struct RongVuaLai {
  std::string id;
  int sao = 0;
};
// Holds a single newborn. AddItemKey overwrites it at each birth, with or without a screen;
// ChucPhucKey reads it only when there is no screen.
RongVuaLai& vuaLai() {
  static RongVuaLai newborn;
  return newborn;
}

// ---- "itemlai" --------------------------------------------------------------

struct Candidate {
  std::string nameitem, he, gen, id, nameobject, rarity;
  int sao = 0, tienhoa = 0;
};

// Element 0 of "ItemrongLai" is the text for txtChiSo and the rest are candidates, so a list of 4
// gives 3 of them. They are collected before the screen is touched; otherwise a bad last element
// would leave the screen half filled.
void ItemLaiKey(const EventJson& v) {
  const EventJson list = v["ItemrongLai"];
  const std::string chiso = list[0].Text();
  std::vector<Candidate> candidates;
  for (int k = 1, n = list.Count(); k < n; ++k) {
    const EventJson c = list[k];
    Candidate one;
    one.id = c["id"].Inner();
    one.nameobject = c["nameobject"].Inner();
    one.nameitem = c["nameitem"].Inner();
    one.he = c["he"].Inner();
    one.gen = c["gen"].Inner();
    one.sao = c["sao"].Int();
    one.tienhoa = c["tienhoa"].Int();
    one.rarity = RarityOf(c["nameitem"], one.nameitem);
    candidates.push_back(std::move(one));
  }
  // The component is taken from the cached menu itself and not through Screen(), because
  // NetworkManager's lairong may not point at this menu yet.
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("MenuLaiRong") : nullptr;
  LaiRong* screen = menu != nullptr ? menu->GetComponent<LaiRong>() : nullptr;
  if (screen == nullptr) {
    debug::LogWarning("itemlairong: no breeding screen \"MenuLaiRong\" cached; " +
                      std::to_string(candidates.size()) + " candidates dropped");
    return;
  }
  // From here on Screen() accepts this menu, so the later birth, blessing and sale pushes can find
  // it.
  if (NetworkManager* nm = NetworkManager::ins.Get()) nm->lairong = screen;
  if (screen->txtChiSo) screen->txtChiSo->text = chiso;
  for (const Candidate& c : candidates) {
    screen->LoadItem(c.nameitem, c.sao, c.he, c.gen, c.id, c.nameobject, c.tienhoa, c.rarity);
  }
}

// ---- "quai" -----------------------------------------------------------------

struct Quai {
  std::string name;
  int soluong = 0;
  float dame = 0, hp = 0, speed = 0, hutmau = 0, netranh = 0, tilechimang = 0;
};

// Makes one monster at 400 in x from the tower and a random offset in y: a tower at (100, 0) with
// r = -120 gives (500, -120). TruDo is used without a check, so the caller must have tested it, as
// DelayQuai does.
void SpawnQuai(VienChinh& stage, const Quai& q) {
  auto tmpl = Inventory::LoadObjectResource("GameData/QuaiVienChinh/" + q.name);
  if (!tmpl) {
    debug::LogWarning("itemlairong: no monster template \"" + q.name + "\"");
    return;
  }
  const int r = engine::Random::Range(-200, -50);
  const engine::Vec3 tower = stage.TruDo->localPosition();
  SceneObject* monster = engine::Instantiate(*tmpl, stage.TeamDo.Get());
  if (monster == nullptr) return;
  monster->SetLocalPosition({tower.x + 400, tower.y + static_cast<float>(r), 0});
  SceneObject* skill = monster->FindChild("SkillDra");
  auto* unit = skill != nullptr ? skill->GetComponent<DragonPVEController>() : nullptr;
  if (unit == nullptr) {
    debug::LogWarning("itemlairong: monster \"" + q.name + "\" has no unit stats");
  } else {
    // Level 1 is the fallback when there is no game, no label or no number in it; the
    // multiplication below then leaves the pushed values as they are.
    int level = 1;
    if (CrGame* game = CrGame::ins.Get(); game != nullptr && game->txtLevel) {
      level = engine::text::ParseInt(game->txtLevel->text).value_or(1);
    }
    // These two kinds take dame and hp exactly as pushed and are raised by 2 in y. The others
    // scale with the player's level: an hp of 500 at level 12 becomes 6000. Maxhp is set together
    // with hp so that the unit starts at full health.
    if (q.name == "TinhTinhLuaDo" || q.name == "BossHalloween") {
      unit->dame = q.dame;
      unit->hp = unit->Maxhp = q.hp;
      engine::Vec3 p = monster->localPosition();
      monster->SetLocalPosition({p.x, p.y + 2, p.z});
    } else {
      unit->dame = q.dame * static_cast<float>(level);
      unit->hp = unit->Maxhp = q.hp * static_cast<float>(level);
    }
    // Both speeds: slows and the sheep spell give the unit back its maxspeed.
    unit->speed = unit->maxspeed = q.speed;
    // The cap works at the upper end: 150 becomes 100, while 30 stays 30. The same holds for
    // chimang below.
    unit->huthp = std::min(q.hutmau, 100.0f);
    unit->netranh = q.netranh;
    unit->chimang = std::min(q.tilechimang, 100.0f);
  }
  // Comes after the position and the stats, so the monster is switched on with its final values.
  // It also runs when no unit was found.
  monster->SetActive(true);
}

// Takes the list by value because the coroutine outlives the push that started it. Kinds with a
// soluong of 2 and 1 appear after about 2, 3 and 4 seconds; a soluong of zero or less spawns
// nothing.
engine::Routine DelayQuai(std::vector<Quai> kinds) {
  co_await engine::Wait(kQuaiDau);
  for (const Quai& q : kinds) {
    for (int n = 0; n < q.soluong; ++n) {
      // Looked up again for each monster, since the battle can end during a wait. In that case the
      // remaining monsters are dropped.
      VienChinh* stage = VienChinh::vienchinh.Get();
      if (stage == nullptr || !stage->TeamDo || !stage->TruDo) {
        debug::LogWarning("itemlairong: no battle stage with a red team; monsters not spawned");
        co_return;
      }
      SpawnQuai(*stage, q);
      co_await engine::Wait(kQuaiCach);
    }
  }
}

// Converts the whole list before the routine starts, so one bad entry stops the complete wave
// instead of cutting it off midway. Speed goes through NumberText because it may arrive as a
// string.
void QuaiKey(const EventJson& v) {
  std::vector<Quai> kinds;
  for (int i = 0, n = v.Count(); i < n; ++i) {
    const EventJson k = v[i];
    Quai q;
    q.name = k["name"].Inner();
    q.soluong = k["soluong"].Int();
    q.dame = k["dame"].Float();
    q.hp = k["hp"].Float();
    q.speed = NumberText(k["speed"]);
    q.hutmau = k["hutmau"].Float();
    q.netranh = k["netranh"].Float();
    q.tilechimang = k["tilechimang"].Float();
    kinds.push_back(std::move(q));
  }
  NetworkManager* nm = NetworkManager::ins.Get();
  if (nm == nullptr) Refuse("no NetworkManager");
  nm->StartRoutine(DelayQuai(std::move(kinds)));
}

// ---- "banrong" --------------------------------------------------------------

void BanRongKey(const EventJson& v) {
  const std::string id = v.Text();
  SceneObject* entry = BagDragon(id);
  // An id that is not in the bag ends the key quietly: the selling menu stays open and the
  // breeding screen is left alone.
  if (entry == nullptr) return;
  engine::Destroy(entry);
  if (AllMenu::ins) AllMenu::ins->CloseMenu("MenuBanRong");
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->Cached("MenuLaiRong") : nullptr;
  // A cached menu can still be hidden, which Screen() does not test, so activeInHierarchy is asked
  // first. Both 0 and 1 are then passed to Catrongxuong, whichever dragon was sold.
  if (menu == nullptr || !menu->activeInHierarchy()) return;
  if (LaiRong* screen = Screen()) {
    screen->Catrongxuong(0);
    screen->Catrongxuong(1);
  }
}

// ---- "additem" --------------------------------------------------------------

void AddItemKey(const EventJson& data) {
  // The parameter is the whole event data and not just "additem", because the cost, the blessing
  // price and the stats lie beside that key.
  const EventJson born = data["additem"];
  const std::string nameitem = born["nameitem"].Inner();
  const std::string nameobject = born["nameobject"].Inner();
  const std::string namerong = born["namerong"].Inner();
  const std::string id = born["id"].Inner();
  const std::string rarity = RarityOf(born["nameitem"], nameitem);
  const std::uint8_t sao = ByteOf(born["sao"]);
  const int level = born["level"].Int();
  const int exp = born["exp"].Int();
  const int maxexp = born["maxexp"].Int();
  const std::uint8_t tienhoa = ByteOf(born["tienhoa"]);
  const float timedoi = born["timedoi"].Float();
  const bool golden = born.Has("hoangkim");
  const EventJson ngoc = born["ngoc"];
  if (ngoc.Exists()) {
    // The names are read only as a check and the results dropped; the list itself goes on to
    // AddItemRong unchanged. Reading them here keeps a malformed entry from surfacing after the
    // screen has already changed.
    for (int i = 0, n = ngoc.Count(); i < n; ++i) ngoc[i]["name"].ToString();
  }
  const std::string nameitemcan = data["yeucaulai"]["nameitemcan"].Inner();
  const int gia = data["yeucaulai"]["gia"].Int();
  const int giachucphuc = data["giachucphuc"].Int();
  const std::vector<ChiSo> stats = ReadChiSo(data["chiso"]);
  Inventory* bag = &shell::NeedBag();

  LaiRong* screen = Screen();
  if (screen == nullptr) {
    debug::LogWarning("laithanhcong: no breeding screen cached; the newborn goes to the bag only");
  }
  if (screen != nullptr) {
    screen->Lai();
    if (AllMenu::ins) {
      AllMenu::ins->LoadRongGiaoDien(nameobject + "1", screen->NhanRongLai(), 1, true,
                                     "RongGiaoDien", {0, 0, 0});
    }
    screen->idrongvualai = id;
  }
  // Recorded even when a screen exists, since the screen may be gone by the time the blessing
  // arrives.
  vuaLai() = {id, sao};
  bag->AddItemRong(id, nameitem, sao, level, exp, maxexp, tienhoa, timedoi, namerong, nameobject,
                   golden, ngoc, false);
  if (screen != nullptr) {
    // This is the star count before a blessing. ChucPhucKey and DelayChucPhuc add the extra star
    // themselves, so it must not be raised here.
    screen->Saoronglai = sao;
    if (screen->txtTenRong) screen->txtTenRong->text = TenRong(namerong, sao);
    if (SceneObject* label = screen->NhanRongLai()) {
      if (auto* t = label->GetComponent<engine::Text>()) t->text = Inventory::DoHiemCuaRong(rarity);
    }
  }
  bag->AddItem(nameitemcan, -gia);
  if (screen == nullptr) return;
  // Read after the cost has been taken, so a cost paid in "HuyenTinh" is already off the count.
  // With 3 left and a blessing price of 5 the button is hidden and the label reads "5/3".
  const int h = bag->GetItem("HuyenTinh");
  if (screen->btnChucPhuc) screen->btnChucPhuc->SetActive(h >= giachucphuc);
  if (engine::Text* count = screen->SoItemCo()) {
    count->text = std::to_string(giachucphuc) + "/" + std::to_string(h);
  }
  ShowChiSo(*screen, stats);
}

// ---- "chucphuc" -------------------------------------------------------------

engine::Routine DelayChucPhuc(engine::Ref<LaiRong> screen, std::string rong) {
  co_await engine::Wait(kChucPhuc);
  // The screen may have been destroyed during the wait, so the reference is resolved only now. The
  // name was passed by value and does not depend on the screen.
  LaiRong* s = screen.Get();
  if (s == nullptr) co_return;
  s->SetNutCatLai(true);
  // Saoronglai is the old star count, which is also the index of the next star: with 2 stars,
  // Child(2), the third, lights up and the name shows 3. If there is no such child the label still
  // changes.
  if (s->SaoRong && s->Saoronglai < s->SaoRong->ChildCount()) {
    s->SaoRong->Child(s->Saoronglai)->SetActive(true);
  }
  if (s->HieuUngChucPhuc) s->HieuUngChucPhuc->SetActive(false);
  if (s->txtTenRong) s->txtTenRong->text = TenRong(rong, s->Saoronglai + 1);
  if (s->banRongCatRong) s->banRongCatRong->SetActive(true);
  if (s->btnChucPhuc) s->btnChucPhuc->SetActive(false);
  if (s->btnExit) s->btnExit->SetActive(true);
}

// Runs in two halves: the bag pays and its star text rises at once, while the screen's new star
// and name wait for DelayChucPhuc.
void ChucPhucKey(const EventJson& v) {
  const int tru = v["truhuyentinh"].Int();
  const std::string rong = v["rong"].Inner();
  const std::vector<ChiSo> stats = ReadChiSo(v["chiso"]);
  Inventory* bag = &shell::NeedBag();

  LaiRong* screen = Screen();
  if (screen == nullptr) {
    debug::LogWarning("laithanhcong: no breeding screen cached; the blessing applies to the bag only");
  } else {
    if (screen->imgitemGiaLai) screen->imgitemGiaLai->sceneObject()->SetActive(false);
    // The exit button and the sell and cut controls are taken away while the effect plays;
    // DelayChucPhuc gives them back. It also hides btnChucPhuc, which AddItemKey shows again at a
    // birth with enough "HuyenTinh".
    if (screen->banRongCatRong) screen->banRongCatRong->SetActive(false);
    if (screen->btnExit) screen->btnExit->SetActive(false);
    screen->SetNutCatLai(false);
  }
  bag->AddItem("HuyenTinh", -tru);
  if (screen != nullptr) {
    if (screen->HieuUngChucPhuc) screen->HieuUngChucPhuc->SetActive(true);
    if (NetworkManager* nm = NetworkManager::ins.Get()) {
      nm->StartRoutine(DelayChucPhuc(engine::Ref<LaiRong>(screen), rong));
    }
    ShowChiSo(*screen, stats);
  }
  // Id and star count must come from the same source, screen or vuaLai, or the star would be
  // written to the wrong dragon. If that dragon is no longer in the bag, no text changes.
  const std::string id = screen != nullptr ? screen->idrongvualai : vuaLai().id;
  const int sao = screen != nullptr ? screen->Saoronglai : vuaLai().sao;
  if (SceneObject* entry = BagDragon(id)) {
    if (auto* dragon = entry->GetComponent<ItemDragon>(); dragon != nullptr && dragon->txtSao) {
      dragon->txtSao->text = std::to_string(sao + 1);
    }
  }
  if (screen != nullptr) screen->SetBanRongButtons(true);
}

// ---- island keys ------------------------------------------------------------

SceneObject* CurrentDao(CrGame& game) {
  // The island object is found by number: a DangODao of 2 looks for "BGDao2".
  return game.AllDao ? CrGame::FindObject(game.AllDao.Get(), "BGDao" + std::to_string(game.DangODao))
                     : nullptr;
}

// A shown-only copy of the decoration template "GameData/Item/" + name at
// (x, y) under the island's "ObjectTrangTri"; null when it cannot be made.
SceneObject* DatTrangTri(SceneObject* dao, const std::string& name, float x, float y) {
  SceneObject* parent = dao != nullptr ? CrGame::FindObject(dao, "ObjectTrangTri") : nullptr;
  if (parent == nullptr) Refuse("no island \"ObjectTrangTri\"");
  auto tmpl = Inventory::LoadObjectResource("GameData/Item/" + name);
  if (!tmpl) Refuse("no decoration template " + name);
  SceneObject* copy = engine::Instantiate(*tmpl, {x, y, 0});
  if (copy == nullptr) Refuse("decoration " + name + " could not be made");
  // Without these components the copy no longer reacts as the item it was made from. A type the
  // template does not have is skipped.
  for (const char* type : {"ItemTrangTri", "EventTrigger", "Button"}) {
    if (engine::Component* c = copy->GetComponent(type)) copy->RemoveComponent(c);
  }
  if (auto* img = copy->GetComponent<engine::Image>()) img->SetEnabled(false);
  copy->SetParent(parent, true);
  return copy;
}

// The value is an array of name, x and y. DatTrangTri throws when the copy cannot be made, and the
// item is taken from the bag last, so a failed placement costs nothing.
void DoTrangTriKey(const EventJson& v) {
  const std::string name = v[0].Inner();
  const float x = NumberText(v[1]);
  const float y = NumberText(v[2]);
  CrGame& game = shell::NeedGame();
  Inventory* bag = &shell::NeedBag();
  SceneObject* copy = DatTrangTri(CurrentDao(game), name, x, y);
  Inventory::ScaleObject(copy, 0.52f, 0.5100001f);
  // Child 1 is the look shown on the island and child 0 is hidden further down, so a template with
  // a single child ends up with that child hidden.
  if (copy->ChildCount() > 1) {
    SceneObject* look = copy->Child(1);
    look->SetActive(true);
    if (name == "TocLenh") {
      const std::string frame = game.khungAvatar && game.khungAvatar->sprite
                                    ? game.khungAvatar->sprite->name()
                                    : std::string();
      if (auto* anim = look->GetComponent<engine::Animator>()) {
        // Drops the first six characters of the avatar frame's sprite name and uses the rest as a
        // suffix: six characters followed by "12" load "TocLenh12". A shorter name, or no frame,
        // loads plain "TocLenh".
        anim->SetController(Inventory::LoadAnimator("TocLenh" + (frame.size() > 6 ? frame.substr(6) : "")));
      }
    }
  }
  if (copy->ChildCount() > 0) copy->Child(0)->SetActive(false);
  bag->AddItem(name, -1);
}

void CatTrangTriKey(const EventJson& v) {
  // The parts are joined by '+'; the second is the decoration's index and the third the item name,
  // while the first is not used. "a+2+b" removes child 2 and adds one "b" to the bag.
  const std::vector<std::string> parts = engine::text::Split(v.Inner(), '+');
  if (parts.size() < 3) Refuse(v.Where() + " has fewer than three parts");
  const std::optional<int> index = engine::text::ParseInt(NetworkManager::CatDauNgoacKep(parts[1]));
  if (!index) Refuse(v.Where() + " has no decoration index");
  CrGame& game = shell::NeedGame();
  Inventory* bag = &shell::NeedBag();
  SceneObject* dao = CurrentDao(game);
  SceneObject* placed = dao != nullptr ? CrGame::FindObject(dao, "ObjectTrangTri") : nullptr;
  // The index comes from the push, so both ends are checked: with 3 decorations placed, 0 to 2 are
  // accepted.
  if (placed != nullptr && *index >= 0 && *index < placed->ChildCount()) {
    engine::Destroy(placed->Child(*index));
  } else {
    debug::LogWarning("laithanhcong: no decoration " + std::to_string(*index) + " on the island");
  }
  bag->AddItem(parts[2], 1);
}

// Plays the upgrade effect over the island button and swaps the island's picture when it ends. The
// level itself rises before the wait, so it counts even if the button disappears meanwhile.
engine::Routine CreateHieuUng(engine::Ref<engine::Image> btn) {
  CrGame* game = CrGame::ins.Get();
  Inventory* bag = Inventory::ins.Get();
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuNangCapItem");
  SceneObject* effect = nullptr;
  if (auto t = bag != nullptr ? bag->GetObj("HieuUng1") : nullptr; t && btn) {
    const engine::Vec3 p = btn->sceneObject()->position();
    effect = engine::Instantiate(*t, {p.x, p.y + 0.5f, p.z});
    if (effect != nullptr) {
      Inventory::ScaleObject(effect, 1, 1.1f);
      effect->SetActive(true);
    }
  }
  // Held as a Ref across the wait, so an effect that was destroyed in the meantime is not
  // destroyed a second time.
  engine::Ref<SceneObject> fx = effect;
  if (game == nullptr) co_return;
  game->OnThongBao(false, "", false);
  const std::size_t dao = game->DangODao;
  // Grows the list with zeros up to the current island: for island 3 and a list of 2 the size
  // becomes 4, and the increment then gives level 1.
  if (game->leveldao.size() <= dao) game->leveldao.resize(dao + 1, 0);
  ++game->leveldao[dao];
  // Copied before the wait, because DangODao may change in those seconds and the picture must
  // match the island that was upgraded.
  const int level = game->leveldao[dao];
  co_await engine::Wait(kNangCapDao);
  if (btn) {
    btn->sprite = Inventory::LoadSprite("Dao" + std::to_string(level));
    btn->SetNativeSize();
  }
  if (fx) engine::Destroy(fx.Get());
}

void NangCapDaoKey() {
  CrGame& game = shell::NeedGame();
  NetworkManager* nm = NetworkManager::ins.Get();
  if (nm == nullptr) Refuse("no NetworkManager");
  SceneObject* dao = CurrentDao(game);
  SceneObject* btn = dao != nullptr ? CrGame::FindObject(dao, "btnCapDao") : nullptr;
  engine::Image* img = btn != nullptr ? btn->GetComponent<engine::Image>() : nullptr;
  // Only a warning, since CreateHieuUng accepts an empty image: it skips the effect and the
  // picture but still raises the level.
  if (img == nullptr) debug::LogWarning("laithanhcong: no island upgrade button \"btnCapDao\"");
  nm->StartRoutine(CreateHieuUng(engine::Ref<engine::Image>(img)));
}

}  // namespace

// The keys are independent: HandleKey swallows a refusal, so a bad "itemlai" does not keep "quai"
// from running.
void GetitemLai(const PushEvent& e) {
  const EventJson& d = e.data;
  if (d.Has("itemlai")) HandleKey("itemlairong", "itemlai", [&] { ItemLaiKey(d["itemlai"]); });
  if (d.Has("quai")) HandleKey("itemlairong", "quai", [&] { QuaiKey(d["quai"]); });
  // Pairs each key with a pointer to its hook member, so both line-up keys share one loop body and
  // run in this order.
  for (auto [key, hook] : {std::pair{"rongchinhchien", &HooksDoiHinh::rongchinhchien},
                           std::pair{"editdoihinh", &HooksDoiHinh::editdoihinh}}) {
    if (!d.Has(key)) continue;
    const auto& fn = hooksDoiHinh().*hook;
    // Calling an empty std::function would throw; testing it first gives a warning that names the
    // real cause.
    if (!fn) {
      debug::LogWarning(std::string("itemlairong: \"") + key + "\" has no line-up screen yet");
      continue;
    }
    // The hook gets the whole event, not just the value of its key.
    HandleKey("itemlairong", key, [&] { fn(e); });
  }
}

// Chooses handlers by precedence. The two early returns hold even when the handler refused its
// data, because HandleKey does not pass the failure on; the push is then finished.
void OnlaiThanhcong(const PushEvent& e) {
  const EventJson& d = e.data;
  const char* ev = "laithanhcong";
  if (d.Has("banrong")) {
    HandleKey(ev, "banrong", [&] { BanRongKey(d["banrong"]); });
    return;
  }
  if (d.Has("additem")) {
    HandleKey(ev, "additem", [&] { AddItemKey(d); });
    return;
  }
  // There is no return here, so a blessing can share its push with one of the keys below. Those
  // form an else-if chain, in which only the first one present is handled.
  if (d.Has("chucphuc")) HandleKey(ev, "chucphuc", [&] { ChucPhucKey(d["chucphuc"]); });
  if (d.Has("dotrangtri")) {
    HandleKey(ev, "dotrangtri", [&] { DoTrangTriKey(d["dotrangtri"]); });
  } else if (d.Has("cattrangtri")) {
    HandleKey(ev, "cattrangtri", [&] { CatTrangTriKey(d["cattrangtri"]); });
  } else if (d.Has("addslottui")) {
    HandleKey(ev, "addslottui", [&] { shell::NeedBag().addMaxSlot(d["addslottui"].Text()); });
  } else if (d.Has("nangcapdaothanhcong")) {
    HandleKey(ev, "nangcapdaothanhcong", [&] { NangCapDaoKey(); });
  }
}

}  // namespace game::care
