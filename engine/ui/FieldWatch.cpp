#include "engine/ui/FieldWatch.h"

namespace engine {

namespace {
std::vector<FieldWatch*>& Live() {
  static std::vector<FieldWatch*> live;
  return live;
}
}  // namespace

FieldWatch::FieldWatch() : index_(Live().size()) {
  Live().push_back(this);
  WatchedWrites::Note();  // its digest is taken at the next layout
}

FieldWatch::~FieldWatch() {
  auto& live = Live();
  live[index_] = live.back();
  live[index_]->index_ = index_;
  live.pop_back();
}

const std::vector<FieldWatch*>& FieldWatch::All() {
  return Live();
}

}  // namespace engine
