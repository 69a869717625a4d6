#pragma once
// The frame of the earlier event screens: a screen shown by its menu name
// loads itself with one plain GET every time it is shown and acts by plain
// GETs (PlainRequest::GameGet: action + "/taikhoan/" + account id + "/" key
// "/" value segments, each value one percent-encoded segment). A screen owns
// one EventFrame, made with its component and its member record, forwards
// Awake, OnEnable and OnDisable to it and sends its clicks through Click:
//
//   frame.Click({.action = "DoiManh", .disable = pressed}, {{"namemanh", name}},
//               EventFrame::Form::StatusOk, [this](const EventFrame::Reply& r) { ... });
//
// `ok` runs only while the screen lives and is still shown since the click.
//
// Answer forms: "status" "ok" (any other status shown as a 2 s notice),
// "status" "0" with "thongbao" on refusal, JSON without a status test, the
// whole body compared with "0" (any other body shown), and plain text.
// A transport failure shows the click's failure text ("Lỗi" as a rule); an
// answer that is not JSON where JSON is expected counts as one (logged).
// A click's answer is applied only while its screen is still shown since
// the click; hiding or destroying the screen drops the answer and takes
// away the wait overlay a dropped click showed.

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/net/PlainRequest.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game::earlier {

inline constexpr const char* kClickFailed = "Lỗi";
inline constexpr const char* kLoadFailed = "Lỗi khi tải dữ liệu.";
inline constexpr float kNoticeSeconds = 2;

// A 2 s quick notice (nothing for an empty text or without the game shell).
void Notice(const std::string& s);
// The wait overlay CrGame.panelLoadDao shown or hidden.
void Overlay(bool shown);
// The control pressed last (the input system's current selection), or null.
engine::SceneObject* Pressed();
// Makes the Button on o interactable or not; nothing without one.
void SetInteractable(engine::SceneObject* o, bool on);
// A value read as a number: a JSON number or a decimal text ("3", "1234.5").
bool IsNumber(const RequestJson& value);

// What differs between the members in the frame (Tet 2023 defaults).
struct FrameRecord {
  // The menu name; going home destroys it (empty: the main panel and the
  // screen are only hidden).
  std::string menu = "MenuEventTet2023";
  std::string loadAction = "GetDataEvent";
  // The load's "status" is tested against "ok".
  bool loadStatusTest = true;
  // The wait overlay is shown before the load and hidden after it.
  bool loadOverlay = false;
  // Where the quests are: the answer's member of this name ("" top level).
  std::string questsUnder = "event";
  // A transport failure hides the screen before going home.
  bool hideOnTransportFailure = true;
  // A failed load goes home (false: it only notices and hides as above).
  bool loadFailureGoesHome = true;
  // A successful load ends a friend visit, puts the HUD into the screen and
  // hides the HUD parts the event screens cover (false: only the gift button
  // moves into the main panel).
  bool loadBorrowsHud = true;
  // A successful load moves the gift button into the main panel (false:
  // the screen places it itself).
  bool loadBorrowsGift = true;
  // A successful load ends a friend visit also without borrowing the HUD.
  bool loadEndsVisit = false;
  // Load success: the background picture by time of day (empty: none) and
  // the music (a full resource path when musicPath).
  std::string dayPicture, nightPicture;
  std::string music;
  bool musicPath = true;
  // Going home: which of the steps run.
  bool homeHudBack = true;       // the HUD back under "CanvasS", its child 5 shown
  bool homeShowCovered = true;   // LoiDai.objGiaoDienOff shown again
  std::string homeMusic = "nhacnen0";
  bool homeShowHud = true;
  bool homeShowIsland = true;
  // A failed load after its notice: set, it stands for hiding the screen
  // and going home (transport: the transfer failed or the answer was no
  // JSON object).
  std::function<void(bool transport)> loadFailed;
  // The sub-menu cache's folder; the stepper's row names.
  std::string cacheFolder = "GameData/EventTet2023/";
  std::vector<std::string> stepperRows = {"Phao1Diem", "Phao10Diem"};
  // Going home also moves the main camera onto the island shown (z -10)
  // and ends a friend visit.
  bool homeCameraOnIsland = false;
  bool homeEndsVisit = false;
};

class EventFrame {
 public:
  enum class Form { StatusOk, StatusZero, NoTest, WholeZero, Text };
  // A successful answer: the JSON (empty object for the text forms) and the body.
  struct Reply {
    const RequestJson& json;
    const std::string& text;
  };
  struct Ask {
    std::string action;
    // The key before the account id in the path ("id" for a few actions).
    std::string idKey = "taikhoan";
    // Off: the game server's action + pairs alone, with no account id and
    // no header (a list that names nobody).
    bool account = true;
    // The wait overlay shown now and hidden when the answer is handled.
    bool overlay = false;
    // Made non-interactive now; interactive again after a transport failure
    // when enableOnFailure.
    engine::SceneObject* disable = nullptr;
    bool enableOnFailure = true;
    std::string failure = kClickFailed;
    // Run on a transport failure after the notice (the disabled control is
    // already back).
    std::function<void()> failed;
  };
  using Done = std::function<void(const Reply&)>;

  // screen: the component whose life and showing the requests follow.
  // loaded: the screen's own drawing of a successful load answer; false
  // (an answer it cannot draw) fails the load as a transport failure.
  EventFrame(engine::Component& screen, FrameRecord record,
             std::function<bool(const RequestJson& answer)> loaded);
  EventFrame(const EventFrame&) = delete;
  EventFrame& operator=(const EventFrame&) = delete;

  const FrameRecord& record() const { return record_; }

  // ---- the screen's life -----------------------------------------------------
  void Awake();       // finds the gift button
  void OnEnable();    // starts the load
  void OnDisable();   // drops the answers in flight and their overlay
  // The screen's main panel (child 0).
  engine::SceneObject* MainPanel() const;
  // The gift button borrowed from the HUD (tagged "hopqua"), found at creation.
  engine::Ref<engine::SceneObject> btnHopQua;

  // ---- requests ---------------------------------------------------------------
  void Click(const Ask& ask, std::initializer_list<PlainRequest::Pair> pairs, Form form, Done ok);
  // Load GETs sent and answers dropped so far (for the screen's log and tests).
  int loadsSent() const { return loadsSent_; }

  // ---- going home ---------------------------------------------------------------
  void VeNha();

  // ---- quest lines ------------------------------------------------------------------
  // Row i of quests (its child 1) shows entry i of list; rows the container
  // lacks are logged and skipped.
  static void QuestLines(engine::SceneObject* quests, const RequestJson& list);

  // ---- the sub-menu cache -------------------------------------------------------
  // index < 0: the sibling place is left as it is.
  engine::SceneObject* GetCreateMenu(const std::string& namemenu, engine::SceneObject* parnet, bool active,
                                     int index);
  void DestroyMenu(const std::string& namemenu);
  std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> MenuEvent;

  // ---- the count stepper ------------------------------------------------------------
  void ThemSoLuongDotPhao(int i);
  // The friend list's rows: a copy of templ under parent for every friend
  // of list but the first (the player), named by "idfb", its child
  // nameChild reading the shortened "name", then `more` (an avatar), shown.
  static void FriendRows(engine::SceneObject* templ, engine::SceneObject* parent, const RequestJson& list,
                         int nameChild,
                         const std::function<void(engine::SceneObject* row, const RequestJson& f)>& more = {});
  // The pressed send button's friend row (named by the friend's account)
  // is given soluongchon of kind: ask.action + "/namephao/" + kind + "/soluong/"
  // + count + "/taikhoanban/" + the row's name, behind the overlay. A
  // completed answer hides the list; "ok" runs sent, another status is
  // shown; a failed transfer leaves the list open.
  void GiveToFriend(Ask ask, const std::string& kind, std::function<engine::SceneObject*()> list,
                    std::function<void(const RequestJson& answer)> sent);
  // Shows panel with both stepper rows (children 1 and 2 of rows) at "0"
  // and their choose buttons (row child 5) off; soluongchon = 0.
  void OpenStepper(engine::SceneObject* panel, engine::SceneObject* rows);
  int soluongchon = 0;

 private:
  void Load();
  void LoadAnswer(const PlainAnswer& answer);
  void LoadFailed(bool transport, const std::string& notice);
  void Handle(const PlainAnswer& answer, const Ask& ask, Form form, const Done& ok,
              engine::Ref<engine::SceneObject> disabled);

  engine::Ref<engine::Component> screen_;
  FrameRecord record_;
  std::function<bool(const RequestJson&)> loaded_;
  // Bumped at every hiding: answers of an earlier showing are dropped.
  int showing_ = 0;
  // Overlays shown by clicks of this showing still waiting for their answer.
  int overlays_ = 0;
  int loadsSent_ = 0;
  bool loadPending_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game::earlier
