#pragma once
// The battle's damage statistics: per side, kind and fighter what it dealt,
// dodged, healed and endured. The countdown empties them and decides per
// mode whether they are gathered; the spawn enters each named fighter; the
// fighters' hit, dodge and heal routines add to them; the statistics screen
// reads Data after the battle.
//
//   ThongKeDame::AddThongKe({"TeamXanh", "RongLua", "b1", 56, ThongKeDame::EType::dame});

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class ThongKeDame {
 public:
  // One fighter's entry: its counters (numbers as text) and display name,
  // in the order added.
  using ThongKeRong = std::vector<std::pair<std::string, std::string>>;

  // What an amount counts; the name is the entry's key.
  enum class EType { dame = 0, netranh = 1, chimang = 2, hoiphuc = 3, chongchiu = 4 };
  static std::string_view NameOf(EType type);

  // One amount to add.
  struct CData {
    std::string team;        // "TeamXanh" or "TeamDo"
    std::string nameobject;  // the fighter's kind
    std::string id;          // the fighter id
    float cong = 0;
    EType type = EType::dame;
  };

  // Whether the statistics of the current battle are gathered.
  static inline bool Set = false;
  // The statistics tree: side -> kind -> fighter id -> entry.
  static inline std::map<std::string, std::map<std::string, std::map<std::string, ThongKeRong>>>
      Data;

  // Empties the statistics of the last battle.
  static void ResetThongKe() { Data.clear(); }
  // Set = true unless the stage's mode is Replay, Online or ThuThach.
  static void SetEnableThongKe();
  // Enters a fighter with zero counters and its display name.
  static void AddRong(const std::string& team, const std::string& kind, const std::string& id,
                      const std::string& tenhienthi);
  // Adds data.cong to the fighter's counter. Nothing while Set is false or
  // when its side has no entry of its kind; a fighter of such a kind that
  // has no entry of its own gets one holding just this counter.
  static void AddThongKe(const CData& data);
};

}  // namespace game
