/*
 * Applies building, harvest, swap and hunger pushes to the scene. Each event handler reads its
 * fields, finds the plot, dragon or panel concerned and changes it; bad data ends the handler
 * through Refuse, which throws PushDataError out to RunPushHandler. Finished upgrades start a
 * routine that raises the level at once and changes the picture 1.5 seconds later, holding its
 * objects through Ref because they may be gone by then. RegisterCongTrinhPushes ties the handlers
 * to the operation names under which NetworkManager runs them.
 */
#include "game/island/CongTrinhPushes.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "game/island/BangDoiRong.h"
#include "game/island/CongTrinh.h"
#include "game/island/CongTrinhViews.h"
#include "game/island/ItemCongTrinh.h"
#include "game/island/IslandOps.h"
#include "game/island/PalvenorManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/RequestJson.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"

namespace game::island {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Compared with the whole status text, accents included. Any other text counts as a failure and is
// itself the message shown to the player.
constexpr const char* kThanhCong = "thành công";

// Being noreturn, it lets callers use a pointer or number straight after the check without a
// further branch.
[[noreturn]] void Refuse(const std::string& why) {
  throw PushDataError(why);
}

// Plain text read as a whole number.
int TextInt(const EventJson& v) {
  const std::string s = v.Text();
  int out = 0;
  // The whole text must be used up: "12" gives 12 and "-3" gives -3, while "12a", " 12", an empty
  // text and a number too large for int are all refused.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec != std::errc() || end != s.data() + s.size()) Refuse(v.Where() + ": not a whole number");
  return out;
}

std::uint8_t TextByte(const EventJson& v) {
  const int n = TextInt(v);
  // Checked before the narrowing, which would otherwise turn 256 into 0.
  if (n < 0 || n > 255) Refuse(v.Where() + ": out of range");
  return static_cast<std::uint8_t>(n);
}

CongTrinh* PlotOf(SceneObject* o) {
  CongTrinh* ct = o != nullptr ? o->GetComponent<CongTrinh>() : nullptr;
  if (ct == nullptr) Refuse("no building plot");
  return ct;
}

// Plot `id` of island `dao`.
CongTrinh* Plot(int dao, int id) {
  SceneObject* plots = CrGame::FindObject(FindDao(dao), "ObjectCongtrinh");
  // The id is the plot's child index under "ObjectCongtrinh", so valid ids run from 0 to the child
  // count minus one.
  if (plots == nullptr || id < 0 || id >= plots->ChildCount()) Refuse("no such building plot");
  return PlotOf(plots->Child(id));
}

// The plot a push names in `v` (or at its top level `d`), else the plot
// tapped last; null (logged) when that plot is not in the scene, so that
// what does not need the plot still applies.
CongTrinh* NamedPlot(const EventJson& d, const EventJson& v) {
  try {
    // The inner value is asked before the top level, and "dao" is read from the same object as
    // "idcongtrinh". With {"idcongtrinh": "2"} and no "dao" beside it, the result is plot 2 of the
    // island on show, even if the other object has a "dao".
    for (const EventJson* at : {&v, &d}) {
      if (at->IsObject() && at->Has("idcongtrinh")) {
        const int dao = at->Has("dao") ? TextInt((*at)["dao"]) : shell::NeedGame().DangODao;
        return Plot(dao, TextInt((*at)["idcongtrinh"]));
      }
    }
    // Inside the try as well, so a last-tapped plot that no longer exists also yields null instead
    // of ending the push.
    return PlotOf(shell::NeedGame().VungCongTrinh.Get());
  } catch (const PushDataError& e) {
    debug::LogWarning(std::string("islands: a building push for no plot of the scene (") + e.what() + ")");
    return nullptr;
  }
}

SceneObject* CloneObj(std::string_view name, Vec3 at) {
  auto t = shell::NeedBag().GetObj(name);
  SceneObject* o = t ? engine::Instantiate(*t, at) : nullptr;
  if (o == nullptr) Refuse("no object template \"" + std::string(name) + "\"");
  return o;
}

void ScaleXY(SceneObject* o, float x, float y) {
  const Vec3 s = o->localScale();
  o->SetLocalScale({x, y, s.z});
}

void DestroyMenu(std::string_view name) {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu(name);
}

// ---- "duocthuhoach"
void DcThuHoach(const PushEvent& e) {
  const int dao = e.data["dao"].Int();
  SceneObject* island = FindDao(dao);
  if (island == nullptr) Refuse("no island " + std::to_string(dao));
  CongTrinh* ct = Plot(dao, e.data["idcongtrinh"].Int());
  // A repeated push would otherwise add a second mark and overwrite the reference to the first,
  // which nothing could then remove.
  if (ct->thuhoach) return;
  auto effect = shell::NeedBag().GetEffect("DuocThuHoach");
  const Vec3 p = ct->sceneObject()->position();
  SceneObject* mark = effect ? engine::Instantiate(*effect, Vec3{p.x, p.y - 0.3f, 0}) : nullptr;
  if (mark == nullptr) Refuse("no effect \"DuocThuHoach\"");
  // The mark hangs under the island and not under the plot, since LoadImg reads the plot's child
  // count to tell whether its butterfly or mountain exists.
  mark->SetParent(island, true);
  ScaleXY(mark, 0.1f, 0.1f);
  ct->dcthuhoach = mark;
  // Set last: if the effect is missing, the handler has already thrown and the plot does not claim
  // a harvest without a mark.
  ct->thuhoach = true;
}

// ---- "quacongtrinh"
void QuaCongtrinh(const PushEvent& e) {
  AudioManager::PlaySound("sound1");
  const EventJson v = e.data["quacongtrinh"];
  const std::string name = v["name"].Text();
  const int soluong = v["soluong"].Int();
  if (CongTrinh* ct = NamedPlot(e.data, v)) {
    // Undoes what DcThuHoach set up. With the flag off, the next tap opens the plot's menus again
    // and the next ready push is accepted.
    if (SceneObject* mark = ct->dcthuhoach.Get()) engine::Destroy(mark);
    ct->dcthuhoach = nullptr;
    ct->thuhoach = false;
  }
  // The harvest is the player's whatever became of the plot.
  shell::NeedBag().AddItem(name, soluong);
}

// ---- "upcongtrinhthanhcong"
void Nangctthanhcong(const PushEvent& e) {
  CrGame& game = shell::NeedGame();
  NetworkManager* nm = NetworkManager::ins.Get();
  // The two parts are independent and one push may carry both. The hatchery's status is shown
  // whatever it says; on success CreateHieuUngNhaAp takes the notice down again.
  if (e.data.Has("nhaaptrung")) {
    const std::string t = e.data["nhaaptrung"]["trangthai"].Text();
    game.OnThongBao(true, t, true);
    if (t == kThanhCong && nm != nullptr) nm->StartRoutine(CreateHieuUngNhaAp());
  }
  if (e.data.Has("congtrinh")) {
    const EventJson v = e.data["congtrinh"];
    const std::string t = v["trangthai"].Inner();
    // A failed upgrade ends here, so the upgrade dialog stays open beneath the message and the
    // plot keeps its level.
    if (t != kThanhCong) {
      game.OnThongBao(true, t, true);
      return;
    }
    CongTrinh* ct = NamedPlot(e.data, v);
    // The name was stored in CrGame when the purchase was confirmed. The routine takes it as its
    // own string, so a later choice cannot change it during the wait.
    if (ct != nullptr && nm != nullptr) nm->StartRoutine(CreateHieuUngCongtrinh(ct, game.nameCongtrinh));
    // The wait overlay goes even when the plot is gone.
    game.OnThongBao(false, "", false);
    DestroyMenu("MenuNangCapItem");
  }
}

// ---- "Tharongthanhcong"
void OpenMenuDoiRong(const EventJson& list) {
  std::vector<RongDoiCell> cells;
  for (int i = 0, n = list.Count(); i < n && i < kSoODoiRong; ++i) {
    const EventJson r = list[i];
    const int sao = r["sao"].Int();
    // The picture's kind joins name and stage: "abc" with stage 2 becomes "abc2". The star count
    // is passed twice, as a number for the picture and as text for the label.
    cells.push_back({r["id"].Inner(), r["nameitem"].Inner(),
                     r["nameobject"].Inner() + r["tienhoa"].Text(), static_cast<short>(sao),
                     std::to_string(sao)});
  }
  HienBangDoiRong(cells);
}

// Finishes a swap: RongCat leaves the island for the bag and RongTha takes its place on the
// island. The old dragon's position must be read before it is destroyed, because the released one
// is put there; if the old dragon is not found, the position stays at the origin.
void DoiRongXong(const EventJson& v) {
  CrGame& game = shell::NeedGame();
  Inventory& bag = shell::NeedBag();
  SceneObject* panel = BangDoiRong();
  XoaBangDoiRong(panel);
  const EventJson cat = v["RongCat"];
  const std::string catId = cat["id"].Text();
  Vec3 at{};
  if (SceneObject* old = game.FindRongDao(game.DangODao, catId)) {
    at = old->position();
    engine::Destroy(old);
  }
  const EventJson ngoc = cat.Has("ngoc") ? cat["ngoc"] : EventJson::Array();
  bag.AddItemRong(catId, cat["nameitem"].Text(), TextByte(cat["sao"]), TextInt(cat["level"]),
                  TextInt(cat["exp"]), TextInt(cat["maxexp"]), TextByte(cat["tienhoa"]), 0,
                  cat["namerong"].Text(), cat["nameobject"].Text(), cat.Has("hoangkim"), ngoc,
                  false);
  const EventJson tha = v["RongTha"];
  if (SceneObject* item = BagDragon(tha["id"].Text())) engine::Destroy(item);
  // The island code takes a RequestJson, so the event value is written out as text and parsed
  // again.
  auto rec = RequestJson::Parse(tha.ToString());
  if (!rec) Refuse("the released dragon is not a record");
  PalvenorManager::ParsePalvenor(*rec, game.DangODao, at, nullptr);
  if (AllMenu::ins) {
    if (SceneObject* confirm = AllMenu::ins->Cached("MenuXacNhan")) confirm->SetActive(false);
  }
  if (panel != nullptr) panel->SetActive(false);
}

void ThaRongOk(const PushEvent& e) {
  if (e.data.Has("openmenudoirong")) {
    // Checked before the list is read, so a push that comes while the panel is open leaves the
    // cells as they are.
    SceneObject* panel = BangDoiRong();
    if (panel != nullptr && !panel->activeSelf()) OpenMenuDoiRong(e.data["openmenudoirong"]);
  }
  // Handled after the list: when a push carries both, the finished swap has the last word and
  // hides the panel.
  if (e.data.Has("DoiRong")) DoiRongXong(e.data["DoiRong"]);
}

// ---- "rongdoi"
void RongDoi(const PushEvent& e) {
  const EventJson& d = e.data;
  if (d.Has("status")) {
    auto json = RequestJson::Parse(d.ToString());
    if (!json) Refuse("hunger data is not JSON");
    PalvenorManager::RongDoi(*json);
  }
  if (d.Has("vangroi")) {
    const EventJson v = d["vangroi"];
    const int dao = TextInt(v["dao"]);
    SceneObject* dragon = shell::NeedGame().FindRongDao(dao, v["idrong"].Text());
    // Gold drops where the dragon stands now if it is visible; for a dragon that is missing or
    // hidden, the push's own whole-number x and y are used.
    const Vec3 at =
        dragon != nullptr && dragon->activeInHierarchy()
            ? dragon->position()
            : Vec3{static_cast<float>(v["x"].Int()), static_cast<float>(v["y"].Int()), 0};
    SceneObject* gold = CloneObj("vangroi", at);
    gold->SetParent(CrGame::FindObject(FindDao(dao), "itemroi"), true);
    gold->SetActive(true);
  }
}

// "CreateHieuUngCongtrinh" {dao, vitri, name}: a building placed on a plot.
void Placed(const PushEvent& e) {
  CongTrinh* ct = Plot(e.data["dao"].Int(), e.data["vitri"].Int());
  if (NetworkManager* nm = NetworkManager::ins.Get()) {
    nm->StartRoutine(CreateHieuUngCongtrinh(ct, e.data["name"].Text()));
  }
}

}  // namespace

engine::Routine CreateHieuUngCongtrinh(engine::Ref<CongTrinh> ct, std::string namect) {
  // Without a plot the routine ends before any effect, level change or menu change.
  CongTrinh* plot = ct.Get();
  if (plot == nullptr) co_return;
  const Vec3 p = plot->sceneObject()->position();
  engine::Ref<SceneObject> effect;
  if (Inventory* bag = Inventory::ins.Get()) {
    if (auto t = bag->GetObj("HieuUng1")) effect = engine::Instantiate(*t, Vec3{p.x, p.y + 1, 0});
  }
  if (SceneObject* fx = effect.Get()) {
    ScaleXY(fx, 1, 1.1f);
    fx->SetActive(true);
  } else {
    debug::LogWarning("islands: no object template \"HieuUng1\"");
  }
  plot->levelCongtrinh = static_cast<std::uint8_t>(plot->levelCongtrinh + 1);
  if (CrGame* game = CrGame::ins.Get()) game->OnThongBao(false, "", false);
  // Name and level are both in place before the wait, so a tap during the effect already treats
  // the plot as the new building; only its look lags behind.
  plot->nameCongtrinh = namect;
  DestroyMenu("menuMuaCongtrinh");
  DestroyMenu("menuShopCongTrinh");
  co_await engine::Wait(1.5f);
  // The scene may have changed during the wait, so plot and effect are fetched from their Refs
  // again and skipped if gone.
  if (CongTrinh* after = ct.Get()) after->LoadImg();
  if (SceneObject* fx = effect.Get()) engine::Destroy(fx);
}

engine::Routine CreateHieuUngNhaAp() {
  SceneObject* button = SceneObject::FindActive("btnLaiRong");
  // Without the button the effect plays at the origin, and the later picture step is skipped
  // because there is no image.
  const Vec3 p = button != nullptr ? button->position() : Vec3{};
  engine::Ref<engine::Image> image =
      button != nullptr ? button->GetComponent<engine::Image>() : nullptr;
  engine::Ref<SceneObject> effect;
  if (Inventory* bag = Inventory::ins.Get()) {
    if (auto t = bag->GetObj("HieuUng1")) effect = engine::Instantiate(*t, Vec3{p.x, p.y, 0});
  }
  if (SceneObject* fx = effect.Get()) ScaleXY(fx, 1, 1.1f);
  NetworkManager* nm = NetworkManager::ins.Get();
  if (nm != nullptr) nm->LevelNhaAp += 1;
  if (SceneObject* fx = effect.Get()) fx->SetActive(true);
  if (AllMenu::ins) {
    if (SceneObject* m = AllMenu::ins->Cached("MenuLaiRong")) m->SetActive(false);
  }
  if (CrGame* game = CrGame::ins.Get()) game->OnThongBao(false, "", false);
  DestroyMenu("MenuNangCapItem");
  co_await engine::Wait(1.5f);
  // Fetched afresh, as the manager may have been replaced during the wait. The stage is a
  // whole-number division of the level at this moment: level 9 gives 1, level 10 gives 2.
  nm = NetworkManager::ins.Get();
  if (nm != nullptr && image && CrGame::ins) {
    CrGame::ins->StartRoutine(LoadSpriteWeb(image, "NhaApTrung", nm->LevelNhaAp / 5));
  }
  if (SceneObject* fx = effect.Get()) engine::Destroy(fx);
}

namespace {

// ---- parts of the "Info" push
// A building of an island record: plot "vitri" of island "dao" takes the
// building "name" at level "cap" and shows it.
void LoadImgCongTrinh(const PushEvent& e) {
  const int cap = e.data["cap"].Int();
  // Checked before the plot is touched: stored in a byte, 256 would become 0 and the building
  // would be drawn as an empty plot.
  if (cap < 0 || cap > 255) Refuse("building level out of range");
  CongTrinh* plot = Plot(e.data["dao"].Int(), e.data["vitri"].Int());
  plot->nameCongtrinh = e.data["name"].Str();
  plot->levelCongtrinh = static_cast<std::uint8_t>(cap);
  plot->LoadImg();
}

// The bag entry of a building just placed goes back to its slot.
void HuyItemCongTrinh(std::string_view name) {
  // The entry is found by its object name, "item" followed by the building's name; if no such
  // active object exists, nothing happens.
  SceneObject* entry = SceneObject::FindActive("item" + std::string(name));
  if (auto* item = entry != nullptr ? entry->GetComponent<ItemCongTrinh>() : nullptr) item->Huy();
}

}  // namespace

void RegisterCongTrinhPushes() {
  auto& net = NetworkManager::Ops();
  // Wraps a handler so that it runs through RunPushHandler with the event. Only the function
  // pointer is captured, so the stored operation depends on no local state.
  auto guarded = [](void (*body)(const PushEvent&)) {
    return Operations::WithEvent([body](const PushEvent& e) { RunPushHandler(e, body); });
  };
  net.Set("DcThuHoach", guarded(DcThuHoach));
  net.Set("quaCongtrinh", guarded(QuaCongtrinh));
  net.Set("Nangctthanhcong", guarded(Nangctthanhcong));
  net.Set("ThaRongOk", guarded(ThaRongOk));
  net.Set("RongDoi", guarded(RongDoi));
  net.Set("CreateHieuUngCongtrinh", guarded(Placed));
  net.Set("LoadImgCongTrinh", guarded(LoadImgCongTrinh));
  // Takes a bare text instead of an event, so it is registered without the wrapper.
  net.Set("HuyItemCongTrinh", Operations::WithText(HuyItemCongTrinh));
}

}  // namespace game::island
