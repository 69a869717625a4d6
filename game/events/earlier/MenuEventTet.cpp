/*
 * Fills the envelope tree, quest lines and prize list from one load answer, then handles the taps
 * on them. Showing the screen starts the frame's load, whose answer arrives in Loaded; that tops
 * up the tree through MocLiXi and reveals the main panel. A tap on an envelope goes to NhanLixi,
 * which asks the server first and then hands the envelope to its QuaBay component. The exchange
 * and summon widgets share the one frame and find their panels through callbacks set in the
 * constructor.
 */
#include "game/events/earlier/MenuEventTet.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Selectable.h"
#include "game/events/common/EventLayout.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"

namespace game::earlier {

using engine::ChildAt;
using engine::SceneObject;

namespace {

// The harvest answer is plain text and is compared whole with this word; a different answer takes
// the failure path.
constexpr const char* kHarvested = "thuhoachok";
constexpr const char* kHarvestFailed = "Lỗi thu hoạch";

}  // namespace

void Baolixi::Start() {
  Invoke(engine::Random::Range(kWaitMin, kWaitMax), [this] {
    if (auto* animator = sceneObject()->GetComponent<engine::Animator>()) animator->SetEnabled(true);
  });
}

void MenuEventTet::Reflect(engine::Reflector<MenuEventTet>& r) {
  r.Field("CayLiXi", &MenuEventTet::CayLiXi)
      .Field("baolixi", &MenuEventTet::baolixi)
      .Field("Allnhiemvu", &MenuEventTet::Allnhiemvu)
      .Field("ContentManh", &MenuEventTet::ContentManh)
      .Field("ObjectManh", &MenuEventTet::ObjectManh)
      .Field("YeuCauLiXi", &MenuEventTet::YeuCauLiXi)
      .Field("AllmanhRong", &MenuEventTet::AllmanhRong)
      .Field("menudoimanhrong", &MenuEventTet::menudoimanhrong)
      .Field("hieuungtrieuhoi", &MenuEventTet::hieuungtrieuhoi)
      .Field("btnTrieuHoi", &MenuEventTet::btnTrieuHoi)
      .Field("imgRong", &MenuEventTet::imgRong)
      .Field("LoadLixi", &MenuEventTet::LoadLixi)
      .Method("NhanLixi", &MenuEventTet::NhanLixi)
      .Method("XemThongTinRong", &MenuEventTet::XemThongTinRong)
      .Method("VeNha", &MenuEventTet::VeNha);
  ReflectExchangeAndSummon(r);
}

FrameRecord MenuEventTet::Frame() {
  FrameRecord f;
  f.menu = "";
  f.loadAction = "GetDataEventTet";
  f.loadStatusTest = false;
  f.loadOverlay = true;
  f.questsUnder = "";
  f.loadFailureGoesHome = false;
  f.loadBorrowsHud = false;
  f.homeHudBack = false;
  f.homeShowCovered = false;
  f.homeMusic = "";
  f.homeShowHud = false;
  f.homeShowIsland = false;
  f.cacheFolder = "";
  f.stepperRows = {};
  return f;
}

// The widgets receive a reference to frame, so frame has to stay declared before them in the
// class. The panels are passed as lambdas because the template references are not yet set during
// construction; they are looked up when a widget needs them.
MenuEventTet::MenuEventTet()
    : frame(*this, Frame(), [this](const RequestJson& a) { return Loaded(a); }),
      doimanh(frame,
              ExchangeRecord{
                  .content = [this] { return ContentManh.Get(); },
                  .entry = [this] { return ObjectManh.Get(); },
                  .listAction = "",
                  .itemEventPictures = false,
                  .costs = {{"BaoLiXiDo", {}}, {"BaoLiXiVang", {}}, {"BaoLiXiXanh", {}}},
                  .button = 3,
                  .cost = [this] { return YeuCauLiXi.Get(); },
                  .everyLine = true,
                  .description = false,
                  .doiForm = EventFrame::Form::WholeZero,
              }),
      trieuhoi(*this, frame,
               SummonRecord{
                   .panel = [this] { return menudoimanhrong.Get(); },
                   .parts = [this] { return AllmanhRong.Get(); },
                   .flash = [this] { return hieuungtrieuhoi.Get(); },
                   .picture = [this] { return imgRong.Get(); },
               }) {}

void MenuEventTet::Awake() {
  frame.Awake();
  if (SceneObject* camera = SceneObject::FindWithTag("MainCamera")) {
    crgame = camera->GetComponent<CrGame>();
    inventory = camera->GetComponent<Inventory>();
  }
  // Each reference falls back on its own, so a camera object carrying one of the two components
  // still supplies that one.
  if (!crgame) crgame = shell::Game();
  if (!inventory) inventory = shell::Bag();
}

// With LoadLixi off nothing is requested and the panels stay as they were; OnDisable still reaches
// the frame.
void MenuEventTet::OnEnable() {
  if (LoadLixi) frame.OnEnable();
}

// One child of the tree is fixed and is not counted: five children mean four envelopes.
int MenuEventTet::Envelopes() const {
  SceneObject* tree = CayLiXi.Get();
  return tree != nullptr ? tree->ChildCount() - 1 : 0;
}

// Hangs just the difference: with two envelopes on the tree and "baolixi" at 5, three are added.
// The loop counts by its own variable, so it also ends when MocLiXi returns early without hanging
// anything. A count that is no whole number is taken as 0, and the quests and prizes are still
// drawn.
bool MenuEventTet::Loaded(const RequestJson& answer) {
  long long wanted = 0;
  if (!events::WholeNumber(answer["baolixi"].AsString(), wanted)) {
    debug::LogWarning("MenuEventTet: \"baolixi\" is no whole number; no envelope hung");
    wanted = 0;
  }
  // Envelopes already on the tree stay, also when the server names fewer.
  for (long long c = Envelopes(); CayLiXi && c < wanted; ++c) MocLiXi();
  EventFrame::QuestLines(Allnhiemvu.Get(), answer["allNhiemvu"]);
  doimanh.FillList(answer["ManhDoi"]);
  engine::SetActive(frame.MainPanel(), true);
  // The cost pop-up belongs to a chosen prize, so one left open from the previous showing is
  // closed.
  engine::SetActive(YeuCauLiXi.Get(), false);
  return true;
}

void MenuEventTet::MocLiXi() {
  SceneObject* tree = CayLiXi.Get();
  SceneObject* templ = baolixi.Get();
  if (tree == nullptr || templ == nullptr) {
    debug::LogWarning("MenuEventTet: no tree or no envelope template");
    return;
  }
  SceneObject* envelope = engine::Instantiate(templ, tree->position());
  // Parenting comes before SetPosition, so the final place is set with the tree already as parent.
  envelope->SetParent(tree, false);
  const engine::Vec3 at = tree->position();
  const float dx = engine::Random::Range(-kSpreadX, kSpreadX);
  // The whole-number Range leaves out its upper bound, hence the + 1: dy is one of -2, -1, 0, 1,
  // 2. A tree at (1, 3) with dx 0.5 and dy -2 puts the envelope at (1.5, 1).
  const int dy = engine::Random::Range(-kSpreadY, kSpreadY + 1);
  envelope->SetPosition({at.x + dx, at.y + static_cast<float>(dy), 0});
  envelope->SetActive(true);
}

void MenuEventTet::NhanLixi() {
  SceneObject* pressed = Pressed();
  if (pressed == nullptr) return;
  engine::Ref<SceneObject> envelope(pressed);
  // Locked before the request goes out, so a second tap cannot harvest the same envelope twice.
  // After a successful harvest it stays locked while the envelope flies.
  SetInteractable(pressed, false);
  // Shared by a failed request and an unexpected answer. The envelope is held through a Ref
  // because it may be gone by the time the answer comes.
  auto failed = [envelope] {
    Notice(kHarvestFailed);
    SetInteractable(envelope.Get(), true);
  };
  frame.Click({.action = "ThuHoachLiXi", .enableOnFailure = false, .failure = "", .failed = failed}, {},
              EventFrame::Form::Text, [this, envelope, failed](const EventFrame::Reply& r) {
                SceneObject* e = envelope.Get();
                if (e == nullptr) return;
                if (r.text != kHarvested) {
                  debug::Log("MenuEventTet: the harvest answered \"" + r.text + "\"");
                  return failed();
                }
                auto* fly = e->GetComponent<QuaBay>();
                if (fly == nullptr) {
                  debug::LogWarning("MenuEventTet: the envelope has no QuaBay");
                  return;
                }
                // The target is set before the component is enabled, so the flight knows its goal
                // from the start.
                fly->vitribay = frame.btnHopQua;
                fly->SetEnabled(true);
              });
}

// The dragon is identified by the name of the pressed button's parent object, so those object
// names are data and must not be changed freely.
void MenuEventTet::XemThongTinRong() {
  SceneObject* pressed = Pressed();
  SceneObject* parent = pressed != nullptr ? pressed->parent() : nullptr;
  CrGame* game = crgame.Get();
  if (parent == nullptr || game == nullptr) return;
  game->ChiSoRong(parent->name());
}

}  // namespace game::earlier
