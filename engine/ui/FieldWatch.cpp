#include "engine/ui/FieldWatch.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/LiveHook.h"

namespace engine {

// All() lists only the watches of components enabled on active objects: a
// hidden watch cannot change a drawing until it is shown, and showing it is
// a hierarchy change the layout sees anyway, so hidden pages (a large bag)
// cost nothing per frame. The runtime's live hook adds and removes them.
namespace {

struct Watches {
  std::vector<FieldWatch*> live;
  std::unordered_map<const FieldWatch*, std::size_t> at;  // place in `live`

  void Set(FieldWatch* w, bool on) {
    const auto it = at.find(w);
    if (on == (it != at.end())) return;
    if (on) {
      at.emplace(w, live.size());
      live.push_back(w);
      WatchedWrites::Note();  // its digest is taken at the next layout
      return;
    }
    const std::size_t i = it->second;
    at.erase(it);
    FieldWatch* moved = live.back();
    live.pop_back();
    if (moved != w) {
      live[i] = moved;
      at[moved] = i;
    }
  }
};

Watches& Listed() {
  static Watches watches;
  return watches;
}

void OnLive(Component* c, bool live) {
  if (auto* w = dynamic_cast<FieldWatch*>(c)) Listed().Set(w, live);
}

}  // namespace

FieldWatch::FieldWatch() : index_(0) {
  // Set before any watching component is attached (and so shown).
  static const bool hooked = (SetLiveHook(&OnLive), true);
  (void)hooked;
}

FieldWatch::~FieldWatch() {
  Listed().Set(this, false);
}

const std::vector<FieldWatch*>& FieldWatch::All() {
  return Listed().live;
}

}  // namespace engine
