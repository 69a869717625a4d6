#pragma once
// The widgets the earlier event screens offer inside their frame: the shard
// exchange, the gold and silver dragon summon, milestone tracks and their
// claims, the daily check-in and the ranking pages. Each is one class
// configured by a member record (the Tet 2023 screen's values by default;
// the other screens change theirs) and acting through the screen's
// EventFrame. A screen owns the widgets it has and forwards its button
// methods to them.
//
//   ExchangeRecord r; r.panel = [this] { return ChildAt(sceneObject(), 8); };
//   Exchange doimanh{frame, std::move(r)};
//   Summon trieuhoi{frame, ...};
//   VELMORA_EARLIER_EXCHANGE_METHODS(doimanh, trieuhoi)   // in the class
//   ReflectExchangeAndSummon(r);                          // in its Reflect

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/EventRanking.h"
#include "game/events/earlier/EventFrame.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game::earlier {

using ObjectOf = std::function<engine::SceneObject*()>;

// The Image on o shows sprite (nothing without either), at its native size when asked.
void SetSprite(engine::SceneObject* o, const engine::SpritePtr& sprite, bool nativeSize = false);

// ---- shard exchange -------------------------------------------------------------------

struct ExchangeRecord {
  // The exchange panel: child 0 → child 3 the description; child 1 the cost
  // panel (its cost lines first, each a text at child 0, then the button).
  ObjectOf panel;
  // The list container (holding only the entry template until loaded) and
  // the entry template; the event-item pictures looked up by name.
  ObjectOf content, entry;
  std::function<const std::vector<engine::SpritePtr>&()> itemSprites;
  // The list's own request ("" when the load's "ManhDoi" fills it).
  std::string listAction = "MenuDoiManh";
  std::string costAction = "XemManhDoi";
  std::string doiAction = "DoiManh";
  std::string key = "namemanh";
  // "itemevent" entries take their picture from itemSprites.
  bool itemEventPictures = true;
  // ... at the picture's native size (off: the entry's size kept).
  bool itemEventNativeSize = true;
  // Off: "itemevent" is no kind of its own; such an entry takes the dragon
  // picture like every other kind.
  bool itemEventKind = true;
  // Cost line k (cost panel child k) from the answer's key: owned is the
  // screen's counter when `owned` is set, else the bag's count of the item
  // of that name.
  struct Cost {
    std::string key;
    std::function<std::string()> owned;
    // A line whose need is not the answer's text under key: need gives it
    // ("" hides the line) and have the owned count (it may also dress the
    // line); both set together.
    std::function<std::string(const RequestJson& answer)> need;
    std::function<std::string(const RequestJson& answer, engine::SceneObject* line)> have;
  };
  std::vector<Cost> costs;
  int button = 2;  // the exchange button's place in the cost panel
  // The cost pop-up (unset: child 1 of the panel).
  ObjectOf cost;
  // Every cost line is written and shown, also for a key the answer leaves
  // empty (false: such a line is hidden and blocks nothing).
  bool everyLine = false;
  // The answer's "thongtin" goes to the panel's description text.
  bool description = true;
  // The requirements of a looked-at entry drawn by the screen (set, it
  // stands for the cost lines above).
  std::function<void(const RequestJson& answer)> showCost;
  // The exchange's answer: "status" "ok" (then `exchanged`), or the whole
  // body "0".
  EventFrame::Form doiForm = EventFrame::Form::StatusOk;
  std::function<void(const RequestJson& answer)> exchanged;
};

class Exchange {
 public:
  Exchange(EventFrame& frame, ExchangeRecord record) : frame_(frame), record_(std::move(record)) {}
  void OpenMenuDoiQua();
  // Fills the list from entries when it holds only its template.
  void FillList(const RequestJson& entries);
  void XemManhDoi();
  void DoiManh();
  std::string namemanhchon;

 private:
  engine::SceneObject* CostPanel() const;
  void ShowCost(const RequestJson& answer);
  EventFrame& frame_;
  ExchangeRecord record_;
};

// ---- gold and silver dragon summon ------------------------------------------------------

struct SummonRecord {
  // The summon panel: child 0 holds the parts row (child 2), the summon
  // button (child 3) and the flash (child 4); child 1 the flying picture's
  // template (with a disabled QuaBay).
  ObjectOf panel;
  // Screens that name these pieces themselves (unset: the panel's places
  // above): the parts row (its parent holds the summon button at child 3),
  // the flash and the flying picture's template.
  ObjectOf parts, flash, picture;
  std::string action = "TrieuHoiRongEventTet";
  std::string key = "namerong";
};

class Summon {
 public:
  // Seconds from the answer to the picture, and from there to its flight.
  static constexpr float kPicture = 0.5f;
  static constexpr float kFlight = 0.1f;

  Summon(engine::Component& screen, EventFrame& frame, SummonRecord record)
      : screen_(&screen), frame_(frame), record_(std::move(record)) {}
  void OpenMenuDoiManhRong(const std::string& namerong);
  void TrieuHoiRong();

 private:
  void Summoned(const std::string& row, const std::string& picture);
  engine::SceneObject* Panel() const;
  engine::SceneObject* Parts() const;
  engine::SceneObject* Flash() const;
  engine::SceneObject* Picture() const;
  engine::Ref<engine::Component> screen_;
  EventFrame& frame_;
  SummonRecord record_;
};

// ---- milestone tracks ---------------------------------------------------------------------

struct TrackRecord {
  // The track: milestone i is child i (child 0 the box, child 1 the claim
  // button, child 2 the text, and its bar segment).
  ObjectOf container;
  // The five pictures: box ahead / reached / claimed, segment ahead / reached.
  std::function<std::vector<engine::SpritePtr>()> sprites;
  // Milestone 0's segment is child 4 (its child 3 the whole bar's fill);
  // false: every segment is child 3.
  bool firstSegmentAt4 = true;
  // "chuaduocnhan" writes the threshold step × (i + 1) into the text.
  int thresholdStep = 50;
  bool writeThreshold = true;
  // The drawing stops after the first "chuaduocnhan", which then only sets
  // its box picture.
  bool stopAtFirstAhead = false;
  // A box picture is replaced only while it shows one of the three states
  // (its sprite named by one of boxNames: ahead, reached, claimed).
  bool boxGuard = true;
  std::vector<std::string> boxNames = {"chuaduocnhan", "duocnhan", "danhan"};
  // Box and segment pictures take their native size (sizeEveryState: also
  // for a state the track does not know, which changes nothing else).
  bool nativeSize = false;
  bool sizeEveryState = false;
  // "danhan" and a claim write this into the text ("" writes nothing).
  std::string claimedText = "Đã nhận";
  // "duocnhan" binds the claim button's click to Claim, once: a button that
  // already holds a run-time handler is not bound again. A claim removes it.
  bool bindClaim = false;
  // "danhan" shows the text ("Đã nhận") as well as writing it.
  bool claimedShowsText = false;
  // A claim sets the box to the claimed picture.
  bool claimSetsBox = true;
  std::string claimAction = "NhanQuaTichLuyEvent";
  std::string claimKey = "qua";
  std::string claimFailure = kClickFailed;
  std::function<void(const RequestJson& answer)> claimed;
};

class Track {
 public:
  enum Picture { kAhead, kReached, kClaimed, kSegmentAhead, kSegmentReached };
  Track(EventFrame& frame, TrackRecord record) : frame_(frame), record_(std::move(record)) {}
  void Draw(const RequestJson& states);
  // The pressed claim button's milestone (its parent's place).
  void Claim();

 private:
  EventFrame& frame_;
  TrackRecord record_;
};

// ---- daily check-in ---------------------------------------------------------------------------

struct CheckInRecord {
  // The check-in panel: child 1 the summary, child 2 the check-in button,
  // children 3-6 the reward rows (row child 0 → child 1 the progress, row
  // child 2 the claim button with its label at child 0).
  ObjectOf panel;
  std::vector<int> thresholds = {1, 7, 14};
  // The first reward row is today's check-in: "0/1" in red while it is
  // open, else "1/1" in lime with its reward state (the day count is not
  // compared with the first threshold).
  bool firstRowToday = false;
  std::string checkInAction = "DiemDanhEvent";
  std::string claimAction = "NhanQuaDiemDanh";
  std::string claimKey = "vitri";
  // Where the check-in block is in the check-in answer ("" the answer itself).
  std::string blockUnder = "event";
  std::function<void(const RequestJson& answer)> claimed;
};

class CheckIn {
 public:
  CheckIn(EventFrame& frame, CheckInRecord record) : frame_(frame), record_(std::move(record)) {}
  // Draws the block; false (nothing drawn) when "landiemdanh" is no number.
  bool LoadDiemDanh(const RequestJson& block);
  void DiemDanh();
  void NhanQuaDiemDanh();

 private:
  EventFrame& frame_;
  CheckInRecord record_;
};

// ---- ranking pages -----------------------------------------------------------------------------

struct RankingRecord {
  // The ranking panel R: rows in R child 0 → child 4 → child 0 (row children
  // 2 avatar, 3 medal, 4 name, 5 rank, 6 score); the gift area G = R child 0
  // → child 6 → child 1; the log = R child 0 → child 6 → child 2 → child 0
  // (child 0 the line template, child 1 the lines).
  ObjectOf panel;
  std::string action = "GetTopEvent";
  std::string scoreKey = "diemphaohoa";
  std::string giftKey = "duoctangphao";
  float giftFull = 250;
  std::string milestonesKey = "quaphaohoa";
  // The medals of ranks 1, 2, 3 and every later rank.
  std::function<std::vector<engine::SpritePtr>()> medals;
  int rows = 10;
  // A row's avatar drawn by the screen (the default: row child 2 takes the
  // picture "Avatar" + "Toc" and is named by "idobject").
  std::function<void(engine::SceneObject* row, const RequestJson& entry)> avatar;
};

class Ranking : public RankingCursor {
 public:
  // gifts: the gift milestones of the gift area (its container is set here).
  Ranking(EventFrame& frame, RankingRecord record, TrackRecord gifts);
  void OpenMenuTop();
  void sangtrangtop(int i);
  void ExitMenuTop();
  Track& gifts() { return gifts_; }

 private:
  engine::SceneObject* Content() const;
  static TrackRecord InGiftArea(TrackRecord gifts, const Ranking* self);
  void Show(const RequestJson& answer);
  EventFrame& frame_;
  RankingRecord record_;
  Track gifts_;
};

// The exchange's and the summon's controls are bound by name on the screen
// class that holds them (templates name the screen's methods): the screen
// declares them with VELMORA_EARLIER_EXCHANGE_METHODS(exchange, summon) and
// registers them with ReflectExchangeAndSummon.
#define VELMORA_EARLIER_EXCHANGE_METHODS(exchange, summon)                                   \
  void XemManhDoi() { exchange.XemManhDoi(); }                                              \
  void DoiManh() { exchange.DoiManh(); }                                                    \
  void OpenMenuDoiManhRong(std::string namerong) { summon.OpenMenuDoiManhRong(namerong); } \
  void TrieuHoiRong() { summon.TrieuHoiRong(); }

template <class T>
void ReflectExchangeAndSummon(engine::Reflector<T>& r) {
  r.Method("XemManhDoi", &T::XemManhDoi)
      .Method("DoiManh", &T::DoiManh)
      .Method("OpenMenuDoiManhRong", &T::OpenMenuDoiManhRong)
      .Method("TrieuHoiRong", &T::TrieuHoiRong);
}

}  // namespace game::earlier
