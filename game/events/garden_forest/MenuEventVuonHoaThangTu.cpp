#include "game/events/garden_forest/MenuEventVuonHoaThangTu.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/data/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"
#include "game/island/ZoomCamera.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using events::ChildAt;
using events::ImageOf;
using events::Pressed;
using events::SetText;

namespace {

constexpr const char* kScreen = "MenuEventVuonHoaThangTu";
constexpr float kNotice = 2, kNoticeLong = 2.5f;
constexpr engine::Vec2 kLanternSize{700, 528};
constexpr float kRevealStart = 4, kRevealStep = 0.5f;

void Notice(const std::string& text, float seconds) {
  if (CrGame* shell = shell::Game()) shell->OnThongBaoNhanh(text, seconds, true);
}

void ShowWait() {
  CrGame* shell = shell::Game();
  if (shell != nullptr && shell->panelLoadDao) shell->panelLoadDao->SetActive(true);
}

// An Image's picture at its native size; nothing without an Image.
void SetPicture(SceneObject* o, engine::SpritePtr sprite) {
  if (engine::Image* image = ImageOf(o)) {
    image->sprite = std::move(sprite);
    image->SetNativeSize();
  }
}

void Whiten(SceneObject* o) {
  if (engine::Image* image = ImageOf(o)) image->color = engine::Color::white();
}

// The Animator of o (added when missing) running controller.
engine::Animator* Animate(SceneObject* o, const engine::AnimatorControllerPtr& controller) {
  if (o == nullptr) return nullptr;
  auto* animator = o->GetComponent<engine::Animator>();
  if (animator == nullptr) animator = o->AddComponent<engine::Animator>();
  animator->SetController(controller);
  return animator;
}

void SetSize(SceneObject* o, engine::Vec2 size) {
  if (auto* rect = o != nullptr ? o->GetComponent<engine::RectTransform>() : nullptr) rect->SetSizeDelta(size);
}

bool GoldenSoil(SceneObject* plot) {
  engine::Image* image = ImageOf(plot);
  return image != nullptr && image->sprite && image->sprite->name() == "datvang";
}

// A copy of template under parent at world point at, named name.
SceneObject* PlaceCopy(const SceneObject* original, SceneObject* parent, Vec3 at, const char* name) {
  if (original == nullptr || parent == nullptr) return nullptr;
  SceneObject* copy = engine::Instantiate(original, parent);
  copy->SetPosition(at);
  copy->SetActive(true);
  copy->SetName(name);
  return copy;
}

std::string Shortest(float v) { return engine::text::ToString(v); }

}  // namespace

MenuEventVuonHoaThangTu::MenuEventVuonHoaThangTu() {
  map.config.picture = [this] { return MapOf(mapShown_); };
  venha.config.menu = kMenu;
  venha.config.clickSound = false;
  venha.config.destroyFirst = [this] { return std::vector<SceneObject*>{MenuOHoa.Get()}; };
}

void MenuEventVuonHoaThangTu::Reflect(engine::Reflector<MenuEventVuonHoaThangTu>& r) {
  r.Base<EventManager>()
      .Field("allonuoc", &MenuEventVuonHoaThangTu::allonuoc)
      .Field("allodat", &MenuEventVuonHoaThangTu::allodat)
      .Field("Xoaynuoc", &MenuEventVuonHoaThangTu::Xoaynuoc)
      .Field("giaodiennut1", &MenuEventVuonHoaThangTu::giaodiennut1)
      .Field("ngoisaoexp", &MenuEventVuonHoaThangTu::ngoisaoexp)
      .Field("dauchamthan", &MenuEventVuonHoaThangTu::dauchamthan)
      .Field("imghoatrang", &MenuEventVuonHoaThangTu::imghoatrang)
      .Field("imghoavang", &MenuEventVuonHoaThangTu::imghoavang)
      .Field("imghoachum", &MenuEventVuonHoaThangTu::imghoachum)
      .Field("animHoaTrang", &MenuEventVuonHoaThangTu::animHoaTrang)
      .Field("animHoaVang", &MenuEventVuonHoaThangTu::animHoaVang)
      .Field("animHoaChum", &MenuEventVuonHoaThangTu::animHoaChum)
      .Field("animLongDen", &MenuEventVuonHoaThangTu::animLongDen)
      .Field("spriteLongDenToi", &MenuEventVuonHoaThangTu::spriteLongDenToi)
      .Field("MenuOHoa", &MenuEventVuonHoaThangTu::MenuOHoa)
      .Method("XemTrongCay", &MenuEventVuonHoaThangTu::XemTrongCay)
      .Method("TrongCay", &MenuEventVuonHoaThangTu::TrongCay)
      .Method("ThapLongDen", &MenuEventVuonHoaThangTu::ThapLongDen)
      .Method("QuaMap2", &MenuEventVuonHoaThangTu::QuaMap2)
      .Method("VeNha", &MenuEventVuonHoaThangTu::VeNha)
      .Method("Drag", &MenuEventVuonHoaThangTu::Drag)
      .Method("ChonMam", &MenuEventVuonHoaThangTu::ChonMam)
      .Method("Test", &MenuEventVuonHoaThangTu::Test);
}

// ---- look-ups -----------------------------------------------------------------

SceneObject* MenuEventVuonHoaThangTu::MapsRoot() const { return ChildAt(ChildAt(sceneObject(), 0), 0); }
SceneObject* MenuEventVuonHoaThangTu::MapOf(int g) const { return ChildAt(MapsRoot(), g); }

SceneObject* MenuEventVuonHoaThangTu::WaterLayer(int g) const {
  return g >= 0 && g < static_cast<int>(allonuoc.size()) ? allonuoc[static_cast<std::size_t>(g)].Get() : nullptr;
}
SceneObject* MenuEventVuonHoaThangTu::SoilLayer(int g) const {
  return g >= 0 && g < static_cast<int>(allodat.size()) ? allodat[static_cast<std::size_t>(g)].Get() : nullptr;
}
SceneObject* MenuEventVuonHoaThangTu::Plot(int g, int n) const { return ChildAt(SoilLayer(g), n); }

SceneObject* MenuEventVuonHoaThangTu::Offer() const { return ChildAt(giaodiennut1.Get(), 2); }

// ---- creation and load ----------------------------------------------------------

void MenuEventVuonHoaThangTu::ABSAwake() {
  SceneObject* camera = SceneObject::FindWithTag("MainCamera");
  cam = camera != nullptr ? camera->GetComponent<engine::Camera>() : nullptr;
  map.cam = cam;
  CrGame* shell = shell::Game();
  btnHopQua = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  SetMap(0);
}

void MenuEventVuonHoaThangTu::SetMap(std::uint8_t g) {
  mapShown_ = g;
  map.TakeEdges();
}

void MenuEventVuonHoaThangTu::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  if (json["status"].AsString() != "0") {
    Notice(json["message"].AsString(), kNotice);
    if (shell != nullptr && shell->menulogin) shell->menulogin->SetActive(false);
    VeNha();
    return;
  }
  if (SceneObject* top = SceneObject::FindWithTag("trencung")) {
    for (SceneObject* o : {giaodiennut1.Get(), MenuOHoa.Get()}) {
      if (o == nullptr) continue;
      o->SetParent(top, false);
      o->SetAsFirstSibling();
      const Vec3 at = top->position();
      o->SetPosition({at.x, at.y, 0});
    }
  }
  if (SceneObject* stage = SceneObject::FindWithTag("vienchinh")) sceneObject()->SetParent(stage, false);
  // The screen's maps are where the stage holds them from now on.
  SetMap(current_garden);
  if (Friend* visit = Friend::ins.Get(); visit != nullptr && visit->QuaNha) visit->GoHome(false);
  if (btnHopQua && giaodiennut1) btnHopQua->SetParent(giaodiennut1.Get(), true);
  if (shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);

  const RequestJson data = json["event"];
  const float exp = data["expvuonhoa"].AsFloat(), max = data["maxexpvuonhoa"].AsFloat();
  SetLevel(data["levelvuonhoa"].AsString(), Shortest(exp), Shortest(max), max != 0 ? exp / max : 0);
  SetXeng(data["soxeng"].AsString());
  SetLongDen(data["longden"].AsString());
  SetText(ChildAt(giaodiennut1.Get(), 4), data["ngayexp"].AsString());
  luotfree = static_cast<std::uint8_t>(data["luotmohoa"].AsInt());

  if (shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);
  if (engine::Camera* c = cam.Get()) {
    c->orthographicSize = 5;
    if (auto* zoom = c->sceneObject()->GetComponent<ZoomCamera>()) zoom->SetEnabled(false);
    if (SceneObject* root = MapsRoot()) {
      const Vec3 at = root->position();
      c->sceneObject()->SetPosition({at.x, at.y, -10});
    }
  }
  if (shell != nullptr && shell->AllDao) {
    if (SceneObject* island = shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao)))
      island->SetActive(false);
  }

  const RequestJson gardens = data["allvuonhoa"];
  for (int g = 0; g < gardens.Count(); ++g) {
    if (SoilLayer(g) == nullptr) {
      debug::LogWarning(std::string(kScreen) + ": garden " + std::to_string(g) + " has no map; skipped");
      continue;
    }
    const RequestJson plots = gardens[g];
    for (int p = 0; p < plots.Count(); ++p) {
      const RequestJson plot = plots[p];
      InfoCayTrong info{p, plot["name"].AsString(), plot["exp"].AsString(), plot["qua"]["nameitem"].AsString(),
                        static_cast<std::uint8_t>(g), std::nullopt};
      if (g >= 1) {
        info.bocanhcam = BoCanhCam{plot["namebo"].AsString(), plot["bocanhcam"].AsBool(),
                                   plot["txttime"].AsString(), plot["longden"].AsBool(),
                                   plot["truexp"].AsString()};
      }
      Trong(info);
    }
  }
  if (shell != nullptr && shell->menulogin) shell->menulogin->SetActive(false);
}

void MenuEventVuonHoaThangTu::DiemDanhOk(const RequestJson& dataupdate) {
  SetXeng(dataupdate["soxeng"].AsString());
}

void MenuEventVuonHoaThangTu::SetLevel(const std::string& level, const std::string& exp, const std::string& max,
                                       float fill) {
  SceneObject* block = ChildAt(giaodiennut1.Get(), 0);
  SetText(ChildAt(block, 2), level);
  if (engine::Image* bar = ImageOf(ChildAt(block, 4))) bar->fillAmount = fill;
  SetText(ChildAt(block, 5), exp + "/" + max);
}

void MenuEventVuonHoaThangTu::SetXeng(const std::string& s) {
  SetText(ChildAt(ChildAt(giaodiennut1.Get(), 1), 1), s);
}

void MenuEventVuonHoaThangTu::SetLongDen(const std::string& s) {
  SetText(ChildAt(ChildAt(giaodiennut1.Get(), 1), 4), s);
}

// ---- plot layout -------------------------------------------------------------------

void MenuEventVuonHoaThangTu::Trong(const InfoCayTrong& info) {
  const int g = info.vuonhoa, n = info.vitri;
  SceneObject* plot = Plot(g, n);
  SceneObject* water = ChildAt(WaterLayer(g), n);
  if (plot == nullptr || water == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": garden " + std::to_string(g) + " has no plot " +
                      std::to_string(n) + "; skipped");
    return;
  }
  if (engine::Image* tile = ImageOf(water)) tile->SetEnabled(true);
  for (int i = 0; i < water->ChildCount(); ++i) {
    water->Child(i)->SetActive(true);
    if (engine::Image* image = ImageOf(water->Child(i))) image->SetEnabled(true);
  }
  Whiten(plot);
  const bool golden = GoldenSoil(plot);
  if (!golden) {
    SceneObject* flower = ChildAt(plot, 0);
    struct Kind {
      const char* name;
      const engine::SpritePtr& picture;
      const engine::AnimatorControllerPtr& anim;
    };
    for (const Kind& k : {Kind{"HoaTrang", imghoatrang, animHoaTrang}, Kind{"HoaVang", imghoavang, animHoaVang},
                          Kind{"HoaChum", imghoachum, animHoaChum}}) {
      if (info.namehoa != k.name) continue;
      if (engine::Image* image = ImageOf(flower)) image->sprite = k.picture;
      Animate(flower, k.anim);
    }
    Whiten(flower);
    if (engine::Image* image = ImageOf(flower)) image->SetNativeSize();
  }
  const Vec3 at = plot->position();
  PlaceCopy(g < static_cast<int>(Xoaynuoc.size()) ? Xoaynuoc[static_cast<std::size_t>(g)].Get() : nullptr,
            WaterLayer(g), {at.x - 0.1f, at.y + 0.05f, 0}, "Xoaynuoc");
  if (info.exp != "-1") {
    if (info.exp != "0") {
      PlaceCopy(ngoisaoexp.Get(), plot, {at.x, at.y + 1.2f, 0}, "duocthuhoach");
    } else if (!info.namequa.empty()) {
      PlaceCopy(dauchamthan.Get(), plot, {at.x - 0.4f, at.y, 0}, "duocthuhoach");
    }
  }
  if (info.bocanhcam) {
    const BoCanhCam& bo = *info.bocanhcam;
    if (bo.bocanhcam && !golden) {
      if (auto beetle = LoadObjectResource("BoCanhCam")) {
        SceneObject* o = engine::Instantiate(*beetle, plot);
        if (engine::Image* image = ImageOf(o)) image->sprite = GetSprite(bo.namebo);
        SetText(ChildAt(o, 0), bo.time);
        o->SetPosition({at.x, at.y + 0.7f, 0});
        o->SetName("bocanhcam");
      } else {
        debug::LogWarning(std::string(kScreen) + ": no template GameData/" + nameEvent + "/BoCanhCam");
      }
    }
    long long loss = 0;
    if (events::WholeNumber(bo.truexp, loss) && loss > 0) LayTrueExp(plot, bo.truexp);
    if (!golden) {
      if (SceneObject* lantern = plot->FindChild("imglongden")) {
        if (bo.longden) {
          SetSize(lantern, kLanternSize);
          if (engine::Animator* a = Animate(lantern, animLongDen)) a->Play("Idle");
        } else {
          MakeLightable(lantern);
        }
      }
    }
  }
  if (n <= kLastBrightener) {
    if (SceneObject* next = Plot(g, n + 1)) {
      Whiten(next);
      if (!GoldenSoil(next)) {
        SceneObject* flower = ChildAt(next, 0);
        Whiten(flower);
        if (engine::Image* image = ImageOf(flower)) image->SetNativeSize();
      }
    }
  }
}

void MenuEventVuonHoaThangTu::LayTrueExp(SceneObject* plot, const std::string& truexp) {
  SceneObject* label = plot->FindChild("truexp");
  if (label == nullptr) {
    auto prototype = LoadObjectResource("truexp");
    if (!prototype) {
      debug::LogWarning(std::string(kScreen) + ": no template GameData/" + nameEvent + "/truexp");
      return;
    }
    label = engine::Instantiate(*prototype, plot);
    const Vec3 at = plot->position();
    label->SetPosition({at.x + 0.5f, at.y, 0});
    label->SetName("truexp");
  }
  SetText(ChildAt(label, 0), truexp + " Exp");
}

void MenuEventVuonHoaThangTu::MakeLightable(SceneObject* lantern) {
  auto* button = lantern->GetComponent<engine::Button>();
  if (button == nullptr) button = lantern->AddComponent<engine::Button>();
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([self = engine::Ref<MenuEventVuonHoaThangTu>(this)] {
    if (MenuEventVuonHoaThangTu* s = self.Get()) s->ThapLongDen();
  });
}

// ---- a tap on a plot -------------------------------------------------------------

void MenuEventVuonHoaThangTu::XemTrongCay() {
  SceneObject* plot = Pressed();
  if (plot == nullptr) return;
  const int n = plot->GetSiblingIndex();
  ShowWait();
  engine::Image* tile = ImageOf(ChildAt(WaterLayer(current_garden), n));
  const bool planted = tile != nullptr && tile->enabled();
  RequestJson data;
  data["vitri"] = std::to_string(n);
  data["vuonhoa"] = std::to_string(current_garden);
  if (planted) {
    net::Send(kScreen, this, nameEvent, "ThuHoach", data,
              [tapped = engine::Ref<SceneObject>(plot)](MenuEventVuonHoaThangTu& s, const RequestJson& answer) {
                s.HarvestAnswer(tapped, answer);
              });
  } else {
    net::Send(kScreen, this, nameEvent, "XemGiaTrongCay", data, &MenuEventVuonHoaThangTu::OfferAnswer);
  }
}

void MenuEventVuonHoaThangTu::HarvestAnswer(engine::Ref<SceneObject> tapped, const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  SceneObject* plot = tapped.Get();
  const bool known = status == "exp" || status == "Item" || status == "BatBo";
  if (!known) {
    Notice(status, kNotice);
    return;
  }
  Notice(answer["thongbao"].AsString(), kNotice);
  if (plot == nullptr) return;
  auto destroy = [plot](const char* name) {
    if (SceneObject* o = plot->FindChild(name)) engine::Destroy(o);
  };
  if (status == "exp") {
    const float exp = answer["exp"].AsFloat(), max = answer["maxexp"].AsFloat();
    SetLevel(answer["levelvuonhoa"].AsString(), answer["exp"].AsString(), answer["maxexp"].AsString(),
             max != 0 ? exp / max : 0);
    destroy("duocthuhoach");
    destroy("bocanhcam");
    destroy("truexp");
    SceneObject* lantern = plot->FindChild("imglongden");
    if (auto* animator = lantern != nullptr ? lantern->GetComponent<engine::Animator>() : nullptr) {
      lantern->RemoveComponent(animator);
      SetPicture(lantern, spriteLongDenToi);
      MakeLightable(lantern);
    }
  } else if (status == "Item") {
    destroy("duocthuhoach");
  } else {
    destroy("bocanhcam");
    const std::string truexp = answer["truexp"].AsString();
    if (truexp != "0") {
      LayTrueExp(plot, truexp);
    } else {
      destroy("truexp");
    }
  }
}

void MenuEventVuonHoaThangTu::OfferAnswer(const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  if (status != "ok") {
    Notice(status, kNotice);
    return;
  }
  SceneObject* offer = Offer();
  if (offer == nullptr) return;
  SetText(ChildAt(offer, 1), answer["thongtin"].AsString());
  offer->SetActive(true);
  SceneObject* slots = ChildAt(offer, 2);
  if (SceneObject* second = ChildAt(slots, 1)) second->SetActive(false);
  const RequestJson prizes = answer["qua"];
  for (int i = 0; i < prizes.Count(); ++i) {
    SceneObject* slot = ChildAt(slots, i);
    if (slot == nullptr) {
      debug::LogWarning(std::string(kScreen) + ": the planting offer has no slot " + std::to_string(i));
      break;
    }
    const RequestJson q = prizes[i];
    SceneObject* picture = ChildAt(slot, 0);
    SceneObject* amount = ChildAt(picture, 0);
    const std::string kind = q["loaiitem"].AsString(), name = q["nameitem"].AsString();
    if (kind == "Item") {
      SetText(amount, q["soluong"].AsString());
      SetPicture(picture, Inventory::LoadSprite(name));
    } else if (kind == "ItemRong") {
      SetText(amount, q["sao"].AsString() + " sao");
      SetPicture(picture, Inventory::LoadSpriteRong(name + "1"));
    } else if (kind == "ItemEvent") {
      SetText(amount, q["soluong"].AsString());
      SetPicture(picture, GetSprite(name));
    }
    slot->SetActive(true);
  }
  const bool can = answer["duocnhan"].AsString() == "true";
  for (int i = 0; i < 2; ++i)
    if (SceneObject* plant = ChildAt(ChildAt(slots, i), 1)) plant->SetActive(can);
}

// ---- planting ---------------------------------------------------------------------

void MenuEventVuonHoaThangTu::TrongCay() {
  const std::uint8_t g = current_garden;
  SceneObject* pressed = Pressed();
  SceneObject* slot = pressed != nullptr ? pressed->parent() : nullptr;
  if (slot == nullptr) return;
  RequestJson data;
  data["quachon"] = std::to_string(slot->GetSiblingIndex());
  data["vuonhoa"] = std::to_string(g);
  net::Send(kScreen, this, nameEvent, "TrongCay", data,
            [g](MenuEventVuonHoaThangTu& s, const RequestJson& answer) { s.PlantAnswer(g, answer); });
  ShowWait();
}

void MenuEventVuonHoaThangTu::PlantAnswer(std::uint8_t g, const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  if (status == "ok") {
    long long vitri = -1;
    if (!events::WholeNumber(answer["vitri"].AsString(), vitri) || vitri < 0 || Plot(g, static_cast<int>(vitri)) == nullptr) {
      debug::LogWarning(std::string(kScreen) + ": planting answer names plot \"" + answer["vitri"].AsString() +
                        "\", not a plot of garden " + std::to_string(g) + "; skipped");
    } else {
      InfoCayTrong info{static_cast<int>(vitri), answer["namehoa"].AsString(), "-1", "", g, std::nullopt};
      if (g != 0) {
        info.bocanhcam = BoCanhCam{answer["namebo"].AsString(), answer["bocanhcam"].AsBool(),
                                   answer["txttime"].AsString(), answer["longden"].AsBool(), ""};
      }
      Trong(info);
    }
    SetXeng(answer["soxeng"].AsString());
  } else {
    Notice(status, kNoticeLong);
  }
  if (SceneObject* offer = Offer()) offer->SetActive(false);
}

// ---- lanterns ------------------------------------------------------------------------

void MenuEventVuonHoaThangTu::ThapLongDen() {
  SceneObject* lantern = Pressed();
  SceneObject* plot = lantern != nullptr ? lantern->parent() : nullptr;
  if (plot == nullptr) return;
  RequestJson data;
  data["vitri"] = std::to_string(plot->GetSiblingIndex());
  net::Send(kScreen, this, nameEvent, "ThapLongDen", data,
            [pressed = engine::Ref<SceneObject>(lantern)](MenuEventVuonHoaThangTu& s, const RequestJson& answer) {
              s.LanternAnswer(pressed, answer);
            });
}

void MenuEventVuonHoaThangTu::LanternAnswer(engine::Ref<SceneObject> pressed, const RequestJson& answer) {
  const std::string status = answer["status"].AsString();
  if (status != "0") {
    Notice(status, kNoticeLong);
    return;
  }
  SceneObject* lantern = pressed.Get();
  if (lantern != nullptr) {
    if (engine::Animator* a = Animate(lantern, animLongDen)) a->Play("animclick");
    SetSize(lantern, kLanternSize);
    if (auto* button = lantern->GetComponent<engine::Button>()) lantern->RemoveComponent(button);
  }
  SetLongDen(answer["longden"].AsString());
}

// ---- gardens and going home --------------------------------------------------------------

void MenuEventVuonHoaThangTu::ShowGarden(std::uint8_t g) {
  current_garden = g;
  SetMap(g);
  if (SceneObject* other = MapOf(g == 0 ? 1 : 0)) other->SetActive(false);
  if (SceneObject* shown = MapOf(g)) shown->SetActive(true);
}

void MenuEventVuonHoaThangTu::QuaMap2() {
  SceneObject* levelText = ChildAt(ChildAt(giaodiennut1.Get(), 0), 2);
  auto* text = levelText != nullptr ? levelText->GetComponent<engine::Text>() : nullptr;
  long long level = 0;
  if (text == nullptr || !events::WholeNumber(text->text, level) || level < 5) {
    Notice("Vườn hoa cần đạt cấp độ 5 để qua vườn hoa tiếp theo!", kNotice);
    return;
  }
  ShowGarden(1);
}

void MenuEventVuonHoaThangTu::VeNha() {
  if (current_garden != 0) {
    ShowGarden(0);
    if (engine::Camera* c = cam.Get(); c != nullptr && MapsRoot() != nullptr) {
      const Vec3 at = MapsRoot()->position();
      c->sceneObject()->SetPosition({at.x, at.y, -10});
    }
    return;
  }
  if (giaodiennut1) giaodiennut1->SetParent(sceneObject(), true);
  venha.Run(*this);
}

// ---- scene-bound actions without requests ----------------------------------------------------

void MenuEventVuonHoaThangTu::ChonMam() {
  SceneObject* plot = Pressed();
  if (plot == nullptr || plot->GetSiblingIndex() != soO) return;
  SceneObject* water = ChildAt(WaterLayer(current_garden), soO);
  if (water == nullptr) return;
  if (engine::Image* tile = ImageOf(water)) tile->SetEnabled(true);
  if (SceneObject* first = ChildAt(water, 0)) {
    first->SetActive(true);
    if (engine::Image* image = ImageOf(first)) image->SetEnabled(true);
  }
  if (!GoldenSoil(plot)) {
    SceneObject* flower = ChildAt(plot, 0);
    SetPicture(flower, imghoatrang);
    Animate(flower, animHoaTrang);
  }
  const Vec3 at = plot->position();
  PlaceCopy(current_garden < Xoaynuoc.size() ? Xoaynuoc[current_garden].Get() : nullptr, water,
            {at.x - 0.1f, at.y + 0.05f, 0}, "Xoaynuoc");
  ++soO;
}

void MenuEventVuonHoaThangTu::Test() {
  SceneObject* water = WaterLayer(1);
  SceneObject* soil = SoilLayer(1);
  if (water == nullptr || soil == nullptr) return;
  for (int i = 0; i < water->ChildCount(); ++i) {
    water->Child(i)->SetActive(false);
    if (SceneObject* p = ChildAt(soil, i)) p->SetActive(false);
  }
  StartRoutine(Reveal());
}

engine::Routine MenuEventVuonHoaThangTu::Reveal() {
  co_await engine::Wait(kRevealStart);
  for (int i = 0;; ++i) {
    SceneObject* water = WaterLayer(1);
    if (water == nullptr || i >= water->ChildCount()) break;
    if (SceneObject* p = Plot(1, i)) p->SetActive(true);
    water->Child(i)->SetActive(true);
    co_await engine::Wait(kRevealStep);
  }
}

}  // namespace game
