/*
 * Builds the snapshot as JSON text by joining strings, with no parser or file involved, so equal
 * arguments give equal text. The dragon list is made first and placed inside the island's array;
 * the two bag lists are built beside it, and the final return joins them with fixed fields. Only
 * the three lists grow with the arguments.
 */
#pragma once
// A login snapshot for benchmarks: island 0 with `islandDragons` wandering
// dragons (name plates shown) and two gold mines, `bagDragons` bag dragons
// and `items` bag items of five kinds.
//
//   auto snapshot = game::EventJson::Parse(benchsupport::IslandSnapshot(50, 0, 0));
//   game::login::ApplySnapshot(*snapshot);

#include <string>

namespace benchsupport {

// The island's dragon list: n dragons "d0", "d1", ... of three kinds, name
// plates shown, joined by commas.
inline std::string IslandDragons(int n) {
  // Adds quotes but escapes nothing, so pass only text without quotes or backslashes.
  auto q = [](const std::string& s) { return "\"" + s + "\""; };
  const char* models[] = {"RongGio", "RongDat", "RongLua"};
  std::string dragons;
  for (int i = 0; i < n; ++i) {
    // The comma precedes all but the first entry, so n = 0 yields an empty string. The caller
    // supplies the brackets.
    if (i > 0) dragons += ",";
    dragons += R"({"nameobject":)" + q(models[i % 3]) + R"(,"namerong":"Rong","id":)" +
               q("d" + std::to_string(i)) + R"(,"sao":"10","tienhoa":"1","chiso":{"hienthiten":"true"}})";
  }
  return dragons;
}

inline std::string IslandSnapshot(int islandDragons, int bagDragons, int items) {
  auto q = [](const std::string& s) { return "\"" + s + "\""; };
  const char* models[] = {"RongGio", "RongDat", "RongLua"};
  const std::string dragons = IslandDragons(islandDragons);
  // The slot entry comes first even for an empty bag, which is why each dragon below can start
  // with a comma unconditionally.
  std::string bag = R"({"maxslot":)" + std::to_string(bagDragons) + "}";
  for (int i = 0; i < bagDragons; ++i) {
    // Ids start with "b", apart from the island's "d". Every seventh dragon from 0 has the lock
    // key and the others omit it: 50 dragons give 8 locked.
    bag += R"(,{"id":"b)" + std::to_string(i) + R"(","nameitem":"Rong-1","namerong":"Rong",)" +
           R"("nameobject":)" + q(models[i % 3]) +
           R"(,"sao":5,"level":3,"exp":1,"maxexp":10,"tienhoa":1,"ngoc":[])" +
           (i % 7 == 0 ? R"(,"lock":true)" : "") + "}";
  }
  const char* kinds[] = {"HoaHong", "ThucAnCo", "GiapDo-", "BinhTieuHoa", "ManhRong"};
  std::string bagItems = R"({"maxslot":)" + std::to_string(items + 4) + "}";
  for (int i = 0; i < items; ++i) {
    // Index 2 of each five keeps its bare name with quantity 1, so items 2 and 7 are both
    // "GiapDo-". The others append i and hold 2.5: item 5 is "HoaHong5".
    bagItems += R"(,{"name":")" + std::string(kinds[i % 5]) + (i % 5 == 2 ? "" : std::to_string(i)) +
                R"(","soluong":)" + (i % 5 == 2 ? "1" : "2.5") + "}";
  }
  return R"({"dao":[{"leveldao":"5","congtrinh":[{"name":"MoVang","cap":1},{"name":"MoVang","cap":2}],)"
         R"("rong":[)" + dragons + R"(],"trangtri":[],)"
         R"("vangroi":[]}],)"
         R"("item":{"itemrong":[)" + bag + R"(],"itemthuong":[)" + bagItems +
         R"(],"itemthucan":[{"name":"ThucAn1","soluong":3,"level":2}],)"
         R"("itemngoc":[{"namengoc":"ngocdo","soluong":4}]},)"
         R"("coban":{"toc":"Lua","tauthucan":{"taumacdinh":"ThuyenGo","alltau":["ThuyenGo"]},)"
         R"("nhiemvuhangngay":{"nhiemvuhangngay":{"SoNhiemVu":"0/4","allNhiemvu":"Khoa","giaMokhoaNhiemVu":"Khoa"},)"
         R"("nhiemvurong":{"SoNhiemVu":"0/4","allNhiemvu":"Khoa","giaMokhoaNhiemVu":"50"},)"
         R"("nhiemvuexp":{"allNhiemvu":{}}},"hopqua":[1,2],"kimcuong":"120","DanhVong":"7","level":12,)"
         R"("exp":25,"maxexp":100,"levelnhaaptrung":14,"quatanghangngay":[],"khungavtsudung":"","avtsudung":""},)"
         R"("vangformat":"1.5K","friend":{"quafriend":{"soquadanhan":1,"qua":[1,2]}},"tenhienthi":"Rong Xanh"})";
}

}  // namespace benchsupport
