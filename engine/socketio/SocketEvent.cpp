#include "engine/socketio/SocketEvent.h"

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
  eventOf_.emplace(token, event);
  byEvent_[std::move(event)].push_back(std::make_shared<Entry>(Entry{token, std::move(handler)}));
  return token;
}

bool SocketHandlers::Off(HandlerToken token) {
  auto it = eventOf_.find(token);
  if (it == eventOf_.end()) return false;
  auto list = byEvent_.find(it->second);
  if (list != byEvent_.end()) {
    auto& entries = list->second;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
      if ((*e)->token == token) {
        (*e)->removed = true;
        entries.erase(e);
        break;
      }
    }
    if (entries.empty()) byEvent_.erase(list);
  }
  eventOf_.erase(it);
  return true;
}

void SocketHandlers::Dispatch(const SocketEvent& event) {
  auto it = byEvent_.find(event.name);
  if (it == byEvent_.end()) return;
  // A snapshot: handlers may register or remove handlers while we run.
  const std::vector<std::shared_ptr<Entry>> snapshot = it->second;
  for (const auto& entry : snapshot) {
    if (entry->removed || !entry->handler) continue;
    try {
      entry->handler(event);
    } catch (const std::exception& e) {
      log::Error("socket handler for \"" + event.name + "\" failed: " + e.what());
    } catch (...) {
      log::Error("socket handler for \"" + event.name + "\" failed");
    }
  }
}

size_t SocketHandlers::Count(std::string_view event) const {
  auto it = byEvent_.find(std::string(event));
  return it == byEvent_.end() ? 0 : it->second.size();
}

}  // namespace engine
