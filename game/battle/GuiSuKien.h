#pragma once
// Emits of the battle: an event with a text payload (or none) on the push
// channel; without a channel the emit is logged, under `who`, and dropped.
//
//   GuiSuKien("GiaoDienPVP", "trieuhoirong", &id);

#include <string>
#include <string_view>

namespace game {

void GuiSuKien(std::string_view who, std::string_view ev, const std::string* data);

}  // namespace game
