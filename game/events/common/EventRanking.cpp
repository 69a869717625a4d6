/*
 * Fills a ranking window one page at a time from the server's answers and moves forward through
 * the pages with a score cursor. OpenMenuTop sends the cursor's score and page; ParseTop checks
 * the answer, has Take update the cursor, fills the rows and binds the buttons; a next-page press
 * goes through Advance and back to OpenMenuTop. These steps share the fields inherited from
 * RankingCursor: trangg is the page to request, trang the rank of its first row. Requests carry
 * the nameEvent of the current EventManager, so without one nothing is sent.
 */
#include "game/events/common/EventRanking.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/signin/LoginFacebook.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;

namespace {

void SetText(SceneObject* row, int child, const std::string& text) {
  if (auto* t = engine::ChildComponent<engine::Text>(row, child)) t->text = text;
}

}  // namespace

// An empty page leaves top and topcuoi as they were. With rows = 10, an answer of 11 entries takes
// top from entry 10, which gets no row of its own, and turns sangtrang on; an answer of 10 entries
// does not turn it on.
void RankingCursor::Take(const RequestJson& alltop, const std::string& scoreKey, int rows, bool keep) {
  if (!keep) sangtrang = false;
  const int n = alltop.Count();
  if (n == 0) return;
  // Advance moves trangg before the request goes out, so here it is the page being answered: page
  // 1 sets topcuoi, page 2 is still compared with that score, page 3 renews it.
  if (trangg % 2 == 1) topcuoi = alltop[0][scoreKey].AsFloat();
  if (n > rows) {
    top = alltop[rows][scoreKey].AsFloat();
    sangtrang = true;
  }
}

// Both counters move together: with rows = 10, trangg 1 and trang 1 become 2 and 11, then 3 and
// 21.
bool RankingCursor::Advance(int i, int rows, bool whenEqual) {
  if (i <= 0 || !sangtrang) return false;
  if (!(top < topcuoi || (whenEqual && top == topcuoi))) return false;
  trangg += 1;
  trang += rows;
  return true;
}

EventRanking::EventRanking(engine::Component& screen, EventRankingConfig config)
    : life_(screen), config_(std::move(config)) {}

SceneObject* EventRanking::Window() const {
  engine::Component* screen = life_.screen();
  return screen != nullptr ? screen->sceneObject()->FindChild(config_.window) : nullptr;
}

void EventRanking::OpenMenuTop() {
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) {
    debug::LogWarning("EventRanking: no event screen to rank");
    return;
  }
  RequestJson data;
  data[config_.topKey] = top;
  data[config_.pageKey] = trangg;
  // The answer may come after the screen is gone, and the ranking is a member of the screen, so
  // life is tested before this is used.
  net::Send("EventRanking", host->nameEvent, config_.method, data,
            [this, life = life_.watch()](const RequestJson& answer) {
              if (life.alive()) ParseTop(answer);
            });
}

void EventRanking::ParseTop(const RequestJson& answer) {
  // silentRefusal wins when refusalShowsStatus is set too. In each mode a refused answer returns
  // before the cursor, the rows or the window are touched.
  if (config_.silentRefusal) {
    if (answer["status"].AsString() != "0") return;
  } else if (config_.refusalShowsStatus) {
    if (answer["status"].AsString() != "0") {
      EventNotice(answer["status"].AsString());
      return;
    }
  } else if (!EventStatusOk(answer)) {
    return;
  }
  SceneObject* window = config_.openWindow ? config_.openWindow() : Window();
  SceneObject* rows = nullptr;
  if (config_.rowsOf) {
    rows = window != nullptr ? config_.rowsOf(window) : nullptr;
  } else {
    SceneObject* menu = window != nullptr ? engine::ChildAt(window, 0) : nullptr;
    menu = menu != nullptr ? menu->FindChild("MenuTop") : nullptr;
    rows = engine::ChildAt(menu, 0);
  }
  const RequestJson alltop = answer["alltop"];
  const int n = alltop.Count();
  Take(alltop, config_.scoreKey, config_.rows, config_.keepOffer);
  if (n == 0) {
    EventNotice("Chưa có xếp hạng");
  } else {
    if (rows == nullptr) debug::LogWarning("EventRanking: the window " + config_.window + " has no rows");
    const std::array<engine::SpritePtr, 4> icons =
        config_.rankIcons ? config_.rankIcons() : std::array<engine::SpritePtr, 4>{};
    // Each row is hidden first and shown again once filled, so after a full page a last page of 4
    // entries does not leave old players in rows 4 to 9.
    for (int r = 0; r < config_.rows; ++r) {
      SceneObject* row = engine::ChildAt(rows, r);
      if (row == nullptr) continue;
      row->SetActive(false);
      if (r >= n) continue;
      const RequestJson entry = alltop[r];
      const int rank = r + trang;
      SceneObject* frame = engine::ChildAt(row, 2);
      if (frame != nullptr) frame->SetName(entry["idobject"].AsString());
      SetText(row, 5, std::to_string(rank));
      if (Friend* friends = Friend::ins.Get()) {
        friends->LoadAvtFriend(entry["idfb"].AsString(), engine::ChildComponent<engine::Image>(row, 1),
                               engine::ChildComponent<engine::Image>(row, 2));
      }
      if (auto* icon = engine::ChildComponent<engine::Image>(row, 3)) {
        // Ranks 1 to 3 take icons 0 to 2, later ranks icon 3. On page 2 trang is 11, so row 0 has
        // rank 11 and takes icon 3.
        icon->sprite = icons[rank >= 1 && rank <= 3 ? rank - 1 : 3];
        icon->SetNativeSize();
      }
      SetText(row, 4, entry["Name"].AsString());
      SetText(row, 6, entry[config_.scoreKey].AsString());
      row->SetActive(true);
    }
  }
  if (config_.extraBlocks) config_.extraBlocks(answer, trangg == 1);
  if (window != nullptr) {
    ShowRewardPicture(window);
    BindControls(window);
  }
  if (n == 0 && config_.closeWhenEmpty) {
    engine::SetActive(window, false);
    return;
  }
  engine::SetActive(window, true);
}

void EventRanking::ShowRewardPicture(SceneObject* window) const {
  if (config_.rewardServers.empty() || !config_.rewardPictureOf) return;
  const std::string& server = LoginFacebook::thisServer;
  if (std::find(config_.rewardServers.begin(), config_.rewardServers.end(), server) == config_.rewardServers.end())
    return;
  auto* picture = engine::ChildComponent<engine::Image>(config_.rewardPictureOf(window), 0);
  EventManager* host = EventManager::ins.Get();
  if (picture != nullptr && host != nullptr) picture->sprite = host->GetSprite(config_.rewardPicture);
}

void EventRanking::BindControls(SceneObject* window) {
  using events::BindClick;
  if (config_.nextPageOf) {
    BindClick(config_.nextPageOf(window), [this, life = life_.watch()] {
      if (!life.alive()) return;
      if (config_.pageClickSound) AudioManager::PlaySound("soundClick");
      sangtrangtop(1);
    });
  }
  if (config_.exitOf) {
    BindClick(config_.exitOf(window), [this, life = life_.watch()] {
      if (!life.alive()) return;
      if (config_.onExit) config_.onExit();
      // Reset assigns just the RankingCursor part, so config_ and life_ survive and the next
      // OpenMenuTop asks for page 1 with score 0.
      Reset();
    });
  }
}

void EventRanking::sangtrangtop(int i) {
  if (Advance(i, config_.rows, config_.nextPageWhenEqual)) OpenMenuTop();
}

}  // namespace game
