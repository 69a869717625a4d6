#pragma once
// The challenge arena's fight log (menu "MenuNhatKiLoiDai"): the player's
// recent challenge fights, newest first, each with both players, who won,
// when, the defence state and the change of rank, and a replay button. The
// lobby creates and shows the menu, then hands it the answer's "data"
// (ParseData). A replay started here returns to the lobby (QuayVe); its
// successful download destroys the menu.
//
// A fight row (objInfo) is named by the fight id; its child 0 is named by
// the host that stores the fight's record. Its plates "Player1" and
// "Player2" hold the avatar (child 0), the frame (child 1), the name text
// (child 2) and the win or loss mark (child 3); after filling, the plate of
// the fight's first side is the one named "Player1". The texts "txttime",
// "txtphongthu" and "txtHang" (child 0: the rank arrow) complete the row;
// its replay button is bound to StartReplay.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/battle/dataHienPlayer.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class MenuNhatKiLoiDai : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuNhatKiLoiDai>& r);

  engine::SpritePtr imgWin;   // mark of a won fight
  engine::SpritePtr imgLose;  // mark of a lost fight
  engine::SpritePtr imglen;   // arrow of a rising rank
  engine::Ref<engine::SceneObject> objInfo;  // template of a fight row
  engine::Ref<engine::SceneObject> Content;  // the list of rows

  // One row per fight of json["alltrandau"], the last fight first.
  void ParseData(const RequestJson& json);
  engine::SpritePtr GetSpriteThangThua(const std::string& thangthua) const;
  // The replay button of a row (the pressed control's parent): asks
  // whether to watch the fight, then ReplayOk.
  void StartReplay();
  // The stage's background becomes "BGBanDem", leaving the replay returns
  // to the lobby, and the replay of idtrandau from host linkdata starts.
  void ReplayOk(const std::string& idtrandau, const std::string& linkdata,
                const dataHienPlayer& data);
  // Leaving a replay started here: the HUD hidden, the stage switched off,
  // the challenge lobby shown.
  static void QuayVe();
  // Destroys the menu "MenuNhatKiLoiDai".
  void Exit();
  // The share button: sharing is not open yet.
  void OpenShare();
  // Shares fight idtrandau ("ReplayData"/"ShareTranDau") and shows the
  // answer's message, whatever its status.
  void Share(const std::string& idtrandau);

 private:
  void AddRow(const RequestJson& fight);
};

}  // namespace game
