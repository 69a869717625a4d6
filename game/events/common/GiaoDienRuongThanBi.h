#pragma once
// The mystery card chest (sub-menu "GiaoDienRuongThanBi" of the event screen
// that hosts it): nine cards dealt face down; each flip costs the price the
// server names in a confirmation and shows the prize it draws.
//
// Child 0 of the sub-screen is the panel (`giaodien`) with "ObjTheBai" (the
// nine cards, and the animator that deals them; a card's child 0 is its
// prize icon, child 1 its prize text), "btnBatDau" (a new chest),
// "btnCoTheNhanDuoc" (the possible prizes; child 0 its picture) and "txt"
// (the counts). RollBai, on "ObjTheBai", reports the end of the dealing.
// Requests go with the host's nameEvent (EventManager::ins) and
// {"nameruong"}.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

class GiaoDienRuongThanBi : public engine::Component {
 public:
  static void Reflect(engine::Reflector<GiaoDienRuongThanBi>& r);

  static constexpr int kCards = 9;
  static constexpr float kFlipTime = 0.3f;

  engine::Ref<engine::SceneObject> giaodien;
  std::string nameRuong;
  // A card may be flipped: false while dealing and while a flip is pending.
  bool duocLatBai = true;
  engine::SpritePtr imgbailat;
  engine::SpritePtr imgbaichualat;

  // The host's "GetDataRuong" answer; nameRuongg is the chest the host asked for.
  void ParseData(const RequestJson& json, const std::string& nameRuongg);
  // A card's click: the price question, then the confirm.
  void MoLaBai();
  void XacNhanMoLaBai(engine::SceneObject* btn);
  void BtnBatDau();
  void StartRollBai();
  void DonePhatBai();
  void SetSoRuongHoanThanh(const std::string& soRuongHoanThanh, const std::string& soRuongDangCo);
  void ExitMenu();
  void StartDelay(std::function<void()> actionDelay, float sec);

 private:
  engine::SceneObject* Part(const char* name) const;
  engine::SceneObject* Cards() const;
  void FaceDown(engine::SceneObject* card) const;
  // Turns card face up with the prize of entry (a "name", "itemgi", "soluong", "sao").
  void FaceUp(engine::SceneObject* card, const RequestJson& entry) const;
  void Flipped(engine::Ref<engine::SceneObject> card, const RequestJson& answer);
};

// On the card row: the dealing animation's end event.
class RollBai : public engine::Component {
 public:
  static void Reflect(engine::Reflector<RollBai>& r);
  // Calls DonePhatBai of the chest two levels above.
  void DoneRoll();
};

}  // namespace game
