// The incubator's level and breakthrough panel: potions, the experience bar
// walking across the levels gained, the breakthrough stars, descriptions
// and requirements.

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "game/care/CareUi.h"
#include "game/net/Send.h"
#include "game/care/MenuApRong.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

using careui::ChildAt;
using careui::TextOn;
using engine::SceneObject;

namespace {

// Both requests made here, "NangCap" and "DotPha", name this server class, and the bag and the
// panel change only once a successful answer is in.
constexpr const char* kClass = "LongAp";
// Breakthrough levels run from 0 to 8. The descriptions are named "0" to "7", so level 8 has none
// of its own and gets kToiDa instead.
constexpr int kDotPhaToiDa = 8;

// The bag count of item as a colour-tagged "owned/needed": red when short.
std::string Requirement(std::string_view item, int needed) {
  // The bag keys its entries with an "item" prefix, while GetItem takes the bare name. A missing
  // bag or entry counts as 0 owned and is red whatever the need.
  const Inventory* bag = Inventory::ins.Get();
  if (!bag || !bag->ListItemThuong.contains("item" + std::string(item))) {
    return "<color=red>0/" + std::to_string(needed) + "</color>";
  }
  const int owned = bag->GetItem(item);
  // Owning exactly the needed amount is enough: 3 of 5 gives a red "3/5", 5 of 5 a lime one.
  return std::string(owned < needed ? "<color=red>" : "<color=lime>") + std::to_string(owned) +
         "/" + std::to_string(needed) + "</color>";
}

// Reads the level back from the text the main screen shows. A missing or unreadable text gives 0,
// which falls below every positive requirement.
int PlayerLevel() {
  const CrGame* g = CrGame::ins.Get();
  const engine::Text* t = g ? g->txtLevel.Get() : nullptr;
  return t ? engine::text::ParseInt(t->text.value()).value_or(0) : 0;
}

}  // namespace

// The yellow figure is the reduction from the incubator level, the lime one the part added by
// breakthroughs. Both are written as the server sent them, so nothing is summed here.
void MenuApRong::WriteReduction(const std::string& t, const std::string& td, const std::string& k,
                                const std::string& kd) {
  SceneObject* up = Page("objNangCap");
  Write(TextOn(Under(up, "txtGiamTime")), "Giảm thời gian yêu cầu: <color=yellow>" + t +
                                              "%</color> <color=lime>+(" + td + "%)</color>");
  Write(TextOn(Under(up, "txtGiamKeo")), "Giảm Kẹo yêu cầu:        <color=yellow>" + k +
                                             "%</color> <color=lime>+(" + kd + "%)</color>");
}

// Fills both pages from one answer: "data" holds the current state, "allTxtDotPha" the
// breakthrough texts and "YeuCauDotPha" the price of the next breakthrough. Later upgrades and
// breakthroughs update only the parts they change.
void MenuApRong::ParseLevel(const RequestJson& answer) {
  const RequestJson d = answer["data"];
  SceneObject* up = Page("objNangCap");
  Write(TextOn(Under(up, "txtlevel")), "Cấp " + d["levelLongAp"].AsString());
  Write(TextOn(Under(up, "txtExp")),
        d["expLongAp"].AsString() + "/" + d["maxExpLongAp"].AsString());
  if (auto* fill = Under(up, "fill") ? Under(up, "fill")->GetComponent<engine::Image>() : nullptr) {
    const float max = d["maxExpLongAp"].AsFloat();
    // 30 of 120 experience fills 0.25 of the bar. A maximum of 0 shows a full bar and avoids the
    // division.
    fill->fillAmount = max > 0 ? d["expLongAp"].AsFloat() / max : 1;
  }
  WriteReduction(d["GiamThoiGian"].AsString(), d["GiamThoiGianDotPha"].AsString(),
                 d["GiamKeo"].AsString(), d["GiamKeoDotPha"].AsString());
  const int level = d["levelDotPha"].AsInt();
  const RequestJson texts = answer["allTxtDotPha"];
  // The number of texts is up to the server, so an index outside the list gives an empty text and
  // a log entry instead of a bad access.
  auto textAt = [&texts](int i) {
    if (i < 0 || i >= texts.Count()) {
      debug::LogWarning("MenuApRong: no breakthrough text " + std::to_string(i));
      return std::string();
    }
    return texts[i].AsString();
  };
  SceneObject* down = Page("objDotPha");
  Write(TextOn(Under(down, "txtleveldotpha")),
        "Cấp đột phá " + (level >= 0 && level < static_cast<int>(levelLaMa.size())
                              ? levelLaMa[static_cast<std::size_t>(level)]
                              : std::string()));
  Write(TextOn(Under(down, "txtdotpha")), textAt(level));
  SceneObject* descriptions = Page("imgChiSoDotPha");
  for (int i = 0; i < kDotPhaToiDa; ++i) Write(TextOn(ChildAt(descriptions, i)), textAt(i));
  LoadHienChiSoDotPha(level);
  const RequestJson need = answer["YeuCauDotPha"];
  LoadItemYeuCauDotPha(need["BuiTienYeuCau"].AsInt(), need["DaDotPhaYeuCau"].AsInt(),
                       need["LevelYeuCau"].AsString());
}

void MenuApRong::OpenMenuNangCap() {
  SceneObject* panel = panelNangCap.Get();
  if (!panel) return;
  // The panel leaves this screen while it is open. Page starts from panelNangCap itself, so its
  // lookups work under either parent.
  if (CrGame::ins && CrGame::ins->trencung) panel->SetParent(CrGame::ins->trencung.Get(), true);
  panel->SetActive(true);
  panel->SetAsFirstSibling();
}

void MenuApRong::CloseMenuNangCap() {
  SceneObject* panel = panelNangCap.Get();
  if (!panel) return;
  // Undoes the move made by OpenMenuNangCap, so the hidden panel belongs to this screen again.
  panel->SetParent(sceneObject(), true);
  panel->SetActive(false);
}

// The two pages exclude each other, and the description board is shown and hidden together with
// the breakthrough page.
void MenuApRong::BtnGdNangCap() {
  if (SceneObject* o = Page("objNangCap")) o->SetActive(true);
  if (SceneObject* o = Page("objDotPha")) o->SetActive(false);
  if (SceneObject* o = Page("imgChiSoDotPha")) o->SetActive(false);
}

void MenuApRong::BtnGdDotPha() {
  if (SceneObject* o = Page("objDotPha")) o->SetActive(true);
  if (SceneObject* o = Page("imgChiSoDotPha")) o->SetActive(true);
  if (SceneObject* o = Page("objNangCap")) o->SetActive(false);
}

void MenuApRong::LoadItemNangCapDangCo() {
  SceneObject* rows = Under(Page("objNangCap"), "itemall");
  const Inventory* bag = Inventory::ins.Get();
  for (int i = 0; i < static_cast<int>(kThuoc.size()); ++i) {
    // Row i shows potion kThuoc[i], so the rows of the template must keep the order of that array.
    const int owned = bag ? bag->GetItem(kThuoc[static_cast<std::size_t>(i)]) : 0;
    Write(TextOn(ChildAt(ChildAt(rows, i), 1)), std::to_string(owned));
  }
}

void MenuApRong::ChonONangCap() {
  // The choice is frozen while AnimExp runs, which clears the flag at its end.
  if (dangnangcap) return;
  SceneObject* pressed = careui::Pressed();
  if (!pressed || !pressed->parent()) return;
  // The name of the pressed object is sent to the server as "ItemChon" and used as the bag key, so
  // the template must name these objects after the items. The frame is placed on the parent, the
  // whole slot.
  itemChonNangCap = std::string(pressed->name());
  if (SceneObject* frame = objChon.Get()) {
    frame->SetPosition(pressed->parent()->position());
    frame->SetActive(true);
  }
}

void MenuApRong::BtnNangCap() {
  if (dangnangcap) return;
  if (itemChonNangCap.empty()) {
    careui::Notice(kChuaChonThuoc);
    return;
  }
  RequestJson data;
  data["ItemChon"] = itemChonNangCap;
  net::Send("MenuApRong", 
      kClass, "NangCap", data,
      [self = engine::Ref<MenuApRong>(this), item = itemChonNangCap](const RequestJson& ans) {
        MenuApRong* s = self.Get();
        // AnswerOk runs first, so a refusal still shows its notice when the screen has gone.
        if (!AnswerOk(ans) || !s) return;
        s->dangnangcap = true;
        if (Inventory::ins) Inventory::ins->AddItem(item, -ans["trusoluong"].AsInt());
        s->LoadItemNangCapDangCo();
        s->StartRoutine(s->AnimExp(ans));
      });
}

void MenuApRong::PlayLevelAnim() {
  SceneObject* o = Page("animLongAp");
  if (auto* anim = o ? o->GetComponent<engine::Animator>() : nullptr) anim->Play("animLongAp");
}

// Walks the bar through one entry of the four per-level lists at a time, then settles on the
// server's final values. The answer is taken by value because the routine outlives the callback
// that started it, and the widgets are held as Refs because they may vanish during a wait.
engine::Routine MenuApRong::AnimExp(RequestJson ans) {
  const RequestJson levels = ans["leveltungcap"], maxes = ans["maxexptungcap"],
                    times = ans["giamthoigiantungcap"], candies = ans["giamkeotungcap"];
  // The shortest list sets the number of steps, so no index runs past an end. With n at 0 the walk
  // is skipped, but the final text is still written and the flag cleared.
  const int n = std::min({levels.Count(), maxes.Count(), times.Count(), candies.Count()});
  if (n != levels.Count() || n != maxes.Count() || n != times.Count() || n != candies.Count()) {
    debug::LogWarning("MenuApRong: the level steps of the upgrade answer differ in length; " +
                      std::to_string(n) + " are shown");
  }
  SceneObject* up = Page("objNangCap");
  engine::Ref<engine::Text> txtExp = TextOn(Under(up, "txtExp"));
  engine::Ref<engine::Text> txtlevel = TextOn(Under(up, "txtlevel"));
  engine::Ref<engine::Image> bar =
      Under(up, "fill") ? Under(up, "fill")->GetComponent<engine::Image>() : nullptr;
  engine::Ref<SceneObject> anchor = Under(up, "transformanim");
  const float e = ans["expLongAp"].AsFloat(), m0 = ans["maxExpLongAp"].AsFloat();
  const std::string done = ans["expLongAp"].AsString() + "/" + ans["maxExpLongAp"].AsString();
  // One level waits 0.01 s per percent, about a second for a full bar. Three levels start at about
  // 0.0033 s, and with two or more each step is 1% faster than the last.
  float speed = 2.0f * static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    // The first pass continues from the fill on screen; later passes start from an empty bar.
    float p = i == 0 && bar ? bar->fillAmount * 100 : 0;
    float j = p;
    bool levelUp = false;
    while (j < 100) {
      p += 1;
      const float m = maxes[i].AsFloat();
      const float v = m * p / 100;
      Write(txtExp.Get(), engine::text::ToString(static_cast<long long>(std::floor(v))) + "/" +
                              engine::text::ToString(m));
      if (bar) bar->fillAmount = m > 0 ? v / m : 1;
      if (j == 99) levelUp = true;
      // Ends the walk inside the last level. With a final 30/200 and maxima 100 and 200, the first
      // pass runs to 100 because its maximum differs; the second stops at 15 percent, where v is
      // 30.
      if (v >= e && m == m0) {
        Write(txtExp.Get(), done);
        break;
      }
      co_await engine::Wait(0.02f / speed);
      if (n >= 2) speed *= 1.01f;
      j += 1;
    }
    if (levelUp) {
      PlayLevelAnim();
      PutEffect(panelNangCap.Get(), anchor.Get());
    }
    Write(txtlevel.Get(), "Cấp " + levels[i].AsString());
    WriteReduction(times[i].AsString(), ans["GiamThoiGianDotPha"].AsString(), candies[i].AsString(),
                   ans["GiamKeoDotPha"].AsString());
  }
  // Replaces the rounded running figure with the exact server values, also when no step was shown.
  Write(txtExp.Get(), done);
  dangnangcap = false;
}

void MenuApRong::BtnDotPha() {
  net::Send("MenuApRong", kClass, "DotPha",
                      [self = engine::Ref<MenuApRong>(this)](const RequestJson& ans) {
                        if (MenuApRong* s = self.Get(); s && AnswerOk(ans)) s->ResultDotPha(ans);
                      });
}

void MenuApRong::ResultDotPha(const RequestJson& ans) {
  const int level = ans["levelDotPha"].AsInt();
  if (level < 0 || level > kDotPhaToiDa) {
    debug::LogWarning("MenuApRong: breakthrough level " + std::to_string(level) +
                      " is out of range");
  }
  // Keeps the level usable as an index into the numerals and as a count of stars, even when the
  // server sends one out of range.
  const int shown = std::clamp(level, 0, kDotPhaToiDa);
  SceneObject* down = Page("objDotPha");
  Write(TextOn(Under(down, "txtleveldotpha")),
        "Cấp đột phá " + (shown < static_cast<int>(levelLaMa.size())
                              ? levelLaMa[static_cast<std::size_t>(shown)]
                              : std::string()));
  const std::string next =
      shown < kDotPhaToiDa ? [&] {
        // Found by name, not by position, because LoadHienChiSoDotPha changes the order of the
        // children. Reaching level 3 shows text "3", the one for the next breakthrough.
        const engine::Text* t = TextOn(Page("imgChiSoDotPha") ? Page("imgChiSoDotPha")->FindChild(std::to_string(shown))
                                                             : nullptr);
        return t ? t->text.value() : std::string();
      }()
                           : std::string(kToiDa);
  Write(TextOn(Under(down, "txtdotpha")), next);
  LoadHienChiSoDotPha(shown);
  PlayLevelAnim();
  if (Inventory* bag = Inventory::ins.Get()) {
    // The price just paid must leave the bag before the new requirement is written, since that
    // reads the bag. With 10 owned, 4 paid and 8 needed next, the row shows a red "6/8".
    bag->AddItem("BuiTien", -ans["YeuCauDotPha"]["BuiTienYeuCau"].AsInt());
    bag->AddItem("DaDotPha", -ans["YeuCauDotPha"]["DaDotPhaYeuCau"].AsInt());
  }
  const RequestJson need = ans["YeuCauDotPhanew"];
  LoadItemYeuCauDotPha(need["BuiTienYeuCau"].AsInt(), need["DaDotPhaYeuCau"].AsInt(),
                       need["LevelYeuCau"].AsString());
  WriteReduction(ans["GiamThoiGian"].AsString(), ans["GiamThoiGianDotPha"].AsString(),
                 ans["GiamKeo"].AsString(), ans["GiamKeoDotPha"].AsString());
}

void MenuApRong::LoadHienChiSoDotPha(int level) {
  SceneObject* g = Page("imgChiSoDotPha");
  if (!g) return;
  // Moves every description in front of the cover in child order, so each call starts from the
  // same arrangement. The last two children, the cover and one more, are not counted.
  for (int a = 0; a + 2 < g->ChildCount(); ++a) {
    if (SceneObject* t = g->FindChild(std::to_string(a))) t->SetAsFirstSibling();
  }
  SceneObject* cover = g->FindChild("imgden");
  for (int b = 0; cover && b < level; ++b) {
    SceneObject* t = g->FindChild(std::to_string(b));
    if (!t) continue;
    const int d = cover->GetSiblingIndex();
    // Puts the text directly after the cover. Taking out a text that stood before the cover shifts
    // the cover down by one, hence d in that case and d + 1 otherwise. The cover's index is read
    // anew on each pass because of that shift.
    t->SetSiblingIndex(t->GetSiblingIndex() < d ? d : d + 1);
  }
  SceneObject* stars = Under(Page("objDotPha"), "objSao");
  // Stars light up from the last child backwards: level 3 lights children 7, 6 and 5.
  for (int k = kDotPhaToiDa - 1; k >= kDotPhaToiDa - level && k >= 0; --k) {
    if (auto* img = ChildAt(stars, k) ? stars->Child(k)->GetComponent<engine::Image>() : nullptr) {
      img->sprite = spriteNgoiSaoSang;
    }
  }
}

void MenuApRong::LoadItemYeuCauDotPha(int yeucauBuiTien, int yeuCauDaDotPha,
                                      const std::string& levelyeucau) {
  SceneObject* down = Page("objDotPha");
  SceneObject* rows = Under(down, "itemall");
  Write(TextOn(ChildAt(ChildAt(rows, 0), 1)), Requirement("BuiTien", yeucauBuiTien));
  Write(TextOn(ChildAt(ChildAt(rows, 1), 1)), Requirement("DaDotPha", yeuCauDaDotPha));
  // The hint appears only while the player is too low: a need of "30" shows at level 25 and is
  // blank at 30. An unreadable need counts as 0 and shows nothing.
  const bool below = PlayerLevel() < engine::text::ParseInt(levelyeucau).value_or(0);
  Write(TextOn(Under(down, "txtyeucaulevel")), below ? "Đạt cấp độ " + levelyeucau : std::string());
}

}  // namespace game
