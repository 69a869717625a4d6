#include "game/care/KhamNgoc.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "game/net/debug.h"
#include "game/net/GamIns.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Inventory.h"

namespace game {

namespace {

engine::Text* CountText(engine::SceneObject* row) {
  if (row == nullptr || row->ChildCount() == 0) return nullptr;
  engine::SceneObject* picture = row->Child(0);
  return picture->ChildCount() > 0 ? picture->Child(0)->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

void KhamNgoc::AddTuiNgoc(const std::string& namengoc, int soluongadd) {
  engine::SceneObject* list = contentNgoc.Get();
  if (list == nullptr) return;
  if (engine::SceneObject* row = list->FindChild(namengoc)) {
    engine::Text* count = CountText(row);
    const long long had = count != nullptr ? engine::text::ParseInt(count->text).value_or(0) : 0;
    const long long total = had + soluongadd;
    if (count != nullptr) count->text = std::to_string(total);
    if (total <= 0) engine::Destroy(row);
    return;
  }
  if (!SlotNgoc) {
    debug::LogWarning("KhamNgoc: no gem row template");
    return;
  }
  engine::SceneObject* row = engine::Instantiate(SlotNgoc.Get(), list);
  row->SetName(namengoc);
  row->SetActive(true);
  if (engine::Text* count = CountText(row)) count->text = std::to_string(soluongadd);
  if (row->ChildCount() > 0) {
    if (auto* picture = row->Child(0)->GetComponent<engine::Image>()) {
      picture->sprite = Inventory::LoadSprite(namengoc);
      picture->SetNativeSize();
    }
  }
}

namespace {

float Ratio(double a, double b) { return b != 0 ? static_cast<float>(a / b) : 0.f; }

// A number sent quoted or bare; 0 when it does not read as one.
double Num(const EventJson& v) { return engine::text::ParseDouble(v.Text()).value_or(0); }

void Fill(const engine::Ref<engine::Image>& img, float amount) {
  if (engine::Image* i = img.Get()) i->fillAmount = amount;
}

void Write(const engine::Ref<engine::Text>& t, std::string s) {
  if (engine::Text* text = t.Get()) text->text = std::move(s);
}

}  // namespace

void KhamNgoc::HienThi(const EventJson& data) {
  const EventJson all = data["allngoc"];
  for (int i = 0, n = all.Count(); i < n; ++i) {
    AddTuiNgoc(all[i]["namengoc"].Text(), engine::text::ParseInt(all[i]["soluong"].Text()).value_or(0));
  }
  engine::Image* last = nullptr;
  engine::SceneObject* sockets = oNgoc.Get();
  for (int k = 0; k < 3 && sockets != nullptr && k < sockets->ChildCount(); ++k) {
    engine::SceneObject* socket = sockets->Child(k);
    const std::string name = data["ngocrong"]["ngoc" + std::to_string(k + 1)]["name"].Text();
    if (k > 0) {
      if (name == "lock") continue;
      if (socket->ChildCount() > 2) socket->Child(2)->SetActive(false);
    }
    if (name.empty() || socket->ChildCount() < 2) continue;
    socket->Child(0)->SetActive(true);
    engine::SceneObject* gem = socket->Child(1);
    gem->SetActive(true);
    gem->SetName(name);
    if (auto* img = gem->GetComponent<engine::Image>()) {
      img->sprite = Inventory::LoadSprite(name);
      last = img;
    }
  }
  const EventJson bars = data["thanhchiso"];
  Fill(maskHp, Ratio(Num(bars["hp"]), Num(bars["maxhp"])));
  Fill(maskSatthuong, Ratio(Num(bars["dame"]), Num(bars["maxdame"])));
  const EventJson bonus = data["chisongoc"];
  Fill(maskChiMang, static_cast<float>(Num(bonus["tilechimang"]) / 100));
  Fill(maskNeTranh, static_cast<float>(Num(bonus["netranh"]) / 100));
  Fill(MaskHutHp, static_cast<float>(Num(bonus["hutmau"]) / 100));
  Write(txtHp, "+" + bonus["hp"].Text());
  Write(txtSatThuong, "+" + bonus["sucdanh"].Text());
  Write(txtchimang, "+" + bonus["tilechimang"].Text() + "%");
  Write(txtnetranh, "+" + bonus["netranh"].Text() + "%");
  Write(txthuthp, "+" + bonus["hutmau"].Text() + "%");
  if (AllMenu::ins && animRong) {
    AllMenu::ins->LoadRongGiaoDien(data["nameobject"].Text(), animRong.Get(), 1, false, "RongGiaoDien", {});
  }
  if (last != nullptr) {
    last->SetNativeSize();
    GamIns::ResizeItem(last, 120);
  }
}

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
