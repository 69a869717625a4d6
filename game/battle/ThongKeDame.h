#pragma once
// The battle's damage statistics. The countdown empties and switches them
// per mode; the spawn enters each named fighter. Counting and the
// statistics screen come with the statistics step.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

class ThongKeDame {
 public:
  // One fighter's entry: its counters and display name, in the order added.
  using ThongKeRong = std::vector<std::pair<std::string, std::string>>;

  // Whether the statistics of the current battle are gathered.
  static inline bool Set = false;
  // The statistics tree: side -> kind -> fighter id -> entry.
  static inline std::map<std::string, std::map<std::string, std::map<std::string, ThongKeRong>>>
      Data;

  // Empties the statistics of the last battle.
  static void ResetThongKe() {
    Set = false;
    Data.clear();
  }
  // Decides Set for the current mode; until the statistics store exists no
  // mode gathers any.
  static void SetEnableThongKe() { Set = false; }
  // Enters a fighter with zero counters and its display name.
  static void AddRong(const std::string& team, const std::string& kind, const std::string& id,
                      const std::string& tenhienthi) {
    Data[team][kind][id] = {{"dame", "0"},    {"netranh", "0"},   {"chimang", "0"},
                            {"hoiphuc", "0"}, {"chongchiu", "0"}, {"tenhienthi", tenhienthi}};
  }
};

}  // namespace game
