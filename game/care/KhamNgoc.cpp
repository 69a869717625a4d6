/*
 * Shows a dragon's three gem sockets, its bonus values and the player's gems, and lets gems be
 * set, removed and a socket unlocked. Mo opens the screen from a server push and HienThi fills it.
 * Each later change goes out as a request, and the sockets and counts are altered only once the
 * answer reports success. Answers can arrive after the screen is closed, so the callbacks hold a
 * Ref and test it. The gem names stored on the list rows and socket pictures are what the later
 * requests and count changes are built from.
 */
#include "game/care/KhamNgoc.h"

#include <functional>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Selectable.h"
#include "game/care/GemScreens.h"
#include "game/net/GamIns.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/Confirm.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

// Changes only the list on this screen, by a signed amount: -1 after inlaying, +1 after removal.
// The bag keeps its own count, so those callers also call Inventory::AddNgoc; leaving one out
// would make the two disagree.
void KhamNgoc::AddTuiNgoc(const std::string& namengoc, int soluongadd) {
  care::AddGemRow(contentNgoc.Get(), SlotNgoc.Get(), namengoc, soluongadd);
}

namespace {

constexpr const char* kThanhCong = "thành công";
constexpr int kFitSize = 120;

// A maximum of 0, which is also what a missing or unreadable number becomes, gives an empty bar
// instead of a division by zero.
float Ratio(double a, double b) { return b != 0 ? static_cast<float>(a / b) : 0.f; }

// The text of a value of either tree: an island push (EventJson) or a
// request answer (RequestJson).
std::string TextOf(const EventJson& v) { return v.Text(); }
std::string TextOf(const RequestJson& v) { return v.AsString(); }

// A number sent quoted or bare; 0 when it does not read as one.
template <class Json>
double Num(const Json& v) {
  return engine::text::ParseDouble(TextOf(v)).value_or(0);
}

void Fill(const engine::Ref<engine::Image>& img, float amount) {
  if (engine::Image* i = img.Get()) i->fillAmount = amount;
}

void Write(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* text = t.Get()) text->text = std::move(s);
}

// The socket k (0..2) answer name: "ngocrong"."ngoc<k+1>"."name".
template <class Json>
std::string SocketName(const Json& d, int k) {
  // Sockets count from 0 here but from 1 in the data, so k = 0 reads "ngoc1". An empty result
  // means no gem, and "lock" marks a locked socket; callers must test for both before treating it
  // as a gem.
  return TextOf(d["ngocrong"]["ngoc" + std::to_string(k + 1)]["name"]);
}

// Shows the gem `name` in a socket (its remove button and its picture).
engine::Image* ShowGem(engine::SceneObject* socket, const std::string& name) {
  // Returns the picture so the caller can size it, or null when the socket lacks its two children
  // or the image. The gem's name is stored on the picture object, and ThaoNgoc reads it back to
  // know which gem returns to the list.
  if (socket->ChildCount() < 2) return nullptr;
  socket->Child(0)->SetActive(true);
  engine::SceneObject* gem = socket->Child(1);
  gem->SetActive(true);
  gem->SetName(name);
  auto* img = gem->GetComponent<engine::Image>();
  if (img != nullptr) img->sprite = Inventory::LoadSprite(name);
  return img;
}

void FitLast(engine::Image* last) {
  if (last == nullptr) return;
  last->SetNativeSize();
  GamIns::ResizeItem(last, kFitSize);
}

// The id is the name of the object TfrongInfo points at, read at the moment of the call. With no
// such object the result is empty.
std::string DragonId() {
  CrGame* game = CrGame::ins.Get();
  engine::SceneObject* dragon = game != nullptr ? game->TfrongInfo.Get() : nullptr;
  return dragon != nullptr ? dragon->name() : std::string();
}

// An inlay or removal answer: success on "tb" "thành công"; otherwise its
// "tb" is shown, or the road's "message" when it carries no "tb" (a
// transport failure).
bool GemAnswerOk(const RequestJson& ans) {
  if (ans.Has("tb")) {
    if (ans["tb"].AsString() == kThanhCong) return true;
    care::GemNotice(ans["tb"].AsString());
    return false;
  }
  care::GemNotice(ans["message"].AsString());
  return false;
}

}  // namespace

// Works for both the push and the request answer through the TextOf overloads. The rates arrive as
// percentages: 25 fills a mask to 0.25 and is written as "+25%". hp and sucdanh are plain amounts
// and only get a text.
template <class Json>
void KhamNgoc::HienChiSoNgoc(const Json& bonus) {
  Fill(maskChiMang, static_cast<float>(Num(bonus["tilechimang"]) / 100));
  Fill(maskNeTranh, static_cast<float>(Num(bonus["netranh"]) / 100));
  Fill(MaskHutHp, static_cast<float>(Num(bonus["hutmau"]) / 100));
  Write(txtHp, "+" + TextOf(bonus["hp"]));
  Write(txtSatThuong, "+" + TextOf(bonus["sucdanh"]));
  Write(txtchimang, "+" + TextOf(bonus["tilechimang"]) + "%");
  Write(txtnetranh, "+" + TextOf(bonus["netranh"]) + "%");
  Write(txthuthp, "+" + TextOf(bonus["hutmau"]) + "%");
}

// Gem counts are added to what the list already holds, not set, so this expects a screen whose gem
// list is still empty.
void KhamNgoc::HienThi(const EventJson& data) {
  const EventJson all = data["allngoc"];
  for (int i = 0, n = all.Count(); i < n; ++i) {
    AddTuiNgoc(all[i]["namengoc"].Text(), engine::text::ParseInt(all[i]["soluong"].Text()).value_or(0));
  }
  engine::Image* last = nullptr;
  engine::SceneObject* sockets = oNgoc.Get();
  for (int k = 0; k < 3 && sockets != nullptr && k < sockets->ChildCount(); ++k) {
    engine::SceneObject* socket = sockets->Child(k);
    const std::string name = SocketName(data, k);
    if (k > 0) {
      // Only the second and third sockets can be locked. A locked one is left as the template
      // shows it; otherwise its cover, child 2, goes away before the empty test below, so an open
      // socket without a gem loses its cover too.
      if (name == "lock") continue;
      if (socket->ChildCount() > 2) socket->Child(2)->SetActive(false);
    }
    if (name.empty()) continue;
    if (engine::Image* img = ShowGem(socket, name)) last = img;
  }
  const EventJson bars = data["thanhchiso"];
  // Each bar shows the value's share of its maximum: 300 of 1200 fills a quarter.
  Fill(maskHp, Ratio(Num(bars["hp"]), Num(bars["maxhp"])));
  Fill(maskSatthuong, Ratio(Num(bars["dame"]), Num(bars["maxdame"])));
  HienChiSoNgoc(data["chisongoc"]);
  if (AllMenu::ins && animRong) {
    AllMenu::ins->LoadRongGiaoDien(data["nameobject"].Text(), animRong.Get(), 1, false, "RongGiaoDien", {});
  }
  FitLast(last);
}

// Expects the bare kind without a level, and gives an empty string for a kind it does not know.
std::string KhamNgoc::GetName(std::string_view s) {
  if (s == "ngocdo") return "<color=#ff0000ff>Đỏ</color>";
  if (s == "ngoctim") return "<color=#ff00ffff>Tím</color>";
  if (s == "ngocvang") return "<color=#ffff00ff>Vàng</color>";
  if (s == "ngocluc") return "<color=#00ffffff>Lục</color>";
  if (s == "ngoclam") return "<color=#00ff00ff>Lam</color>";
  return {};
}

// The gem name is split at "-" into kind and level: "ngocdo-3" asks about a level 3 "Đỏ" gem.
// Without a "-" the level is left blank.
std::string KhamNgoc::CauHoiKham(std::string_view namengoc) {
  const std::vector<std::string> parts = engine::text::Split(namengoc, '-');
  const std::string level = parts.size() > 1 ? parts[1] : std::string();
  return "Bạn muốn khảm ngọc " + GetName(parts[0]) + " cấp <color=#ff0000ff>" + level +
         "</color> vào rồng ?";
}

void KhamNgoc::ChonNgocKham() {
  engine::SceneObject* pressed = care::PressedControl();
  engine::SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) {
    debug::LogWarning("KhamNgoc: the pressed gem has no row");
    return;
  }
  // Copied before the dialog opens, as the row may be destroyed while the player decides. The
  // dragon's id, by contrast, is read only on confirming.
  const std::string gem = row->name();
  shell::Confirm("KhamNgoc", CauHoiKham(gem), [self = engine::Ref<KhamNgoc>(this), gem] {
    if (KhamNgoc* screen = self.Get()) screen->Kham(gem, DragonId());
  });
}

void KhamNgoc::Kham(const std::string& namengoc, const std::string& idrong) {
  AudioManager::PlaySound("soundClick");
  RequestJson j = net::Request("Palvenor", "KhamNgoc");
  j["data"]["idrong"] = idrong;
  j["data"]["ngoc"] = namengoc;
  net::Send("KhamNgoc", j, [self = engine::Ref<KhamNgoc>(this), namengoc](const RequestJson& ans) {
    KhamNgoc* screen = self.Get();
    if (screen != nullptr && GemAnswerOk(ans)) {
      engine::Image* last = nullptr;
      engine::SceneObject* sockets = screen->oNgoc.Get();
      for (int k = 0; sockets != nullptr && k < 3 && k < sockets->ChildCount(); ++k) {
        const std::string name = SocketName(ans, k);
        // The answer describes all three sockets, so each one that names a gem is redrawn, not
        // just the one that changed.
        if (name.empty() || name == "lock") continue;
        if (engine::Image* img = ShowGem(sockets->Child(k), name)) last = img;
      }
      screen->HienChiSoNgoc(ans["chisongoc"]);
      screen->AddTuiNgoc(namengoc, -1);
      if (Inventory::ins) Inventory::ins->AddNgoc(namengoc, -1);
      FitLast(last);
    }
    // Outside the success test, so the confirm dialog closes after a refusal as well, and even
    // when the gem screen has gone.
    if (AllMenu::ins) {
      if (engine::SceneObject* dialog = AllMenu::ins->Cached("MenuXacNhan")) dialog->SetActive(false);
    }
  });
}

void KhamNgoc::ThaoNgoc() {
  engine::SceneObject* pressed = care::PressedControl();
  engine::SceneObject* socket = pressed != nullptr ? pressed->parent() : nullptr;
  // The parent check makes sure the sibling index below really is a socket number, and the child
  // count makes Child(1) valid.
  if (socket == nullptr || socket->parent() != oNgoc.Get() || socket->ChildCount() < 2) {
    debug::LogWarning("KhamNgoc: the pressed remove button is not in a gem socket");
    return;
  }
  // The server counts sockets from 1, so the first socket is sent as "1".
  const int vitri = socket->GetSiblingIndex() + 1;
  const std::string gem = socket->Child(1)->name();
  engine::Ref<engine::Button> button = pressed->GetComponent<engine::Button>();
  // Disabled until the answer arrives, so one gem cannot be requested twice. The callback enables
  // it again on success and on refusal, if the button still exists.
  if (button) button->interactable = false;
  AudioManager::PlaySound("soundClick");
  RequestJson j = net::Request("Palvenor", "ThaoNgoc");
  j["data"]["vitri"] = std::to_string(vitri);
  j["data"]["idrong"] = DragonId();
  net::Send("KhamNgoc", j, [self = engine::Ref<KhamNgoc>(this), gem, button](const RequestJson& ans) {
    KhamNgoc* screen = self.Get();
    if (screen != nullptr && GemAnswerOk(ans)) {
      engine::SceneObject* sockets = screen->oNgoc.Get();
      for (int k = 0; sockets != nullptr && k < 3 && k < sockets->ChildCount(); ++k) {
        engine::SceneObject* s = sockets->Child(k);
        // A socket the answer still names is kept, "lock" included; only those reported empty lose
        // their remove button and picture.
        if (!SocketName(ans, k).empty() || s->ChildCount() < 2) continue;
        s->Child(0)->SetActive(false);
        s->Child(1)->SetActive(false);
      }
      screen->HienChiSoNgoc(ans["chisongoc"]);
      screen->AddTuiNgoc(gem, 1);
      if (Inventory::ins) Inventory::ins->AddNgoc(gem, 1);
    }
    if (engine::Button* b = button.Get()) b->interactable = true;
  });
}

void KhamNgoc::MoKhoa() {
  shell::Confirm("KhamNgoc", kHoiMoKhoa, [self = engine::Ref<KhamNgoc>(this)] {
    if (KhamNgoc* screen = self.Get()) screen->Unlock();
  });
}

// This answer is judged by "status", where "0" is success, unlike the inlay and removal answers,
// which use "tb". A refusal is shown even if the screen has been closed.
void KhamNgoc::Unlock() {
  RequestJson j = net::Request("Main", "unlockNgoc");
  j["data"]["idrong"] = DragonId();
  net::Send("KhamNgoc", j, [self = engine::Ref<KhamNgoc>(this)](const RequestJson& ans) {
    if (ans["status"].AsString() != "0") {
      care::GemNotice(ans["message"].AsString());
      return;
    }
    KhamNgoc* screen = self.Get();
    // The path {2, 2} leads to the third socket and its child 2, the same cover that HienThi hides
    // for an unlocked socket.
    if (engine::SceneObject* cover = screen != nullptr ? engine::ChildAt(screen->oNgoc.Get(), {2, 2}) : nullptr) {
      cover->SetActive(false);
    }
  });
}

void KhamNgoc::Exit() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuKhamNgoc");
}

// The screen has to be open before the push is handled, because HienThi writes straight into its
// controls. If the menu or its component is missing, the push data is not used.
void KhamNgoc::Mo(const PushEvent& e) {
  engine::SceneObject* menu = AllMenu::ins ? AllMenu::ins->OpenMenu("MenuKhamNgoc") : nullptr;
  auto* screen = menu != nullptr ? menu->GetComponent<KhamNgoc>() : nullptr;
  if (screen == nullptr) {
    debug::LogWarning("KhamNgoc: no gem screen \"MenuKhamNgoc\"");
    return;
  }
  RunPushHandler(e, [screen](const PushEvent& ev) { screen->HienThi(ev.data); });
}

}  // namespace game
