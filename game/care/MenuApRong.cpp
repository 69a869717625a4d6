#include "game/care/MenuApRong.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SortingGroup.h"
#include "engine/text/Number.h"
#include "game/care/CareUi.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/ItemDragon.h"
#include "game/shell/QuaBay.h"

namespace game {

using careui::ChildAt;
using careui::TextOn;
using engine::SceneObject;

namespace {

constexpr const char* kClass = "LongAp";
constexpr engine::Color kGrey{0.3529412f, 0.3529412f, 0.3529412f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};


bool Shown(SceneObject* o) {
  return o && o->activeSelf();
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get()
                                                     : nullptr;
}

std::string TextOf(SceneObject* o) {
  const engine::Text* t = TextOn(o);
  return t ? t->text.value() : std::string();
}

void Tint(engine::Image* img, engine::Color c) {
  if (img) img->color = c;
}

}  // namespace

SceneObject* MenuApRong::Under(SceneObject* root, std::string_view name) {
  std::deque<SceneObject*> queue;
  if (root) queue.push_back(root);
  while (!queue.empty()) {
    SceneObject* o = queue.front();
    queue.pop_front();
    for (int i = 0; i < o->ChildCount(); ++i) {
      SceneObject* c = o->Child(i);
      if (c->name() == name) return c;
      queue.push_back(c);
    }
  }
  return nullptr;
}

void MenuApRong::Write(engine::Text* t, std::string s) {
  if (t) t->text = std::move(s);
}

bool MenuApRong::AnswerOk(const RequestJson& ans) {
  if (ans["status"].AsString() == "0") return true;
  careui::Notice(ans["message"].AsString());
  return false;
}

namespace {

std::string Integer(double v) {
  return engine::text::ToString(static_cast<long long>(std::floor(v)));
}

int BagCount(std::string_view item) {
  const Inventory* bag = Inventory::ins.Get();
  return bag ? bag->GetItem(item) : 0;
}

}  // namespace

void MenuApRong::Reflect(engine::Reflector<MenuApRong>& r) {
  r.Field("allLongAp", &MenuApRong::allLongAp)
      .Field("btnNuoi", &MenuApRong::btnNuoi)
      .Field("objDangNuoi", &MenuApRong::objDangNuoi)
      .Field("AllbtnNhanRong", &MenuApRong::AllbtnNhanRong)
      .Field("txttime", &MenuApRong::txttime)
      .Field("txtphantram", &MenuApRong::txtphantram)
      .Field("fillphantram", &MenuApRong::fillphantram)
      .Field("animApXong", &MenuApRong::animApXong)
      .Field("imgrongvuachon", &MenuApRong::imgrongvuachon)
      .Field("PanelDieuKienMoKhoa", &MenuApRong::PanelDieuKienMoKhoa)
      .Field("LongApChon", &MenuApRong::LongApChon)
      .Field("panelNangCap", &MenuApRong::panelNangCap)
      .Field("objChon", &MenuApRong::objChon)
      .Field("spriteNgoiSaoSang", &MenuApRong::spriteNgoiSaoSang)
      .Field("levelLaMa", &MenuApRong::levelLaMa)
      .Field("itemChonNangCap", &MenuApRong::itemChonNangCap)
      .Field("dangnangcap", &MenuApRong::dangnangcap)
      .Method("LoadItemDangCo", &MenuApRong::LoadItemDangCo)
      .Method("LoadDra", &MenuApRong::LoadDra)
      .Method("ChonRong", &MenuApRong::ChonRong)
      .Method("CatRong", &MenuApRong::CatRong)
      .Method("BtnNuoi", &MenuApRong::BtnNuoi)
      .Method("NhanRong", &MenuApRong::NhanRong)
      .Method("XemYeuCauMoKhoaLongAp", &MenuApRong::XemYeuCauMoKhoaLongAp)
      .Method("ClosePanelDieuKienMoKhoa", &MenuApRong::ClosePanelDieuKienMoKhoa)
      .Method("XemChiSoRong", &MenuApRong::XemChiSoRong)
      .Method("Exit", &MenuApRong::Exit)
      .Method("OpenMenuNangCap", &MenuApRong::OpenMenuNangCap)
      .Method("CloseMenuNangCap", &MenuApRong::CloseMenuNangCap)
      .Method("BtnGdNangCap", &MenuApRong::BtnGdNangCap)
      .Method("BtnGdDotPha", &MenuApRong::BtnGdDotPha)
      .Method("LoadItemNangCapDangCo", &MenuApRong::LoadItemNangCapDangCo)
      .Method("ChonONangCap", &MenuApRong::ChonONangCap)
      .Method("BtnNangCap", &MenuApRong::BtnNangCap)
      .Method("BtnDotPha", &MenuApRong::BtnDotPha)
      .Method("LoadHienChiSoDotPha", &MenuApRong::LoadHienChiSoDotPha);
}

void MenuApRong::Awake() {
  if (!PanelDieuKienMoKhoa) PanelDieuKienMoKhoa = Under(sceneObject(), "PanelDieuKienMoKhoa");
  LoadItemDangCo();
  LoadItemNangCapDangCo();
}

// ---- template places ------------------------------------------------------------

SceneObject* MenuApRong::Cage(int i) const {
  return i < kCages ? ChildAt(allLongAp.Get(), i) : nullptr;
}

SceneObject* MenuApRong::Holder(int i) const {
  return ChildAt(Cage(i), 0);
}

SceneObject* MenuApRong::Model(int i) const {
  SceneObject* holder = Holder(i);
  for (int k = 0; holder && k < holder->ChildCount(); ++k) {
    if (!holder->Child(k)->isDestroying()) return holder->Child(k);
  }
  return nullptr;
}

SceneObject* MenuApRong::ListContent() const {
  SceneObject* o = sceneObject();
  for (int i : {0, 1, 1, 0, 0}) o = ChildAt(o, i);
  return o;
}

SceneObject* MenuApRong::Page(std::string_view name) const {
  return Under(ChildAt(panelNangCap.Get(), 0), name);
}

bool MenuApRong::Locked(SceneObject* cage) {
  SceneObject* cover = cage ? cage->FindChild("khoa") : nullptr;
  return cover && !cover->isDestroying();
}

bool MenuApRong::Raising(int i) const {
  return Shown(ChildAt(objDangNuoi.Get(), i));
}

bool MenuApRong::Collectable(int i) const {
  return Shown(ChildAt(AllbtnNhanRong.Get(), i));
}

void MenuApRong::PlaceModel(int i, const std::string& kind, char stage, float scale) {
  SceneObject* holder = Holder(i);
  if (!holder || !AllMenu::ins) {
    debug::LogWarning("MenuApRong: no holder in cage " + std::to_string(i) + " or no menu cache");
    return;
  }
  kinds_[static_cast<std::size_t>(i)] = kind;
  AllMenu::ins->LoadRongGiaoDien(kind + stage, holder, 1, true, "RongGiaoDien", {scale, scale, 0});
}

void MenuApRong::MoveFeedControl(int i) {
  SceneObject* cage = Cage(i);
  if (btnNuoi && cage) btnNuoi->SetPosition(cage->position());
}

bool MenuApRong::MarkFirstFree(bool needFree) {
  for (int i = 0; i < kCages; ++i) {
    SceneObject* cage = Cage(i);
    if (!cage || Locked(cage) || Raising(i) || Collectable(i)) continue;
    if (needFree && dangap[static_cast<std::size_t>(i)]) continue;
    engine::SetActive(ChildAt(btnNuoi.Get(), 0), true);
    MoveFeedControl(i);
    return true;
  }
  return false;
}

// ---- opening ----------------------------------------------------------------------

void MenuApRong::ParseData(const RequestJson& data) {
  const RequestJson d = data["data"];
  std::vector<RequestJson> cages;
  for (int i = 0; i < kCages; ++i) {
    cages.push_back(d["LongAp" + std::to_string(i)]);
    if (!cages.back().IsObject()) {
      debug::LogWarning("MenuApRong: the answer has no cage \"LongAp" + std::to_string(i) +
                        "\"; it stays as it is");
    }
  }
  auto present = [&cages](int i) { return cages[static_cast<std::size_t>(i)].IsObject(); };
  // Cage 0 is never locked; a cage the answer leaves out keeps its cover.
  for (int i = 1; i < kCages; ++i) {
    const RequestJson& c = cages[static_cast<std::size_t>(i)];
    if (!present(i) || !c.Has("lock") || c["lock"].AsBool()) continue;
    if (SceneObject* cover = ChildAt(Cage(i), 1)) engine::Destroy(cover);
  }
  for (int i = 0; i < kCages; ++i) {
    const RequestJson& c = cages[static_cast<std::size_t>(i)];
    const RequestJson rong = c["rong"];
    if (!present(i) || !rong.IsObject()) continue;
    const auto k = static_cast<std::size_t>(i);
    idronglongap[k] = rong["id"].AsString();
    dangap[k] = true;
    const float sec = c["sec"].AsFloat();
    if (sec <= 1) {
      engine::SetActive(ChildAt(AllbtnNhanRong.Get(), i), true);
      PlaceModel(i, rong["nameobject"].AsString(), '2', kScaleLon);
    } else {
      engine::SetActive(ChildAt(objDangNuoi.Get(), i), true);
      maxtimeap[k] = c["timeap"].AsFloat();
      timeap[k] = sec;
      PlaceModel(i, rong["nameobject"].AsString(), '1', kScaleNon);
    }
  }
  for (int i = 0; i < kCages; ++i) {
    if (!present(i) || cages[static_cast<std::size_t>(i)]["lock"].AsBool()) continue;
    if (!Cage(i) || Locked(Cage(i)) || Raising(i) || dangap[static_cast<std::size_t>(i)]) continue;
    engine::SetActive(ChildAt(btnNuoi.Get(), 0), true);
    MoveFeedControl(i);
    break;
  }
  LoadDra();
  ParseLevel(data);
  sceneObject()->SetActive(true);
}

void MenuApRong::LoadItemDangCo() {
  SceneObject* body = ChildAt(sceneObject(), 0);
  for (const char* candy : {kKeoBonBon, kKeoSuaBoKobe}) {
    SceneObject* counter = body ? body->FindChild(candy) : nullptr;
    Write(TextOn(ChildAt(counter, 1)), std::to_string(BagCount(candy)));
  }
}

SceneObject* MenuApRong::BagDragon(std::string_view id) const {
  const Inventory* bag = Inventory::ins.Get();
  SceneObject* grid = bag ? bag->TuiRong.Get() : nullptr;
  for (int k = 0; grid && k + 1 < grid->ChildCount(); ++k) {
    SceneObject* slot = grid->Child(k);
    for (int c = 0; c < slot->ChildCount(); ++c) {
      SceneObject* item = slot->Child(c);
      if (!item->isDestroying() && item->name() == id && item->GetComponent<ItemDragon>())
        return item;
    }
  }
  return nullptr;
}

void MenuApRong::LoadDra() {
  SceneObject* content = ListContent();
  if (!content || content->ChildCount() == 0) {
    debug::LogWarning("MenuApRong: the template has no dragon list");
    return;
  }
  for (int i = 1; i < content->ChildCount(); ++i) engine::Destroy(content->Child(i));
  const Inventory* bag = Inventory::ins.Get();
  SceneObject* grid = bag ? bag->TuiRong.Get() : nullptr;
  if (!grid || grid->ChildCount() < 2) return;
  SceneObject* row0 = content->Child(0);
  for (int k = 0; k + 1 < grid->ChildCount(); ++k) {
    SceneObject* slot = grid->Child(k);
    SceneObject* item = careui::IsEmpty(slot) ? nullptr : slot->Child(0);
    auto* dragon = item ? item->GetComponent<ItemDragon>() : nullptr;
    auto* picture = dragon ? ChildAt(item, 0)->GetComponent<engine::Image>() : nullptr;
    const engine::SpritePtr sprite = picture ? picture->sprite.value() : nullptr;
    if (!sprite || !sprite->name().ends_with('1')) continue;
    const std::string p = sprite->name();
    SceneObject* row = engine::Instantiate(row0, content);
    row->SetName(std::string(item->name()));
    if (SceneObject* img = ChildAt(row, 0)) {
      img->SetName(p.substr(0, p.size() - 1));
      if (auto* i = img->GetComponent<engine::Image>()) {
        i->sprite = Inventory::LoadSpriteRong(dragon->nameObjectDragon + "1");
        i->SetNativeSize();
        const bool caged =
            std::find(idronglongap.begin(), idronglongap.end(), item->name()) != idronglongap.end();
        i->color = caged ? kGrey : kWhite;
      }
    }
    Write(TextOn(ChildAt(row, 1)), TextOf(ChildAt(ChildAt(item, 0), 0)));
    Write(TextOn(ChildAt(row, 2)), dragon->txtSao ? dragon->txtSao->text.value() : std::string());
    row->SetActive(true);
  }
}

// ---- choosing ------------------------------------------------------------------

void MenuApRong::ChonRong() {
  SceneObject* picture = careui::Pressed();
  SceneObject* row = picture ? picture->parent() : nullptr;
  if (!row || row->parent() != ListContent()) {
    debug::LogWarning("MenuApRong: the pressed dragon is not in the list");
    return;
  }
  const std::string id(row->name());
  const std::string kind(picture->name());
  for (int i = 0; i < kCages; ++i) {
    if (idronglongap[static_cast<std::size_t>(i)] != id) continue;
    if (Raising(i) || Collectable(i)) return;
    if (SceneObject* model = Model(i)) engine::Destroy(model);
    idronglongap[static_cast<std::size_t>(i)].clear();
    Tint(picture->GetComponent<engine::Image>(), kWhite);
    engine::SetActive(ChildAt(btnNuoi.Get(), 0), true);
    engine::SetActive(ChildAt(btnNuoi.Get(), 1), false);
    return;
  }
  int cage = -1;
  for (int i = 0; i < kCages && cage < 0; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if ((idronglongap[k].empty() || !dangap[k]) && Cage(i) && !Locked(Cage(i))) cage = i;
  }
  if (cage < 0) return;
  RequestJson data;
  data["nameobject"] = kind;
  data["sao"] = TextOf(ChildAt(row, 2));
  engine::Ref<engine::Image> pressed = picture->GetComponent<engine::Image>();
  net::Send(
      "MenuApRong", kClass, "ChonRong", data,
      [self = engine::Ref<MenuApRong>(this), pressed, id, kind, cage](const RequestJson& ans) {
        if (MenuApRong* s = self.Get(); s && AnswerOk(ans))
          s->ResultChonRong(ans, pressed, id, kind, cage);
      });
}

void MenuApRong::ResultChonRong(const RequestJson& ans, const engine::Ref<engine::Image>& pressed,
                                const std::string& id, const std::string& kind, int cage) {
  for (int i = 0; i < kCages; ++i) {
    SceneObject* model = Model(i);
    if (model && !dangap[static_cast<std::size_t>(i)]) engine::Destroy(model);
  }
  if (engine::Image* last = imgrongvuachon.Get()) {
    SceneObject* row = last->sceneObject()->parent();
    const auto it =
        row ? std::find(idronglongap.begin(), idronglongap.end(), row->name()) : idronglongap.end();
    if (it == idronglongap.end() || !dangap[static_cast<std::size_t>(it - idronglongap.begin())]) {
      last->color = kWhite;
    }
  }
  PlaceModel(cage, kind, '1', kScaleNon);
  if (SceneObject* holder = Holder(cage)) holder->SetName(id);
  idronglongap[static_cast<std::size_t>(cage)] = id;
  imgrongvuachon = pressed;
  Tint(pressed.Get(), kGrey);
  MoveFeedControl(cage);
  engine::SetActive(ChildAt(btnNuoi.Get(), 0), false);
  engine::SetActive(ChildAt(btnNuoi.Get(), 1), true);
  LongApChon = static_cast<std::uint8_t>(cage);
  // A price is red while the candies owned (the counter's text) fall short of it.
  SceneObject* body = ChildAt(sceneObject(), 0);
  SceneObject* options = ChildAt(btnNuoi.Get(), 1);
  const std::array<std::string, 2> prices = {ans["giaKeoBonBon"].AsString(),
                                             ans["giaKeoSuaBoKoBe"].AsString()};
  for (int o = 0; o < 2; ++o) {
    const std::string& price = prices[static_cast<std::size_t>(o)];
    SceneObject* counter = body ? body->FindChild(o == 0 ? kKeoBonBon : kKeoSuaBoKobe) : nullptr;
    const int have = engine::text::ParseInt(TextOf(ChildAt(counter, 1))).value_or(0);
    const bool shortOf = have < engine::text::ParseInt(price).value_or(0);
    Write(TextOn(ChildAt(ChildAt(ChildAt(options, o), 0), 0)),
          shortOf ? "<color=red>" + price + "</color>" : price);
  }
}

void MenuApRong::CatRong() {
  SceneObject* cage = careui::Pressed();
  if (!cage || cage->parent() != allLongAp.Get()) {
    debug::LogWarning("MenuApRong: the pressed cage is not one of the incubator's");
    return;
  }
  const int i = cage->GetSiblingIndex();
  SceneObject* holder = Holder(i);
  SceneObject* model = Model(i);
  if (!model || Raising(i) || (i < kCages && dangap[static_cast<std::size_t>(i)])) return;
  engine::Destroy(model);
  Tint(imgrongvuachon.Get(), kWhite);
  engine::SetActive(ChildAt(btnNuoi.Get(), 0), true);
  engine::SetActive(ChildAt(btnNuoi.Get(), 1), false);
  for (std::string& id : idronglongap) {
    if (id == holder->name()) id.clear();
  }
  holder->SetName("");
}

// ---- feeding, countdown, collecting ---------------------------------------------

void MenuApRong::BtnNuoi() {
  if (feeding_) return;
  SceneObject* pressed = careui::Pressed();
  SceneObject* option = pressed ? pressed->parent() : nullptr;
  if (!option || option->parent() != ChildAt(btnNuoi.Get(), 1)) {
    debug::LogWarning("MenuApRong: the pressed control is not a candy option");
    return;
  }
  const int c = std::min<int>(LongApChon, kCages - 1);
  const std::string candy(option->name());
  RequestJson data;
  data["idrong"] = idronglongap[static_cast<std::size_t>(c)];
  data["LongAp"] = std::to_string(c);
  data["ItemChon"] = candy;
  feeding_ = true;
  net::Send("MenuApRong", kClass, "NuoiRong", data,
                      [self = engine::Ref<MenuApRong>(this), c, candy](const RequestJson& ans) {
                        MenuApRong* s = self.Get();
                        if (!s) return;
                        s->feeding_ = false;
                        if (!AnswerOk(ans)) return;
                        const auto k = static_cast<std::size_t>(c);
                        engine::SetActive(ChildAt(s->objDangNuoi.Get(), c), true);
                        engine::SetActive(ChildAt(s->btnNuoi.Get(), 1), false);
                        s->MarkFirstFree(false);
                        s->timeap[k] = s->maxtimeap[k] = ans["timeap"].AsFloat();
                        s->dangap[k] = true;
                        if (Inventory::ins) Inventory::ins->AddItem(candy, -ans["truitem"].AsInt());
                        s->LoadItemDangCo();
                        if (SceneObject* item = s->BagDragon(s->idronglongap[k]))
                          engine::SetActive(item->FindChild("lock"), true);
                      });
}

void MenuApRong::WriteTime(int i) {
  const auto k = static_cast<std::size_t>(i);
  Write(At(txttime, i), std::string(kDangNuoi) + CrGame::ParseTime(timeap[k]));
  const float done = maxtimeap[k] > 0 ? 1 - timeap[k] / maxtimeap[k] : 1;
  Write(At(txtphantram, i), Integer(done * 100) + "%");
  if (engine::Image* fill = At(fillphantram, i)) fill->fillAmount = done;
}

void MenuApRong::Update() {
  for (int i = 0; i < kCages; ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!dangap[k] || !Raising(i)) continue;
    if (timeap[k] > 1) {
      timeap[k] -= engine::Time::deltaTime();
      WriteTime(i);
    }
    if (timeap[k] <= 1) BecomeCollectable(i);
  }
}

void MenuApRong::PutEffect(SceneObject* parent, SceneObject* at) {
  if (!animApXong || !parent) {
    debug::LogWarning("MenuApRong: no \"done\" effect in the template");
    return;
  }
  SceneObject* effect =
      engine::Instantiate(animApXong.Get(), at ? at->position() : parent->position(), parent);
  effect->SetLocalScale({2, 2, 0});
  effect->SetActive(true);
  engine::Destroy(effect, kDoneSeconds);
}

void MenuApRong::BecomeCollectable(int i) {
  engine::SetActive(ChildAt(AllbtnNhanRong.Get(), i), true);
  const std::string& kind = kinds_[static_cast<std::size_t>(i)];
  if (kind.empty()) {
    debug::LogWarning("MenuApRong: cage " + std::to_string(i) + " shows no model to grow");
  } else {
    PlaceModel(i, kind, '2', kScaleLon);
  }
  Write(At(txttime, i), "");
  engine::SetActive(ChildAt(objDangNuoi.Get(), i), false);
  PutEffect(Cage(i), Cage(i));
}

void MenuApRong::NhanRong() {
  SceneObject* button = careui::Pressed();
  if (!button || button->parent() != AllbtnNhanRong.Get() || button->GetSiblingIndex() >= kCages) {
    debug::LogWarning("MenuApRong: the pressed control is not a collect button");
    return;
  }
  const int v = button->GetSiblingIndex();
  if (collecting_[static_cast<std::size_t>(v)]) return;
  collecting_[static_cast<std::size_t>(v)] = true;
  RequestJson data;
  data["vitrichon"] = std::to_string(v);
  net::Send(
      "MenuApRong", kClass, "NhanRong", data, [self = engine::Ref<MenuApRong>(this), v](const RequestJson& ans) {
        MenuApRong* s = self.Get();
        if (!s) return;
        const auto k = static_cast<std::size_t>(v);
        s->collecting_[k] = false;
        if (!AnswerOk(ans)) return;
        if (SceneObject* model = s->Model(v)) {
          if (auto* group = model->GetComponent<engine::SortingGroup>())
            group->sortingLayerName = "GiaoDien2";
          model->AddComponent<QuaBay>();
        }
        engine::SetActive(ChildAt(s->AllbtnNhanRong.Get(), v), false);
        s->dangap[k] = false;
        s->kinds_[k].clear();
        if (SceneObject* content = s->ListContent()) {
          for (int r = 1; r < content->ChildCount(); ++r) {
            if (content->Child(r)->name() == s->idronglongap[k]) engine::Destroy(content->Child(r));
          }
        }
        s->idronglongap[k].clear();
        if (!Shown(ChildAt(s->btnNuoi.Get(), 1))) s->MarkFirstFree(true);
        SceneObject* item = s->BagDragon(ans["rong"]["id"].AsString());
        auto* dragon = item ? item->GetComponent<ItemDragon>() : nullptr;
        if (!dragon) return;
        engine::SetActive(item->FindChild("lock"), false);
        if (auto* picture =
                ChildAt(item, 0) ? item->Child(0)->GetComponent<engine::Image>() : nullptr) {
          picture->sprite = Inventory::LoadSpriteRong(dragon->nameObjectDragon + "2");
          picture->SetNativeSize();
        }
        if (dragon->txtSao) {
          dragon->txtSao->text =
              std::to_string(engine::text::ParseInt(dragon->txtSao->text.value()).value_or(0) + 1);
        }
      });
}

// ---- unlock conditions, stats, exit --------------------------------------------

void MenuApRong::XemYeuCauMoKhoaLongAp() {
  SceneObject* cover = careui::Pressed();
  SceneObject* cage = cover ? cover->parent() : nullptr;
  if (!cage || cage->parent() != allLongAp.Get()) {
    debug::LogWarning("MenuApRong: the pressed cover is not on a cage");
    return;
  }
  RequestJson data;
  data["LongAp"] = std::to_string(cage->GetSiblingIndex());
  net::Send(
      "MenuApRong", kClass, "XemYeuCauMoKhoaLongAp", data,
      [self = engine::Ref<MenuApRong>(this)](const RequestJson& ans) {
        MenuApRong* s = self.Get();
        if (!AnswerOk(ans) || !s) return;
        SceneObject* panel = s->PanelDieuKienMoKhoa.Get();
        if (!panel) {
          debug::LogWarning("MenuApRong: the template has no \"PanelDieuKienMoKhoa\"");
          return;
        }
        if (CrGame::ins && CrGame::ins->trencung)
          panel->SetParent(CrGame::ins->trencung.Get(), true);
        SceneObject* rows = ChildAt(panel, 0);
        const RequestJson tiendo = ans["TienDo"];
        if (rows && tiendo.Count() < rows->ChildCount() - 1) {
          debug::LogWarning("MenuApRong: " + std::to_string(tiendo.Count()) +
                            " unlock conditions for " + std::to_string(rows->ChildCount() - 1) +
                            " rows");
        }
        for (int a = 0; rows && a + 1 < rows->ChildCount(); ++a) {
          const RequestJson t = tiendo[a];
          SceneObject* row = rows->Child(a);
          const float max = t["maxnhiemvu"].AsFloat();
          if (auto* fill =
                  ChildAt(row, 1) ? row->Child(1)->GetComponent<engine::Image>() : nullptr) {
            fill->fillAmount = max != 0 ? t["tiendo"].AsFloat() / max : 0;
          }
          Write(TextOn(ChildAt(row, 2)), t["tiendo"].AsString() + "/" + t["maxnhiemvu"].AsString());
          Write(TextOn(ChildAt(row, 3)), t["namenhiemvu"].AsString());
        }
        panel->SetActive(true);
      });
}

void MenuApRong::ClosePanelDieuKienMoKhoa() {
  if (SceneObject* panel = PanelDieuKienMoKhoa.Get()) {
    panel->SetParent(sceneObject(), true);
    panel->SetActive(false);
  }
}

void MenuApRong::XemChiSoRong() {
  SceneObject* pressed = careui::Pressed();
  SceneObject* row = pressed ? pressed->parent() : nullptr;
  if (!row) return;
  if (CrGame* g = CrGame::ins.Get()) g->ChiSoRong(row->name());
}

void MenuApRong::Exit() {
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuLongAp");
}

}  // namespace game
