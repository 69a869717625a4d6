/*
 * Reads the event server's answers: turns kind names into LoaiItem values and checks statuses,
 * showing a notice when one is a refusal. The two status checks accept different words, "0" and
 * "ok", so they are not interchangeable.
 */
#include "game/events/common/EventAnswers.h"

#include <cctype>
#include <string>

#include "game/shell/CrGame.h"

namespace game {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts are needed because std::tolower is undefined for negative char values.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

std::optional<LoaiItem> ParseLoaiItem(std::string_view text) {
  if (SameIgnoringCase(text, "rong")) return LoaiItem::rong;
  if (SameIgnoringCase(text, "item")) return LoaiItem::item;
  if (SameIgnoringCase(text, "itemevent")) return LoaiItem::itemevent;
  return std::nullopt;
}

void EventNotice(std::string_view s, float seconds) {
  // Without a shell the notice is dropped; the status checks still return false.
  if (CrGame* shell = CrGame::ins.Get()) shell->OnThongBaoNhanh(s, seconds, true);
}

bool EventStatusOk(const RequestJson& answer) {
  if (answer["status"].AsString() == "0") return true;
  EventNotice(answer["message"].AsString());
  return false;
}

bool EventStatusOkText(const RequestJson& answer, float seconds) {
  const std::string status = answer["status"].AsString();
  if (status == "ok") return true;
  // Status "1" shows the message; any other refusal is itself the text shown.
  EventNotice(status == "1" ? answer["message"].AsString() : status, seconds);
  return false;
}

}  // namespace game
