#pragma once
// The building, harvest, swap and hunger pushes: "duocthuhoach" (a harvest
// is ready), "quacongtrinh" (a harvest collected), "upcongtrinhthanhcong"
// (the result of a building or hatchery upgrade), "Tharongthanhcong" (the
// swap list and a finished swap) and "rongdoi" (a dragon got hungry or
// dropped gold), with the level-up effects of a building and the hatchery.
// NetworkManager forwards each push to the operation of its handler's name;
// RegisterCongTrinhPushes fills them in.
//
// A harvest or upgrade push that names its plot ("idcongtrinh", with "dao"
// for the island, else the island on show) applies to that plot; one that
// names none applies to the plot tapped last (CrGame.VungCongTrinh).

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {
class CongTrinh;
}

namespace game::island {

// The building effect: the level goes up at once, the new look comes 1.5 s
// later. Runs on the channel manager.
engine::Routine CreateHieuUngCongtrinh(engine::Ref<CongTrinh> ct, std::string namect);
// The hatchery effect: its level goes up at once, its picture for the new
// stage (level / 5) is fetched 1.5 s later.
engine::Routine CreateHieuUngNhaAp();

void RegisterCongTrinhPushes();

}  // namespace game::island
