/*
 * Plays one pull at a time as a chain of flags across frames. CanGat sends the column nearest the
 * cart, CauAnswer stores the result and sets isExpanding and choCau_, Update lengthens the thread
 * until the spider stops, and Cau then applies the stored result once. AfterGrab sends the prize
 * icon off and either wakes newly reachable boxes or rebuilds the tree for a new stage. The flag
 * duoccau is the shared lock: it is false from the request until the pull is settled and while the
 * grid is built, which holds the cart and refuses further pulls. The grid is drawn from
 * dataAiHienTai (what each cell is) and dataNhan (which gifts remain).
 */
#include "game/events/garden_forest/EventLacVaoRungTien.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/text/Strings.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/garden_forest/GiaoDienMoTrungRungTien.h"
#include "game/island/ZoomCamera.h"
#include "game/net/GamIns.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using events::ChildAt;
using events::ImageOf;
using events::SetText;

namespace {

constexpr const char* kScreen = "EventLacVaoRungTien";
constexpr float kCartSpeed = 1.7f;
constexpr float kRestY = 30;          // the thread is up once its anchored y is above this
constexpr float kReach = 0.5f;        // the spider stops this far above its target
constexpr float kRetract = 1.2f;      // retraction speed over descent speed
constexpr float kGiftOpen = 1;        // an opened box goes after this
// Shorter than kGiftOpen, so the icon leaves, and on a finished stage the cells are destroyed,
// while the opened box is still waiting to be hidden.
constexpr float kFlyAfter = 0.6f;
constexpr float kRebuildGap = 0.1f;
constexpr float kEggFade = 0.5f;
constexpr float kClaimTime = 1.5f;
// An alpha of about 0.59, so the screen behind the claim stays partly visible.
constexpr float kClaimDim = 150.0f / 255.0f;
constexpr float kClaimShow = 0.7f;
constexpr float kPreviewSize = 75;
constexpr int kColumns = 5;
constexpr int kMaxQuantity = 1000;

engine::RectTransform* RectOf(SceneObject* o) { return o != nullptr ? engine::RectTransform::Of(o) : nullptr; }

engine::Animator* AnimatorOf(SceneObject* o) {
  return o != nullptr ? o->GetComponent<engine::Animator>() : nullptr;
}

void Play(engine::Animator* a, const char* state) {
  if (a != nullptr) a->Play(state);
}

float Height(const engine::RectTransform& r) { return r.sizeDelta().y; }

void SetHeight(engine::RectTransform& r, float h) { r.SetSizeDelta({r.sizeDelta().x, h}); }

// The row or column number an object is named by, or -1.
int NumberNamed(const SceneObject* o) {
  // Cells are named by row and gifts by column, so a name such as "3" gives 3. A template's own
  // name, or a number outside 0 to 1000, gives -1, which callers treat as not part of the grid.
  long long n = -1;
  if (o == nullptr || !events::WholeNumber(o->name(), n) || n < 0 || n > 1000) return -1;
  return static_cast<int>(n);
}

// The need of a counter text "<color=...>have/need</color>": what follows the
// first "/" up to the next "<" (0 when that is not a number).
int NeedOf(const std::string& counter) {
  // For "<color=red>3/10</color>" the first slash is the one between the counts, because the
  // opening tag has none. The text from there to the next "<" is "10", so the result is 10.
  const std::size_t slash = counter.find('/');
  if (slash == std::string::npos) return 0;
  const std::size_t end = counter.find('<', slash + 1);
  long long need = 0;
  if (!events::WholeNumber(counter.substr(slash + 1, end == std::string::npos ? end : end - slash - 1), need))
    return 0;
  return static_cast<int>(need);
}

}  // namespace

EventLacVaoRungTien::EventLacVaoRungTien() {
  muaitem.config.itemIsPressed = true;
  muaitem.config.parent = [this] { return sceneObject(); };
  muaitem.config.title = [](std::string_view) { return std::string("Mua Item"); };
  muaitem.config.cap = kMaxQuantity;
  // The purchase answer carries only the new count, so the need is read back from the counter's
  // own text. This ties NeedOf to the exact format written by SetCanhCamYeuCau.
  muaitem.config.afterBuy = [this](const RequestJson& answer) {
    engine::Text* counter = muaitem.txtupdate.Get();
    SetCanhCamYeuCau(answer["soitem"].AsInt(), counter != nullptr ? NeedOf(counter->text) : 0);
  };
  venha.config.menu = kMenu;
}

// Members are registered under string names. Renaming a member in C++ does not change its string,
// and whatever binds by that string depends on it staying the same.
void EventLacVaoRungTien::Reflect(engine::Reflector<EventLacVaoRungTien>& r) {
  using S = EventLacVaoRungTien;
  r.Base<EventManager>()
      .Field("O1", &S::O1)
      .Field("O2", &S::O2)
      .Field("O22", &S::O22)
      .Field("O4", &S::O4)
      .Field("rectTransform", &S::rectTransform)
      .Field("childRectTransform", &S::childRectTransform)
      .Field("DayTrung", &S::DayTrung)
      .Field("Trung", &S::Trung)
      .Field("sizeChangeSpeed", &S::sizeChangeSpeed)
      .Field("minHeight", &S::minHeight)
      .Field("objbanhlan", &S::objbanhlan)
      .Field("leftLimit", &S::leftLimit)
      .Field("rightLimit", &S::rightLimit)
      .Field("movingRight", &S::movingRight)
      .Field("spriteHopQua", &S::spriteHopQua)
      .Field("allvitri", &S::allvitri)
      .Field("imgqua", &S::imgqua)
      .Field("txtngay", &S::txtngay)
      .Field("txtTime", &S::txtTime)
      .Field("khungqua", &S::khungqua)
      .Field("objNhen", &S::objNhen)
      .Field("animTrungNguSac", &S::animTrungNguSac)
      .Field("objCanGat", &S::objCanGat)
      .Field("duoicung", &S::duoicung)
      .Method("CanGat", &S::CanGat)
      .Method("StopExpanding", &S::StopExpanding)
      .Method("XemTrung", &S::XemTrung)
      .Method("NhanTrung", &S::NhanTrung)
      .Method("XemQua", &S::XemQua)
      .Method("OpenGiaoDienSucXac", &S::OpenGiaoDienSucXac)
      .Method("VeNha", &S::VeNha)
      .Method("OpenMenuNhiemvu", &S::OpenMenuNhiemvu);
  ReflectBuyPopup(r);
}

// ---- look-ups -------------------------------------------------------------------

SceneObject* EventLacVaoRungTien::AllO() const {
  SceneObject* tree = sceneObject()->FindChild("imgcay");
  return tree != nullptr ? tree->FindChild("allO") : nullptr;
}

// The bound on j matters because allO has a further child after the columns, the position marker
// at index 5, which must not be taken for a column.
SceneObject* EventLacVaoRungTien::Column(int j) const { return j >= 0 && j < kColumns ? ChildAt(AllO(), j) : nullptr; }

SceneObject* EventLacVaoRungTien::Cell(int i, int j) const {
  SceneObject* column = Column(j);
  for (int k = 0; column != nullptr && k < column->ChildCount(); ++k) {
    // Cells being destroyed can still be listed as children and bear the same row name as their
    // replacements, so they are passed over.
    SceneObject* cell = column->Child(k);
    if (!cell->isDestroying() && NumberNamed(cell) == i) return cell;
  }
  return nullptr;
}

SceneObject* EventLacVaoRungTien::GiftOf(SceneObject* cell) { return ChildAt(ChildAt(cell, 0), 0); }

SceneObject* EventLacVaoRungTien::Egg() const {
  engine::Animator* egg = animTrungNguSac.Get();
  return egg != nullptr ? egg->sceneObject() : nullptr;
}

SceneObject* EventLacVaoRungTien::CanhCamText() const {
  SceneObject* holder = sceneObject()->FindChild("imgqua");
  return ChildAt(holder != nullptr ? holder->FindChild("CanhCam") : nullptr, 0);
}

std::string EventLacVaoRungTien::KindAt(int i, int j) const {
  // CheckDuocCau asks about neighbouring columns, so j may lie past the end of the row. Such a
  // slot reads as "", which matches no box kind.
  if (i < 0 || j < 0) return "";
  const RequestJson row = dataAiHienTai[i];
  if (!row.IsArray() || j >= row.Count()) return "";
  const RequestJson cell = row[j];
  return cell.IsObject() ? cell["o"].AsString() : "";
}

std::string EventLacVaoRungTien::MarkAt(int i, int j) const {
  // Marks are objects keyed by decimal strings, row first and then column, unlike the stage's
  // cells, which are lists. "0" means the gift is still there; "1" is what Cau writes once it is
  // taken.
  const RequestJson row = dataNhan[std::to_string(i)];
  return row.IsObject() ? row[std::to_string(j)].AsString() : "";
}

// ---- load ---------------------------------------------------------------------------

void EventLacVaoRungTien::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  if (shell != nullptr) {
    if (auto* zoom = shell->sceneObject()->GetComponent<ZoomCamera>()) zoom->SetEnabled(false);
    if (auto* camera = shell->sceneObject()->GetComponent<engine::Camera>()) camera->orthographicSize = 5;
    // The shell's button is moved onto this screen with its world position kept, and remembered
    // because AfterGrab hands it to each flying icon as vitribay.
    if (SceneObject* gift = events::FindBelow(shell->giaodien.Get(), "btnQuaOnline")) {
      gift->SetParent(sceneObject(), true);
      btnHopQua = gift;
    }
  }
  const RequestJson data = json["data"];
  dataAiHienTai = json["dataAiHienTai"];
  // On load the marks sit inside "data", whereas a grab answer carries them at its top level, as
  // CauAnswer reads them.
  dataNhan = data["dataAi"];
  if (!dataAiHienTai.IsArray()) {
    debug::LogWarning(std::string(kScreen) + ": the stage's cells are not a list; an empty tree");
    dataAiHienTai = RequestJson::Array();
  }
  if (engine::RectTransform* thread = rectTransform.Get()) SetHeight(*thread, minHeight);
  // The count is kept in a byte, so it is clamped before the cast; a larger number would otherwise
  // wrap round and could drop below kEggGifts.
  const int grabbed = std::clamp(data["soQuaDaCau"].AsInt(), 0, 255);
  SetDayTrung(static_cast<float>(grabbed) * kRopePerGift);
  soQuaDaCau = static_cast<std::uint8_t>(grabbed);
  // Reads soQuaDaCau, so it has to come after the assignment above.
  LoadDayTrung();
  sceneObject()->SetActive(true);
  SetCanhCamYeuCau(data["allItem"]["CanhCam"].AsInt(), json["CanhCamYeuCau"].AsInt());
  // Once the egg has been claimed it stays hidden. Cau checks that the egg is active before it
  // fades the frame, so later grabs take the other branch.
  if (data["nhanrong"].AsBool()) {
    if (SceneObject* egg = Egg()) egg->SetActive(false);
  }
  // With false, the gifts drop in only if no mark shows a gift already taken; a partly cleared
  // tree appears at once.
  KhoiTaoOQua(false);
  // The day before the first login day; day 0 stays 0.
  days = static_cast<std::uint8_t>(std::clamp(data["ngaydangnhap"].AsInt() - 1, 0, 255));
  hours = json["hours"].AsInt();
  minutes = json["minutes"].AsInt();
  seconds = json["seconds"].AsInt();
  UpdateNgay();
  StartRoutine(StartClock());
}

void EventLacVaoRungTien::DiemDanhOk(const RequestJson& json) {
  SetCanhCamYeuCau(json["data"]["CanhCam"].AsInt(), json["data"]["CanhCamYeuCau"].AsInt());
}

// ---- the grid -------------------------------------------------------------------------

void EventLacVaoRungTien::KhoiTaoOQua(bool delayy) {
  // The flag is raised before the routine starts, so a second request during a build is dropped
  // rather than filling the columns twice. BuildGrid lowers it on both of its exits.
  if (dangkhoitaoqua) return;
  dangkhoitaoqua = true;
  StartRoutine(BuildGrid(delayy));
}

engine::Routine EventLacVaoRungTien::BuildGrid(bool delayy) {
  // Holds the cart and refuses pulls while cells are being made, because the routine can pause
  // between cells and leave the tree half built. Both exits set it back to true.
  duoccau = false;
  SceneObject* allO = AllO();
  engine::RectTransform* marker = RectOf(ChildAt(allO, 5));
  if (allO == nullptr || marker == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": no grid \"imgcay/allO\" with its marker; no tree");
    duoccau = true;
    dangkhoitaoqua = false;
    co_return;
  }
  const Vec2 origin = marker->anchoredPosition();
  // Stays true only if every mark read is "0", meaning an untouched stage. With no marks at all
  // the loop finds nothing against it, so the gifts drop as well.
  bool animate = true;
  for (const auto& [row, marks] : dataNhan.Members()) {
    // A row of marks that is no object holds no "0".
    if (!marks.IsObject()) {
      debug::LogWarning(std::string(kScreen) + ": the marks of row \"" + row + "\" are not an object; none read");
      animate = false;
    }
    for (const auto& [column, mark] : marks.Members()) {
      if (mark.AsString() != "0") animate = false;
    }
  }
  animate = animate || delayy;
  const RequestJson rows = dataAiHienTai;
  for (int i = 0; i < rows.Count(); ++i) {
    const RequestJson row = rows[i];
    if (!row.IsArray()) {
      debug::LogWarning(std::string(kScreen) + ": stage row " + std::to_string(i) + " is not a list; left empty");
      continue;
    }
    const float y = origin.y - kCell * static_cast<float>(i);
    for (int j = 0; j < row.Count(); ++j) {
      auto is = [&](int r, int c, std::initializer_list<const char*> kinds) {
        const std::string kind = KindAt(r, c);
        for (const char* k : kinds)
          if (kind == k) return true;
        return false;
      };
      // A large box is stored at its top-left cell and its other cells are skipped. "2" also takes
      // the cell below, "22" the cell to the right, and "4" both of those and the diagonal one. A
      // "4" at (0,0) therefore covers (1,0), (0,1) and (1,1).
      const bool covered = (i > 0 && is(i - 1, j, {"2", "4"})) || (j > 0 && is(i, j - 1, {"22", "4"})) ||
                           (i > 0 && j > 0 && is(i - 1, j - 1, {"4"}));
      if (covered) continue;
      SceneObject* column = Column(j);
      const std::string kind = KindAt(i, j);
      SceneObject* original = kind == "2" ? O2.Get() : kind == "22" ? O22.Get() : kind == "4" ? O4.Get() : O1.Get();
      if (column == nullptr || original == nullptr || AllO() == nullptr) {
        debug::LogWarning(std::string(kScreen) + ": no column " + std::to_string(j) + " or cell template for \"" +
                          kind + "\"; cell skipped");
        continue;
      }
      SceneObject* cell = engine::Instantiate(original, column);
      cell->SetPosition(AllO()->position());
      // The row name is how CauAnswer, XemQua and AfterGrab find their way from an object back to
      // its place in the stage data.
      cell->SetName(std::to_string(i));
      if (engine::RectTransform* rect = RectOf(cell))
        rect->SetAnchoredPosition({origin.x + kCell * static_cast<float>(j), y});
      cell->SetActive(true);
      SceneObject* gift = GiftOf(cell);
      if (gift == nullptr) continue;
      const RequestJson cellData = row[j];
      const RequestJson qua = cellData.IsObject() ? cellData["qua"] : RequestJson();
      if (!qua.IsObject()) {
        gift->SetActive(false);
      } else {
        if (!CheckDuocCau(i, j)) {
          // A box that cannot be reached yet keeps its animator but has it switched off, so it
          // stands still. AfterGrab switches it on when the boxes above are gone.
          if (engine::Animator* a = AnimatorOf(gift)) a->SetEnabled(false);
        }
        if (animate) {
          SceneObject* frame = gift->parent();
          // The slide runs in the grid root's space with the world position kept, so the rest
          // point is read after the change of parent. The box must return to its frame afterwards,
          // because GiftOf looks for it only there.
          gift->SetParent(AllO(), true);
          const Vec3 rest = gift->localPosition();
          gift->SetLocalPosition({rest.x, rest.y + kDropHeight, rest.z});
          // Back under the cell once the slide is over (not before its last step).
          engine::Tween::MoveLocal(gift, rest, kDropTime)
              .OnComplete([g = engine::Ref<SceneObject>(gift), f = engine::Ref<SceneObject>(frame)] {
                // Both references are checked because the cell may have been destroyed while the
                // box was sliding.
                if (g && f) g->SetParent(f.Get(), true);
              });
        }
        // Only "0" shows the gift. A missing mark hides it too, in line with CheckDuocCau, which
        // counts a missing mark as clear.
        if (MarkAt(i, j) != "0") gift->SetActive(false);
      }
      gift->SetName(std::to_string(j));
      // One pause per cell that has a gift object, even where that object is hidden, so ten such
      // cells take about one second to appear.
      if (animate) co_await engine::Wait(kDropGap);
    }
  }
  duoccau = true;
  dangkhoitaoqua = false;
}

bool EventLacVaoRungTien::CheckDuocCau(int i, int j) const {
  // Nothing lies above the top row, so it is always reachable. For lower rows every row above is
  // checked, not just the next one: a gift at (2,1) with mark "1" at (1,1) but "0" at (0,1) is
  // still blocked.
  if (i == 0) return true;
  auto clear = [this](int r, int c) {
    const std::string mark = MarkAt(r, c);
    // An empty mark counts as clear, since cells without a gift and slots covered by a larger box
    // may have no entry.
    return mark == "1" || mark.empty();
  };
  const std::string own = KindAt(i, j);
  for (int r = i - 1; r >= 0; --r) {
    if (!clear(r, j)) return false;
    // These kinds are two columns wide, so the column to the right has to be clear as well.
    if ((own == "22" || own == "4") && !clear(r, j + 1)) return false;
    if (KindAt(r, j + 1) == "22" && !clear(r, j + 1)) return false;
    // A "22" box starting one column to the left reaches over this column too, though its mark is
    // stored under its own column.
    if (j > 0 && KindAt(r, j - 1) == "22" && !clear(r, j - 1)) return false;
  }
  return true;
}

// ---- cart, thread and spider ------------------------------------------------------------

void EventLacVaoRungTien::Update() {
  engine::RectTransform* thread = rectTransform.Get();
  if (thread == nullptr) return;
  const float dt = engine::Time::deltaTime();
  // Taken before the thread moves this frame. Both branches below keep y plus half the height
  // constant, so a test on y is in effect a test on how far the thread is out.
  const bool up = !isExpanding && thread->anchoredPosition().y > kRestY;
  // After a miss duoccau is true again at once, while the thread is still out. The dangkeodai test
  // keeps the cart in place until the thread has come back up.
  if (SceneObject* cart = objbanhlan.Get(); cart != nullptr && duoccau && (up || !dangkeodai)) {
    Vec3 at = cart->position();
    at.x += (movingRight ? kCartSpeed : -kCartSpeed) * dt;
    cart->SetPosition(at);
    // The direction turns only at the limit the cart is heading for, so overshooting by part of a
    // step cannot make it flip back and forth at the edge.
    if (movingRight && at.x >= rightLimit) movingRight = false;
    else if (!movingRight && at.x <= leftLimit) movingRight = true;
  }
  SceneObject* spider = objNhen.Get();
  SceneObject* target = targetOCau.Get();
  // Compared in world space, since spider and target have different parents. A spider or target
  // that no longer exists gives false, which ends the descent.
  const bool above = spider != nullptr && target != nullptr && spider->position().y > target->position().y + kReach;
  if (isExpanding && above) {
    dangkeodai = true;
    const float grow = sizeChangeSpeed * dt;
    SetHeight(*thread, Height(*thread) + grow);
    const Vec2 at = thread->anchoredPosition();
    // The size grows both ways about a centred pivot, so moving down by half the growth keeps the
    // upper end fixed. At speed 10 and a 0.02 s frame the thread gains 0.2 and moves down 0.1; on
    // the way back it loses 0.24 and moves up 0.12.
    thread->SetAnchoredPosition({at.x, at.y - grow / 2});
  } else if (!isExpanding && Height(*thread) > minHeight) {
    const float shrink = kRetract * sizeChangeSpeed * dt;
    SetHeight(*thread, Height(*thread) - shrink);
    const Vec2 at = thread->anchoredPosition();
    thread->SetAnchoredPosition({at.x, at.y + shrink / 2});
    if (thread->anchoredPosition().y > kRestY) dangkeodai = false;
  }
  // Clearing this before the last line of Update lets Cau run in the same frame as the arrival.
  // Because a lost target also ends here, the stored answer cannot be left waiting.
  if (isExpanding && !above) isExpanding = false;  // arrived (or nothing to reach)
  SetViTriNhen();
  if (engine::Input::GetKeyDown(engine::KeyCode::UpArrow)) StopExpanding();
  // The grab step runs once the spider stops: on arrival or when the descent
  // was ended early, so the server's answer is applied either way.
  if (choCau_ && !isExpanding) Cau();
}

void EventLacVaoRungTien::SetViTriNhen() {
  engine::RectTransform* thread = rectTransform.Get();
  engine::RectTransform* spider = childRectTransform.Get();
  if (thread == nullptr || spider == nullptr) return;
  const Vec2 at = spider->anchoredPosition();
  // With centred pivots this puts the spider's lower edge on the thread's lower end. A thread 300
  // high and a spider 40 high give 20 - 150 = -130.
  spider->SetAnchoredPosition({at.x, Height(*spider) / 2 - Height(*thread) / 2});
}

SceneObject* EventLacVaoRungTien::FindClosestChild() const {
  SceneObject* markers = allvitri.Get();
  SceneObject* cart = objbanhlan.Get();
  if (markers == nullptr || cart == nullptr) return nullptr;
  const Vec3 at = cart->position();
  SceneObject* best = nullptr;
  float bestDistance = 0;
  for (int k = 0; k < markers->ChildCount(); ++k) {
    const Vec3 p = markers->Child(k)->position();
    const float d = std::sqrt((p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z));
    // The strict comparison keeps the earlier marker on a tie, so a cart exactly between two
    // columns picks the one with the lower index.
    if (best == nullptr || d < bestDistance) {
      best = markers->Child(k);
      bestDistance = d;
    }
  }
  return best;
}

void EventLacVaoRungTien::CanGat() {
  engine::RectTransform* thread = rectTransform.Get();
  // A pull needs the lock free, no descent or unapplied answer, and the thread fully up. Otherwise
  // the press is ignored without a message.
  if (!duoccau || isExpanding || choCau_ || thread == nullptr || thread->anchoredPosition().y <= kRestY) return;
  SceneObject* marker = FindClosestChild();
  if (marker == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": no cart or cart-position markers; no pull");
    return;
  }
  // Locked before sending, so a second press cannot start another pull while the answer is on its
  // way. It also stops the cart above the chosen column.
  duoccau = false;
  RequestJson data;
  // The markers stand in column order, so the sibling index serves as the column number.
  data["o"] = std::to_string(marker->GetSiblingIndex());
  net::Send(kScreen, this, nameEvent, "Cau", data, &EventLacVaoRungTien::CauAnswer, net::Gate::Force);
}

void EventLacVaoRungTien::CauAnswer(const RequestJson& answer) {
  if (answer["status"].AsString() != "0") {
    EventNotice(answer["message"].AsString());
    // A refused pull never reaches Cau, so the lock has to be released here.
    duoccau = true;
    return;
  }
  datacau = answer["datacau"];
  const std::string o = datacau["o"].AsString();
  const std::string hang = datacau["hang"].AsString();
  SceneObject* cell = nullptr;
  // Column "5" is the answer for a pull that meets no box. Any other value is looked up by name,
  // and a cell that cannot be found is handled as a miss too.
  if (o != "5") {
    SceneObject* column = AllO() != nullptr ? AllO()->FindChild(o) : nullptr;
    for (int k = 0; column != nullptr && k < column->ChildCount(); ++k) {
      if (column->Child(k)->name() == hang && !column->Child(k)->isDestroying()) cell = column->Child(k);
    }
    if (cell == nullptr)
      debug::LogWarning(std::string(kScreen) + ": the grab names cell \"" + hang + "\" of column \"" + o +
                        "\", which is not on the tree; taken as a miss");
  }
  // A cell can be named without being won. The spider then still goes down to that cell, but Cau
  // gives no prize.
  trung_ = cell != nullptr && datacau["duoccau"].AsBool();
  targetOCau = cell != nullptr ? cell : duoicung.Get();
  isExpanding = true;
  choCau_ = true;
  Play(objCanGat.Get(), "objCanGat");
  // The new stage replaces the data at once, while the old boxes stay on screen until AfterGrab
  // removes them. From here until the rebuild, the data and the visible tree describe different
  // stages, so Cau works from targetOCau and not from the grid data.
  if (datacau["quaai"].AsBool()) {
    dataAiHienTai = answer["dataAiHienTai"];
    dataNhan = answer["dataAi"];
    if (!dataAiHienTai.IsArray()) dataAiHienTai = RequestJson::Array();
  }
}

// ---- the grab -------------------------------------------------------------------------------

void EventLacVaoRungTien::Cau() {
  // Cleared first, so that one answer is applied once even though Update checks the flag every
  // frame.
  choCau_ = false;
  if (!trung_) {
    duoccau = true;
    return;
  }
  const bool quaai = datacau["quaai"].AsBool();
  SceneObject* gift = GiftOf(targetOCau.Get());
  if (gift != nullptr) {
    // The animator may still be off from BuildGrid, so it is switched on before the opening
    // animation is played.
    if (engine::Animator* a = AnimatorOf(gift)) {
      a->SetEnabled(true);
      a->Play("hopquamo");
    }
    // Held as a checked reference, because on a finished stage AfterGrab destroys the cells after
    // 0.6 s, before this delay of 1 s is over.
    StartDelay([g = engine::Ref<SceneObject>(gift)] {
      if (g) g->SetActive(false);
    }, kGiftOpen);
  }
  // Marked before AfterGrab calls CheckDuocCau, so that the boxes below count as uncovered. On a
  // finished stage dataNhan already belongs to the next one, where this mark would remove a gift
  // that was never grabbed.
  if (!quaai) dataNhan[datacau["hang"].AsString()][datacau["o"].AsString()] = "1";

  engine::Ref<SceneObject> icon;
  if (engine::Image* original = imgqua.Get()) {
    SceneObject* copy = engine::Instantiate(original->sceneObject(), sceneObject());
    // Hidden until its flight component is on and switched off, so that it
    // starts no flight of its own.
    copy->SetActive(false);
    if (engine::Image* image = ImageOf(copy)) {
      // If the prize has no sprite, the copy keeps the picture of its template.
      if (engine::SpritePtr sprite = PrizeSprite(datacau["qua"])) image->sprite = sprite;
      image->SetNativeSize();
    }
    if (gift != nullptr) copy->SetPosition(gift->position());
    copy->AddComponent<QuaBay>()->SetEnabled(false);
    copy->SetActive(true);
    icon = copy;
  }

  SetDayTrung(static_cast<float>(datacau["soQuaDaCau"].AsInt()) * kRopePerGift);
  soQuaDaCau = static_cast<std::uint8_t>(std::clamp(datacau["soQuaDaCau"].AsInt(), 0, 255));
  SceneObject* egg = Egg();
  // The frame fades only while the egg is on display. On a later load LoadDayTrung switches the
  // same images off without a fade.
  if (soQuaDaCau >= kEggGifts && egg != nullptr && egg->activeInHierarchy()) {
    for (engine::Image* image : EggFrame()) engine::Tween::Fade(image, 0, kEggFade);
    Play(animTrungNguSac.Get(), "TrungIdle");
  } else {
    Play(animTrungNguSac.Get(), "TrungDrop");
  }
  if (engine::RectTransform* rope = DayTrung.Get()) Play(AnimatorOf(ChildAt(rope->sceneObject(), 0)), "TrungLac");
  StartRoutine(AfterGrab(icon, quaai));
  SetCanhCamYeuCau(datacau["CanhCam"].AsInt(), datacau["CanhCamYeuCau"].AsInt());
}

engine::Routine EventLacVaoRungTien::AfterGrab(engine::Ref<SceneObject> icon, bool quaai) {
  co_await engine::Wait(kFlyAfter);
  if (SceneObject* flying = icon.Get()) {
    if (auto* fly = flying->GetComponent<QuaBay>()) {
      fly->vitribay = btnHopQua;
      fly->SetEnabled(true);
    }
  }
  if (!quaai) {
    // Taking one gift can free several boxes, including some in neighbouring columns, so the whole
    // tree is tested again. Hidden gifts are skipped.
    for (int j = 0; j < kColumns; ++j) {
      SceneObject* column = Column(j);
      for (int k = 0; column != nullptr && k < column->ChildCount(); ++k) {
        SceneObject* cell = column->Child(k);
        SceneObject* gift = GiftOf(cell);
        if (!cell->activeSelf() || gift == nullptr || !gift->activeSelf()) continue;
        const int row = NumberNamed(cell), col = NumberNamed(gift);
        if (row < 0 || col < 0 || !CheckDuocCau(row, col)) continue;
        if (engine::Animator* a = AnimatorOf(gift)) a->SetEnabled(true);
      }
    }
    duoccau = true;
    co_return;
  }
  for (int j = 0; j < kColumns; ++j) {
    SceneObject* column = Column(j);
    // Counting upwards needs destroyed children to stay listed until the loop ends; if they left
    // at once, every second one would be missed.
    for (int k = 0; column != nullptr && k < column->ChildCount(); ++k) engine::Destroy(column->Child(k));
  }
  // Gives the old cells time to go before new ones with the same row names are made. The lock
  // stays on through this wait and is released by BuildGrid.
  co_await engine::Wait(kRebuildGap);
  KhoiTaoOQua(true);
}

// ---- egg rope and beetle counter --------------------------------------------------------------

void EventLacVaoRungTien::SetDayTrung(float newHeight) {
  engine::RectTransform* rope = DayTrung.Get();
  if (rope == nullptr) return;
  const Vec2 at = rope->anchoredPosition();
  // Moving by half the difference keeps the upper end of a centred rope in place, so it grows
  // downwards. Going from 10 to 11 gifts lengthens it from 47 to 51.7 and moves it down by 2.35.
  // This needs the old height, so the new one is set afterwards.
  rope->SetAnchoredPosition({at.x, at.y - (newHeight - Height(*rope)) / 2});
  SetHeight(*rope, newHeight);
  if (engine::RectTransform* egg = Trung.Get()) {
    const Vec2 e = egg->anchoredPosition();
    // Lines the egg's lower edge up with the end of the rope, the same sum as for the spider in
    // SetViTriNhen.
    egg->SetAnchoredPosition({e.x, Height(*egg) / 2 - Height(*rope) / 2});
  }
}

void EventLacVaoRungTien::SetCanhCamYeuCau(int canhcamco, int canhcamyeucau) {
  // An equal count is already enough and shows in lime; only a smaller one is red. The slash must
  // stay the first in the text, since NeedOf reads the need from behind it.
  SetText(CanhCamText(), std::string(canhcamco < canhcamyeucau ? "<color=red>" : "<color=lime>") +
                             std::to_string(canhcamco) + "/" + std::to_string(canhcamyeucau) + "</color>");
}

// ---- the egg --------------------------------------------------------------------------------------

std::vector<engine::Image*> EventLacVaoRungTien::EggFrame() const {
  // Walks up from the egg's current parent, so the result holds only while the egg hangs in its
  // original place. NhanTrungAnswer moves it under the claim panel.
  std::vector<engine::Image*> out;
  SceneObject* egg = Egg();
  SceneObject* parent = egg != nullptr ? egg->parent() : nullptr;
  SceneObject* grand = parent != nullptr ? parent->parent() : nullptr;
  SceneObject* great = grand != nullptr ? grand->parent() : nullptr;
  for (SceneObject* o : {ChildAt(parent, 1), grand, great})
    if (engine::Image* image = ImageOf(o)) out.push_back(image);
  return out;
}

void EventLacVaoRungTien::LoadDayTrung() {
  if (soQuaDaCau < kEggGifts) return;
  for (engine::Image* image : EggFrame()) image->SetEnabled(false);
  Play(animTrungNguSac.Get(), "TrungIdle");
}

void EventLacVaoRungTien::XemTrung(bool b) {
  CrGame* shell = shell::Game();
  if (shell == nullptr) return;
  if (!b) {
    // The notice is withdrawn by the id stored when it was shown, so hiding depends on an earlier
    // call with true.
    shell->OffThongBaoNhanh(id);
    return;
  }
  // With 40 gifts grabbed the hint asks for 59 more; from 99 on it invites the player to click.
  const std::string text = soQuaDaCau < kEggGifts
                               ? "Bạn cần gắp thêm <color=yellow>" + std::to_string(kEggGifts - soQuaDaCau) +
                                     " món quà</color> nữa để có thể lấy được trứng"
                               : std::string("Click để nhận Rồng!");
  // The id is the length of the message in characters. Vietnamese letters take several bytes in
  // UTF-8, so the byte size would be a different number.
  id = static_cast<std::int16_t>(engine::text::Utf8Length(text));
  shell->OnThongBaoNhanh(text, 2, false);
}

void EventLacVaoRungTien::NhanTrung() {
  // The same threshold as the hint in XemTrung. Below it no request is sent.
  if (soQuaDaCau < kEggGifts) return;
  net::Send(kScreen, this, nameEvent, "NhanTrung", &EventLacVaoRungTien::NhanTrungAnswer, net::Gate::Force);
}

void EventLacVaoRungTien::NhanTrungAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  SceneObject* panel = sceneObject()->FindChild("PanelToiDan");
  SceneObject* egg = Egg();
  if (panel == nullptr || egg == nullptr) {
    debug::LogWarning(std::string(kScreen) + ": no \"PanelToiDan\" or egg for the claim");
    return;
  }
  // Switched on before the egg becomes its child, because an egg under an inactive panel would not
  // be shown.
  panel->SetActive(true);
  egg->SetParent(panel, true);
  // The egg now lies over the panel, and as a raycast target it would catch clicks meant for the
  // panel's button.
  if (engine::Image* image = ImageOf(egg)) image->raycastTarget = false;
  engine::Tween::Move(egg, {0, 0, 0}, kClaimTime);
  engine::Image* dim = ImageOf(panel);
  if (dim != nullptr) dim->color = engine::Color{0, 0, 0, 0};
  engine::Ref<engine::Image> dimRef(dim);
  engine::Ref<engine::Animator> eggAnim = animTrungNguSac;
  engine::Ref<SceneObject> panelRef(panel);
  engine::Tween::Value(0.f, kClaimDim, kClaimTime,
                       [dimRef](float a) {
                         if (engine::Image* d = dimRef.Get()) d->color.a = a;
                       })
      .SetTarget(panel)
      .OnUpdate([eggAnim] { Play(eggAnim.Get(), "TrungNo"); })
      .OnComplete([self = engine::Ref<EventLacVaoRungTien>(this), panelRef] {
        // The screen may have been closed during the 1.5 s tween, and the delay is started on it,
        // so it is checked first. The panel is checked again when the delay ends, about 2.2 s
        // after the claim began.
        if (!self) return;
        self->StartDelay([panelRef] {
          SceneObject* p = panelRef.Get();
          if (p == nullptr) return;
          if (SceneObject* first = ChildAt(p, 0)) first->SetActive(true);
          if (auto* button = p->GetComponent<engine::Button>()) button->SetEnabled(true);
        }, kClaimShow);
      });
}

// ---- prize preview --------------------------------------------------------------------------------

engine::SpritePtr EventLacVaoRungTien::PrizeSprite(const RequestJson& qua) const {
  const std::string kind = qua["item"].AsString(), name = qua["name"].AsString();
  // "Exp%" is a percentage prize that shares the picture of plain "Exp"; XemQua tells them apart
  // by the text.
  if (kind == "item") return Inventory::LoadSprite(name == "Exp%" ? "Exp" : name);
  if (kind == "itemevent") return GetSprite(name);
  if (kind == "itemrong") return Inventory::LoadSpriteRong(name + "1", -1);
  return nullptr;
}

void EventLacVaoRungTien::XemQua(bool b) {
  SceneObject* frame = khungqua.Get();
  if (frame == nullptr) return;
  frame->SetActive(b);
  if (!b) return;
  SceneObject* pressed = events::Pressed();
  if (pressed == nullptr) return;
  // The press may land on the gift box, which has an animator even when it is switched off, or on
  // an object directly inside it. For the box, the column is its own name and the row is two
  // levels up; for the inner object both are one level higher.
  const bool box = AnimatorOf(pressed) != nullptr;
  SceneObject* parent = pressed->parent();
  SceneObject* grand = parent != nullptr ? parent->parent() : nullptr;
  SceneObject* rowObject = box ? grand : grand != nullptr ? grand->parent() : nullptr;
  const int row = NumberNamed(rowObject), column = NumberNamed(box ? pressed : parent);
  const RequestJson cell = row >= 0 && column >= 0 && dataAiHienTai[row].IsArray() ? dataAiHienTai[row][column]
                                                                                     : RequestJson();
  if (!cell.IsObject()) {
    debug::LogWarning(std::string(kScreen) + ": the pressed box names no cell of the stage; no preview");
    return;
  }
  const RequestJson qua = cell["qua"];
  engine::Image* picture = ImageOf(ChildAt(frame, 1));
  SceneObject* label = ChildAt(frame, 2);
  const std::string name = qua["name"].AsString(), kind = qua["item"].AsString();
  // A named prize shows its own picture with "x5" for an amount, "5%" for "Exp%", or "3 sao" for
  // stars. A prize without a name is shown as a random gift.
  if (!name.empty()) {
    engine::SpritePtr sprite = PrizeSprite(qua);
    std::string text;
    if (kind == "item") text = name == "Exp%" ? qua["soluong"].AsString() + "%" : "x" + qua["soluong"].AsString();
    else if (kind == "itemevent") text = "x" + qua["soluong"].AsString();
    else if (kind == "itemrong") text = qua["sao"].AsString() + " sao";
    if (sprite != nullptr && picture != nullptr) picture->sprite = sprite;
    if (!text.empty()) SetText(label, text);
  } else {
    if (picture != nullptr) picture->sprite = spriteHopQua;
    SetText(label, "Quà ngẫu nhiên");
  }
  if (picture != nullptr) {
    picture->SetNativeSize();
    GamIns::ResizeItem(picture, kPreviewSize);
  }
  frame->SetPosition(pressed->position());
}

// ---- clock ------------------------------------------------------------------------------------------

engine::Routine EventLacVaoRungTien::StartClock() {
  for (;;) {
    // Ticks before the first wait, so the time text is filled at once, one second ahead of the
    // time that was loaded.
    IncrementTime();
    co_await engine::Wait(1);
  }
}

void EventLacVaoRungTien::IncrementTime() {
  // Each carry feeds the next, so their order matters. 23:59:59 becomes 00:00:00 within one call
  // and adds a day, and only then is the day text rewritten.
  if (++seconds > 59) {
    seconds = 0;
    ++minutes;
  }
  if (minutes > 59) {
    minutes = 0;
    ++hours;
  }
  if (hours >= 24) {
    hours = 0;
    ++days;
    UpdateNgay();
  }
  if (engine::Text* t = txtTime.Get()) t->text = engine::text::Format("{0:D2}:{1:D2}:{2:D2}", hours, minutes, seconds);
}

void EventLacVaoRungTien::UpdateNgay() {
  if (engine::Text* t = txtngay.Get()) t->text = "<color=yellow>" + std::to_string(days) + " ngày</color>";
}

// ---- egg-opening panel --------------------------------------------------------------------------------

void EventLacVaoRungTien::OpenGiaoDienSucXac() {
  net::Send(kScreen, this, nameEvent, "GetDataGiaoDienMoTrung",
            [](EventLacVaoRungTien& s, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              AllMenu* menus = AllMenu::ins.Get();
              SceneObject* holder = menus != nullptr ? menus->sceneObject() : nullptr;
              SceneObject* panel =
                  s.GetCreateMenu("GiaoDienMoTrung", holder, false, s.sceneObject()->GetSiblingIndex() + 1);
              auto* eggs = panel != nullptr ? panel->GetComponent<GiaoDienMoTrungRungTien>() : nullptr;
              if (eggs == nullptr) {
                debug::LogWarning(std::string(kScreen) + ": no egg-opening panel \"GiaoDienMoTrung\"");
                return;
              }
              eggs->ParseData(answer);
            },
            net::Gate::Force);
}

}  // namespace game
