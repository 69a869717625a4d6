#pragma once
// ThamBan: what the island components need of a friend visit, filled in by
// the social library's Register (Friend lives above the islands). Unset
// entries read as "at home": not visiting, no mountain time, no colour.
// Also the two ways island components talk to the server: an emit with a
// text payload and a request of the request road.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/net/NetworkManager.h"

namespace engine {
class SceneObject;
class Image;
}

namespace game {

class NuiLua;

struct ThamBan {
  std::function<bool()> QuaNha;                 // visiting a friend's islands
  std::function<engine::SceneObject*()> DaoFriend;  // their container (Friend.DaoFriend)
  std::function<float()> timeNuiThanBi;         // seconds left on the friend's mountain
  std::function<std::string()> MauNgocNuiThanBi;  // its gem colour name
  std::function<void(int)> SetMaxSoluong;       // upper bound of a gift
  std::function<void(std::string_view name, std::string_view idrong)> XemTangQua;
  // The visited island's mountain (Friend::nuiluaFriend): read and set.
  std::function<NuiLua*()> nuiluaFriend;
  std::function<void(NuiLua*)> SetNuiluaFriend;
  std::function<int()> DangODaoFriend;          // the friend's island on show
  // The picture road of the friend screens (Friend::LoadAvtFriend and
  // Friend::LoadImage): a player's avatar and frame by account id, and a
  // picture of the main server by folder and file. Unset: nothing loads.
  std::function<void(const std::string& id, engine::Ref<engine::Image> avt, engine::Ref<engine::Image> khung)>
      LoadAvtFriend;
  std::function<void(const std::string& folder, const std::string& file, engine::Ref<engine::Image> img)>
      LoadImage;

  static ThamBan& hooks();

  static bool DangQuaNha() { return hooks().QuaNha && hooks().QuaNha(); }
};

namespace island {

using engine::ChildAt;

// The friend screens' picture road (ThamBan::hooks()): player id's avatar
// and frame onto avt and khung; picture file of folder onto img. Both
// return at once; without the social library nothing loads.
void LoadAvtFriend(const std::string& id, engine::Ref<engine::Image> avt, engine::Ref<engine::Image> khung);
void LoadImage(const std::string& folder, const std::string& file, engine::Ref<engine::Image> img);

}  // namespace island
}  // namespace game
