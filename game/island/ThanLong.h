#pragma once
// The divine dragons of island 2 ("BeTuyetThanLong", "BeHoaThanLong" under
// "BGDao2"): the ring menu opened by a tap on one ("VongTronThanLong": milk
// while the dragon is hungry, the upgrade view), the upgrade view in the
// shared dialog "MenuNangCapItem", the payment and the stat tooltip. The
// dragon's tap target (the Be object's child 0) is named after the dragon,
// and that name is the "name" of every request here. The operations are
// registered on CrGame::Ops() and reached through Dao, VongTronCongTrinh and
// Ui.

#include <string_view>

namespace game::island {

// CrGame "XemThanLong": the ring menu on the tapped target (the current
// selection).
void XemThanLong();
// CrGame "XemNangCapThanLong": asks for and shows the upgrade view of
// dragon `nameThanLong`.
void XemNangCapThanLong(std::string_view nameThanLong);
// CrGame "NangCapThanLong": pays for the upgrade of the dragon the pressed
// button is named after.
void NangCapThanLong();
// CrGame "XemthongtinThanLong": on press the stats of the pressed target
// as a quick notice; a release sends nothing.
void XemthongtinThanLong(bool ok);

// The dialog panel of the upgrade view, by child index.
namespace panel_thanlong {
inline constexpr int kButton = 0;  // its child 1: the price
inline constexpr int kRequired = 2;
inline constexpr int kOwned = 3;
inline constexpr int kItem = 4;
inline constexpr int kRate = 5;  // its child 0: the success rate
}  // namespace panel_thanlong

void RegisterThanLong();

}  // namespace game::island
