#pragma once
// The building views of the selected plot (CrGame.VungCongTrinh): the
// upgrade view with its prices and success rates in the shared upgrade
// dialog, the information view "MenuInfoCongtrinh", the purchase view
// "menuMuaCongtrinh" of a kind chosen in the building shop, and the
// payment that both purchase and upgrade end in (the emit
// "nangcapcongtrinh"; the result comes as the push "upcongtrinhthanhcong").
// They are CrGame operations: "OpenmenuUpcongtrinh", "XeminfoCongtrinh",
// "ChonCongTrinhNang" (kind), "XnMuaCongTrinh" (currency word).
//
// Building pictures come from the game server by name and level
// (LoadSpriteWeb); a picture replaces the current one only when the
// download succeeded and its data decodes.

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Image;
}

namespace game::island {

void OpenmenuUpcongtrinh();
// With a non-empty nameThanLong: the divine dragon's upgrade view (the
// CrGame operation "XemNangCapThanLong").
void XemNangCapCongTrinh(std::string_view name, int cap, std::string_view nameThanLong);
void XeminfoCongtrinh();
void InfoCongTrinh(std::string_view name, int cap);
void ChonCongTrinhNang(std::string_view nameCt);
void Xemct(std::string_view name, int cap, int id, bool b);
void XnMuaCongTrinh(std::string_view s);
// GET CrGame.ServerName + "image/name/" + name + "/cap/" + cap onto img.
engine::Routine LoadSpriteWeb(engine::Ref<engine::Image> img, std::string name, int cap);
// The address of that picture.
std::string BuildingPictureUrl(std::string_view name, int cap);

void RegisterCongTrinhViews();

}  // namespace game::island
