#pragma once
// Sorting layers: named layers in one fixed order, "Default" first. World
// drawing sorts by layer, then by order in layer, then by hierarchy.
//
//   SortingLayers::Set({"Background", "Default", "Rong", "RongGiaoDien"});
//   SortingLayers::IndexOf("Rong");      // position in the list
//
// A name not in the list sorts as "Default" (one warning per name).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  // Replaces the list; "Default" is put first when missing.
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& names();
  // Rank used for sorting ("Default"'s rank for unknown names).
  static int IndexOf(std::string_view name);
  static bool Has(std::string_view name);
};

}  // namespace engine
