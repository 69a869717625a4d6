/*
 * Keeps handlers in per-event lists, with a second map from token to event name so that removal
 * needs only the token. Dispatch counts its own nesting depth; while that is above zero, Off only
 * marks entries, and the outermost Dispatch sweeps them out at the end. This lets handlers add,
 * remove or dispatch again without disturbing the walk.
 */
#include "engine/socketio/SocketEvent.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/json/Json.h"

namespace engine {

std::string SocketEvent::Text() const {
  if (data.size() >= 2 && data.front() == '"') {
    // Not a well-formed string: the raw text is handed back.
    auto parsed = json::Parse(data);
    if (parsed && parsed->IsString()) return std::string(parsed->Str());
  }
  return data;
}

HandlerToken SocketHandlers::On(std::string event, SocketHandler handler) {
  const HandlerToken token = next_++;
  // Copies the name, because the next statement moves it away.
  eventOf_.emplace(token, event);
  byEvent_[std::move(event)].push_back(std::make_unique<Entry>(Entry{token, std::move(handler)}));
  return token;
}

bool SocketHandlers::Off(HandlerToken token) {
  auto it = eventOf_.find(token);
  if (it == eventOf_.end()) return false;
  auto list = byEvent_.find(it->second);
  if (list != byEvent_.end()) {
    auto& entries = list->second;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
      if ((*e)->token != token) continue;
      (*e)->removed = true;
      // The depth covers dispatches of every event, so removal is deferred even when another list
      // is being walked. It also keeps a handler that removes itself alive until it returns.
      if (dispatching_ > 0) {
        compactDue_ = true;  // a dispatch may be walking this list
      } else {
        entries.erase(e);
        if (entries.empty()) byEvent_.erase(list);
      }
      break;
    }
  }
  // Forgotten at once even when the entry is only marked, so a second Off with this token returns
  // false.
  eventOf_.erase(it);
  return true;
}

void SocketHandlers::Compact() {
  compactDue_ = false;
  for (auto it = byEvent_.begin(); it != byEvent_.end();) {
    std::erase_if(it->second, [](const std::unique_ptr<Entry>& e) { return e->removed; });
    it = it->second.empty() ? byEvent_.erase(it) : std::next(it);
  }
}

void SocketHandlers::Dispatch(const SocketEvent& event) {
  auto it = byEvent_.find(event.name);
  if (it == byEvent_.end()) return;
  // The list stays where it is (map nodes do not move) and keeps its entries
  // until the outermost dispatch ends; handlers added now are past `count`.
  std::vector<std::unique_ptr<Entry>>& entries = it->second;
  const size_t count = entries.size();
  ++dispatching_;
  for (size_t i = 0; i < count; ++i) {
    // Entries are held by pointer, so this reference survives a handler's On call that makes the
    // vector reallocate.
    Entry& entry = *entries[i];
    // An empty std::function would throw when called, so it is passed over.
    if (entry.removed || !entry.handler) continue;
    try {
      entry.handler(event);
    } catch (const std::exception& e) {
      log::Error("socket handler for \"" + event.name + "\" failed: " + e.what());
    } catch (...) {
      log::Error("socket handler for \"" + event.name + "\" failed");
    }
  }
  // Exceptions are caught above, so the depth returns to its earlier value even when handlers
  // throw.
  if (--dispatching_ == 0 && compactDue_) Compact();
}

// Skips marked entries, so the number is right during a dispatch too.
size_t SocketHandlers::Count(std::string_view event) const {
  auto it = byEvent_.find(std::string(event));
  if (it == byEvent_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.begin(), it->second.end(),
                                           [](const auto& e) { return !e->removed; }));
}

}  // namespace engine
