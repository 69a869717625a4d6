/*
 * Runs an event screen of garden maps whose state is held by the server: a handler turns the
 * pressed object's place in the hierarchy into a request, and the answer is laid back onto the
 * scene. ParseData does the first load, moving the interface under the shared layers, placing the
 * camera and sending the listed plots through Trong, which PlantAnswer uses again for a new plant.
 * Water and soil layers are parallel, so one index names the same plot in both. Child positions
 * and the names given to copies are how objects are found later, so hierarchy order is part of the
 * contract. The snow-tile board, fertiliser, duel, ranking and shop pop-ups sit beside the maps
 * and share the labels and the reward button with them.
 */
#include "game/events/garden_forest/MenuEventVuonHoaThangTu.h"

#include <algorithm>
#include <array>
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
#include "game/battle/TranKhongTuoc.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventOpener.h"
#include "game/events/garden_forest/GiaoDienCheTaoLongDen.h"
#include "game/events/garden_forest/MenuNhatKyVuonHoa.h"
#include "game/island/ZoomCamera.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"
#include "game/signin/LoginFacebook.h"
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
// Reveal waits the first value once and the second between plots, so plot i appears at 4 + 0.5 *
// i: plot 0 at 4, plot 3 at 5.5.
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
    // Has to follow the sprite assignment, because the native size is taken from the sprite the
    // Image holds at that moment.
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

// The kind of soil is known from the sprite's name alone, so renaming that picture changes how
// plots behave. Golden plots keep their own look: the callers skip the flower, beetle and lantern
// work for them. A plot without an Image or sprite counts as ordinary soil.
bool GoldenSoil(SceneObject* plot) {
  engine::Image* image = ImageOf(plot);
  return image != nullptr && image->sprite && image->sprite->name() == "datvang";
}

// A copy of template under parent at world point at, named name.
SceneObject* PlaceCopy(const SceneObject* original, SceneObject* parent, Vec3 at, const char* name) {
  if (original == nullptr || parent == nullptr) return nullptr;
  SceneObject* copy = engine::Instantiate(original, parent);
  // Set after parenting, so the copy lands on the world point whatever the parent's own position
  // is.
  copy->SetPosition(at);
  copy->SetActive(true);
  // The name matters for marks that are removed later: HarvestAnswer finds them with FindChild by
  // exactly this text.
  copy->SetName(name);
  return copy;
}

std::string Shortest(float v) { return engine::text::ToString(v); }

}  // namespace

// The callbacks set up here capture this and are read later, not during construction, so they see
// the fields as they are at the time of the call. It also means the screen must stay at one
// address for as long as its helpers live.
MenuEventVuonHoaThangTu::MenuEventVuonHoaThangTu() : bxh(*this, RankingConfig()) {
  map.config.picture = [this] { return MapOf(mapShown_); };
  venha.config.menu = kMenu;
  venha.config.clickSound = false;
  // ParseData moves the board out of the screen's own subtree, so it has to be named separately
  // here to go away when the player leaves.
  venha.config.destroyFirst = [this] { return std::vector<SceneObject*>{MenuOHoa.Get()}; };
  ConfigureSideFeatures();
}

// The strings are the names under which fields and handlers are registered. When a C++ member is
// renamed, its string has to stay as it is for data that refers to it.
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
      .Field("spritephanbon", &MenuEventVuonHoaThangTu::spritephanbon)
      .Field("spriteXeng", &MenuEventVuonHoaThangTu::spriteXeng)
      .Method("XemTrongCay", &MenuEventVuonHoaThangTu::XemTrongCay)
      .Method("TrongCay", &MenuEventVuonHoaThangTu::TrongCay)
      .Method("ThapLongDen", &MenuEventVuonHoaThangTu::ThapLongDen)
      .Method("QuaMap2", &MenuEventVuonHoaThangTu::QuaMap2)
      .Method("VeNha", &MenuEventVuonHoaThangTu::VeNha)
      .Method("Drag", &MenuEventVuonHoaThangTu::Drag)
      .Method("ChonMam", &MenuEventVuonHoaThangTu::ChonMam)
      .Method("Test", &MenuEventVuonHoaThangTu::Test)
      .Method("OpenMenuOHoa", &MenuEventVuonHoaThangTu::OpenMenuOHoa)
      .Method("ThoatOhoa", &MenuEventVuonHoaThangTu::ThoatOhoa)
      .Method("MoOHoa", &MenuEventVuonHoaThangTu::MoOHoa)
      .Method("QuaMan", &MenuEventVuonHoaThangTu::QuaMan)
      .Method("TatPanelQua", &MenuEventVuonHoaThangTu::TatPanelQua)
      .Method("OpenMenuBonPhan", &MenuEventVuonHoaThangTu::OpenMenuBonPhan)
      .Method("TangSoLuongPhanBon", &MenuEventVuonHoaThangTu::TangSoLuongPhanBon)
      .Method("SuDungPhanBon", &MenuEventVuonHoaThangTu::SuDungPhanBon)
      .Method("XemKhongTuoc", &MenuEventVuonHoaThangTu::XemKhongTuoc)
      .Method("DanhKhongTuoc", &MenuEventVuonHoaThangTu::DanhKhongTuoc)
      .Method("XemBXH", &MenuEventVuonHoaThangTu::XemBXH)
      .Method("OpenMenuNhatKi", &MenuEventVuonHoaThangTu::OpenMenuNhatKi)
      .Method("OpenMenuNhiemvu", &MenuEventVuonHoaThangTu::OpenMenuNhiemvu)
      .Method("OpenMenuCheTao", &MenuEventVuonHoaThangTu::OpenMenuCheTao);
  ReflectBuyPopup(r);
}

// ---- look-ups -----------------------------------------------------------------

SceneObject* MenuEventVuonHoaThangTu::MapsRoot() const { return ChildAt(ChildAt(sceneObject(), 0), 0); }
SceneObject* MenuEventVuonHoaThangTu::MapOf(int g) const { return ChildAt(MapsRoot(), g); }

// An index outside the list gives null instead of reading past its end. SoilLayer works the same
// way, and ParseData relies on that to skip gardens for which the screen has no map.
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
  // Looked up now, while the button still hangs below the shell's interface. ParseData moves it
  // away, so the reference is kept and the search is not repeated.
  btnHopQua = shell != nullptr ? events::FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  SetMap(0);
}

void MenuEventVuonHoaThangTu::SetMap(std::uint8_t g) {
  // Stored before TakeEdges, so that the picture callback set in the constructor already answers
  // with the new map.
  mapShown_ = g;
  map.TakeEdges();
}

void MenuEventVuonHoaThangTu::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  // Here "0" means success, while the planting offer and planting answers use "ok". A refusal
  // shows the server's message, closes the login panel and goes home before any layout has been
  // touched.
  if (json["status"].AsString() != "0") {
    Notice(json["message"].AsString(), kNotice);
    if (shell != nullptr && shell->menulogin) shell->menulogin->SetActive(false);
    VeNha();
    return;
  }
  if (SceneObject* top = SceneObject::FindWithTag("trencung")) {
    // Each pass puts its object first among the siblings, so the second one pushes the first back:
    // MenuOHoa ends at index 0 and giaodiennut1 at index 1. The world position is then taken from
    // the layer, with z set to 0.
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
  // The reward button changes parent before the shell's interface is hidden on the next step; left
  // where it was, it would disappear together with that interface.
  if (btnHopQua && giaodiennut1) btnHopQua->SetParent(giaodiennut1.Get(), true);
  if (shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);

  const RequestJson data = json["event"];
  const float exp = data["expvuonhoa"].AsFloat(), max = data["maxexpvuonhoa"].AsFloat();
  // The bar takes a fraction: 30 of 120 gives 0.25. A maximum of 0 gives an empty bar and avoids
  // the division.
  SetLevel(data["levelvuonhoa"].AsString(), Shortest(exp), Shortest(max), max != 0 ? exp / max : 0);
  SetXeng(data["soxeng"].AsString());
  SetLongDen(data["longden"].AsString());
  SetText(ChildAt(giaodiennut1.Get(), 4), data["ngayexp"].AsString());
  // Narrowed to one byte, so it holds 0 to 255. MoOHoa treats a non-zero value as leave to open a
  // tile without asking first.
  luotfree = static_cast<std::uint8_t>(data["luotmohoa"].AsInt());

  if (shell != nullptr && shell->giaodien) shell->giaodien->SetActive(false);
  // Gives the maps a fixed view: zooming is switched off, x and y come from the maps' root, and z
  // stays at -10 so the camera keeps its distance from objects laid at z 0.
  if (engine::Camera* c = cam.Get()) {
    c->orthographicSize = 5;
    if (auto* zoom = c->sceneObject()->GetComponent<ZoomCamera>()) zoom->SetEnabled(false);
    if (SceneObject* root = MapsRoot()) {
      const Vec3 at = root->position();
      c->sceneObject()->SetPosition({at.x, at.y, -10});
    }
  }
  // The island's object is found by a built name: with DangODao at 2 it is "BGDao2". It is hidden
  // while the garden is shown.
  if (shell != nullptr && shell->AllDao) {
    if (SceneObject* island = shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao)))
      island->SetActive(false);
  }

  const RequestJson gardens = data["allvuonhoa"];
  for (int g = 0; g < gardens.Count(); ++g) {
    // The garden's place in the answer is also its index in the layer lists. One that has no soil
    // layer is logged and passed over, and the rest still load.
    if (SoilLayer(g) == nullptr) {
      debug::LogWarning(std::string(kScreen) + ": garden " + std::to_string(g) + " has no map; skipped");
      continue;
    }
    const RequestJson plots = gardens[g];
    for (int p = 0; p < plots.Count(); ++p) {
      const RequestJson plot = plots[p];
      // The plot number is the entry's place in the array, not a value read from it, so the
      // server's order must match the order of the soil layer's children.
      InfoCayTrong info{p, plot["name"].AsString(), plot["exp"].AsString(), plot["qua"]["nameitem"].AsString(),
                        static_cast<std::uint8_t>(g), std::nullopt};
      // Beetle, reduced exp and lantern data exist from garden 1 on. For garden 0 the optional
      // stays empty, and Trong then skips that whole part.
      if (g >= 1) {
        info.bocanhcam = BoCanhCam{plot["namebo"].AsString(), plot["bocanhcam"].AsBool(),
                                   plot["txttime"].AsString(), plot["longden"].AsBool(),
                                   plot["truexp"].AsString()};
      }
      Trong(info);
    }
  }
  // Gets the full answer and not just its "event" part, because the board's info text lies outside
  // that part.
  LoadBoard(json);
  if (shell != nullptr && shell->menulogin) shell->menulogin->SetActive(false);
}

void MenuEventVuonHoaThangTu::DiemDanhOk(const RequestJson& dataupdate) {
  SetXeng(dataupdate["soxeng"].AsString());
}

// The level label is more than display: QuaMap2 reads the number back from it to decide whether
// the next garden is open. The level must therefore be written as a plain whole number.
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
  // Turns one plot into its planted state: water on, colours restored, flower by name, then marks,
  // beetle and lantern as the data asks. If either layer lacks the plot, nothing is changed. A
  // call adds fresh copies without removing older ones, so it is meant for a plot that is not yet
  // laid out.
  const int g = info.vuonhoa, n = info.vitri;
  SceneObject* plot = Plot(g, n);
  SceneObject* water = ChildAt(WaterLayer(g), n);
  if (plot == nullptr || water == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": garden " + std::to_string(g) + " has no plot " +
                      std::to_string(n) + "; skipped");
    return;
  }
  // The enabled tile is also the record that the plot is planted: XemTrongCay reads it to choose
  // between harvesting and asking for a planting offer.
  if (engine::Image* tile = ImageOf(water)) tile->SetEnabled(true);
  for (int i = 0; i < water->ChildCount(); ++i) {
    water->Child(i)->SetActive(true);
    if (engine::Image* image = ImageOf(water->Child(i))) image->SetEnabled(true);
  }
  Whiten(plot);
  const bool golden = GoldenSoil(plot);
  if (!golden) {
    SceneObject* flower = ChildAt(plot, 0);
    // Holds references to the screen's fields, which avoids copying shared pointers; the table
    // lives just for this loop. A flower name that matches no row keeps the sprite and animation
    // already there, but is still whitened and sized below.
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
  // The swirl becomes a child of the layer that holds the tiles, not of the plot's tile. Tiles are
  // looked up in that layer by index, so they must keep their places ahead of such copies.
  PlaceCopy(g < static_cast<int>(Xoaynuoc.size()) ? Xoaynuoc[static_cast<std::size_t>(g)].Get() : nullptr,
            WaterLayer(g), {at.x - 0.1f, at.y + 0.05f, 0}, "Xoaynuoc");
  // "-1" means nothing to harvest, as for a new plant. With "25" the star is set 1.2 above the
  // plot; with "0" and an item name the other mark is set 0.4 to its left; with "0" and no item
  // there is no mark. Both share one name, so the harvest can remove either without knowing which
  // it was.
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
        // HarvestAnswer removes the beetle by this name, both after an exp harvest and after the
        // beetle has been caught.
        o->SetName("bocanhcam");
      } else {
        debug::LogWarning(std::string(kScreen) + ": no template GameData/" + nameEvent + "/BoCanhCam");
      }
    }
    // The label is laid for a whole number above zero: "15" gives "15 Exp", while "0", a negative
    // number or text that is not a number gives none.
    long long loss = 0;
    if (events::WholeNumber(bo.truexp, loss) && loss > 0) LayTrueExp(plot, bo.truexp);
    if (!golden) {
      if (SceneObject* lantern = plot->FindChild("imglongden")) {
        // A lit lantern gets the animation and no button from here; an unlit one gets the button
        // that sends the lighting request. LanternAnswer and HarvestAnswer move it from one state
        // to the other.
        if (bo.longden) {
          SetSize(lantern, kLanternSize);
          if (engine::Animator* a = Animate(lantern, animLongDen)) a->Play("Idle");
        } else {
          MakeLightable(lantern);
        }
      }
    }
  }
  // Laying plot n also brightens plot n + 1, up to the limit. The neighbour's water tile is left
  // alone, so a tap on it still counts as a tap on an unplanted plot. Golden soil is whitened
  // without touching a flower.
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
  // The label is created and placed once and reused afterwards, so later calls merely change its
  // text. Without a template the plot stays unlabelled and the rest of its layout goes on.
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
  // Clearing first keeps the count of listeners at one however often the lantern is made lightable
  // again; otherwise one press could send several requests.
  button->onClick.RemoveAllListeners();
  // Holds a Ref and not a bare this, and checks it at the press, because the button belongs to the
  // lantern and is not tied to the life of the screen object.
  button->onClick.AddListener([self = engine::Ref<MenuEventVuonHoaThangTu>(this)] {
    if (MenuEventVuonHoaThangTu* s = self.Get()) s->ThapLongDen();
  });
}

// ---- a tap on a plot -------------------------------------------------------------

void MenuEventVuonHoaThangTu::XemTrongCay() {
  SceneObject* plot = Pressed();
  if (plot == nullptr) return;
  // The sibling index serves as the plot number both for the water layer and in the request, so
  // reordering plots in the scene changes what the server is told.
  const int n = plot->GetSiblingIndex();
  ShowWait();
  engine::Image* tile = ImageOf(ChildAt(WaterLayer(current_garden), n));
  // One tap handler serves both cases: an enabled tile sends the harvest request, a disabled or
  // missing one asks for the planting offer.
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
  // The status has two roles: these three words name the kind of harvest, and anything else is
  // itself the message shown to the player.
  const bool known = status == "exp" || status == "Item" || status == "BatBo";
  if (!known) {
    Notice(status, kNotice);
    return;
  }
  // Comes before the check for the plot, so the player still sees the result when the plot no
  // longer exists.
  Notice(answer["thongbao"].AsString(), kNotice);
  if (plot == nullptr) return;
  // The marks are optional, so one that is not on the plot is simply passed over.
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
    // An Animator on the lantern is taken as the sign that it was lit. It is removed before the
    // unlit picture is set, so that it cannot go on driving the sprite, and the lantern then
    // becomes pressable again.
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
    // Catching the beetle may leave a remaining amount: "12" rewrites the label to "12 Exp", while
    // "0" takes the label off the plot.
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
  // An earlier offer may have shown two prizes. The second slot is hidden first and the loop turns
  // on as many slots as this answer fills, so a single prize does not stand next to an old one.
  if (SceneObject* second = ChildAt(slots, 1)) second->SetActive(false);
  const RequestJson prizes = answer["qua"];
  for (int i = 0; i < prizes.Count(); ++i) {
    SceneObject* slot = ChildAt(slots, i);
    if (slot == nullptr) {
      debug::LogWarning(std::string(kScreen) + ": the planting offer has no slot " + std::to_string(i));
      // Stops instead of going on, since slots are numbered without gaps and higher indexes would
      // be missing too.
      break;
    }
    const RequestJson q = prizes[i];
    SceneObject* picture = ChildAt(slot, 0);
    SceneObject* amount = ChildAt(picture, 0);
    const std::string kind = q["loaiitem"].AsString(), name = q["nameitem"].AsString();
    // The kind decides where the picture comes from and what the text counts: an amount for Item
    // and ItemEvent, stars for ItemRong, where 3 reads "3 sao" and the picture's name gets a "1"
    // appended. Another kind leaves the slot's picture and text as they were.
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
  // The offer can be looked at without being allowed to plant: in that case both slots' plant
  // buttons are hidden, while the prizes stay visible.
  const bool can = answer["duocnhan"].AsString() == "true";
  for (int i = 0; i < 2; ++i)
    if (SceneObject* plant = ChildAt(ChildAt(slots, i), 1)) plant->SetActive(can);
}

// ---- planting ---------------------------------------------------------------------

void MenuEventVuonHoaThangTu::TrongCay() {
  // Remembered when the request is sent. The player can switch gardens before the answer arrives,
  // and the plant must still appear in the garden it was bought for.
  const std::uint8_t g = current_garden;
  SceneObject* pressed = Pressed();
  SceneObject* slot = pressed != nullptr ? pressed->parent() : nullptr;
  if (slot == nullptr) return;
  RequestJson data;
  // Tells the server which prize was chosen, by the slot's place in the offer. The plot is not
  // sent; PlantAnswer learns it from the answer.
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
    // The number comes from outside and is used as an index, so it has to parse, be at least 0 and
    // name an existing plot. A text such as "abc" or "-1" is logged and nothing is laid, but the
    // shovel count below is still updated.
    if (!events::WholeNumber(answer["vitri"].AsString(), vitri) || vitri < 0 || Plot(g, static_cast<int>(vitri)) == nullptr) {
      debug::LogWarning(std::string(kScreen) + ": planting answer names plot \"" + answer["vitri"].AsString() +
                        "\", not a plot of garden " + std::to_string(g) + "; skipped");
    } else {
      // The "-1" and the empty item name keep Trong from putting a harvest mark on a plant that
      // has just been set.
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
  // Reached after success and refusal alike, so the offer never stays open once the server has
  // answered.
  if (SceneObject* offer = Offer()) offer->SetActive(false);
}

// ---- lanterns ------------------------------------------------------------------------

void MenuEventVuonHoaThangTu::ThapLongDen() {
  SceneObject* lantern = Pressed();
  // The button sits on the lantern, which is a direct child of its plot, so the parent's sibling
  // index is the plot number.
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
  // "0" is success here; any other status is text for the player, and the lantern stays unlit and
  // pressable.
  if (status != "0") {
    Notice(status, kNoticeLong);
    return;
  }
  SceneObject* lantern = pressed.Get();
  if (lantern != nullptr) {
    if (engine::Animator* a = Animate(lantern, animLongDen)) a->Play("animclick");
    SetSize(lantern, kLanternSize);
    // A lit lantern must not send the request again, so its button goes. HarvestAnswer puts one
    // back when the lantern goes dark.
    if (auto* button = lantern->GetComponent<engine::Button>()) lantern->RemoveComponent(button);
  }
  // Outside the check above, so the lantern count stays current even when the pressed object has
  // gone.
  SetLongDen(answer["longden"].AsString());
}

// ---- gardens and going home --------------------------------------------------------------

void MenuEventVuonHoaThangTu::ShowGarden(std::uint8_t g) {
  // Two records change together: current_garden is used for requests and layer look-ups, mapShown_
  // for the map's picture and edges. Setting one alone would make taps act on a garden other than
  // the one in view.
  current_garden = g;
  SetMap(g);
  // Works as a switch between two maps: garden 0 hides map 1, and any other garden hides map 0.
  if (SceneObject* other = MapOf(g == 0 ? 1 : 0)) other->SetActive(false);
  if (SceneObject* shown = MapOf(g)) shown->SetActive(true);
}

void MenuEventVuonHoaThangTu::QuaMap2() {
  SceneObject* levelText = ChildAt(ChildAt(giaodiennut1.Get(), 0), 2);
  auto* text = levelText != nullptr ? levelText->GetComponent<engine::Text>() : nullptr;
  long long level = 0;
  // The level is read from the label written by SetLevel. 4 is refused and 5 passes; a missing
  // label or text that is not a whole number is refused as well.
  if (text == nullptr || !events::WholeNumber(text->text, level) || level < 5) {
    Notice("Vườn hoa cần đạt cấp độ 5 để qua vườn hoa tiếp theo!", kNotice);
    return;
  }
  ShowGarden(1);
}

void MenuEventVuonHoaThangTu::VeNha() {
  // Going home takes two steps from a further garden: the first call returns to garden 0 and
  // centres the camera on the maps, the next one leaves the screen.
  if (current_garden != 0) {
    ShowGarden(0);
    if (engine::Camera* c = cam.Get(); c != nullptr && MapsRoot() != nullptr) {
      const Vec3 at = MapsRoot()->position();
      c->sceneObject()->SetPosition({at.x, at.y, -10});
    }
    return;
  }
  RoiManHinh();
}

void MenuEventVuonHoaThangTu::RoiManHinh() {
  // Undoes ParseData's move, so that the interface belongs to the screen again when the screen
  // goes. It must happen before Run, which takes the player away.
  if (giaodiennut1) giaodiennut1->SetParent(sceneObject(), true);
  venha.Run(*this);
}

// ---- scene-bound actions without requests ----------------------------------------------------

void MenuEventVuonHoaThangTu::ChonMam() {
  SceneObject* plot = Pressed();
  // Plots are accepted strictly in order: with soO at 0 a press on plot 2 does nothing, while a
  // press on plot 0 plants it and makes plot 1 the next one. This works on the scene alone and
  // sends no request.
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
    // The water layer sets the count and may hold more children than the soil layer, such as added
    // swirls, so each soil plot is checked before it is hidden.
    if (SceneObject* p = ChildAt(soil, i)) p->SetActive(false);
  }
  StartRoutine(Reveal());
}

engine::Routine MenuEventVuonHoaThangTu::Reveal() {
  co_await engine::Wait(kRevealStart);
  for (int i = 0;; ++i) {
    // Looked up afresh on each round, because the layer may have gone during the wait; the routine
    // then ends instead of using an old pointer. The child count is read again for the same
    // reason.
    SceneObject* water = WaterLayer(1);
    if (water == nullptr || i >= water->ChildCount()) break;
    if (SceneObject* p = Plot(1, i)) p->SetActive(true);
    water->Child(i)->SetActive(true);
    co_await engine::Wait(kRevealStep);
  }
}

// ==== beside the maps: the snow-tile board, fertiliser, the peacock duel, the
// ranking, the openers of the diary, quests and crafting, the shovel shop ====


using events::FindBelow;
using events::SetInteractable;

namespace {

constexpr const char* kRanking = "MenuTop";
constexpr const char* kDiary = "MenuNhatKi";
constexpr const char* kCrafting = "MenuCheTaoLongDen";
constexpr const char* kPaidTile =
    "Không còn lượt miễn phí, tiếp tục sẽ tốn Kim Cương\n<size=45>(Chỉ nhắc lần đầu)</size>";
constexpr const char* kDuelQuestion =
    "<size=48>Bạn muốn thách đấu với <color=#00ff00ff>Khổng Tước</color>?</size>\n"
    "<size=45>Mỗi ngày chỉ được tham gia 1 lần.</size>";
// The ranking's reward picture is the event's on the game server of this port.
constexpr const char* kRewardPort = "4567";

void SetNative(SceneObject* o) {
  if (engine::Image* image = ImageOf(o)) image->SetNativeSize();
}

// Some counts are kept in their labels and nowhere else on the screen, such as owned fertiliser
// and seedlings. A missing label or unreadable text counts as 0, so callers can calculate without
// a check.
long long WholeOr0(SceneObject* o) {
  auto* text = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  long long v = 0;
  if (text == nullptr || !events::WholeNumber(text->text, v)) return 0;
  return v;
}

SceneObject* TopLayer() {
  CrGame* shell = shell::Game();
  return shell != nullptr ? shell->trencung.Get() : nullptr;
}

}  // namespace

// ---- configuration of the shared pop-ups -------------------------------------------------

EventRankingConfig MenuEventVuonHoaThangTu::RankingConfig() {
  EventRankingConfig c;
  c.method = "XemBXH";
  c.topKey = "";
  c.rankKey = "top";
  c.columns = {{6, "levelvuonhoa"}, {8, "expvuonhoa"}};
  // Read when the ranking asks, not now: this function runs inside the constructor, before the
  // picture fields have been filled.
  c.rankIcons = [this] { return std::array<engine::SpritePtr, 4>{Top1, Top2, Top3, Top}; };
  c.openWindow = [this] { return GetCreateMenu(kRanking, TopLayer(), false, AboveScreen()); };
  auto list = [](SceneObject* window) { return FindBelow(ChildAt(window, 0), "MenuTop"); };
  // Takes list by value, because these callbacks run long after this function and its locals are
  // gone.
  c.nextPageOf = [list](SceneObject* window) { return ChildAt(list(window), 1); };
  c.prevPageOf = [list](SceneObject* window) { return ChildAt(list(window), 2); };
  c.exitOf = [](SceneObject* window) { return FindBelow(ChildAt(window, 0), "btnExit"); };
  c.onExit = [this] { DestroyMenu(kRanking); };
  c.plainPaging = true;
  c.pageClickSound = true;
  c.openClickSound = true;
  c.refusalShowsStatus = true;
  c.rewardShown = [] {
    LoginFacebook* login = LoginFacebook::ins.Get();
    if (login == nullptr) return false;
    const std::string& address = login->NameServer;
    const std::size_t colon = address.find(':');
    // The port is everything after the first colon and must match exactly: an address ending in
    // ":4567" shows the reward, one ending in ":4568" does not, and one without a colon never
    // does.
    return colon != std::string::npos && address.substr(colon + 1) == kRewardPort;
  };
  c.rewardPicture = "bxhtop20";
  c.rewardPictureOf = [](SceneObject* window) { return FindBelow(ChildAt(window, 0), "MenuPhanThuong"); };
  return c;
}

void MenuEventVuonHoaThangTu::ConfigureSideFeatures() {
  nhiemvu.config.clickSound = false;
  nhiemvu.config.formatCash = false;

  BuyPopup::Config& shop = muaxeng.config;
  GardenShop(shop, "Mua xẻng", "XemGiaMuaXeng", "MuaXeng");
  shop.item = "soxeng";
  shop.sendItem = false;
  // GardenShop switches off the pop-up's own success notice, so this callback has to give it,
  // along with the new shovel count.
  shop.afterBuy = [this](const RequestJson& answer) {
    SetXeng(answer["soxeng"].AsString());
    EventNotice("Mua thành công!");
  };
}

void MenuEventVuonHoaThangTu::GardenShop(BuyPopup::Config& c, const char* title, const char* priceMethod,
                                         const char* buyMethod) {
  c.menu = "MenuMuaItemCheTao";
  c.cached = true;
  c.owner = [] { return EventManager::ins.Get(); };
  c.note = "";
  // Keeps the bare pointer, not a copy of the text, so title has to outlive the configuration. A
  // string literal, as passed by ConfigureSideFeatures, does.
  c.title = [title](std::string_view) { return std::string(title); };
  c.eventPicture = true;
  c.priceMethod = priceMethod;
  c.buyMethod = buyMethod;
  c.clickSounds = false;
  c.successNotice = false;
}

// With the screen at index 3 this gives 4. It is worked out at each opening, since the screen's
// place among its siblings can change.
int MenuEventVuonHoaThangTu::AboveScreen() const { return sceneObject()->GetSiblingIndex() + 1; }

// ---- the snow-tile board ------------------------------------------------------------------

SceneObject* MenuEventVuonHoaThangTu::Board() const { return ChildAt(MenuOHoa.Get(), 1); }
SceneObject* MenuEventVuonHoaThangTu::PrizeButton() const { return ChildAt(ChildAt(MenuOHoa.Get(), 6), 0); }
SceneObject* MenuEventVuonHoaThangTu::PrizePanel() const { return ChildAt(MenuOHoa.Get(), 9); }

void MenuEventVuonHoaThangTu::LoadBoard(const RequestJson& json) {
  const RequestJson event = json["event"];
  LoadOHoa(event["allOhoa"]);
  const RequestJson prize = event["QuaAi"];
  const std::string name = prize["name"].AsString();
  // An empty name means that no prize is waiting, and the prize button, its picture and child 5
  // then stay as the scene has them.
  if (!name.empty()) {
    SceneObject* button = PrizeButton();
    // Turns the button on but never off; switching it off is done by QuaMan once the stage has
    // been passed.
    if (event["duocquaai"].AsBool()) SetInteractable(button, true);
    engine::SetActive(ChildAt(button, 0), false);
    SceneObject* picture = ChildAt(button, 1);
    const std::string kind = prize["loaiitem"].AsString();
    if (kind == "Item") {
      SetPicture(picture, Inventory::LoadSprite(name));
    } else if (kind == "ItemRong") {
      SetPicture(picture, Inventory::LoadSpriteRong(name + "1"));
    } else if (kind == "ItemEvent" && name == "sophanbon") {
      SetPicture(picture, spritephanbon);
    } else if (kind == "ItemEvent" && name == "soxeng") {
      SetPicture(picture, spriteXeng);
    }
    engine::SetActive(picture, true);
    SetNative(picture);
    engine::SetActive(ChildAt(MenuOHoa.Get(), 5), true);
  }
  SetText(ChildAt(MenuOHoa.Get(), 8), json["infomotuyet"].AsString());
  SetText(ChildAt(ChildAt(MenuOHoa.Get(), 2), 0), "Vườn hoa:\n" + event["aihoa"].AsString());
  // This label becomes the running seedling count: TileAnswer reads it back and adds one for each
  // opened tile.
  SetText(ChildAt(ChildAt(MenuOHoa.Get(), 3), 1), event["mamcay"].AsString());
}

void MenuEventVuonHoaThangTu::LoadOHoa(const RequestJson& rows) {
  SceneObject* board = Board();
  for (int r = 0; r < rows.Count(); ++r) {
    SceneObject* row = ChildAt(board, r);
    const RequestJson tiles = rows[r];
    for (int c = 0; c < tiles.Count(); ++c) {
      SceneObject* tile = ChildAt(row, c);
      if (tile == nullptr) {
        debug::LogWarning(std::string(kScreen) + ": the board has no tile " + std::to_string(c) + " in row " +
                          std::to_string(r) + "; skipped");
        continue;
      }
      const std::string state = tiles[c].AsString();
      // "chuamo" shows the tile and makes it pressable, "damo" hides it, and any other state
      // leaves it alone. The same code serves the first load and the new rows that QuaMan
      // receives.
      if (state == "chuamo") {
        tile->SetActive(true);
        SceneObject* holder = ChildAt(tile, 0);
        // The rows are loaded again after each passed stage, so an existing button is kept. A
        // second listener on the same tile would send its request twice.
        if (holder != nullptr && holder->GetComponent<engine::Button>() == nullptr) {
          holder->AddComponent<engine::Button>()->onClick.AddListener(
              [self = engine::Ref<MenuEventVuonHoaThangTu>(this)] {
                if (MenuEventVuonHoaThangTu* s = self.Get()) s->MoOHoa();
              });
        }
      } else if (state == "damo") {
        // Hidden and not destroyed: SendTile takes row and column from sibling indexes, and
        // removing a tile would shift the numbers of those after it.
        tile->SetActive(false);
      }
    }
  }
}

void MenuEventVuonHoaThangTu::OpenMenuOHoa() {
  CrGame* shell = shell::Game();
  if (engine::Camera* c = cam.Get(); c != nullptr && shell != nullptr && shell->AllDao) {
    if (SceneObject* island = shell->AllDao->FindChild("BGDao" + std::to_string(shell->DangODao))) {
      const Vec3 at = island->position();
      c->sceneObject()->SetPosition({at.x, at.y, -10});
    }
  }
  engine::SetActive(MenuOHoa.Get(), true);
  // The reward button moves to the board before the garden interface is hidden; as a child of that
  // interface it would be hidden with it. ThoatOhoa makes the opposite move in the same order.
  if (btnHopQua) btnHopQua->SetParent(ChildAt(MenuOHoa.Get(), 0), true);
  engine::SetActive(giaodiennut1.Get(), false);
}

void MenuEventVuonHoaThangTu::ThoatOhoa() {
  if (engine::Camera* c = cam.Get()) {
    if (auto* zoom = c->sceneObject()->GetComponent<ZoomCamera>()) zoom->SetEnabled(false);
    if (SceneObject* root = MapsRoot()) {
      const Vec3 at = root->position();
      // OpenMenuOHoa moved the camera to the island, so it is brought back over the maps here.
      c->sceneObject()->SetPosition({at.x, at.y, -10});
    }
  }
  engine::SetActive(giaodiennut1.Get(), true);
  if (btnHopQua && giaodiennut1) btnHopQua->SetParent(giaodiennut1.Get(), true);
  engine::SetActive(MenuOHoa.Get(), false);
}

void MenuEventVuonHoaThangTu::MoOHoa() {
  SceneObject* pressed = Pressed();
  // The path is button, tile, row. SendTile needs both ancestors for its numbers, so a press
  // without them is dropped before any question is asked.
  if (pressed == nullptr || pressed->parent() == nullptr || pressed->parent()->parent() == nullptr) return;
  engine::Ref<SceneObject> button(pressed);
  // The question about paying appears when no free turn is left and it has not been accepted
  // before; in the other cases the request goes out at once.
  if (boquaxacnhan || luotfree != 0) {
    SendTile(button);
    return;
  }
  shell::ConfirmOptions options;
  options.layer = TopLayer();
  options.index = AboveScreen();
  shell::Confirm(kScreen, kPaidTile, [self = engine::Ref<MenuEventVuonHoaThangTu>(this), button] {
    MenuEventVuonHoaThangTu* s = self.Get();
    if (s == nullptr) return;
    s->SendTile(button);
    // Set on acceptance alone, so a player who declines is asked again at the next tile.
    s->boquaxacnhan = true;
    if (SceneObject* dialog = AllMenu::ins ? AllMenu::ins->Cached("MenuXacNhan") : nullptr) dialog->SetActive(false);
  }, options);
}

void MenuEventVuonHoaThangTu::SendTile(engine::Ref<SceneObject> button) {
  SceneObject* pressed = button.Get();
  // Checked again, because the button may have gone while the confirmation was open.
  if (pressed == nullptr || pressed->parent() == nullptr || pressed->parent()->parent() == nullptr) return;
  RequestJson data;
  // Both numbers count from 0: the third tile of the second row sends "1" for hangtuyet and "2"
  // for otuyet.
  data["hangtuyet"] = std::to_string(pressed->parent()->parent()->GetSiblingIndex());
  data["otuyet"] = std::to_string(pressed->parent()->GetSiblingIndex());
  net::Send(kScreen, this, nameEvent, "MoOHoa", data,
            [button](MenuEventVuonHoaThangTu& s, const RequestJson& answer) { s.TileAnswer(button, answer); });
}

void MenuEventVuonHoaThangTu::TileAnswer(engine::Ref<SceneObject> button, const RequestJson& answer) {
  if (!EventStatusOkText(answer)) return;
  if (SceneObject* pressed = button.Get(); pressed != nullptr && pressed->parent() != nullptr)
    pressed->parent()->SetActive(false);
  SetText(ChildAt(MenuOHoa.Get(), 8), answer["infomotuyet"].AsString());
  SceneObject* seedlings = ChildAt(ChildAt(MenuOHoa.Get(), 3), 1);
  // The answer brings no seedling total, so it is counted on from the label: "4" becomes "5", and
  // unreadable text becomes "1".
  SetText(seedlings, std::to_string(WholeOr0(seedlings) + 1));
  luotfree = static_cast<std::uint8_t>(answer["luotmohoa"].AsInt());
  const RequestJson prize = answer["QuaAi"];
  const std::string name = prize["name"].AsString();
  // Once TatPanelQua has cleared nhanqua, a prize in later answers no longer opens the panel.
  // QuaMan sets the flag again for the next stage.
  if (name.empty() || !nhanqua) return;
  SceneObject* prizeButton = PrizeButton();
  SetInteractable(prizeButton, true);
  engine::SetActive(ChildAt(prizeButton, 0), false);
  SceneObject* panel = PrizePanel();
  engine::Image* panelPicture = ImageOf(ChildAt(panel, 1));
  engine::Image* buttonPicture = ImageOf(ChildAt(prizeButton, 1));
  SceneObject* amount = ChildAt(panel, 2);
  engine::SpritePtr picture;
  const std::string kind = prize["loaiitem"].AsString();
  if (kind == "Item") {
    picture = Inventory::LoadSprite(name);
    SetText(amount, "x" + prize["soluong"].AsString());
  } else if (kind == "ItemRong") {
    picture = Inventory::LoadSpriteRong(name + "1");
    SetText(amount, prize["sao"].AsString() + " sao");
  } else if (kind == "ItemEvent") {
    picture = name == "sophanbon" ? spritephanbon : name == "soxeng" ? spriteXeng : nullptr;
    // An event item without a picture of its own here keeps what the panel already shows, and that
    // picture is then copied to the prize button too, so both agree.
    if (panelPicture != nullptr && picture == nullptr) picture = panelPicture->sprite;
    SetText(amount, "x" + prize["soluong"].AsString());
  }
  if (picture != nullptr) {
    if (panelPicture != nullptr) panelPicture->sprite = picture;
    if (buttonPicture != nullptr) buttonPicture->sprite = picture;
  }
  SetNative(ChildAt(panel, 1));
  engine::SetActive(panel, true);
  engine::SetActive(ChildAt(prizeButton, 1), true);
  SetNative(ChildAt(prizeButton, 1));
  engine::SetActive(ChildAt(MenuOHoa.Get(), 5), true);
}

void MenuEventVuonHoaThangTu::QuaMan() {
  net::Send(kScreen, this, nameEvent, "QuaAi", [](MenuEventVuonHoaThangTu& s, const RequestJson& answer) {
    if (!EventStatusOkText(answer)) return;
    // The prize has been used for this stage, so the button stays off until TileAnswer or
    // LoadBoard reports another one.
    SetInteractable(s.PrizeButton(), false);
    SetText(ChildAt(ChildAt(s.MenuOHoa.Get(), 2), 0), "Vườn hoa:\n" + answer["aihoa"].AsString());
    s.LoadOHoa(answer["allOhoa"]);
    s.nhanqua = true;
    EventNotice("Chúc mừng, bạn đã qua ải " + answer["aihoa"].AsString());
  });
}

void MenuEventVuonHoaThangTu::TatPanelQua() {
  SceneObject* panel = PrizePanel();
  SceneObject* picture = ChildAt(panel, 1);
  // The flying copy goes to the layer that holds giaodiennut1 and not into giaodiennut1 itself,
  // which is hidden while the board is open and would hide the copy as well.
  SceneObject* layer = giaodiennut1 ? giaodiennut1->parent() : nullptr;
  if (picture != nullptr && layer != nullptr) {
    SceneObject* copy = engine::Instantiate(picture, sceneObject()->position(), nullptr);
    // Kept inactive until it has its parent and its target, so that it does not appear or start
    // moving half set up.
    copy->SetActive(false);
    copy->SetParent(layer, false);
    copy->AddComponent<QuaBay>()->vitribay = btnHopQua;
    engine::SetActive(panel, false);
    copy->SetActive(true);
  } else {
    engine::SetActive(panel, false);
  }
  nhanqua = false;
}

// ---- fertiliser --------------------------------------------------------------------------------

SceneObject* MenuEventVuonHoaThangTu::Fertiliser() const { return ChildAt(giaodiennut1.Get(), 5); }

void MenuEventVuonHoaThangTu::ShowBonus() {
  SceneObject* pop = Fertiliser();
  // The bar takes the share of kMaxBonus that is reached, so half of that maximum fills half the
  // bar.
  if (engine::Image* bar = ImageOf(ChildAt(pop, 7))) bar->fillAmount = kinhnghiemphanbon / kMaxBonus;
  SetText(ChildAt(pop, 8), "Bonus Exp:<color=lime> " + engine::text::ToString(kinhnghiemphanbon) + "%</color>");
}

void MenuEventVuonHoaThangTu::OpenMenuBonPhan() {
  net::Send(kScreen, this, nameEvent, "GetPhanBon", [](MenuEventVuonHoaThangTu& s, const RequestJson& answer) {
    if (!EventStatusOkText(answer)) return;
    SceneObject* pop = s.Fertiliser();
    SetText(ChildAt(pop, 3), answer["sophanbon"].AsString());
    SetText(ChildAt(pop, 5), "1");
    s.sophanbonchon = 1;
    // The total already includes the chosen amount, which starts at 1: a server value of 20 is
    // shown as 21.
    s.kinhnghiemphanbon = answer["kinhnghiemphanbon"].AsFloat() + 1;
    s.ShowBonus();
    engine::SetActive(pop, true);
  });
}

void MenuEventVuonHoaThangTu::TangSoLuongPhanBon(int i) {
  SceneObject* pop = Fertiliser();
  // An increase is cut to the smallest of the step, the number on the owned label and the whole
  // percent left below kMaxBonus: a step of 10 with 4 owned and room for 7 becomes 4. A decrease
  // is not limited here.
  if (i > 0) {
    const long long owned = WholeOr0(FindBelow(pop, "txtphanbonDangCo"));
    const long long room = static_cast<long long>(kMaxBonus - kinhnghiemphanbon);
    i = static_cast<int>(std::min({static_cast<long long>(i), owned, room}));
  }
  const int chosen = sophanbonchon + i;
  if (chosen <= 0) {
    sophanbonchon = 1;
    return;
  }
  sophanbonchon = chosen;
  // One unit of fertiliser is worth one percent, so the chosen amount and the bonus change by the
  // same i: going from 3 to 7 adds 4 to the bonus.
  kinhnghiemphanbon += static_cast<float>(i);
  SetText(ChildAt(pop, 5), std::to_string(chosen));
  ShowBonus();
}

void MenuEventVuonHoaThangTu::SuDungPhanBon() {
  auto* chosen = ChildAt(Fertiliser(), 5) != nullptr ? ChildAt(Fertiliser(), 5)->GetComponent<engine::Text>() : nullptr;
  RequestJson data;
  // The amount sent is the label's text; without a Text it is an empty string.
  data["sophanbon"] = chosen != nullptr ? chosen->text : std::string();
  net::Send(kScreen, this, nameEvent, "SuDungPhanBon", data,
            [](MenuEventVuonHoaThangTu& s, const RequestJson& answer) {
              // A refusal leaves the pop-up open with its choice unchanged, so the player can
              // alter the amount and try again.
              if (!EventStatusOkText(answer)) return;
              EventNotice("Bonus exp <color=lime>+" + std::to_string(s.sophanbonchon) + "%</color>");
              engine::SetActive(s.Fertiliser(), false);
            });
}

// ---- the peacock duel ----------------------------------------------------------------------------

void MenuEventVuonHoaThangTu::XemKhongTuoc() {
  shell::ConfirmOptions options;
  options.layer = SceneObject::FindWithTag("trencung");
  // Places the question directly above the garden interface; without that interface, index 1 is
  // used.
  options.index = giaodiennut1 ? giaodiennut1->GetSiblingIndex() + 1 : 1;
  shell::Confirm(kScreen, kDuelQuestion, [self = engine::Ref<MenuEventVuonHoaThangTu>(this)] {
    if (MenuEventVuonHoaThangTu* s = self.Get()) s->DanhKhongTuoc();
  }, options);
}

// The two callbacks outlive this call in different ways. Giving way needs the screen and checks a
// Ref to it; coming back happens after the screen has gone, so it carries its own copy of the
// event's name.
void MenuEventVuonHoaThangTu::DanhKhongTuoc() {
  // The duel is the battle code's from here: the garden gives way when it
  // starts and is opened afresh after it.
  TranKhongTuoc::Danh(kScreen, {.NhuongCho = [self = engine::Ref<MenuEventVuonHoaThangTu>(this)] {
                                  if (MenuEventVuonHoaThangTu* s = self.Get()) s->RoiManHinh();
                                },
                                .QuayVe = [cls = nameEvent] { events::OpenEvent(cls, "GetData", kMenu); }});
}

// ---- ranking and the openers ------------------------------------------------------------------------

void MenuEventVuonHoaThangTu::XemBXH() { bxh.OpenMenuTop(); }

void MenuEventVuonHoaThangTu::OpenMenuNhatKi() {
  net::Send(
      kScreen, this, nameEvent, "GetNhatKi",
      [](MenuEventVuonHoaThangTu& s, const RequestJson& answer) {
        if (EventStatusOk(answer)) s.FillSubMenu<MenuNhatKyVuonHoa>(kDiary, answer);
      },
      net::Gate::Force);
}

void MenuEventVuonHoaThangTu::OpenMenuCheTao() {
  net::Send(
      kScreen, this, nameEvent, "GetDataGDCheTaoLongDen",
      [](MenuEventVuonHoaThangTu& s, const RequestJson& answer) {
        const std::string status = answer["status"].AsString();
        // "0" is success here, and any other status is shown to the player as it stands without
        // opening the menu.
        if (status != "0") {
          EventNotice(status);
          return;
        }
        s.FillSubMenu<GiaoDienCheTaoLongDen>(kCrafting, answer);
      },
      net::Gate::Force);
}

// Panel has to be a component on the menu's own object, not on one of its children, and must offer
// a ParseData that takes the answer. If it is missing, a warning is logged and the answer is not
// used.
template <class Panel>
void MenuEventVuonHoaThangTu::FillSubMenu(const char* menu, const RequestJson& answer) {
  SceneObject* o = GetCreateMenu(menu, TopLayer(), false, AboveScreen());
  auto* panel = o != nullptr ? o->GetComponent<Panel>() : nullptr;
  if (panel == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": no panel in \"" + menu + "\"");
    return;
  }
  panel->ParseData(answer);
}

void MenuEventVuonHoaThangTu::OpenMenuNhiemvu() {
  // Refreshed at each opening, because an index stored at construction would be out of date once
  // the screen's siblings have changed. OpenMenuMuaXeng does the same for the shop.
  nhiemvu.config.index = AboveScreen();
  nhiemvu.Open(*this);
}

void MenuEventVuonHoaThangTu::OpenMenuMuaXeng() {
  muaxeng.config.index = AboveScreen();
  muaxeng.Open(*this);
}

}  // namespace game
