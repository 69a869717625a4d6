#pragma once
// What every event screen does with an answer: the status test of its
// actions and the item kind of a reward or requirement.
//
//   if (!EventStatusOk(answer)) return;      // "0"-style action
//   if (!EventStatusOkText(answer)) return;  // "ok"-style action
//   std::optional<LoaiItem> kind = ParseLoaiItem(row["loaiitem"].AsString());

#include <optional>
#include <string_view>

#include "game/net/RequestJson.h"

namespace game {

// The kind of a reward or requirement, and where its picture comes from.
enum class LoaiItem {
  rong = 0,       // a dragon picture from the dragon package
  item = 1,       // a bag-item picture under "GameData/Sprite/"
  itemevent = 2,  // an event-item picture in the event's folder
};

// The kind named by text, ignoring letter case ("Item", "ItemEvent", "rong");
// none for any other text.
std::optional<LoaiItem> ParseLoaiItem(std::string_view text);

// Seconds a failure notice of an event action stays up.
inline constexpr float kEventNoticeSeconds = 2;

// An action whose success is "status" "0": true then; otherwise the answer's
// "message" shows as a quick notice for 2 s.
bool EventStatusOk(const RequestJson& answer);
// An action whose success is "status" "ok": true then; otherwise the
// "status" text shows for `seconds` (2 s unless given), except the road's
// own transport failure ("status" "1"), which shows its "message".
bool EventStatusOkText(const RequestJson& answer, float seconds = kEventNoticeSeconds);

// A quick notice of s for `seconds` on the game shell (nothing without one).
void EventNotice(std::string_view s, float seconds = kEventNoticeSeconds);

}  // namespace game
