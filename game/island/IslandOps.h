#pragma once
// The island row of CrGame: switching islands, buying and upgrading them,
// the island information button and the clean-up before another screen
// takes over the scene; and the island pushes "Info" and "Event". The
// operations are registered on CrGame::Ops() and NetworkManager::Ops(),
// whose methods of the same names forward here.
//
// Islands are found by name ("BGDao" + n under CrGame.AllDao), never by
// sibling index: after DonDepDao the indexes no longer match the numbers.
// Child 0 of AllDao is the anchor (island 0), where every island is placed.
//
// Parts of the pushes that belong to other components are handed on
// through NetworkManager::Ops(), which their libraries fill in:
//   "LoadImgCongTrinh"  {dao, vitri, name, cap}: a plot of an island record
//   "ParsePalvenor"     {dao, rong}: one island dragon record
//   "InsAllItemDao"     {dao, itemEvent}: the island's event items
//   "MauNgoc"           text: the mystic mountain's gem colour name
//   "DungThucAn"        int: the island whose "ThucAn" takes dropped food
//   "HuyItemCongTrinh"  text: the bag entry of a placed building goes back
//   "CreateHieuUngCongtrinh" {dao, vitri, name}: a building placed on a plot
//   "nhanquatanghangngay", "muavatphamthanhcong", "rongquayra": the value of
//                       that "Info" key (daily gift, shop, dragon wheel)
//   "EmitEvent"         the whole "Event" data carrying "emitevent"
// While visiting a friend the arrows run CrGame::Ops() "FriendQuaDao" with
// the step instead (the visit holds the friend's island data).

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/net/EventJson.h"

namespace engine {
class SceneObject;
}

namespace game {
class CrGame;
}

namespace game::island {

// The player's island n, or null.
engine::SceneObject* FindDao(int n);
// The purchase and upgrade record, compact JSON in the order the server
// reads it: {"name":..,"cap":..,"idcongtrinh":..,"tienmua":..}.
std::string XacNhanMuaText(std::string_view name, int cap, int idcongtrinh, std::string_view tienmua);
// Emits ev with that record as a JSON object (not as its text).
void EmitXacNhanMua(std::string_view ev, std::string_view name, int cap, int idcongtrinh, std::string_view tienmua);

// Places the decorations of data["datadao"]["trangtri"] under the island's
// "ObjectTrangTri" as shown-only copies ("TocLenh" takes the animator of
// data["coban"]["toc"]); x and y may use a decimal comma.
void PlaceDecorations(engine::SceneObject* dao, const EventJson& data);
// One shown-only copy of the decoration template "GameData/Item/" + name
// under parent at the world position at: no bag behaviour, touch trigger or
// button; the island look (child 1) shown at depth 0, the bag look (child 0)
// and the root image off; "TocLenh" plays the animator "TocLenh" + toc.
// Null when there is no such template.
engine::SceneObject* PlaceDecoration(engine::SceneObject* parent, const std::string& name,
                                     engine::Vec3 at, std::string_view toc);
// Places a shown copy of the "vangroi" template under the island's "itemroi"
// at each {x, y} of the list.
void PlaceGold(engine::SceneObject* dao, const EventJson& list);

// CrGame's island operations.
void QuaDao(int i);
void MuaDao(std::string_view tienmua);
void XemNangCapDao();
void NangCapDao(std::string_view s);
void InfoDao(bool b);
void DonDepDao();

// The pushes.
void Info(const PushEvent& e);
void Event(const PushEvent& e);

// An island asked for with "QuaDao" whose answer has not come yet; the
// answers come back in the order of the asks.
struct AskedDao {
  int number = 0;
  engine::Ref<engine::SceneObject> dao;
};
std::deque<AskedDao>& AskedDaos();

// Registers the operations above (CrGame and NetworkManager tables) and
// forgets any pending asks.
void RegisterOperations();

}  // namespace game::island
