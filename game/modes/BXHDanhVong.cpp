/*
 * Fills the ranking windows from server answers. OnEnable or a button sends a request, and when
 * the answer arrives a parse step writes its entries into rows that already exist in the menu,
 * through DienHang. The fame pages share trang, trangg, top, topcuoi and sangtrang: each answer
 * sets what the next page request needs. Rows, labels and panels are mostly found by child
 * position, so the child order in the menus must match the indices used here. The countdowns run
 * apart from the requests, in Update and in a repeating call.
 */
#include "game/modes/BXHDanhVong.h"

#include <array>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/ThamBan.h"
#include "game/modes/GiaoDienLanSu.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Reflected.h"
#include "game/modes/ManHinh.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr float kNoticeSeconds = 2;
constexpr std::int64_t kDayMillis = 24LL * 3600 * 1000;
constexpr const char* kChuaCoXepHang = "Chưa có xếp hạng";

void Notice(const std::string& text) { modes::ThongBaoNhanh(text, kNoticeSeconds); }
SceneObject* Pressed() { return modes::DangChon(); }
SceneObject* FindBelow(SceneObject* root, std::string_view name) { return modes::TimBenDuoi(root, name); }

void SetText(engine::Text* t, const std::string& text) {
  if (t != nullptr) t->text = text;
}

// One ranking row: child 1 the avatar, child 2 the frame (named `khung`),
// child 3 the medal (natural size), child 4 the name, child 5 the rank,
// child 6 the last column; the row is shown.
struct Hang {
  std::string idfb, khung, ten, hang, cotCuoi;
  engine::SpritePtr huyChuong;
};

// The row must not be null, so callers check it first. The other parts are looked up one by one,
// and a missing avatar, frame or medal does not stop the rest from being filled.
void DienHang(SceneObject* row, const Hang& h) {
  SceneObject* avatar = engine::ChildAt(row, 1);
  SceneObject* frame = engine::ChildAt(row, 2);
  if (frame != nullptr) frame->SetName(h.khung);
  island::LoadAvtFriend(h.idfb, avatar != nullptr ? avatar->GetComponent<engine::Image>() : nullptr,
                        frame != nullptr ? frame->GetComponent<engine::Image>() : nullptr);
  if (auto* medal = engine::ChildComponent<engine::Image>(row, 3)) {
    // The natural size is taken from the sprite, so the sprite has to be set first.
    medal->sprite = h.huyChuong;
    medal->SetNativeSize();
  }
  SetText(engine::ChildComponent<engine::Text>(row, 4), h.ten);
  SetText(engine::ChildComponent<engine::Text>(row, 5), h.hang);
  SetText(engine::ChildComponent<engine::Text>(row, 6), h.cotCuoi);
  row->SetActive(true);
}

// The medal of a rank: 1, 2, 3, else the last one.
engine::SpritePtr HuyChuong(int rank, const std::array<engine::SpritePtr, 4>& medals) {
  // Rank 2 reads index 1. Zero and negative ranks also fall to the last medal, so the index stays
  // inside the array.
  return rank >= 1 && rank <= 3 ? medals[rank - 1] : medals[3];
}

// The tribe level rows (the children of `rows`) from "alltop": the rank and
// the medal from each entry's "top", the frame named after "idobject", the
// last column `prefix` + "level"; rows beyond the entries hidden.
void DienLevel(SceneObject* rows, const RequestJson& alltop, const std::array<engine::SpritePtr, 4>& medals,
               std::string_view prefix) {
  if (rows == nullptr) {
    debug::LogWarning("rankings: no level rows to fill");
    return;
  }
  const int n = alltop.Count();
  for (int k = 0; k < rows->ChildCount(); ++k) {
    SceneObject* row = rows->Child(k);
    // Each row is hidden before the count is checked, and the loop continues instead of breaking,
    // so with 4 entries and 10 rows the last 6 end up hidden. DienHang shows the filled ones
    // again.
    row->SetActive(false);
    if (k >= n) continue;
    const RequestJson e = alltop[k];
    const int rank = e["top"].AsInt();
    DienHang(row, {e["idfb"].AsString(), e["idobject"].AsString(), e["Name"].AsString(), std::to_string(rank),
                   std::string(prefix) + e["level"].AsString(), HuyChuong(rank, medals)});
  }
}

// The tribe tabs: every sibling of `tab` takes `off`, `tab` takes `on`.
void ChonTab(SceneObject* tab, const engine::SpritePtr& on, const engine::SpritePtr& off) {
  // A tab without a parent changes nothing, because the loop condition tests the parent first.
  // Siblings without an image are skipped.
  SceneObject* tabs = tab->parent();
  for (int i = 0; tabs != nullptr && i < tabs->ChildCount(); ++i) {
    if (auto* img = tabs->Child(i)->GetComponent<engine::Image>()) img->sprite = tabs->Child(i) == tab ? on : off;
  }
}

// Request body shared by both tribe level rankings: the page number and the tribe key.
RequestJson LevelData(int trang, const std::string& toc) {
  RequestJson data;
  data["trang"] = trang;
  data["toc"] = toc;
  return data;
}

}  // namespace

// ---- BXHDanhVong ----------------------------------------------------------------

void BXHDanhVong::Reflect(engine::Reflector<BXHDanhVong>& r) {
  // The strings are the names by which fields and methods are reached from outside C++, so
  // renaming a member must leave its string alone.
  r.Field("trang", &BXHDanhVong::trang)
      .Field("trangg", &BXHDanhVong::trangg)
      .Field("top", &BXHDanhVong::top)
      .Field("topcuoi", &BXHDanhVong::topcuoi)
      .Field("Top1", &BXHDanhVong::Top1)
      .Field("Top2", &BXHDanhVong::Top2)
      .Field("Top3", &BXHDanhVong::Top3)
      .Field("Top", &BXHDanhVong::Top)
      .Field("sangtrang", &BXHDanhVong::sangtrang)
      .Field("txttime", &BXHDanhVong::txttime)
      .Field("timerIsRunning", &BXHDanhVong::timerIsRunning)
      .Field("timedemnguoc", &BXHDanhVong::timedemnguoc)
      .Field("spriteChuaChon", &BXHDanhVong::spriteChuaChon)
      .Field("spriteChon", &BXHDanhVong::spriteChon)
      .Field("txtlammoimua", &BXHDanhVong::txtlammoimua)
      .Field("txtphatthuongdanhvong", &BXHDanhVong::txtphatthuongdanhvong)
      .Field("tranglevel", &BXHDanhVong::tranglevel)
      .Field("Top1level", &BXHDanhVong::Top1level)
      .Field("Top2level", &BXHDanhVong::Top2level)
      .Field("Top3level", &BXHDanhVong::Top3level)
      .Field("Top0level", &BXHDanhVong::Top0level)
      .Field("tocchon", &BXHDanhVong::tocchon)
      .Field("iconToc", &BXHDanhVong::iconToc)
      .Method("sangtrangtop", &BXHDanhVong::sangtrangtop)
      .Method("exitMenuTop", &BXHDanhVong::exitMenuTop)
      .Method("XemThongTin", &BXHDanhVong::XemThongTin)
      .Method("SwichBxh", &BXHDanhVong::SwichBxh)
      .Method("sangtrangtoplevel", &BXHDanhVong::sangtrangtoplevel)
      .Method("OpenBxhBoss", &BXHDanhVong::OpenBxhBoss)
      .Method("UpdateCountdownDanhVong", &BXHDanhVong::UpdateCountdownDanhVong);
}

// Asks for the page that trang and top stand on. The old repeating call is cancelled first, so
// enabling the object again does not stack a second one. The direct call fills the text at once,
// as the first repeat comes a second later.
void BXHDanhVong::OnEnable() {
  OpenMenuTop();
  CancelInvoke("UpdateCountdownDanhVong");
  UpdateCountdownDanhVong();
  InvokeRepeating("UpdateCountdownDanhVong", 1, 1);
}

// Sends the fame of the last full page's sixth entry together with the first rank wanted. The
// first request carries top 0 and trang 1; after a page ending at fame 400 the next one carries
// 400 and 7.
void BXHDanhVong::OpenMenuTop() {
  RequestJson data;
  data["top"] = top;
  data["trang"] = trang;
  net::Send("BXHDanhVong", this, "Main", "GetBXHDanhVong", data,
            [](BXHDanhVong& self, const RequestJson& answer) { self.ParseTop(answer); });
}

void BXHDanhVong::ParseTop(const RequestJson& answer) {
  // The answer carries no status that is tested: any answer without entries, a failed
  // one included, closes the ranking.
  sangtrang = false;
  const RequestJson alltop = answer["alltop"];
  const int n = alltop.Count();
  if (n == 0) {
    // The menu is being destroyed from here on, so what follows uses no member of this object.
    exitMenuTop();
    Notice(kChuaCoXepHang);
    return;
  }
  // Odd pages (1, 3, 5) take the fame of their first entry as the reference, and even pages keep
  // the one before. With a first entry of 900 and a sixth of 400, sangtrangtop finds 400 < 900 and
  // may go on; six equal values on an odd page give no next page.
  if (trangg % 2 == 1) topcuoi = alltop[0]["DanhVong"].AsFloat();
  SceneObject* rows = engine::ChildAt(sceneObject(), {1, 4, 1});
  if (rows == nullptr) debug::LogWarning("BXHDanhVong: no fame rows");
  const std::array<engine::SpritePtr, 4> medals = {Top1, Top2, Top3, Top};
  for (int k = 0; k < kHangMoiTrang; ++k) {
    SceneObject* row = engine::ChildAt(rows, k);
    engine::SetActive(row, false);
    if (k >= n) continue;
    const RequestJson e = alltop[k];
    // The rank comes from the position, not from the entry: on the second page trang is 7, so k =
    // 2 gives rank 9.
    const int rank = k + trang;
    if (row != nullptr) {
      // The player id is passed twice: once to load the avatar and once as the name of the frame,
      // from which XemThongTin can read it back when the frame is pressed.
      DienHang(row, {e["idfb"].AsString(), e["idfb"].AsString(), e["Name"].AsString(), std::to_string(rank),
                     e["DanhVong"].AsString(), HuyChuong(rank, medals)});
    }
    // A sixth entry means the page is full, which is the condition for paging on; its fame becomes
    // the top value of the next request. A shorter page leaves sangtrang false.
    if (k == kHangMoiTrang - 1) {
      sangtrang = true;
      top = e["DanhVong"].AsFloat();
      break;
    }
    if (k + 1 == n) topcuoi = e["DanhVong"].AsFloat();
  }
  timedemnguoc = answer["time"].AsFloat();
  if (timedemnguoc > 0) timerIsRunning = true;
  engine::SetActive(engine::ChildAt(sceneObject(), 1), true);
}

void BXHDanhVong::sangtrangtop(int i) {
  // Only the sign of i counts: 3 moves one page just as 1 does, and zero or less does nothing. The
  // page fields change before OpenMenuTop because it reads them for the request.
  if (!sangtrang || !(top < topcuoi) || i < 1) return;
  trangg += 1;
  trang += kHangMoiTrang;
  OpenMenuTop();
}

void BXHDanhVong::exitMenuTop() {
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

void BXHDanhVong::XemThongTin() {
  SceneObject* pressed = Pressed();
  AllMenu* menus = AllMenu::ins.Get();
  if (pressed == nullptr || menus == nullptr) {
    debug::LogWarning("BXHDanhVong.XemThongTin: no pressed row or no menu cache");
    return;
  }
  const std::string id = pressed->name();
  // The profile menu is placed right after this one among the same siblings.
  SceneObject* menu =
      menus->GetCreateMenu("GiaoDienThongTin", sceneObject()->parent(), false, sceneObject()->GetSiblingIndex() + 1);
  engine::Component* profile = menu != nullptr ? menu->GetComponent("MenuTTNguoichoi") : nullptr;
  if (profile == nullptr) {
    debug::LogWarning("BXHDanhVong.XemThongTin: the menu \"GiaoDienThongTin\" has no profile");
    return;
  }
  // The id goes in before the menu is activated, so code that runs on activation already finds it.
  // If it cannot be set, the menu is not activated here.
  if (!SetReflected(profile, "ID", engine::Value(id))) return;
  menu->SetActive(true);
}

// ---- countdowns ---------------------------------------------------------------

std::int64_t BXHDanhVong::GetNextSaturday9PMDanhvong(const engine::DateTime& from) {
  // Sunday is 0 and Saturday 6, and 13 is 6 + 7, which keeps the remainder from going negative.
  // Wednesday (3) gives 10 % 7 = 3 days, Sunday 6 and Saturday 0.
  const int days = (13 - from.dayOfWeek) % 7;
  const engine::DateTime d = engine::DateTime::FromUnixMillis(from.unixMillis + days * kDayMillis, from.utcOffsetMinutes);
  std::int64_t target = engine::DateTime::ToUnixMillis(d.year, d.month, d.day, 21, 0, 0, from.utcOffsetMinutes);
  // Happens only on a Saturday after 21:00: at 22:00 the target lies an hour back and moves on
  // seven days. At exactly 21:00 it stays, and the time left is zero.
  if (target < from.unixMillis) target += 7 * kDayMillis;
  return target;
}

std::string BXHDanhVong::TextPhatThuongDanhVong(const engine::DateTime& now) {
  const std::int64_t left = GetNextSaturday9PMDanhvong(now) - now.unixMillis;
  if (left <= 0) return "00:00:00:00";
  // Whole seconds are split by division and remainder: 200000 s gives 2 days, 7 hours, 33 minutes
  // and 20 seconds. Days need no remainder, being the largest unit.
  const std::int64_t s = left / 1000;
  return std::to_string(s / 86400) + " ngày, " + std::to_string((s / 3600) % 24) + " giờ, " +
         std::to_string((s / 60) % 60) + " phút, " + std::to_string(s % 60) + " giây";
}

std::string BXHDanhVong::TextDemNguoc(float t) {
  // The added second makes a started second count as a full one, so 0.4 s left still reads as 1.
  // For t = 3725.4 the sum is 3726.4: 62 minutes and 6 seconds, shown as "1:2:6s".
  const float t1 = t + 1;
  long long m = static_cast<long long>(std::floor(t1 / 60));
  const long long s = static_cast<long long>(std::floor(std::fmod(t1, 60.0f)));
  const long long h = m / 60;
  m %= 60;
  return std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s) + "s";
}

void BXHDanhVong::UpdateCountdownDanhVong() {
  if (txtphatthuongdanhvong) txtphatthuongdanhvong->text = TextPhatThuongDanhVong(engine::Clock::Current().Now());
}

void BXHDanhVong::Update() {
  if (timerIsRunning) {
    if (timedemnguoc > 0) {
      // The last subtraction can land just below zero; at -0.01 the added second in TextDemNguoc
      // still gives "0:0:0s". The next frame then sets zero and stops the timer.
      timedemnguoc -= engine::Time::deltaTime();
      if (txttime) txttime->text = TextDemNguoc(timedemnguoc);
    } else {
      timedemnguoc = 0;
      timerIsRunning = false;
    }
  }
  if (txtlammoimua) {
    txtlammoimua->text = "Làm mới mùa sau: <color=yellow>" +
                         GiaoDienLanSu::TextTocChienThang(engine::Clock::Current().Now()) + "</color>";
  }
}

// ---- tribe views -----------------------------------------------------------------

void BXHDanhVong::SwichBxh() {
  SceneObject* tab = Pressed();
  if (tab == nullptr) {
    debug::LogWarning("BXHDanhVong.SwichBxh: no pressed tribe tab");
    return;
  }
  // The name of the tab object is the tribe key sent to the server, so the tabs must be named by
  // key. The page returns to 1 because the old number belonged to another tribe's list.
  tocchon = tab->name();
  ChonTab(tab, spriteChon, spriteChuaChon);
  tranglevel = 1;
  XemBXH();
}

void BXHDanhVong::XemBXH() {
  AudioManager::SoundClick();
  const RequestJson data = LevelData(tranglevel, tocchon);
  net::Send("BXHDanhVong", this, "LanSu", "SwichBxhLevel", data,
            [](BXHDanhVong& self, const RequestJson& answer) { self.ParseLevel(answer); });
}

void BXHDanhVong::ParseLevel(const RequestJson& answer) {
  // On a refusal the status itself holds the text to show, unlike ParseBoss, which shows
  // "message".
  if (answer["status"].AsString() != "0") {
    Notice(answer["status"].AsString());
    return;
  }
  engine::SetActive(engine::ChildAt(sceneObject(), 0), true);
  // The view is switched before the entries are counted, so an empty ranking also changes to the
  // level view and then shows the notice.
  SceneObject* view = HienView("MenuTopLevel");
  const RequestJson alltop = answer["alltop"];
  if (alltop.Count() == 0) {
    Notice(kChuaCoXepHang);
    return;
  }
  DienLevel(engine::ChildAt(view, 1), alltop, {Top1level, Top2level, Top3level, Top0level}, "");
  if (auto* label = FindBelow(view, "txtTenBxh")) {
    SetText(label->GetComponent<engine::Text>(), "Bảng Xếp Hạng Level Tộc" + GiaoDienLanSu::GetStrToc(tocchon));
  }
}

SceneObject* BXHDanhVong::HienView(std::string_view name) {
  SceneObject* panel = engine::ChildAt(sceneObject(), 1);
  SceneObject* shown = nullptr;
  // Both views are visited, so showing one always hides the other. An unknown name hides both,
  // logs a warning and returns null.
  for (std::string_view view : {std::string_view("MenuTopLevel"), std::string_view("MenuTopBoss")}) {
    SceneObject* o = FindBelow(panel, view);
    engine::SetActive(o, view == name);
    if (view == name) shown = o;
  }
  if (shown == nullptr) debug::LogWarning("BXHDanhVong: no view \"" + std::string(name) + "\"");
  return shown;
}

void BXHDanhVong::sangtrangtoplevel(int i) {
  AudioManager::SoundClick();
  // The step is signed: from page 1 a step of -1 would give 0 and is refused, leaving the page
  // unchanged. There is no upper limit here; an answer without entries brings the notice in
  // ParseLevel.
  if (tranglevel + i <= 0) return;
  tranglevel += i;
  XemBXH();
}

void BXHDanhVong::OpenBxhBoss() {
  net::Send("BXHDanhVong", this, "LanSu", "GetBXHBossTGTheoToc",
            [](BXHDanhVong& self, const RequestJson& answer) { self.ParseBoss(answer); }, net::Gate::Force);
}

void BXHDanhVong::ParseBoss(const RequestJson& answer) {
  if (answer["status"].AsString() != "0") {
    Notice(answer["message"].AsString());
    return;
  }
  SceneObject* panel = HienView("MenuTopBoss");
  if (panel == nullptr) return;
  SetText(engine::ChildComponent<engine::Text>(engine::ChildAt(panel, 0), 1),
          "Tộc vô địch mùa trước:" + GiaoDienLanSu::GetStrToc(answer["NameBossLanSu"].AsString()));
  // The bars are handed over in child order. Without a holder the list stays empty.
  std::vector<SceneObject*> bars;
  SceneObject* holder = engine::ChildAt(panel, 2);
  for (int i = 0; holder != nullptr && i < holder->ChildCount(); ++i) bars.push_back(holder->Child(i));
  GiaoDienLanSu::VeThanhToc(bars, answer["TopDameBossTheoToc"], iconToc);
}

// ---- BXHLevel ----------------------------------------------------------------------

void BXHLevel::Reflect(engine::Reflector<BXHLevel>& r) {
  r.Field("trang", &BXHLevel::trang)
      .Field("Top1", &BXHLevel::Top1)
      .Field("Top2", &BXHLevel::Top2)
      .Field("Top3", &BXHLevel::Top3)
      .Field("Top", &BXHLevel::Top)
      .Field("tocchon", &BXHLevel::tocchon)
      .Method("SwichBxh", &BXHLevel::SwichBxh)
      .Method("XemBXH", &BXHLevel::XemBXH)
      .Method("sangtrangtop", &BXHLevel::sangtrangtop)
      .Method("Exit", &BXHLevel::Exit);
}

void BXHLevel::SwichBxh() {
  SceneObject* tab = Pressed();
  if (tab == nullptr) {
    debug::LogWarning("BXHLevel.SwichBxh: no pressed tribe tab");
    return;
  }
  tocchon = tab->name();
  XemBXH();
}

// The window is fetched or created only after a successful answer, so a refusal shows its text and
// opens nothing. Medals and tribe key come from this component, while the rows belong to the
// window.
void BXHLevel::XemBXH() {
  AudioManager::SoundClick();
  const RequestJson data = LevelData(trang, tocchon);
  net::Send("BXHLevel", this, "LanSu", "SwichBxhLevel", data, [](BXHLevel& self, const RequestJson& answer) {
    if (answer["status"].AsString() != "0") {
      Notice(answer["status"].AsString());
      return;
    }
    AllMenu* menus = AllMenu::ins.Get();
    CrGame* g = CrGame::ins.Get();
    SceneObject* menu = menus != nullptr ? menus->GetCreateMenu(kMenu, g != nullptr ? g->trencung.Get() : nullptr, true, 1)
                                         : nullptr;
    if (menu == nullptr) {
      debug::LogWarning("BXHLevel: no window \"BxhLevel\"");
      return;
    }
    const RequestJson alltop = answer["alltop"];
    if (alltop.Count() == 0) {
      Notice(kChuaCoXepHang);
    } else {
      DienLevel(FindBelow(engine::ChildAt(menu, 1), "MenuTop"), alltop, {self.Top1, self.Top2, self.Top3, self.Top},
                "Lv.");
    }
    // Reached with an empty ranking too: the window then opens along with the notice.
    menu->SetActive(true);
    if (auto* label = FindBelow(engine::ChildAt(self.sceneObject(), 0), "txtTenBxh")) {
      SetText(label->GetComponent<engine::Text>(),
              "Bảng Xếp Hạng Level Tộc " + GiaoDienLanSu::GetStrToc(self.tocchon));
    }
  });
}

void BXHLevel::sangtrangtop(int i) {
  AudioManager::SoundClick();
  // Page 1 is the lowest; a step that would reach 0 or less sends no request.
  if (trang + i <= 0) return;
  trang += i;
  XemBXH();
}

void BXHLevel::Exit() {
  // Puts the page back to the start for the next request from this component; the chosen tribe is
  // kept.
  trang = 1;
  if (AllMenu* menus = AllMenu::ins.Get()) menus->DestroyMenu(kMenu);
}

}  // namespace game
