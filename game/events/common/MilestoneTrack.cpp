/*
 * Draws a row of point milestones and claims their prizes, for any screen that describes its
 * layout and keys in a MilestoneTrackConfig. LoadMocQuaGD1 writes the points, fills the bars and
 * has DrawState set each row's badge, picture, label and claim button. A press on that button goes
 * to the config's onClaim or to NhanQuaTichLuyGd1 and Claim, whose answer is drawn by
 * LoadMocQuaGD1 again. Button and answer callbacks check life_ before they touch the track, as the
 * screen may be gone by then.
 */
#include "game/events/common/MilestoneTrack.h"

#include <algorithm>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventManager.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"

namespace game {

using engine::SceneObject;

namespace {

void SetSprite(SceneObject* o, const engine::SpritePtr& sprite) {
  // A null sprite means "leave the picture alone", which lets a config without badgeOf or
  // statePictureOf keep the template's pictures.
  if (!sprite) return;
  if (auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

void SetText(SceneObject* o, const std::string& text) {
  if (auto* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void SetFill(SceneObject* o, float fill) {
  if (auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr) image->fillAmount = fill;
}

}  // namespace

MilestoneTrack::MilestoneTrack(engine::Component& screen, MilestoneTrackConfig config,
                               std::function<bool()> duocquay)
    : life_(screen), config_(std::move(config)), duocquay_(std::move(duocquay)) {}

// A config's findTrack replaces the default search by name under the screen's first child. The
// result is null when the screen is gone or has no such child.
SceneObject* MilestoneTrack::Track() const {
  if (config_.findTrack) return config_.findTrack();
  engine::Component* screen = life_.screen();
  SceneObject* root = screen != nullptr ? engine::ChildAt(screen->sceneObject(), 0) : nullptr;
  return root != nullptr ? root->FindChild(config_.track) : nullptr;
}

SceneObject* MilestoneTrack::Rows() const {
  SceneObject* track = Track();
  if (config_.rowsOf) return track != nullptr ? config_.rowsOf(track) : nullptr;
  return engine::ChildAt(track, {1, 0});
}

// Gives each bar the share of its own stretch between two thresholds. For thresholds 10, 30, 60
// and 40 points, the first two are full, the carry is 40 - 30 = 10, and the third gets 10 / 30,
// about 0.33. Thresholds are expected in ascending order; a stretch of zero or negative length
// that isn't reached stays empty.
std::vector<float> MilestoneTrack::SegmentFills(const std::vector<int>& thresholds, int points) {
  std::vector<float> fills;
  fills.reserve(thresholds.size());
  long long carry = 0;
  for (size_t j = 0; j < thresholds.size(); ++j) {
    const long long t = thresholds[j];
    if (points >= t) {
      fills.push_back(1);
      carry = points - t;
      continue;
    }
    const long long step = j == 0 ? t : t - thresholds[j - 1];
    const long long done = j == 0 ? points : carry;
    fills.push_back(step > 0 ? static_cast<float>(static_cast<double>(done) / static_cast<double>(step)) : 0.0f);
    // Only the first unreached bar is partly filled; those after it get 0.
    carry = 0;
  }
  return fills;
}

void MilestoneTrack::LoadMocQuaGD1(const RequestJson& allmocqua, const RequestJson& diemmocqua, int points) {
  SceneObject* track = Track();
  SceneObject* rows = Rows();
  if (track == nullptr || rows == nullptr) {
    debug::LogWarning("MilestoneTrack: the screen has no track " + config_.track);
    return;
  }
  SetText(config_.pointsOf ? config_.pointsOf(track) : engine::ChildAt(track, {0, 1}), std::to_string(points));
  std::vector<int> thresholds;
  for (const RequestJson& t : diemmocqua.Children()) thresholds.push_back(t.AsInt());
  const int n = static_cast<int>(thresholds.size());
  std::vector<float> fills;
  if (config_.fill == MilestoneTrackConfig::Fill::Segments) {
    fills = SegmentFills(thresholds, points);
  } else {
    // In this mode fills stays empty, so the bars in the rows are not touched. With a full value
    // of 200, 50 points fill a quarter and 300 are cut to a full bar.
    SceneObject* bar = config_.oneBar ? config_.oneBar(track) : nullptr;
    const float full = config_.fullValue;
    // A full value of 0 or less: full once reached, empty before.
    SetFill(bar, full > 0 ? std::clamp(static_cast<float>(points) / full, 0.0f, 1.0f)
                          : (static_cast<float>(points) >= full ? 1.0f : 0.0f));
  }
  int missing = 0;
  for (int j = 0; j < n; ++j) {
    // j counts milestones and r children: with five reversed milestones, milestone 0 is drawn in
    // row 4. Claim turns the row back into an index using the child count, so reversed rows need
    // exactly one child per milestone.
    const int r = config_.reversedRows ? n - 1 - j : j;
    SceneObject* row = engine::ChildAt(rows, r);
    if (row == nullptr) {
      ++missing;
      continue;
    }
    if (!fills.empty()) SetFill(engine::ChildAt(row, config_.bar), fills[j]);
    const std::string label = config_.labelOf ? config_.labelOf(j) : std::to_string(thresholds[j]);
    DrawState(row, r, allmocqua[j].AsString(), label);
  }
  if (missing > 0) {
    debug::LogWarning("MilestoneTrack: " + std::to_string(missing) + " of " + std::to_string(n) +
                      " milestones have no row on the track");
  }
}

bool MilestoneTrack::IsStateName(const std::string& name) {
  return name == "chuaduocnhan" || name == "duocnhan" || name == "danhan";
}

// Applies one of three states: "chuaduocnhan" (below the threshold) shows the label, "duocnhan"
// the claim button, and "danhan" the claimed label without the button. Another state name leaves
// the row as it was.
void MilestoneTrack::DrawState(SceneObject* row, int r, const std::string& state, const std::string& label) {
  SceneObject* claim = engine::ChildAt(row, config_.claim);
  SceneObject* labelObject = engine::ChildAt(row, config_.label);
  const bool below = state == "chuaduocnhan";
  if (!below && !IsStateName(state)) return;
  // r is the child index, so on a reversed track the special badge belongs to the last milestone.
  const int badge = r == 0 && config_.firstRowBadge >= 0 ? config_.firstRowBadge : config_.badge;
  SetSprite(engine::ChildAt(row, badge), config_.badgeOf ? config_.badgeOf(!below) : nullptr);
  SceneObject* statePicture = engine::ChildAt(row, config_.statePicture);
  auto* shown = statePicture != nullptr ? statePicture->GetComponent<engine::Image>() : nullptr;
  // With stateOverStateOnly, a picture is replaced only if its present sprite is itself named
  // after a state; a row showing some other picture, or none, keeps it.
  const bool replace = !config_.stateOverStateOnly ||
                       (shown != nullptr && shown->sprite.get() != nullptr && IsStateName(shown->sprite.get()->name()));
  if (replace) SetSprite(statePicture, config_.statePictureOf ? config_.statePictureOf(state) : nullptr);
  if (below) {
    engine::SetActive(labelObject, true);
    SetText(labelObject, label);
    if (config_.hideClaimBelow) engine::SetActive(claim, false);
  } else if (state == "danhan") {
    engine::SetActive(claim, false);
    if (config_.showClaimedLabel) engine::SetActive(labelObject, true);
    SetText(labelObject, config_.claimedLabel);
  } else {
    engine::SetActive(claim, true);
    engine::SetActive(labelObject, false);
    if (claim == nullptr) return;
    auto* button = claim->GetComponent<engine::Button>();
    // With bindOnce, a button already there keeps its listeners, whether from the template or an
    // earlier draw.
    if (button != nullptr && config_.bindOnce) return;
    if (button == nullptr) button = claim->AddComponent<engine::Button>();
    // Rows are drawn again after each successful claim; without this, listeners would pile up and
    // one press would send several claims.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this, life = life_.watch()] {
      if (!life.alive()) return;
      if (config_.onClaim) config_.onClaim();
      else NhanQuaTichLuyGd1();
    });
  }
}

MilestoneTrackConfig Gd1TrackConfig(MilestonePictures pictures, std::string pointsKey,
                                    std::function<SceneObject*()> findTrack) {
  // The config holds pointers to the screen's sprite fields and reads them at each draw, so
  // sprites assigned after construction are still seen. The fields must outlive the config; a null
  // pointer yields no sprite.
  const auto read = [](const engine::SpritePtr* field) { return field != nullptr ? *field : nullptr; };
  MilestoneTrackConfig config;
  config.findTrack = std::move(findTrack);
  config.hideClaimBelow = false;
  config.statePictureOf = [pictures, read](const std::string& state) {
    return read(state == "duocnhan" ? pictures.duocnhan : state == "danhan" ? pictures.danhan : pictures.chuaduocnhan);
  };
  config.badgeOf = [pictures, read](bool reached) { return read(reached ? pictures.sprite2 : pictures.sprite1); };
  config.claimMethod = "NhanQuaTichLuyGd1";
  config.statesKey = "QuaTichLuyGD1";
  config.thresholdsKey = "allMocDiemGD1";
  config.pointsKey = std::move(pointsKey);
  return config;
}

void MilestoneTrack::NhanQuaTichLuyGd1() {
  AudioManager::PlaySound("soundClick");
  // An unset duocquay_ means no restriction; one that returns false drops the press before
  // anything is sent.
  if (duocquay_ && !duocquay_()) return;
  engine::EventSystem* events = engine::EventSystem::current();
  Claim(events != nullptr ? events->currentSelectedGameObject() : nullptr);
}

// Finds the milestone by climbing from the pressed control to the direct child of the rows, so the
// button may sit at any depth in its row. A control outside the rows, or none at all, ends in the
// warning.
void MilestoneTrack::Claim(SceneObject* control) {
  SceneObject* rows = Rows();
  SceneObject* row = control;
  while (row != nullptr && row->parent() != rows) row = row->parent();
  if (rows == nullptr || row == nullptr) {
    debug::LogWarning("MilestoneTrack: the pressed control lies in no milestone row");
    return;
  }
  const int index = config_.reversedRows ? rows->ChildCount() - 1 - row->GetSiblingIndex() : row->GetSiblingIndex();
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) {
    debug::LogWarning("MilestoneTrack: no event screen to claim a milestone of");
    return;
  }
  RequestJson data;
  data[config_.claimKey] = std::to_string(index);
  net::Send("MilestoneTrack", host->nameEvent, config_.claimMethod, data,
            [this, life = life_.watch()](const RequestJson& answer) {
              // The life check comes first, so that a dead screen's config_ is not read and its
              // answer is not processed.
              if (!life.alive() || !EventStatusOk(answer)) return;
              LoadMocQuaGD1(answer[config_.statesKey], answer[config_.thresholdsKey],
                            answer[config_.pointsKey].AsInt());
              if (config_.afterClaim) config_.afterClaim(answer);
            });
}

}  // namespace game
