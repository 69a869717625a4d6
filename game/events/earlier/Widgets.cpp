/*
 * Turns button presses on an event screen into requests and paints the answers onto panels whose
 * parts are found by child index. A widget reads the pressed object or its own stored state, sends
 * through the EventFrame it refers to, and draws in the reply callback. Those callbacks capture
 * this, so a widget must stay at its address while one is pending. Some presses build on earlier
 * ones: DoiManh sends the entry XemManhDoi stored, and Ranking sends the cursor it inherits.
 * Ranking also owns a Track, which it draws with its first page.
 */
#include "game/events/earlier/Widgets.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/TaskList.h"
#include "game/net/debug.h"
#include "game/shell/CrGame.h"
#include "game/shell/DragonParts.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"

namespace game::earlier {

using engine::ChildAt;
using engine::SceneObject;
using events::SetText;

namespace {

// Shared by RewardState and NhanQuaDiemDanh, so a reward claimed just now reads the same as one
// that arrives already claimed.
constexpr const char* kClaimedText = "Đã nhận";

// The have/need line and whether the need is met (a count that is no whole
// number never meets it).
bool CostLine(SceneObject* line, const std::string& owned, const std::string& needed) {
  // The text is written before either number is parsed, so an unreadable count is still shown.
  // "12" against "10" gives true, "9" against "10" gives false.
  SetText(ChildAt(line, 0), TaskList::Progress(owned, needed, false));
  long long have = 0, need = 0;
  return events::WholeNumber(owned, have) && events::WholeNumber(needed, need) && have >= need;
}

}  // namespace

void SetSprite(SceneObject* o, const engine::SpritePtr& sprite, bool nativeSize) {
  auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
  // An empty sprite keeps the picture already there instead of blanking it. Callers lean on this:
  // a failed lookup leaves the template's picture, and Track::Draw passes empty pictures for
  // places a screen does not supply.
  if (image == nullptr || !sprite) return;
  image->sprite = sprite;
  if (nativeSize) image->SetNativeSize();
}

// ---- shard exchange -------------------------------------------------------------------

SceneObject* Exchange::CostPanel() const {
  // A getter that is set has the last word: if it returns null there is no fall back to child 1.
  if (record_.cost) return record_.cost();
  return ChildAt(record_.panel ? record_.panel() : nullptr, 1);
}

void Exchange::OpenMenuDoiQua() {
  SceneObject* panel = record_.panel ? record_.panel() : nullptr;
  SceneObject* content = record_.content ? record_.content() : nullptr;
  // The child count doubles as the loaded flag: exactly one child means only the template is there
  // and the list must be requested. An answer without entries leaves the count at one, so the next
  // opening asks again.
  if (content == nullptr || content->ChildCount() != 1 || record_.listAction.empty()) {
    engine::SetActive(panel, true);
    return;
  }
  frame_.Click({.action = record_.listAction, .overlay = true}, {}, EventFrame::Form::StatusOk,
               [this](const EventFrame::Reply& r) {
                 FillList(r.json["ManhDoi"]);
                 // The getter is called again rather than capturing the panel pointer, which might
                 // no longer be valid when the answer arrives.
                 engine::SetActive(record_.panel ? record_.panel() : nullptr, true);
               });
}

void Exchange::FillList(const RequestJson& entries) {
  SceneObject* content = record_.content ? record_.content() : nullptr;
  SceneObject* entry = record_.entry ? record_.entry() : nullptr;
  if (content == nullptr || entry == nullptr) {
    debug::LogWarning("Exchange: the screen has no exchange list or entry template");
    return;
  }
  // Tested again because two requests may have gone out before the first answer. The second answer
  // then finds the copies of the first and adds no duplicates.
  if (content->ChildCount() != 1) return;
  for (int i = 0; i < entries.Count(); ++i) {
    const RequestJson e = entries[i];
    SceneObject* copy = engine::Instantiate(entry, content);
    const std::string kind = e["itemgi"].AsString();
    const std::string name = e["nameitem"].AsString();
    if (kind == "item" || kind == "thuyenthucan") {
      SetSprite(ChildAt(copy, 0), Inventory::LoadSprite(name));
    } else if (kind == "itemevent" && record_.itemEventKind) {
      if (record_.itemEventPictures && record_.itemSprites) {
        // With repeated names the last match wins, as the loop does not stop early. Without a
        // match found stays empty and the copy keeps the template's picture.
        engine::SpritePtr found;
        for (const engine::SpritePtr& s : record_.itemSprites())
          if (s && s->name() == name) found = s;
        SetSprite(ChildAt(copy, 0), found, record_.itemEventNativeSize);
      }
    } else {
      SetSprite(ChildAt(copy, 0), Inventory::LoadSpriteRong(name + "2"));
    }
    // The object name carries the entry's key: XemManhDoi reads it back from the pressed object
    // and sends it.
    copy->SetName(e["namekey"].AsString());
    copy->SetActive(true);
  }
}

void Exchange::XemManhDoi() {
  SceneObject* pressed = Pressed();
  if (pressed == nullptr) return;
  // Kept in a member because DoiManh needs the same key on a later press.
  namemanhchon = pressed->name();
  frame_.Click({.action = record_.costAction}, {{record_.key, namemanhchon}}, EventFrame::Form::NoTest,
               [this](const EventFrame::Reply& r) {
                 // A screen that draws the requirements itself also takes over enabling the
                 // exchange button and opening the cost panel, since ShowCost is then not run.
                 if (record_.showCost) return record_.showCost(r.json);
                 ShowCost(r.json);
               });
}

// Rebuilds the cost panel for one entry: the button goes off, the lines are written one by one
// while ok collects whether each need is met, and the button's final state is set before the panel
// appears.
void Exchange::ShowCost(const RequestJson& answer) {
  SceneObject* cost = CostPanel();
  if (cost == nullptr) return;
  SceneObject* button = ChildAt(cost, record_.button);
  SetInteractable(button, false);
  if (!record_.everyLine) {
    // Clears lines left from the entry looked at before, which may have used costs this one lacks.
    for (std::size_t k = 0; k < record_.costs.size(); ++k) engine::SetActive(ChildAt(cost, static_cast<int>(k)), false);
  }
  // Starts true, so an entry whose costs are all skipped can be exchanged at once.
  bool ok = true;
  for (std::size_t k = 0; k < record_.costs.size(); ++k) {
    const ExchangeRecord::Cost& c = record_.costs[k];
    const std::string needed = c.need ? c.need(answer) : answer[c.key].AsString();
    if (needed.empty() && !record_.everyLine) continue;
    SceneObject* line = ChildAt(cost, static_cast<int>(k));
    engine::SetActive(line, true);
    // Stays "0" when no source gives a count, for instance when there is no bag or the bag does
    // not list the item.
    std::string owned = "0";
    if (c.need && c.have) {
      owned = c.have(answer, line);
    } else if (c.owned) {
      owned = c.owned();
    } else if (Inventory* bag = shell::Bag()) {
      // The list is keyed with the "item" prefix while GetItem takes the bare key. The membership
      // test comes first, so GetItem is asked only about listed items.
      if (bag->ListItemThuong.contains("item" + c.key)) owned = std::to_string(bag->GetItem(c.key));
    }
    // CostLine stands left of && so that it runs even after an unmet cost. With 5/3, 1/2 and 9/4,
    // ok goes true, false, false, yet the third line is still written; swapping the operands would
    // skip it.
    ok = CostLine(line, owned, needed) && ok;
  }
  if (record_.description)
    SetText(ChildAt(record_.panel ? record_.panel() : nullptr, {0, 3}), answer["thongtin"].AsString());
  SetInteractable(button, ok);
  cost->SetActive(true);
}

void Exchange::DoiManh() {
  SceneObject* pressed = Pressed();
  frame_.Click({.action = record_.doiAction, .disable = pressed}, {{record_.key, namemanhchon}}, record_.doiForm,
               [this](const EventFrame::Reply& r) {
                 if (record_.exchanged) record_.exchanged(r.json);
                 // Closed in the reply and not on the press, so the costs stay readable while the
                 // request runs. The owned counts drawn there may be out of date after an
                 // exchange.
                 engine::SetActive(CostPanel(), false);
               });
}

// ---- gold and silver dragon summon ------------------------------------------------------

SceneObject* Summon::Panel() const { return record_.panel ? record_.panel() : nullptr; }
// As with Flash and Picture, only an unset getter leads to the fixed place in the panel; one that
// returns null is taken at its word.
SceneObject* Summon::Parts() const { return record_.parts ? record_.parts() : ChildAt(Panel(), {0, 2}); }
SceneObject* Summon::Flash() const { return record_.flash ? record_.flash() : ChildAt(Panel(), {0, 4}); }
SceneObject* Summon::Picture() const { return record_.picture ? record_.picture() : ChildAt(Panel(), 1); }

void Summon::OpenMenuDoiManhRong(const std::string& namerong) {
  SceneObject* panel = Panel();
  CrGame* game = shell::Game();
  if (panel == nullptr || game == nullptr) {
    debug::LogWarning("Summon: no summon panel");
    return;
  }
  // Screens using the panel's standard layout leave filling and opening it to the game shell.
  // Screens with their own parts row draw the parts here, and the panel stays closed if that
  // fails.
  if (!record_.parts) return game->MenuDoiRongVangBac(namerong, panel);
  SceneObject* parts = Parts();
  if (parts == nullptr || !shell::ShowDragonParts("Summon", namerong, parts->parent())) return;
  panel->SetActive(true);
}

void Summon::TrieuHoiRong() {
  SceneObject* row = Parts();
  if (row == nullptr) return;
  // The parts row's object name says which dragon is summoned. It is copied into the callback, so
  // the parts taken from the bag match the name that was sent even if the row is renamed
  // meanwhile.
  const std::string name = row->name();
  frame_.Click({.action = record_.action, .disable = Pressed()}, {{record_.key, name}}, EventFrame::Form::StatusZero,
               [this, name](const EventFrame::Reply& r) { Summoned(name, r.json["namerong"].AsString()); });
}

// Plays the summon in timed steps: the flash goes on and one of each part leaves the bag at once,
// the picture replaces the flash after 0.5 seconds, and 0.1 seconds later it starts to fly and the
// panel closes.
void Summon::Summoned(const std::string& row, const std::string& picture) {
  SceneObject* panel = Panel();
  engine::SetActive(Flash(), true);
  if (Inventory* bag = shell::Bag()) {
    for (const std::string& part : shell::DragonParts(row)) bag->AddItem(part, -1);
  }
  engine::Component* screen = screen_.Get();
  if (screen == nullptr) return;
  // The panel may be destroyed during the delays, so the timers hold a Ref and test Get() instead
  // of keeping the raw pointer.
  engine::Ref<SceneObject> panelRef(panel);
  screen->Invoke(kPicture, [this, panelRef, picture] {
    engine::Component* screen = screen_.Get();
    SceneObject* templ = Picture();
    SceneObject* layer = SceneObject::FindWithTag("trencung");
    if (panelRef.Get() == nullptr || templ == nullptr || layer == nullptr || screen == nullptr) {
      debug::LogWarning("Summon: no flying picture or top layer");
      return;
    }
    // Placed under the "trencung" layer and not in the panel, so the picture remains visible when
    // the panel is hidden below.
    SceneObject* copy = engine::Instantiate(templ, screen->sceneObject()->position(), layer);
    copy->SetActive(true);
    SetSprite(copy, Inventory::LoadSpriteRong(picture), true);
    engine::SetActive(Flash(), false);
    engine::Ref<SceneObject> flying(copy);
    screen->Invoke(kFlight, [flying, panelRef] {
      SceneObject* copy = flying.Get();
      if (auto* fly = copy != nullptr ? copy->GetComponent<QuaBay>() : nullptr) {
        // The target is set before the component is enabled, so the flight has its destination
        // from its first step.
        fly->vitribay = SceneObject::FindWithTag("hopqua");
        fly->SetEnabled(true);
      } else if (copy != nullptr) {
        debug::LogWarning("Summon: the flying picture has no QuaBay");
      }
      // Runs whether or not the picture could fly, so the panel does not stay open over a missing
      // copy or QuaBay.
      engine::SetActive(panelRef.Get(), false);
    });
  });
}

// ---- milestone tracks ---------------------------------------------------------------------

void Track::Draw(const RequestJson& states) {
  SceneObject* track = record_.container ? record_.container() : nullptr;
  // Without a sprites getter five empty pictures stand in: texts and buttons still follow the
  // states while the pictures stay as they are. The helper below likewise gives an empty picture
  // for an index past a short list.
  const std::vector<engine::SpritePtr> pictures =
      record_.sprites ? record_.sprites() : std::vector<engine::SpritePtr>(5);
  auto picture = [&](int k) { return k < static_cast<int>(pictures.size()) ? pictures[k] : nullptr; };
  const int n = states.Count();
  for (int i = 0; i < n; ++i) {
    SceneObject* m = ChildAt(track, i);
    if (m == nullptr) {
      // Counts the states left over: 8 states on a track of 5 milestones stop at i = 5 and report
      // 3.
      debug::LogWarning("Track: " + std::to_string(n - i) + " milestone states beyond the track skipped");
      return;
    }
    const std::string state = states[i].AsString();
    SceneObject* box = ChildAt(m, 0);
    SceneObject* segment = ChildAt(m, i == 0 && record_.firstSegmentAt4 ? 4 : 3);
    if (state != "chuaduocnhan" && state != "duocnhan" && state != "danhan") {
      if (record_.sizeEveryState) {
        for (SceneObject* o : {box, segment})
          if (auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr) image->SetNativeSize();
      }
      continue;
    }
    bool replaceBox = true;
    if (record_.boxGuard) {
      auto* image = box != nullptr ? box->GetComponent<engine::Image>() : nullptr;
      // A box without an Image or sprite yields an empty name. The default boxNames does not hold
      // that, so such a box is not replaced.
      const std::string shown = image != nullptr && image->sprite ? image->sprite->name() : std::string();
      replaceBox = std::find(record_.boxNames.begin(), record_.boxNames.end(), shown) != record_.boxNames.end();
    }
    const int boxPicture = state == "chuaduocnhan" ? kAhead : state == "duocnhan" ? kReached : kClaimed;
    if (replaceBox) SetSprite(box, picture(boxPicture), record_.nativeSize);
    if (state == "chuaduocnhan" && record_.stopAtFirstAhead) return;
    SceneObject* claim = ChildAt(m, 1);
    SceneObject* text = ChildAt(m, 2);
    const bool native = record_.nativeSize;
    if (state == "chuaduocnhan") {
      // With the default step of 50 the third milestone, i = 2, reads 150.
      if (record_.writeThreshold) SetText(text, std::to_string(record_.thresholdStep * (i + 1)));
      engine::SetActive(claim, false);
      engine::SetActive(text, true);
      SetSprite(segment, picture(kSegmentAhead), native);
    } else if (state == "duocnhan") {
      engine::SetActive(claim, true);
      // Draw may run again over the same buttons, and a second listener would make one press send
      // two claims.
      if (auto* b = claim != nullptr ? claim->GetComponent<engine::Button>() : nullptr;
          b != nullptr && record_.bindClaim && b->onClick.listenerCount() == 0)
        b->onClick.AddListener([this] { Claim(); });
      engine::SetActive(text, false);
      SetSprite(segment, picture(kSegmentReached), native);
    } else {
      engine::SetActive(claim, false);
      if (record_.claimedShowsText) engine::SetActive(text, true);
      if (!record_.claimedText.empty()) SetText(text, record_.claimedText);
      // Reached and claimed share one segment picture, so claiming does not change the bar.
      SetSprite(segment, picture(kSegmentReached), native);
    }
  }
}

void Track::Claim() {
  SceneObject* pressed = Pressed();
  SceneObject* milestone = pressed != nullptr ? pressed->parent() : nullptr;
  if (milestone == nullptr) return;
  // The place in the container is what gets sent, counted from 0 and matching i in Draw. Any extra
  // child placed before the milestones would shift the claims.
  const std::string index = std::to_string(milestone->GetSiblingIndex());
  engine::Ref<SceneObject> button(pressed);
  frame_.Click({.action = record_.claimAction, .overlay = true, .failure = record_.claimFailure},
               {{record_.claimKey, index}}, EventFrame::Form::StatusOk, [this, button](const EventFrame::Reply& r) {
                 if (SceneObject* b = button.Get()) {
                   if (auto* click = b->GetComponent<engine::Button>(); click != nullptr && record_.bindClaim)
                     click->onClick.RemoveAllListeners();
                   b->SetActive(false);
                   SceneObject* m = b->parent();
                   SceneObject* text = ChildAt(m, 2);
                   engine::SetActive(text, true);
                   if (!record_.claimedText.empty()) SetText(text, record_.claimedText);
                   const std::vector<engine::SpritePtr> pictures =
                       record_.sprites ? record_.sprites() : std::vector<engine::SpritePtr>();
                   // Needs at least three pictures, as kClaimed is 2; a shorter list leaves the
                   // box alone. Unlike Draw, this does not consult boxGuard.
                   if (record_.claimSetsBox && pictures.size() > kClaimed) SetSprite(ChildAt(m, 0), pictures[kClaimed]);
                 }
                 // Outside the button check, so the screen's hook runs even if the button has been
                 // destroyed meanwhile.
                 if (record_.claimed) record_.claimed(r.json);
               });
}

// ---- daily check-in ---------------------------------------------------------------------------

namespace {

// Any other state leaves the claim button untouched, so it keeps whatever setting it had before.
void RewardState(SceneObject* row, const std::string& state) {
  SceneObject* claim = ChildAt(row, 2);
  if (state == "duocnhan") {
    SetInteractable(claim, true);
  } else if (state == "danhan") {
    SetInteractable(claim, false);
    SetText(ChildAt(claim, 0), kClaimedText);
  }
}

}  // namespace

bool CheckIn::LoadDiemDanh(const RequestJson& block) {
  if (!IsNumber(block["landiemdanh"])) {
    debug::LogWarning("CheckIn: \"landiemdanh\" is no number; the check-in is not drawn");
    return false;
  }
  SceneObject* p = record_.panel ? record_.panel() : nullptr;
  // The count is read twice: as text to show it just as it was sent, and as a number to compare
  // with the thresholds.
  const std::string n = block["landiemdanh"].AsString();
  const double days = block["landiemdanh"].AsDouble();
  SetText(ChildAt(p, 1), "Bạn đã điểm danh <color=lime>" + n + " ngày</color>.");
  // Only ever turns the button on; switching it off after a check-in is done in DiemDanh.
  if (block["diemdanh"].AsString() == "True") SetInteractable(ChildAt(p, 2), true);
  const RequestJson states = block["nhandiemdanh"];
  for (std::size_t k = 0; k < record_.thresholds.size(); ++k) {
    SceneObject* row = ChildAt(p, 3 + static_cast<int>(k));
    const int t = record_.thresholds[k];
    if (k == 0 && record_.firstRowToday) {
      const bool open = block["diemdanh"].AsString() == "True";
      SetText(ChildAt(row, {0, 1}), open ? "Tiến độ: <color=red>0/1</color>" : "Tiến độ: <color=lime>1/1</color>");
      if (!open) RewardState(row, states[0].AsString());
      continue;
    }
    // With 8 days and thresholds 1, 7 and 14, the second row shows "8/7" in lime and the third
    // "8/14" in red. The state of an unreached row is not looked at.
    const bool reached = days >= t;
    SetText(ChildAt(row, {0, 1}), std::string("Tiến độ: <color=") + (reached ? "lime>" : "red>") + n + "/" +
                                      std::to_string(t) + "</color>");
    if (reached) RewardState(row, states[static_cast<int>(k)].AsString());
  }
  // One more row follows the thresholds, without progress text, and its state alone decides it.
  // Three thresholds fill children 3 to 5, so this row is child 6 and uses states[3].
  const int last = static_cast<int>(record_.thresholds.size());
  RewardState(ChildAt(p, 3 + last), states[last].AsString());
  return true;
}

void CheckIn::DiemDanh() {
  engine::Ref<SceneObject> button(Pressed());
  frame_.Click({.action = record_.checkInAction, .overlay = true}, {}, EventFrame::Form::StatusOk,
               [this, button](const EventFrame::Reply& r) {
                 const RequestJson block = record_.blockUnder.empty() ? r.json : r.json[record_.blockUnder];
                 if (!LoadDiemDanh(block)) return Notice(kClickFailed);
                 Notice("Đã điểm danh!");
                 // Comes after LoadDiemDanh, which can enable the check-in button again while
                 // redrawing.
                 SetInteractable(button.Get(), false);
               });
}

void CheckIn::NhanQuaDiemDanh() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) return;
  // Undoes the offset of 3 used in LoadDiemDanh: the row at child 4 is sent as "1".
  const std::string vitri = std::to_string(row->GetSiblingIndex() - 3);
  engine::Ref<SceneObject> button(pressed);
  frame_.Click({.action = record_.claimAction, .overlay = true}, {{record_.claimKey, vitri}},
               EventFrame::Form::StatusOk, [this, button](const EventFrame::Reply& r) {
                 if (record_.claimed) record_.claimed(r.json);
                 Notice("Đã nhận quà");
                 SetInteractable(button.Get(), false);
                 SetText(ChildAt(button.Get(), 0), kClaimedText);
               });
}

// ---- ranking pages -----------------------------------------------------------------------------

Ranking::Ranking(EventFrame& frame, RankingRecord record, TrackRecord gifts)
    : frame_(frame), record_(std::move(record)), gifts_(frame, InGiftArea(std::move(gifts), this)) {}

TrackRecord Ranking::InGiftArea(TrackRecord gifts, const Ranking* self) {
  // Only stored during construction and called when the track draws. It holds the Ranking's
  // address, so a copied or moved Ranking would have a track still pointing at the old object.
  gifts.container = [self] { return ChildAt(self->Content(), {6, 1, 2}); };
  return gifts;
}

SceneObject* Ranking::Content() const { return ChildAt(record_.panel ? record_.panel() : nullptr, 0); }

void Ranking::OpenMenuTop() {
  const std::string cursor = engine::text::ToString(top);
  const std::string page = std::to_string(trangg);
  frame_.Click({.action = record_.action, .overlay = true}, {{"top", cursor}, {"trang", page}},
               EventFrame::Form::NoTest, [this](const EventFrame::Reply& r) { Show(r.json); });
}

void Ranking::Show(const RequestJson& answer) {
  const RequestJson alltop = answer["alltop"];
  const int n = alltop.Count();
  // Only two scores must be numbers: the first entry's and, with 10 rows, that of an eleventh
  // entry if there is one. The other scores are merely shown as text.
  if ((n > 0 && !IsNumber(alltop[0][record_.scoreKey])) ||
      (n > record_.rows && !IsNumber(alltop[record_.rows][record_.scoreKey]))) {
    debug::LogWarning("Ranking: a score of " + record_.action + " is no number; the page is not shown");
    return Notice(kClickFailed);
  }
  // Runs after the check above, so a refused answer leaves the cursor unchanged.
  Take(alltop, record_.scoreKey, record_.rows);
  SceneObject* content = Content();
  if (n == 0) Notice("Chưa có xếp hạng");
  const std::vector<engine::SpritePtr> medals = record_.medals ? record_.medals() : std::vector<engine::SpritePtr>();
  SceneObject* rows = ChildAt(content, {4, 0});
  // An empty answer skips the loop, leaving the rows as they were, but the panel still opens.
  for (int i = 0; i < record_.rows && n > 0; ++i) {
    SceneObject* row = ChildAt(rows, i);
    if (row == nullptr) {
      if (i < n) debug::LogWarning("Ranking: ranking rows beyond the panel's " + std::to_string(i) + " skipped");
      break;
    }
    // Hidden first and shown again only once filled, so with 4 entries the rows from the fifth on
    // disappear.
    row->SetActive(false);
    if (i >= n) continue;
    const RequestJson e = alltop[i];
    if (record_.avatar) {
      record_.avatar(row, e);
    } else {
      SceneObject* avatar = ChildAt(row, 2);
      SetSprite(avatar, Inventory::LoadSprite("Avatar" + e["Toc"].AsString()));
      if (avatar != nullptr) avatar->SetName(e["idobject"].AsString());
    }
    const int rank = i + trang;
    // trang is the rank of the page's first row, so trang 11 ranks the rows from 11. Rank 2 takes
    // medal 1, while rank 7 takes medal 3, the one for all later ranks.
    const std::size_t medal = rank >= 1 && rank <= 3 ? static_cast<std::size_t>(rank - 1) : 3;
    if (medal < medals.size()) SetSprite(ChildAt(row, 3), medals[medal], true);
    SetText(ChildAt(row, 4), e["Name"].AsString());
    SetText(ChildAt(row, 5), std::to_string(rank));
    SetText(ChildAt(row, 6), e[record_.scoreKey].AsString());
    row->SetActive(true);
  }
  // The log and the gift area are drawn only when the page starts at rank 1; other pages leave
  // them as they are.
  if (trang == 1) {
    SceneObject* log = ChildAt(content, {6, 2, 0});
    SceneObject* line = ChildAt(log, 0);
    SceneObject* lines = ChildAt(log, 1);
    const RequestJson nhatki = answer["nhatki"];
    // Walks backwards, so the last log entry in the answer is copied first.
    for (int k = nhatki.Count() - 1; k >= 0 && line != nullptr && lines != nullptr; --k) {
      SceneObject* copy = engine::Instantiate(line, lines);
      SetText(ChildAt(copy, 0), nhatki[k].AsString());
      copy->SetActive(true);
    }
    SceneObject* gift = ChildAt(content, {6, 1});
    SetText(ChildAt(gift, {0, 0}), answer[record_.giftKey].AsString());
    if (auto* fill = engine::ChildComponent<engine::Image>(ChildAt(gift, 1), 0))
      fill->fillAmount = answer[record_.giftKey].AsFloat() / record_.giftFull;
    gifts_.Draw(answer[record_.milestonesKey]);
  }
  engine::SetActive(record_.panel ? record_.panel() : nullptr, true);
}

void Ranking::sangtrangtop(int i) {
  // A new page is requested only when Advance agrees to the step; otherwise the shown page stays.
  if (Advance(i, record_.rows)) OpenMenuTop();
}

void Ranking::ExitMenuTop() {
  Reset();
  SceneObject* lines = ChildAt(Content(), {6, 2, 0, 1});
  // Show adds log lines as fresh copies, which would pile up over openings if they were not
  // removed here. The template sits outside this container and survives.
  for (int k = 0; lines != nullptr && k < lines->ChildCount(); ++k) engine::Destroy(lines->Child(k));
  engine::SetActive(record_.panel ? record_.panel() : nullptr, false);
}

}  // namespace game::earlier
