/*
 * Looks up, audits and restores the name-to-function map that the header's templates fill and run.
 * A Replacement saves an entry before Swap overwrites it and restores it on destruction. It points
 * at the table, which must outlive it.
 */
#include "game/net/Operations.h"

#include "engine/core/Log.h"

namespace game {

std::optional<OpKind> Operations::KindOf(std::string_view name) const {
  auto it = ops_.find(name);
  if (it == ops_.end()) return std::nullopt;
  // The variant index becomes the kind, so Fn and OpKind must keep one order: index 3 is Event.
  return static_cast<OpKind>(it->second.index());
}

std::vector<std::string> Operations::Unregistered() const {
  std::vector<std::string> out;
  for (const OpDecl& d : declared_) {
    const std::optional<OpKind> kind = KindOf(d.name);
    // An empty kind equals no declared kind, so unregistered names get past this test too.
    if (kind == d.kind) continue;
    out.push_back(owner_ + "." + std::string(d.name) +
                  (kind ? ": registered with another signature" : ": not registered"));
  }
  return out;
}

void Operations::Clear() {
  ops_.clear();
  logged_.clear();
}

void Operations::Missing(std::string_view name, std::string_view detail) {
  // Keyed by name alone: a second miss stays silent even with another detail, until Clear.
  if (logged_.contains(name)) return;
  logged_.emplace(name);
  std::string line = owner_ + "." + std::string(name) + ": " + std::string(detail);
  if (Has(name)) line += " (registered with another signature)";
  engine::log::Info(line);
}

Operations::Replacement::Replacement(Operations& ops, std::string name)
    : ops_(&ops), name_(std::move(name)) {
  if (auto it = ops.ops_.find(name_); it != ops.ops_.end()) previous_ = it->second;
}

Operations::Replacement::Replacement(Replacement&& other) noexcept
    : ops_(other.ops_), name_(std::move(other.name_)), previous_(std::move(other.previous_)) {
  // Disarms the source, so only the new owner restores.
  other.ops_ = nullptr;
}

// Replacements of one name must end in reverse order, or the later one puts the earlier fake back.
Operations::Replacement::~Replacement() {
  if (ops_ == nullptr) return;
  if (previous_) {
    ops_->ops_.insert_or_assign(name_, std::move(*previous_));
  } else if (auto it = ops_->ops_.find(name_); it != ops_->ops_.end()) {
    ops_->ops_.erase(it);
  }
}

}  // namespace game
