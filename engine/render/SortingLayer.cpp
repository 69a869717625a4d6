/*
 * Keeps one process-wide list of layer names and ranks a name by its position, found by linear
 * search. Set replaces the list and also forgets which unknown names were already reported.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LayerState {
  std::vector<std::string> names{"Default"};
  std::unordered_set<std::string> warned;
};

LayerState& State() {
  static LayerState s;
  return s;
}

int Find(const std::vector<std::string>& names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
  std::vector<std::string> unique;
  for (auto& n : names) {
    // Empty names and repeats are dropped, the first occurrence keeping its place: A, B, A becomes
    // A, B, and then Default goes in front.
    if (!n.empty() && Find(unique, n) < 0) unique.push_back(std::move(n));
  }
  if (Find(unique, "Default") < 0) unique.insert(unique.begin(), "Default");
  State().names = std::move(unique);
  State().warned.clear();
}

const std::vector<std::string>& SortingLayers::names() {
  return State().names;
}

bool SortingLayers::Has(std::string_view name) {
  return Find(State().names, name) >= 0;
}

int SortingLayers::IndexOf(std::string_view name) {
  LayerState& s = State();
  int i = Find(s.names, name);
  if (i >= 0) return i;
  if (s.warned.insert(std::string(name)).second) {
    log::Warning("unknown sorting layer \"" + std::string(name) + "\"; drawn as \"Default\"");
  }
  // Set makes sure Default is in the list, so this lookup doesn't return -1.
  return Find(s.names, "Default");
}

}  // namespace engine
