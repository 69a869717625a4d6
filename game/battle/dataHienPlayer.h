#pragma once
// The two name plates of a replay.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
}

namespace game {

struct dataHienPlayer {
  std::string nameplayer1;
  engine::Ref<engine::SceneObject> khungavt1;  // avatar frame object
  engine::SpritePtr avtplayer1;
  std::string nameplayer2;
  engine::Ref<engine::SceneObject> khungavt2;
  engine::SpritePtr avtplayer2;
  // Position of the chosen entry in its list. When the replay download
  // fails, 1 is reported as "Trận đấu đang được xử lý!" and any other value
  // as "Không thể tải dữ liệu trận đấu!".
  std::int32_t btnchon = 1;

  dataHienPlayer() = default;
  // The first player's name alone; the rest at their defaults.
  explicit dataHienPlayer(std::string nameplayer1_) : nameplayer1(std::move(nameplayer1_)) {}
  dataHienPlayer(std::string nameplayer1_, engine::Ref<engine::SceneObject> khungavt1_,
                 engine::SpritePtr avtplayer1_, std::string nameplayer2_,
                 engine::Ref<engine::SceneObject> khungavt2_, engine::SpritePtr avtplayer2_,
                 std::int32_t btnchon_ = 1)
      : nameplayer1(std::move(nameplayer1_)),
        khungavt1(std::move(khungavt1_)),
        avtplayer1(std::move(avtplayer1_)),
        nameplayer2(std::move(nameplayer2_)),
        khungavt2(std::move(khungavt2_)),
        avtplayer2(std::move(avtplayer2_)),
        btnchon(btnchon_) {}
};

}  // namespace game
