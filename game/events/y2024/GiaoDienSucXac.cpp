/*
 * Turns one server answer into a token walk around a ring of cells, with the prizes shown at its
 * end. A throw goes out through Quay; an accepted answer clears duocquay and starts Walk, which
 * moves odangdung cell by cell and darkens the cell left behind as it lights the next. A walk that
 * ends on the chance cell hands over to OpenMenuRandom, which plays the card and gives duocquay
 * back; otherwise Walk gives it back itself. Walk waits for that flag before it writes the new
 * dice count and lap. ParseData must have set odangdung before a walk, since each step starts from
 * it.
 */
#include "game/events/y2024/GiaoDienSucXac.h"

#include <initializer_list>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GiaoDienChucPhuc.h"
#include "game/events/common/LapTrack.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;
using events::ImageOf;
using events::SetText;

namespace {

// The two names differ in spelling and are not interchangeable: kSource labels the requests sent
// from here, kMenu is the key under which the host destroys this screen.
constexpr const char* kSource = "GiaoDienSucXac";
constexpr const char* kMenu = "GiaoDienXucSac";

// Looked up at each use and possibly null, so callers test it, also inside answers that arrive
// later.
EventManager* Host() { return EventManager::ins.Get(); }

// The picture's natural size divided by 1.3.
void SmallNativeSize(engine::Image* img) {
  // The reset to natural size has to come first. A 130 x 130 picture becomes 100 x 100 on each
  // call; without the reset a second call would divide the already reduced size again.
  img->SetNativeSize();
  if (engine::RectTransform* rect = engine::RectTransform::Of(img->sceneObject())) {
    const engine::Vec2 s = rect->sizeDelta();
    rect->SetSizeDelta({s.x / 1.3f, s.y / 1.3f});
  }
}

// The sibling index after the board: where its pop-ups go.
int AfterBoard(const engine::Component& board) { return board.sceneObject()->GetSiblingIndex() + 1; }

}  // namespace

// The helpers are configured once here, but their lambdas read alltuchat and spriteXucXac when
// they are called, so sprites assigned after construction are still found.
GiaoDienSucXac::GiaoDienSucXac()
    : reveal_(*this,
              [this] {
                DrawRevealConfig c = DrawRevealConfig::OwnPanel("itemgi", [this] { return alltuchat; });
                c.eventIcon = DrawRevealConfig::EventIconSize::AsItComes;
                c.fillExtra = [this](SceneObject* holder, const RequestJson& reward) {
                  // Faces count from 1 and the pictures from 0: a reward with "sucxac" 4 shows
                  // spriteXucXac[3]. A reward without a usable face leaves child 2 of its holder
                  // as it is.
                  const int face = reward["sucxac"].AsInt();
                  engine::Image* die = ImageOf(engine::ChildAt(holder, 2));
                  if (die != nullptr && face >= 1 && face <= static_cast<int>(spriteXucXac.size()))
                    die->sprite = spriteXucXac[face - 1];
                };
                c.maxPrizes = kMaxPrizes;
                c.flyWithoutTarget = false;
                return c;
              }()) {
  shop_.config.item = "sucxac";
  shop_.config.menu = "MenuMuaQueThuTinhYeu";
  shop_.config.cached = true;
  shop_.config.owner = [] { return Host(); };
  shop_.config.note = "";
  shop_.config.title = [](std::string_view) { return std::string("Xúc Xắc"); };
  shop_.config.priceMethod = "XemGiaMuaSucXac";
  shop_.config.buyMethod = "MuaSucXac";
  shop_.config.sendItem = false;
  shop_.config.clickSounds = false;
  shop_.config.successNotice = false;
  // A Ref instead of a plain this: the purchase answer can arrive after the board is gone, and
  // then the count is simply not written.
  shop_.config.afterBuy = [self = engine::Ref<GiaoDienSucXac>(this)](const RequestJson& answer) {
    if (GiaoDienSucXac* board = self.Get()) board->SetsucXac(answer["sucxac"].AsString());
  };

  doimanh_.config.owner = [] { return Host(); };
  // Worked out from the calling board when needed, because a sibling index changes as other menus
  // come and go.
  doimanh_.config.index = [](engine::Component& caller) { return AfterBoard(caller); };
  doimanh_.config.avatarGoods = false;
  doimanh_.config.goodsNativeSize = false;
  doimanh_.config.eventGoodsNativeSize = true;
  doimanh_.config.goodsSide = 0;
  doimanh_.config.rebuildRequirements = false;
  doimanh_.config.doiQua2 = false;
}

void GiaoDienSucXac::Reflect(engine::Reflector<GiaoDienSucXac>& r) {
  r.Field("spriteXucXac", &GiaoDienSucXac::spriteXucXac)
      .Field("bongbongSang", &GiaoDienSucXac::bongbongSang)
      .Field("bongbongToi", &GiaoDienSucXac::bongbongToi)
      .Field("Odensang", &GiaoDienSucXac::Odensang)
      .Field("Odentoi", &GiaoDienSucXac::Odentoi)
      .Field("Ovangsang", &GiaoDienSucXac::Ovangsang)
      .Field("Ovangtoi", &GiaoDienSucXac::Ovangtoi)
      .Field("alltuchat", &GiaoDienSucXac::alltuchat)
      .Field("danhansprite", &GiaoDienSucXac::danhansprite)
      .Method("Quay", &GiaoDienSucXac::Quay)
      .Method("XacNhanQua", &GiaoDienSucXac::XacNhanQua)
      .Method("OpenGiaoDienChucPhuc", &GiaoDienSucXac::OpenGiaoDienChucPhuc)
      .Method("OpenMenuMuaQueThu", &GiaoDienSucXac::OpenMenuMuaQueThu)
      .Method("OpenMenuDoiManh", &GiaoDienSucXac::OpenMenuDoiManh)
      .Method("ExitMenu", &GiaoDienSucXac::ExitMenu);
}

SceneObject* GiaoDienSucXac::Part(const char* name) const { return sceneObject()->FindChild(name); }

SceneObject* GiaoDienSucXac::Cells() const { return Part("OQuay"); }

// Null means no such cell: no "OQuay", no children, or a position outside 0 to n - 1. SetImgSang
// and SetImgToi accept that null, so callers may pass the result straight on.
engine::Image* GiaoDienSucXac::CellOf(int p) const {
  SceneObject* cells = Cells();
  if (cells == nullptr || cells->ChildCount() == 0) return nullptr;
  const int n = cells->ChildCount();
  if (p < 0 || p >= n) return nullptr;
  // With 20 cells, position 1 is child 0, position 19 is child 18 and position 0 is child 19.
  return ImageOf(cells->Child(p == 0 ? n - 1 : p - 1));
}

// ---- loading and texts -------------------------------------------------------

void GiaoDienSucXac::ParseData(const RequestJson& json) {
  SetsucXac(json["sucxac"].AsString());
  const RequestJson board = json["GiaoDienSucXac"];
  SetLap(board["Vong"].AsString());
  const int vitri = board["vitri"].AsInt();
  // The range is tested before narrowing to a byte, where 300 would turn into 44. A value outside
  // 0 to 255 puts the token at the start.
  odangdung = static_cast<std::uint8_t>(vitri >= 0 && vitri <= 255 ? vitri : 0);
  LoadMocQua(board["Vong"].AsInt());
  // At position 0 no cell is lit here. A position beyond the cells gets null from CellOf and
  // lights nothing either.
  if (vitri > 0) {
    if (engine::Image* cell = CellOf(vitri)) SetImgSang(cell);
  }
  sceneObject()->SetActive(true);
}

void GiaoDienSucXac::SetsucXac(const std::string& sucxac) {
  SetText(Part("txtSucXac"), "Bạn đang có: <color=yellow>" + sucxac + "</color>");
}

void GiaoDienSucXac::SetLap(const std::string& vong) {
  SetText(Part("txtVongHienTai"), "Vòng hiện tại: <color=yellow>" + vong + "</color>");
}

void GiaoDienSucXac::LoadMocQua(int vong) {
  events::FillLapTrack(engine::ChildAt(Part("ScrollViewallMocQua"), {0, 0}), {allmoc.begin(), allmoc.end()}, vong,
                       danhansprite, {.firstFromZero = false});
}

// ---- cells ---------------------------------------------------------------------

void GiaoDienSucXac::SetImgSang(engine::Image* img) {
  // The keys are sprite names, matched exactly, so each of the three kinds of cell keeps its kind.
  // A cell that is already lit matches none of them and keeps its picture, which makes a repeated
  // call harmless.
  SwapCell(img, {{"bongbongtoi", bongbongSang}, {"odentoi", Odensang}, {"ovangtoi", Ovangsang}});
}

void GiaoDienSucXac::SetImgToi(engine::Image* img) {
  SwapCell(img, {{"bongbongsang", bongbongToi}, {"odensang", Odentoi}, {"ovangsang", Ovangtoi}});
}

void GiaoDienSucXac::SwapCell(engine::Image* img, std::initializer_list<std::pair<const char*, engine::SpritePtr>> by) {
  if (img == nullptr) return;
  const engine::SpritePtr current = img->sprite;
  // A cell without a picture gets the empty name, which matches no entry of the two tables.
  const std::string name = current ? current->name() : "";
  for (const auto& [from, to] : by) {
    if (name == from) {
      img->sprite = to;
      break;
    }
  }
  SmallNativeSize(img);
}

void GiaoDienSucXac::ShowFace(int n) {
  engine::Image* face = ImageOf(Part("imgSucXac"));
  if (face != nullptr && n >= 1 && n <= static_cast<int>(spriteXucXac.size())) face->sprite = spriteXucXac[n - 1];
}

// With 20 cells, a step from 0 darkens child 19, lights child 0 and gives position 1. A step from
// 19 darkens child 18, lights child 19, wraps to 0 and returns true. Without cells nothing moves.
bool GiaoDienSucXac::StepForward() {
  SceneObject* cells = Cells();
  const int n = cells != nullptr ? cells->ChildCount() : 0;
  if (n == 0) return false;
  SetImgToi(CellOf(odangdung));
  const int p = odangdung >= n ? 0 : odangdung;  // a position off the board starts from the start cell
  SetImgSang(ImageOf(cells->Child(p)));
  if (p + 1 >= n) {
    odangdung = 0;
    return true;
  }
  odangdung = static_cast<std::uint8_t>(p + 1);
  return false;
}

// ---- the throw -------------------------------------------------------------------

void GiaoDienSucXac::Quay(const std::string& x) {
  // The flag is cleared in the answer, not at sending, so a throw the server refuses leaves the
  // button usable.
  if (!duocquay) return;
  EventManager* host = Host();
  if (host == nullptr) {
    debug::LogWarning("GiaoDienSucXac: no event screen; no throw");
    return;
  }
  RequestJson data;
  data["solanquay"] = x;
  net::Send(
      kSource, this, host->nameEvent, "TungSucXac", data,
      [](GiaoDienSucXac& board, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        board.duocquay = false;
        engine::SetActive(board.Part("xucxacanim"), true);
        // The milestones take the new lap at once, while the lap text waits for the end of Walk.
        board.LoadMocQua(answer["Vong"].AsInt());
        board.StartRoutine(board.Walk(answer));
      },
      net::Gate::Force);
}

// The answer is taken by value because the routine outlives the callback that received it and
// reads it again after each wait.
engine::Routine GiaoDienSucXac::Walk(RequestJson answer) {
  co_await engine::Wait(kRollTime);
  engine::SetActive(Part("xucxacanim"), false);
  const RequestJson allqua = answer["allqua"];
  SceneObject* cells = Cells();
  const int n = cells != nullptr ? cells->ChildCount() : 0;
  // With fewer than two prize entries the token walks "congsucxac" steps. With more, the single
  // throws are not replayed: the token goes straight to the final "vitri".
  if (allqua.Count() < 2) {
    const int steps = answer["congsucxac"].AsInt();
    // A sum above 6 is no single face, so the last picture stays.
    if (steps <= 6) ShowFace(steps);
    for (int k = 0; k < steps && n > 0; ++k) {
      co_await engine::Wait(kStepTime);
      // Reaching the start cell adds one more pause. On 20 cells, 3 steps from 18 pass 19, 0 and
      // 1, with four waits in all.
      if (StepForward()) co_await engine::Wait(kStepTime);
    }
  } else {
    ShowFace(allqua[allqua.Count() - 1]["sucxac"].AsInt());
    const int target = answer["vitri"].AsInt();
    // One lap at most: a target off the board is never reached.
    int taken = 0;
    // The step comes before the test, so a target equal to the present position means a full lap,
    // not a standstill.
    do {
      co_await engine::Wait(kStepTime);
      StepForward();
      ++taken;
    } while (odangdung != target && taken < n);
    if (odangdung != target) debug::LogWarning("GiaoDienSucXac: the throw's position " + answer["vitri"].AsString() +
                                               " is not on the board; the walk stopped after one lap");
  }
  // On the chance cell duocquay stays false until the card routine is done; that keeps further
  // throws out while the card may still move the token.
  if (odangdung == kChanceCell) {
    StartRoutine(OpenMenuRandom(answer["namethebairandom"].AsString(), allqua));
  } else {
    duocquay = true;
    DelayHienQua(allqua);
  }
  co_await engine::WaitUntil([this] { return duocquay; });
  SetsucXac(answer["sucxac"].AsString());
  SetLap(answer["Vong"].AsString());
}

engine::Routine GiaoDienSucXac::OpenMenuRandom(std::string kq, RequestJson json) {
  SceneObject* card = Part("random gd2");
  engine::SetActive(card, true);
  if (auto* animator = card != nullptr ? card->GetComponent<engine::Animator>() : nullptr) {
    // Sets the animator's state by the card's name: 1 for "sucxac", 2 for "luibuoc", 0 for other
    // names.
    animator->SetInteger("trangthai", kq == "sucxac" ? 1 : kq == "luibuoc" ? 2 : 0);
  }
  co_await engine::Wait(kCardTime);
  // Looked up again after the long wait instead of reusing the pointer from before it.
  engine::SetActive(Part("random gd2"), false);
  if (kq == "luibuoc") {
    // From cell 10 this takes 7 steps of 0.3 s and ends on 3. The old cell must be darkened before
    // odangdung changes, since CellOf finds it by that value.
    while (odangdung > kStepBackTo) {
      co_await engine::Wait(kStepTime);
      SetImgToi(CellOf(odangdung));
      odangdung = static_cast<std::uint8_t>(odangdung - 1);
      SetImgSang(CellOf(odangdung));
    }
  }
  DelayHienQua(json);
  // Releases the wait at the end of Walk, which then writes the count and the lap.
  duocquay = true;
}

// ---- sub-menus ---------------------------------------------------------------------

void GiaoDienSucXac::OpenGiaoDienChucPhuc() {
  EventManager* host = Host();
  if (host == nullptr) return;
  net::Send(
      kSource, this, host->nameEvent, "GetGiaoDienChucPhuc",
      [](GiaoDienSucXac& board, const RequestJson& answer) {
        // Fetched anew because the host may have gone while the request was under way. The status
        // is checked before the menu is created, so a refusal opens nothing.
        EventManager* owner = Host();
        if (!EventStatusOk(answer) || owner == nullptr) return;
        CrGame* game = shell::Game();
        SceneObject* o = owner->GetCreateMenu("GiaoDienChucPhuc", game != nullptr ? game->trencung.Get() : nullptr,
                                              true, AfterBoard(board));
        auto* blessing = o != nullptr ? o->GetComponent<GiaoDienChucPhuc>() : nullptr;
        if (blessing == nullptr) {
          debug::LogWarning("GiaoDienSucXac: no blessing sub-screen");
          return;
        }
        blessing->ParseData(answer);
      },
      net::Gate::Force);
}

void GiaoDienSucXac::OpenMenuMuaQueThu() {
  EventManager* host = Host();
  if (host == nullptr) return;
  shop_.config.index = AfterBoard(*this);
  shop_.Open(*host);
}

void GiaoDienSucXac::OpenMenuDoiManh() {
  engine::Ref<GiaoDienSucXac> self(this);
  // Wraps a method as a menu action that does nothing once the board is destroyed.
  auto forward = [self](void (GiaoDienSucXac::*method)()) {
    return [self, method] {
      if (GiaoDienSucXac* board = self.Get()) (board->*method)();
    };
  };
  exchangeOpened_ = true;
  doimanh_.Open(*this, {forward(&GiaoDienSucXac::XemManhDoi), forward(&GiaoDienSucXac::DoiManh),
                        forward(&GiaoDienSucXac::ExitDoiManh)});
}

void GiaoDienSucXac::ExitMenu() {
  if (EventManager* host = Host()) host->DestroyMenu(kMenu);
  else engine::Destroy(sceneObject());
}

// The host may already be gone here. The shop needs it to close; the exchange closes through the
// board, and only if this board opened it and its menu still exists.
void GiaoDienSucXac::OnDestroy() {
  // The board's own pop-ups lose their actions with it: they close too.
  if (EventManager* host = Host()) {
    if (shop_.Alive(*host)) shop_.Exit(*host);
  }
  if (exchangeOpened_ && doimanh_.Menu() != nullptr) doimanh_.Exit(*this);
}

}  // namespace game
