/*
 * Turns the game server's login push into a running game. LoginSuccess takes one of three paths: a
 * refusal is shown and the client quits, a repeated login asks for the current island again, and a
 * first login downloads the dragon package and then runs ApplySnapshot. The snapshot fills the
 * island, bag, quests and top bar in a fixed order and ends with Closing. Refuse throws, and the
 * nearest Step or Row catches, logs and counts it, so one bad entry leaves the others to apply.
 */
#include "game/login/LoginSnapshot.h"

#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/VienChinh.h"
#include "game/island/CongTrinh.h"
#include "game/island/Dao.h"
#include "game/island/IslandOps.h"
#include "game/island/NuiLua.h"
#include "game/island/PalvenorManager.h"
#include "game/island/ThucAn.h"
#include "game/island/ThuyenThucAn.h"
#include "game/island/ZoomCamera.h"
#include "game/net/DownLoadAssetBundle.h"
#include "game/net/NetworkManager.h"
#include "game/net/PlainRequest.h"
#include "game/net/PushChannel.h"
#include "game/net/RequestJson.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/BagLimits.h"
#include "game/shell/CrGame.h"
#include "game/shell/Money.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Friend.h"
#include "game/social/HopQua.h"
#include "game/social/NhiemVu.h"
#include "game/social/QuaTangHangNgay.h"

namespace game::login {

using engine::SceneObject;

namespace {

constexpr float kQuitDelaySeconds = 10;
constexpr float kClimbStepSeconds = 0.01f;
// Compared letter for letter with the server's refusal text in Refusal; a changed wording would no
// longer close the socket there.
constexpr const char* kElsewhere = "Tài khoản đang đăng nhập ở nơi khác";
constexpr const char* kPartlyApplied = "Một phần dữ liệu không tải được";
constexpr const char* kBattleLost = "Trận đấu bị gián đoạn do mạng không ổn định";

// Code after a failed check never runs, so callers can rely on the tested condition. What was
// written before the throw stays in place.
[[noreturn]] void Refuse(const std::string& why) { throw PushDataError(why); }

// Runs one step; a failure ends only that step and is logged. Returns false
// when the step was cut short.
bool Step(const char* name, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& e) {
    debug::LogWarning(std::string("LoginSuccess: step \"") + name + "\" stopped: " + e.what());
  } catch (...) {
    debug::LogWarning(std::string("LoginSuccess: step \"") + name + "\" stopped");
  }
  return false;
}

// Rows refused since the snapshot began: a bad row ends only itself.
int rowsRefused = 0;

// Runs `row` for entry i of the list `list`; a failure skips that row only.
void Row(const char* list, int i, const std::function<void()>& row) {
  const std::string name = std::string(list) + " row " + std::to_string(i);
  // The failure stops here and does not reach the enclosing step, which goes on with its next row;
  // only rowsRefused records it.
  if (!Step(name.c_str(), row)) ++rowsRefused;
}

// Gives null both for an empty reference and for a component of another type, so callers need a
// single test.
template <class T>
T* As(const engine::Ref<engine::Component>& c) {
  return dynamic_cast<T*>(c.Get());
}

// Never returns for a null parent or an index out of range, which lets calls be nested without a
// test between them.
SceneObject* ChildAt(SceneObject* o, int i) {
  if (o == nullptr || i < 0 || i >= o->ChildCount()) Refuse("no child at a scene path the snapshot needs");
  return o->Child(i);
}

void SetText(SceneObject* o, const std::string& s) {
  auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  if (t == nullptr) Refuse("no text where the snapshot writes one");
  t->text = s;
}

void ShowSprite(engine::Image* img, const std::string& name) {
  if (img == nullptr) return;
  img->sprite = Inventory::LoadSprite(name);
  img->SetNativeSize();
}

// A number 0-255 read as a whole number (text or number).
std::uint8_t Byte(const EventJson& v) {
  // Text without a leading number makes std::stoi throw, which ends the row or step like a
  // refusal. The range is checked before the cast, since 256 would otherwise become 0.
  const int n = v.IsNumber() ? v.Int() : std::stoi(v.Text());
  if (n < 0 || n > 255) Refuse(v.Where() + ": out of range");
  return static_cast<std::uint8_t>(n);
}

void Overlay(const char* text) {
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBao(true, text, false);
}

// ---- island 0 ------------------------------------------------------------

SceneObject* Island0(CrGame& game) {
  return CrGame::FindObject(game.AllDao.Get(), "BGDao0");
}

// Fills island 0 from the first "dao" entry. Buildings and dragons fail row by row, but a refusal
// outside a Row ends the whole step: an unknown gem colour, for example, leaves dragons, event
// items, decorations and gold unapplied.
void ApplyIsland(const EventJson& s) {
  CrGame& game = shell::NeedGame();
  const EventJson d = s["dao"][0];
  SceneObject* dao = Island0(game);
  if (dao == nullptr) Refuse("no island \"BGDao0\"");
  const std::uint8_t level = Byte(d["leveldao"]);
  // Makes at least one entry, so that index 0 exists even when sodao is 0.
  if (game.leveldao.empty()) game.leveldao.resize(std::max<std::size_t>(game.sodao, 1), 0);
  game.leveldao[0] = level;
  if (SceneObject* badge = CrGame::FindObject(dao, "btnCapDao")) {
    ShowSprite(badge->GetComponent<engine::Image>(), "Dao" + std::to_string(level));
  }
  const EventJson plots = d["congtrinh"];
  SceneObject* plotRoot = CrGame::FindObject(dao, "ObjectCongtrinh");
  for (int i = 0, n = plots.Count(); i < n; ++i) {
    Row("building", i, [&] {
      // Record i belongs to child i of "ObjectCongtrinh". A record beyond the last plot is refused
      // in its own row.
      auto* plot = ChildAt(plotRoot, i)->GetComponent<CongTrinh>();
      if (plot == nullptr) Refuse("plot " + std::to_string(i) + " has no CongTrinh");
      plot->nameCongtrinh = plots[i]["name"].Inner();
      plot->levelCongtrinh = Byte(plots[i]["cap"]);
      plot->LoadImg();
    });
  }
  if (d.Has("timeNuiThanBi")) {
    game.timeNuiThanBi = d["timeNuiThanBi"].Float();
    const std::string colour = d["namengoc"].Text();
    auto mau = ParseMauNgoc(colour);
    if (!mau) Refuse("unknown gem colour \"" + colour + "\"");
    if (NuiLua* mountain = NuiLua::Instance.Get()) mountain->MauNgoc = *mau;
  }
  Overlay("Đang lấy dữ liệu Rồng...");
  PalvenorManager::DungThucAn = CrGame::FindObject(dao, "ThucAn");
  const EventJson dragons = d["rong"];
  for (int i = 0, n = dragons.Count(); i < n; ++i) {
    Row("island dragon", i, [&] {
      // ParsePalvenor takes a RequestJson, so the EventJson record is written out as text and
      // parsed again.
      auto rec = RequestJson::Parse(dragons[i].ToString());
      if (!rec) Refuse("a dragon record that is not JSON");
      PalvenorManager::ParsePalvenor(*rec, 0, {}, nullptr);
    });
  }
  if (d.Has("itemEvent")) {
    auto items = RequestJson::Parse(d["itemEvent"].ToString());
    if (!items) Refuse("event items that are not JSON");
    PalvenorManager::InsAllItemDao(*items, 0);
  }
  Overlay("Đang lấy dữ liệu Trang trí");
  if (d["trangtri"].Count() > 0) {
    // PlaceDecorations receives an object with the island under "datadao"; "coban" is added only
    // when the snapshot has it.
    EventJson view;
    view["datadao"] = d;
    if (s.Has("coban")) view["coban"] = s["coban"];
    island::PlaceDecorations(dao, view);
  }
  island::PlaceGold(dao, d["vangroi"]);
  // Set last, so a step that was cut short does not mark the island as loaded.
  if (Dao* built = dao->GetComponent<Dao>()) built->load = true;
}

// ---- bag -----------------------------------------------------------------

void ApplyBagSizes(const EventJson& item) {
  Inventory& bag = shell::NeedBag();
  // Each grid on its own: a refused size leaves the other grid to apply.
  // The grids hold only their buy-slot buttons yet.
  Row("dragon-bag size", 0, [&] {
    // Entry 0 of the dragon list carries the bag size; the dragons themselves start at entry 1.
    const int n = item["itemrong"][0]["maxslot"].Int();
    if (!BagSlotsFit("dragon", 0, n)) Refuse("dragon-bag size out of range");
    bag.LoadSlotRong(n);
  });
  Row("item-bag size", 0, [&] {
    // The grid gets four slots fewer than maxslot: 24 gives 20. The long long subtraction cannot
    // overflow before the range check.
    const long long n = item["itemthuong"][0]["maxslot"].Int() - 4LL;
    if (!BagSlotsFit("item", 0, n)) Refuse("item-bag size out of range");
    bag.LoadSlotTuiThuong(static_cast<int>(n));
  });
}

void ApplyBagDragons(const EventJson& item) {
  Inventory& bag = shell::NeedBag();
  const EventJson list = item["itemrong"];
  for (int i = 1, n = list.Count(); i < n; ++i) {
    Row("bag dragon", i, [&] {
      const EventJson r = list[i];
      // The slot is one below the entry number, because entry 0 is the size: entry 3 fills slot 2.
      // "hoangkim" counts by its presence, whatever its value, while "lock" must also read true.
      bag.AddItemRongByindex(i - 1, r["id"].Inner(), r["nameitem"].Inner(), Byte(r["sao"]),
                             r["level"].Int(), r["exp"].Int(), r["maxexp"].Int(), Byte(r["tienhoa"]), 0,
                             r["namerong"].Inner(), r["nameobject"].Inner(), r.Has("hoangkim"),
                             r["ngoc"], r.Has("lock") && r["lock"].ToString() == "true");
    });
  }
}

void ApplyFoods(const EventJson& item) {
  Inventory& bag = shell::NeedBag();
  CrGame& game = shell::NeedGame();
  const EventJson list = item["itemthucan"];
  for (int i = 0, n = list.Count(); i < n; ++i) {
    // Stands outside the row, so each entry adds a slot, including one that is refused or has no
    // stock.
    bag.addMaxSlot("tuithuong");
    Row("food", i, [&] {
      const EventJson f = list[i];
      const std::string name = f["name"].Inner();
      const int soluong = f["soluong"].Int();
      // An amount below 1 ends the row quietly and is not counted as refused.
      if (soluong < 1) return;
      const int level = f["level"].Int();
      bag.AddItem(name, soluong);
      SceneObject* tray = game.tuithucAn.Get();
      // The tray already holds its entries, so a food is found by name and switched on. Its level
      // goes to the ThucAn on the entry's first child.
      for (int c = 0, m = tray != nullptr ? tray->ChildCount() : 0; c < m; ++c) {
        SceneObject* child = tray->Child(c);
        if (child->name() != name) continue;
        child->SetActive(true);
        if (child->ChildCount() > 0) {
          if (auto* food = child->Child(0)->GetComponent<ThucAn>()) food->levelThucAn = level;
        }
      }
    });
  }
}

// Shows the boat in use and unlocks the owned ones in the list of choices. There are no rows here,
// so a failure ends the rest of the step.
void ApplyBoat(const EventJson& coban) {
  NetworkManager* nm = shell::Net();
  auto* boat = nm != nullptr ? As<ThuyenThucAn>(nm->thuyen) : nullptr;
  if (boat == nullptr) Refuse("no food boat");
  const EventJson tau = coban["tauthucan"];
  const std::string inUse = tau["taumacdinh"].Text();
  boat->ShowLook(inUse);
  const EventJson all = tau["alltau"];
  SceneObject* content = boat->contentTau.Get();
  for (int i = 0, n = all.Count(); i < n; ++i) {
    const std::string name = all[i].Text();
    for (int c = 0, m = content != nullptr ? content->ChildCount() : 0; c < m; ++c) {
      SceneObject* child = content->Child(c);
      if (child->name() != name) continue;
      child->SetActive(true);
      // Only the boat in use also gets the second child of its first child switched on.
      if (name == inUse) ChildAt(ChildAt(child, 0), 1)->SetActive(true);
    }
  }
}

void ApplyItems(const EventJson& item) {
  Inventory& bag = shell::NeedBag();
  const EventJson list = item["itemthuong"];
  // Entry 0 holds the item-bag size read by ApplyBagSizes, so items start at 1.
  for (int i = 1, n = list.Count(); i < n; ++i) {
    Row("item", i, [&] {
      const std::string name = list[i]["name"].Inner();
      const double amount = list[i]["soluong"].Double();
      // Checked before the conversion, because casting a double outside the int range is
      // undefined. The limit of 2e9 lies below the int maximum of 2147483647; truncation then
      // turns 2.9 into 2.
      if (!std::isfinite(amount) || std::fabs(amount) > 2e9) Refuse(list[i].Where() + ": amount out of range");
      // Armour pieces are counted like any item (one armour row with the
      // count), never made one by one; the digestion bottles switch on here.
      bag.AddItem(name, static_cast<int>(std::trunc(amount)));
    });
  }
}

void ApplyGems(const EventJson& item) {
  Inventory& bag = shell::NeedBag();
  const EventJson list = item["itemngoc"];
  for (int i = 0, n = list.Count(); i < n; ++i) {
    Row("gem", i, [&] {
      const std::string name = list[i]["namengoc"].Text();
      const int soluong = list[i]["soluong"].Int();
      // An armour row here is counted as armour, like one of the item list.
      if (name.find("Giap") != std::string::npos) {
        bag.AddItem(name, soluong);
      } else {
        bag.AddNgoc(name, soluong);
      }
    });
  }
}

// ---- quests --------------------------------------------------------------

using AddQuest = void (NhiemVu::*)(int, const std::string&, const std::string&, const std::string&);

void FillReward(SceneObject* row, int slot, const EventJson& reward) {
  SceneObject* o = ChildAt(row, slot);
  o->SetActive(true);
  const std::string name = reward["namequa"].Text();
  // "Exp" keeps the picture already in the slot; only its amount is written.
  if (name != "Exp") ShowSprite(ChildAt(o, 0)->GetComponent<engine::Image>(), name);
  SetText(ChildAt(o, 1), reward["soluong"].Text());
}

// Fills one quest list. "allNhiemvu" is either the text "Khoa", which shows the lock panel, or a
// collection of quests, of which the first four are passed to `add`, the NhiemVu method for this
// list.
void ApplyQuestBlock(NhiemVu& nv, const EventJson& block, SceneObject* content, SceneObject* rewards,
                     const std::string& title, AddQuest add) {
  if (content == nullptr) Refuse("no quest list");
  SetText(ChildAt(content, 4), title + block["SoNhiemVu"].Text());
  const EventJson all = block["allNhiemvu"];
  if (!(all.IsString() && all.Str() == "Khoa")) {
    const std::vector<std::string> keys = all.Keys();
    // The loop below reads exactly four keys and entries, so fewer are refused before any quest is
    // added. With six, the last two are not used.
    if (keys.size() < 4) Refuse(all.Where() + ": fewer than four quests");
    for (int u = 0; u < 4; ++u) {
      const EventJson q = all[u];
      (nv.*add)(u, q["namenhiemvu"].Text(), q["dalam"].Text() + "/" + q["maxnhiemvu"].Text(), keys[u]);
    }
    SceneObject* row = ChildAt(rewards, 0);
    const EventJson got = block["QuaNhanDuoc"];
    for (int v = 0, n = got.Count(); v < n; ++v) FillReward(row, v, got[v]);
    const EventJson can = block["CoTheNhanDuoc"];
    // Rewards already received start at slot 0 and those still obtainable at slot 2, so two of
    // each fill slots 0 to 3.
    for (int a = 0, n = can.Count(); a < n; ++a) FillReward(row, a + 2, can[a]);
    return;
  }
  // The lock panel is the last child of the list. With a price, the text in its child 1 shows it;
  // a price of "Khoa" hides that child and writes the message in child 2 instead.
  SceneObject* lock = ChildAt(content, content->ChildCount() - 1);
  lock->SetActive(true);
  const std::string price = block["giaMokhoaNhiemVu"].Text();
  if (price != "Khoa") {
    SetText(ChildAt(ChildAt(lock, 1), 0), price);
  } else {
    ChildAt(lock, 1)->SetActive(false);
    SetText(ChildAt(lock, 2), "Đã hoàn thành hết nhiệm vụ trong ngày");
  }
}

// Returns a usable reference or refuses, which ends the quest step that asked for it.
NhiemVu& Quests() {
  NetworkManager* nm = shell::Net();
  auto* nv = nm != nullptr ? As<NhiemVu>(nm->Nhiemvu) : nullptr;
  if (nv == nullptr) Refuse("no quest menu");
  return *nv;
}

// ---- gift box and top bar --------------------------------------------------

HopQua* Box() {
  NetworkManager* nm = shell::Net();
  return nm != nullptr ? As<HopQua>(nm->hopqua) : nullptr;
}

void ApplyTopBar(const EventJson& s) {
  CrGame& game = shell::NeedGame();
  const EventJson coban = s["coban"];
  if (HopQua* box = Box()) {
    box->ThemQua(coban["hopqua"].Count());
  } else {
    debug::LogWarning("LoginSuccess: no gift box on \"btnQuaOnline\"");
  }
  auto set = [](const engine::Ref<engine::Text>& t, std::string v) {
    if (engine::Text* text = t.Get()) text->text = std::move(v);
  };
  // A currency the counter cannot show keeps the counter's text.
  auto money = [&set](const char* what, const engine::Ref<engine::Text>& t, const EventJson& v) {
    // Each currency is a row of its own, so a bad gold amount still lets diamonds and fame
    // through. The log names it as "gold row 0".
    Row(what, 0, [&] {
      std::string amount = v.Text();
      if (!IsMoneyText(amount)) Refuse(v.Where() + ": not an amount the counter can show");
      set(t, std::move(amount));
    });
  };
  money("gold", game.txtVang, s["vangformat"]);
  money("diamonds", game.txtKimCuong, coban["kimcuong"]);
  money("fame", game.txtDanhVong, coban["DanhVong"]);
  set(game.txtLevel, coban["level"].Text());
  const float exp = coban["exp"].Float();
  const float maxexp = coban["maxexp"].Float();
  // A maximum of 0 empties the bar instead of dividing by zero; 30 of 120 fills it to 0.25.
  if (engine::Image* bar = game.imgThanhLevel.Get()) bar->fillAmount = maxexp != 0 ? exp / maxexp : 0;
  const int level = coban["levelnhaaptrung"].Int();
  if (NetworkManager* nm = shell::Net()) {
    nm->LevelNhaAp = level;
    // The hatchery stands on island 0, shown or not.
    SceneObject* btn = CrGame::FindObject(Island0(game), "btnLaiRong");
    engine::Image* img = btn != nullptr ? btn->GetComponent<engine::Image>() : nullptr;
    if (img == nullptr) {
      debug::LogWarning("LoginSuccess: no hatchery picture \"btnLaiRong\"");
    } else {
      PlainRequest::GetPicture(
          HatcheryPicture(level),
          [image = engine::Ref<engine::Image>(img)](const PlainAnswer& a) {
            // The picture arrives later, and the image may be gone by then.
            if (!image) return;
            const std::vector<std::uint8_t> bytes(a.text.begin(), a.text.end());
            // The whole picture, pivot at its lower left corner.
            engine::SpritePtr sprite = engine::Sprites::Decode("NhaApTrung", bytes, R"({"pivot": [0, 0]})");
            if (!sprite) {
              debug::LogWarning("LoginSuccess: the hatchery picture could not be read");
              return;
            }
            image->sprite = sprite;
            image->SetNativeSize();
          },
          nm->transferOwner());
    }
  }
  game.MaxExp = maxexp;
}

// ---- closing steps -------------------------------------------------------

void LoadPicture(const std::string& folder, const std::string& name,
                 engine::Ref<engine::Image> img) {
  // An installed road takes over the loading; otherwise the friend controller does it, and with
  // neither the picture is only logged as not loaded.
  if (const PictureRoad& road = LoadImageRoad()) {
    road(folder, name, std::move(img));
  } else if (Friend* friends = Friend::ins.Get()) {
    friends->LoadImage(folder, name, std::move(img));
  } else {
    debug::LogWarning("LoginSuccess: no friend controller; picture \"" + folder + "/" + name +
                      "\" not loaded");
  }
}

// Runs the steps after the snapshot data and returns how many were cut short. Work placed between
// the steps is not guarded by Step.
int Closing(const EventJson& s) {
  int cut = 0;
  auto step = [&cut](const char* name, const std::function<void()>& fn) {
    if (!Step(name, fn)) ++cut;
  };
  net::Emit("LoginSuccess", "Gettime");
  step("friend gifts", [&] {
    HopQua* box = Box();
    if (box == nullptr) Refuse("no gift box");
    const EventJson qf = s["friend"]["quafriend"];
    box->SoquaDanhan = Byte(qf["soquadanhan"]);
    // A larger count is capped to fit the byte, so 300 becomes 255, whereas "soquadanhan" above
    // 255 is refused.
    box->SoquaFriend = static_cast<std::uint8_t>(std::min(qf["qua"].Count(), 255));
    box->LoadQuaFriend();
  });
  // Starts true, so a name that could not be read counts as present and opens no name prompt. Only
  // a name read as empty turns it false.
  bool named = true;
  step("display name", [&] {
    const std::string name = NetworkManager::CatDauNgoacKep(s["tenhienthi"].ToString());
    named = !name.empty();
    if (CrGame* g = CrGame::ins.Get(); g && g->FB_userName) g->FB_userName->text = name;
    if (LoginFacebook* fb = LoginFacebook::ins.Get()) fb->nameNv = name;
  });
  step("name prompt", [&] {
    CrGame& game = shell::NeedGame();
    if (!named) {
      AllMenu* menus = AllMenu::ins.Get();
      if (menus == nullptr) Refuse("no menu cache for the name prompt");
      auto tmpl = Inventory::LoadObjectResource("GameData/Menu/MenuDatTen");
      if (!tmpl) Refuse("no template \"GameData/Menu/MenuDatTen\"");
      SceneObject* prompt = engine::Instantiate(*tmpl, menus->sceneObject());
      if (prompt == nullptr) Refuse("the name prompt could not be made");
      prompt->SetParent(menus->sceneObject(), false);
      menus->menu.insert_or_assign("MenuDatTen", engine::Ref<SceneObject>(prompt));
    } else if (auto* zoom = game.sceneObject()->GetComponent<ZoomCamera>()) {
      zoom->SetEnabled(true);
    }
  });
  // Outside the steps, so the overlay and login menu go away even when earlier steps failed, and
  // before the daily gift opens.
  if (CrGame* g = CrGame::ins.Get()) {
    g->OnThongBao(false, "", false);
    if (g->menulogin) g->menulogin->SetActive(false);
  }
  step("daily gift", [&] {
    const int n = s["coban"]["quatanghangngay"].Count();
    // No gifts today ends the step normally, without counting as cut.
    if (n < 1) return;
    AllMenu* menus = AllMenu::ins.Get();
    if (menus == nullptr) Refuse("no menu cache for the daily gift");
    SceneObject* m = menus->OpenCreateMenu("menuQuaHangNgay", nullptr, named);
    auto* gift = m != nullptr ? m->GetComponent<QuaTangHangNgay>() : nullptr;
    if (gift == nullptr) Refuse("no daily-gift menu");
    if (gift->txtSoQua) gift->txtSoQua->text = "Hãy chọn " + std::to_string(n) + " món quà";
    gift->soqua = static_cast<std::uint8_t>(std::min(n, 255));
  });
  step("avatar pictures", [&] {
    const EventJson coban = s["coban"];
    const std::string frame = NetworkManager::CatDauNgoacKep(coban["khungavtsudung"].ToString());
    const std::string avatar = NetworkManager::CatDauNgoacKep(coban["avtsudung"].ToString());
    CrGame& game = shell::NeedGame();
    LoadPicture("khungavt", frame, game.khungAvatar);
    LoadPicture("avt", avatar, game.FB_useerDp);
  });
  AudioManager::SetSoundBg("nhacnen0", false);
  return cut;
}

// ---- the routines --------------------------------------------------------

engine::Routine QuitLater(std::string why) {
  co_await engine::WaitRealtime(kQuitDelaySeconds);
  debug::LogWarning("LoginSuccess: quitting: the game server refused the login (\"" + why + "\")");
  engine::Application::Quit();
}

engine::Routine ApplyWhenReady(EventJson s) {
  // Holds the snapshot back until the dragon bundle is set. Download sets it just before coming
  // here.
  co_await engine::WaitUntil([] { return DownLoadAssetBundle::bundleDragon() != nullptr; });
  const int cut = ApplySnapshot(s);
  debug::Log("LoginSuccess: login snapshot applied, island shown (" + std::to_string(cut) +
             " steps cut short)");
}

// Drives the second half of the progress bar, from 50 to 100, while the package loads, then hands
// the snapshot to ApplyWhenReady. The data is held by value, as the routine outlives the push
// handler.
engine::Routine Download(EventJson s) {
  float progress = 50;
  DownLoadAssetBundle::ShowProgress(progress);
  const double started = engine::Time::realtimeSinceStartup();
  auto d = DownLoadAssetBundle::StartDownload(DownLoadAssetBundle::kDragonPackage);
  while (!d->done()) {
    // The package's share is mapped to the upper half: 0.5 done shows 75.
    progress = 50 + 50 * d->progress();
    DownLoadAssetBundle::ShowProgress(progress);
    co_await engine::Wait(kClimbStepSeconds);
  }
  // On failure the game screen is told, if there is one, and the snapshot is not applied.
  if (!d->ok()) {
    debug::LogWarning("LoginSuccess: the dragon package could not be loaded: " + d->error());
    if (GameScreen* g = GameScreen::Current()) g->LoadFailed();
    co_return;
  }
  debug::Log("LoginSuccess: dragon package loaded in " +
             std::to_string(std::lround((engine::Time::realtimeSinceStartup() - started) * 1000)) + " ms");
  DownLoadAssetBundle::SetBundleDragon(d->bundle());
  // Walks the bar up from the last progress seen before the download finished. From 80 it takes 19
  // steps and ends at 99; from 100 it takes none.
  for (int i = static_cast<int>(std::floor(progress)); i <= 98; ++i) {
    progress += 1;
    DownLoadAssetBundle::ShowProgress(progress);
    co_await engine::Wait(kClimbStepSeconds);
  }
  co_await ApplyWhenReady(std::move(s));
}

void Refusal(const EventJson& data) {
  const std::string text = data["trangthai"].Inner();
  debug::LogWarning("LoginSuccess: the game server refused the login: \"" + text +
                    "\"; shown, the client quits in " +
                    std::to_string(static_cast<int>(kQuitDelaySeconds)) + " s");
  if (CrGame* g = CrGame::ins.Get()) g->OnThongBao(true, text, false);
  NetworkManager* nm = shell::Net();
  if (text == kElsewhere && nm != nullptr && nm->socket) nm->socket->Close();
  // The delayed quit needs a component to run on; without a channel manager the client quits at
  // once.
  if (nm != nullptr) {
    nm->StartRoutine(QuitLater(text));
  } else {
    engine::Application::Quit();
  }
}

// Handles a login push for a player already in the game. A running battle is lost, and the island
// on show is requested again instead of applying the snapshot a second time.
void Repeat() {
  if (VienChinh* stage = VienChinh::vienchinh.Get(); stage && stage->dangdau) stage->Thua(kBattleLost);
  const int dao = CrGame::ins ? CrGame::ins->DangODao : 0;
  // The island number is sent as a JSON string, "0" rather than 0, and island 0 is used when there
  // is no CrGame.
  const EventJson payload = EventJson::CreateStringObject(std::to_string(dao));
  net::Emit("LoginSuccess", "QuaDao", payload);
  net::Emit("LoginSuccess", "Gettime");
}

void FirstLogin(const PushEvent& e) {
  CrGame& game = shell::NeedGame();
  LoginFacebook* fb = LoginFacebook::ins.Get();
  game.leveldao.assign(game.sodao, 0);
  // Set before the download starts, so a second login push during it goes to Repeat and does not
  // start another download.
  if (fb != nullptr) fb->isLogin = true;
  if (game.menulogin) game.menulogin->SetActive(true);
  NetworkManager* nm = shell::Net();
  // This refusal is outside any Step, so it leaves through the handler passed to RunPushHandler.
  if (nm == nullptr) Refuse("no channel manager to run the login");
  nm->StartRoutine(Download(e.data));
}

}  // namespace

// Returns a reference to one shared function slot, so a caller can install its own loader. It is
// empty until then, and LoadPicture uses its other ways.
PictureRoad& LoadImageRoad() {
  static PictureRoad road;
  return road;
}

std::string HatcheryPicture(int levelNhaAp) {
  const std::string base = CrGame::ins ? CrGame::ins->GameServerBase() : std::string();
  // Integer division gives five levels the same picture: 0 to 4 use 0, 5 to 9 use 1, and 12 uses
  // 2.
  return base + "image/name/NhaApTrung/cap/" + std::to_string(levelNhaAp / 5);
}

// Applies the whole snapshot and returns the number of cut steps plus refused rows; 0 means
// everything was applied. A failed step does not stop the ones after it.
int ApplySnapshot(const EventJson& s) {
  // The counter is shared by all rows and outlives a call, so it must start again here.
  rowsRefused = 0;
  int cut = 0;
  auto step = [&cut](const char* name, const std::function<void()>& fn) {
    if (!Step(name, fn)) ++cut;
  };
  step("island", [&] { ApplyIsland(s); });
  // Sizes come before contents, because the bag dragons are then placed by slot index.
  step("bag sizes", [&] { ApplyBagSizes(s["item"]); });
  Overlay("Đang tải item...");
  step("bag dragons", [&] { ApplyBagDragons(s["item"]); });
  step("foods", [&] { ApplyFoods(s["item"]); });
  step("food boat", [&] { ApplyBoat(s["coban"]); });
  Overlay("Đang tải itemm...");
  step("items", [&] { ApplyItems(s["item"]); });
  step("gems", [&] { ApplyGems(s["item"]); });
  Overlay("Đang lấy danh sách bạn bè...");
  step("daily quests", [&] {
    NhiemVu& nv = Quests();
    ApplyQuestBlock(nv, s["coban"]["nhiemvuhangngay"]["nhiemvuhangngay"], nv.ContentNVHangNgay.Get(),
                    nv.QuaNhanHangNgay.Get(), "Nhiệm vụ hằng ngày ", &NhiemVu::AddinfoNhiemVuHangNgay);
  });
  step("dragon quests", [&] {
    NhiemVu& nv = Quests();
    ApplyQuestBlock(nv, s["coban"]["nhiemvuhangngay"]["nhiemvurong"], nv.ContentNvRong.Get(),
                    nv.QuaNhanRong.Get(), "Nhiệm vụ rồng ", &NhiemVu::AddinfoNhiemVuRong);
  });
  step("experience quests", [&] {
    NhiemVu& nv = Quests();
    const EventJson all = s["coban"]["nhiemvuhangngay"]["nhiemvuexp"]["allNhiemvu"];
    const std::vector<std::string> keys = all.Keys();
    // Takes as many quests as there are keys, unlike the fixed four of the other lists. Without
    // rows, a bad entry ends the rest of this step.
    for (int i = 0, n = static_cast<int>(keys.size()); i < n; ++i) {
      const EventJson q = all[i];
      nv.AddinfoNhiemVuExp(q["namenhiemvu"].Text(), q["dalam"].Text() + "/" + q["maxnhiemvu"].Text(), keys[i]);
    }
  });
  step("top bar", [&] { ApplyTopBar(s); });
  // Steps and rows weigh the same: one cut step and two refused rows give 3. Any total above 0
  // shows the player a notice.
  cut += Closing(s) + rowsRefused;
  if (cut > 0) {
    if (CrGame* g = CrGame::ins.Get()) g->OnThongBaoNhanh(kPartlyApplied, 2, true);
  }
  return cut;
}

void LoginSuccess(const PushEvent& e) {
  // Done before the path is chosen, so time runs at normal speed on all three.
  engine::Time::SetTimeScale(1);
  RunPushHandler(e, [](const PushEvent& ev) {
    // A refusal is tested first, so it also applies to a player who is already logged in.
    if (ev.data.Has("trangthai")) {
      Refusal(ev.data);
    } else if (LoginFacebook::ins && LoginFacebook::ins->isLogin) {
      Repeat();
    } else {
      FirstLogin(ev);
    }
  });
}

}  // namespace game::login
