/*
 * Keeps the battle's counters as text and adds to them by parsing, summing and writing back.
 * AddRong opens the side and kind that AddThongKe requires, so it has to come first. The switch is
 * worked out from the stage's mode at the moment of the call, so a later change of mode needs
 * another SetEnableThongKe.
 */
#include "game/battle/ThongKeDame.h"

#include "engine/text/Number.h"
#include "game/battle/VienChinh.h"

namespace game {

std::string_view ThongKeDame::NameOf(EType type) {
  switch (type) {
    case EType::dame:
      return "dame";
    case EType::netranh:
      return "netranh";
    case EType::chimang:
      return "chimang";
    case EType::hoiphuc:
      return "hoiphuc";
    case EType::chongchiu:
      return "chongchiu";
  }
  return "dame";
}

void ThongKeDame::SetEnableThongKe() {
  const VienChinh* stage = VienChinh::vienchinh.Get();
  const CheDoDau mode = stage ? stage->chedodau : CheDoDau::Null;
  // Without a stage the mode is Null, which leaves gathering on.
  Set = mode != CheDoDau::Replay && mode != CheDoDau::Online && mode != CheDoDau::ThuThach;
}

void ThongKeDame::AddRong(const std::string& team, const std::string& kind, const std::string& id,
                          const std::string& tenhienthi) {
  Data[team][kind][id] = {{"dame", "0"},    {"netranh", "0"},   {"chimang", "0"},
                          {"hoiphuc", "0"}, {"chongchiu", "0"}, {"tenhienthi", tenhienthi}};
}

void ThongKeDame::AddThongKe(const CData& data) {
  if (!Set) return;
  auto side = Data.find(data.team);
  if (side == Data.end()) return;
  auto kind = side->second.find(data.nameobject);
  if (kind == side->second.end()) return;
  ThongKeRong& entry = kind->second[data.id];
  const std::string_view key = NameOf(data.type);
  auto it = entry.begin();
  while (it != entry.end() && it->first != key) ++it;
  if (it == entry.end()) it = entry.insert(entry.end(), {std::string(key), "0"});
  // Text that does not parse counts as 0; "40" plus 16 becomes "56".
  const float before = engine::text::ParseFloat(it->second).value_or(0.0f);
  it->second = engine::text::ToString(before + data.cong);
}

}  // namespace game
