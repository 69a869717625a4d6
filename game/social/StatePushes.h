#pragma once
// The handlers of the pushes "updateMoney" (small pieces of player state:
// currencies, rage gauge, divine-dragon hunger, connection, quests, a team
// skill just used, bag items, achievements) and "Thongbao" (notices: the
// loading overlay, quick notices, the running banner, the level reward,
// level-up and experience, received gifts, the accepted name). Register
// puts them into NetworkManager::Ops() as "UpdateMoney" and "OnThongBao".
//
// Both dispatch on the presence of keys in the pushed data and apply them in
// a fixed order; a key that is present with a value that does not read, or a
// scene piece a step needs that is missing, ends the handling there (the
// push channel logs it) and keeps what was applied before. A step that
// writes to a screen this build does not have logs one line naming its key
// and is skipped.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/net/EventJson.h"

namespace engine {
class SceneObject;
}

namespace game {
class VienChinh;
}

namespace game::social {

// ---- "updateMoney" -----------------------------------------------------------

// The currencies: "updatevang", else "updatekimcuong", else
// "updatedanhvong". Then the first present of "updateNoKhi", "ThanLong",
// "reconnect", "ngatketnoi", "cothu", "updatenhiemvu", "useskill",
// "DuocXemQuangCao", "TimeQuaOnline", "mokhoaNhiemvu", "xoaitem", "additem",
// "UpdateThanhTuu"; later keys are ignored.
void UpdateMoney(const PushEvent& e);

// The rage gauge is full at this many points.
inline constexpr float kNoKhiDay = 150;
// "ngatketnoi": seconds before the sign-in scene is loaded.
inline constexpr float kNgatKetNoiDelay = 10;

// The money pop on the counter g: g is hidden while an enlarged copy
// ("delayhiento") pulses on the top layer; g shows again after 2.3 s if it
// was active at the start.
engine::Routine delayHienToMoney(engine::Ref<engine::SceneObject> g);

// The sheep spell of level `level`: 2 targets for 8 s, and for each whole
// step i below the level 2 more targets and 0.1 s up to step 14, then 1 more
// target and 0.3 s.
struct BienCuuSpell {
  int targets = 0;
  float time = 0;
};
BienCuuSpell BienCuuOfLevel(float level);
// The red units the spell turns: children 1 to n of the red team root (fewer
// when the team is smaller); none in the world-boss mode.
std::vector<engine::SceneObject*> BienCuuTargets(const VienChinh& stage, int n);

// ---- "Thongbao" --------------------------------------------------------------

// "tb", "tbnhanh" and "thongbaochay" each when present, in this order; then
// "qualevel" (which ends the handling), "lencap", "updateExp" (which ends
// the handling), and last the first present of "nhanqua", "addqua",
// "doiten".
void OnThongBao(const PushEvent& e);

// A quick notice stays up for its whole time; the next one in the queue
// starts after time - time / 1.4 of it.
inline constexpr float kTbNhanhStagger = 1.4f;
// The running banner: a banner that arrives while one shows waits this long
// first; each stays up for kBannerShown.
inline constexpr float kBannerWait = 10;
inline constexpr float kBannerShown = 11;

// The running banner with the text s (a routine on NetworkManager).
engine::Routine OnThongBaoChay(std::string s);
// Sends the gift box's prize slot "Qua" + nametrongqua flying to its
// counter; nothing when there is no such slot.
void QuaBay(std::string_view nametrongqua);

}  // namespace game::social
