/*
 * Runs the screen that feeds gems to the mountain and counts down the bonus they give. ParseData
 * fills the gem list and resumes a running absorption; otherwise a pressed row picks the gem,
 * TangSoLuong sets the quantity and HapThu sends both to the server. An accepted answer stores the
 * remaining time in CrGame, and Update reads it until it runs out and the panel returns. A
 * non-empty txthientai marks an absorption as running, while settime keeps Update counting.
 */
#include "game/care/MenuHapThuNgoc.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "game/care/GemScreens.h"
#include "game/island/NuiLua.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"

namespace game {

namespace {

void Write(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* text = t.Get()) text->text = std::move(s);
}

void ShowImage(const engine::Ref<engine::Image>& img, engine::SpritePtr sprite) {
  engine::Image* i = img.Get();
  if (i == nullptr) return;
  i->sprite = std::move(sprite);
  i->SetNativeSize();
  i->sceneObject()->SetActive(true);
}

void ShowObject(engine::Component* c, bool shown) {
  if (c != nullptr) c->sceneObject()->SetActive(shown);
}

// The part before the first '-': "ngocdo-2" gives "ngocdo", the form that GetName and ChiSo
// compare against.
std::string Kind(const std::string& namengoc) { return engine::text::Split(namengoc, '-')[0]; }

// The running absorption's seconds left, kept by the shell.
float TimeLeft() { return CrGame::ins ? CrGame::ins->timeNuiThanBi : 0.f; }
void SetTimeLeft(float seconds) {
  if (CrGame::ins) CrGame::ins->timeNuiThanBi = seconds;
}

}  // namespace

engine::SceneObject* MenuHapThuNgoc::objhapthu() const {
  engine::SceneObject* body = engine::ChildAt(sceneObject(), 0);
  return body != nullptr ? body->FindChild("objhapthu") : nullptr;
}

void MenuHapThuNgoc::ShowPanel(bool shown) const {
  if (engine::SceneObject* panel = objhapthu()) panel->SetActive(shown);
}

void MenuHapThuNgoc::ParseData(const RequestJson& json) {
  const RequestJson dataa = json["dataa"];
  for (const RequestJson& gem : dataa["allngoc"].Children()) {
    const std::string name = gem["namengoc"].AsString();
    if (name.find('+') != std::string::npos) continue;
    AddTuiNgoc(name, gem["soluong"].AsInt());
  }
  // Both tables must be in place before the text below is built, because LoadTxtHienTai looks the
  // bonus up in chisohapthu.
  chisohapthu = dataa["chisohapthu"];
  thoigianhapthu = dataa["thoigianhapthu"];
  const std::string ngoc = json["HapThuNgoc"]["ngoc"].AsString();
  // An empty name means that nothing is being absorbed. Otherwise the screen is put in the state
  // HapThu leaves after an accepted answer: panel hidden, glow shown, countdown on.
  if (!ngoc.empty()) {
    ShowImage(imgNgoc, Inventory::LoadSprite(ngoc));
    SetTimeLeft(json["time"].AsFloat());
    ShowPanel(false);
    ShowObject(animChonNgoc.Get(), true);
    settime = true;
    Write(txthientai, LoadTxtHienTai(ngoc, json["timehientai"].AsFloat()));
  }
  sceneObject()->SetActive(true);
}

void MenuHapThuNgoc::Update() {
  if (!settime) return;
  const float t = TimeLeft();
  // The countdown ends at one second, not at zero: 1.5 is still shown, while 1.0 falls through and
  // finishes the absorption.
  if (t > 1) {
    Write(txtTime, CrGame::ParseTime(t));
    return;
  }
  settime = false;
  ShowObject(imgNgoc.Get(), false);
  Write(txtTime, CrGame::ParseTime(0));
  ShowPanel(true);
  // Emptying this text is what lets ChonNgocKham accept a press again; clearing namengoc then
  // makes HapThu and TangSoLuong wait for a new choice.
  Write(txthientai, "");
  namengoc.clear();
  ShowObject(animChonNgoc.Get(), false);
}

void MenuHapThuNgoc::AddTuiNgoc(const std::string& name, int soluongadd) {
  care::AddGemRow(contentNgoc.Get(), SlotNgoc.Get(), name, soluongadd);
}

void MenuHapThuNgoc::ChonNgocKham() {
  if (txthientai && !txthientai->text.empty()) return;  // an absorption runs
  engine::SceneObject* picture = care::PressedControl();
  // The pressed control is the picture, so its parent is the row. The parent check keeps a press
  // from outside the list from being read as a gem name.
  engine::SceneObject* row = picture != nullptr ? picture->parent() : nullptr;
  if (row == nullptr || row->parent() != contentNgoc.Get()) {
    debug::LogWarning("MenuHapThuNgoc: the pressed gem is not in the list");
    return;
  }
  auto* img = picture->GetComponent<engine::Image>();
  ShowImage(imgNgoc, img != nullptr ? img->sprite : Inventory::LoadSprite(row->name()));
  namengoc = row->name();
  maxsoluong = care::GemCount(row);
  soluong = 1;
  Write(txtSoLuong, "1");
  Write(txtchiso, LoadTxtChiSo(namengoc));
  ShowPanel(true);
}

void MenuHapThuNgoc::TangSoLuong(int soluongg) {
  if (namengoc.empty()) return;  // no gem, no level to preview
  // The lower bound is applied before the upper one. With 5 owned and 1 chosen, +10 gives 11 and
  // then 5, while -10 gives -9 and then 1.
  const int s = std::max(soluong + soluongg, 1);
  soluong = std::min(s, maxsoluong);
  Write(txtSoLuong, std::to_string(soluong));
  Write(txtchiso, LoadTxtChiSo(namengoc));
}

std::string MenuHapThuNgoc::ChiSo(const std::string& name) const {
  const std::string kind = Kind(name);
  std::string v = engine::text::ToString(chisohapthu[name].AsDouble());
  if (kind == "ngoclam" || kind == "ngoctim" || kind == "ngocluc") v += "%";
  return v;
}

std::string MenuHapThuNgoc::LoadTxtChiSo(const std::string& name) const {
  const std::vector<std::string> parts = engine::text::Split(name, '-');
  const auto level = parts.size() > 1 ? engine::text::ParseInt(parts[1]) : std::nullopt;
  // The level indexes thoigianhapthu, so it must lie between 0 and Count() - 1; the cast below
  // relies on this check.
  if (!level || *level < 0 || *level >= thoigianhapthu.Count()) {
    debug::LogWarning("MenuHapThuNgoc: no absorption time for the gem \"" + name + "\"");
    return {};
  }
  // Time grows with the quantity but the bonus does not: if level 2 takes 600 seconds, three
  // "ngocdo-2" gems run for 1800 seconds with the bonus of one.
  const double seconds = thoigianhapthu[static_cast<int>(*level)].AsDouble() * soluong;
  return "<color=red>Hấp Thụ:</color> Tăng thêm <color=yellow>" + ChiSo(name) + "</color><color=lime> " +
         GetName(parts[0]) + "</color> trong <color=red>" + CrGame::ParseTime(static_cast<float>(seconds)) +
         "</color>";
}

std::string MenuHapThuNgoc::LoadTxtHienTai(const std::string& name, float timee) const {
  return "<color=lime>Hiện tại:</color> Tăng thêm <color=yellow>" + ChiSo(name) + "</color><color=lime> " +
         GetName(Kind(name)) + "</color> trong <color=red>" + CrGame::ParseTime(timee) + "</color>";
}

std::string MenuHapThuNgoc::GetName(std::string_view s) {
  if (s == "ngocdo") return "<color=#ff0000ff>Sức Đánh</color>";
  if (s == "ngoctim") return "<color=#ff00ffff>Chí Mạng</color>";
  if (s == "ngocvang") return "<color=#ffff00ff>Máu</color>";
  if (s == "ngocluc") return "<color=#00ffffff>Né</color>";
  if (s == "ngoclam") return "<color=#00ff00ff>Hút Máu</color>";
  return {};
}

void MenuHapThuNgoc::HapThu() {
  if (namengoc.empty()) {
    care::GemNotice(kChuaChonNgoc);
    return;
  }
  RequestJson j = net::Request("HapThuNgoc", "HapThu");
  j["data"]["namengoc"] = namengoc;
  j["data"]["soluong"] = std::to_string(soluong);
  // The gem and quantity are copied into the callback, so the answer is booked against what was
  // sent even if the choice changes meanwhile.
  net::Send("MenuHapThuNgoc", j, [self = engine::Ref<MenuHapThuNgoc>(this), gem = namengoc,
                           n = soluong](const RequestJson& ans) {
    if (ans["status"].AsString() != "0") {
      care::GemNotice(ans["message"].AsString());
      return;
    }
    // Item count, time and mountain colour live outside this screen, so they are updated before
    // the check below and stay right when the screen was closed during the request.
    if (Inventory::ins) Inventory::ins->AddItem(gem, -n);
    SetTimeLeft(ans["time"].AsFloat());
    if (const auto mau = ParseMauNgoc(Kind(gem)); mau && NuiLua::Instance) {
      NuiLua::Instance->MauNgoc = *mau;
    } else if (!mau) {
      debug::LogWarning("MenuHapThuNgoc: \"" + gem + "\" is of no gem colour");
    }
    MenuHapThuNgoc* screen = self.Get();
    if (screen == nullptr) return;
    screen->AddTuiNgoc(gem, -n);
    screen->ShowPanel(false);
    // Reads back the time stored above, so SetTimeLeft has to come first.
    Write(screen->txthientai, screen->LoadTxtHienTai(gem, TimeLeft()));
    screen->settime = true;
    Write(screen->txtchiso, "");
    if (engine::Animator* glow = screen->animChonNgoc.Get()) {
      glow->sceneObject()->SetActive(true);
      glow->Play("effhapthu1");
    }
  });
}

void MenuHapThuNgoc::Exit() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuHapThuNgoc");
}

}  // namespace game
