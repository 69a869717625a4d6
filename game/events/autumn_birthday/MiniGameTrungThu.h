#pragma once
// The catch game of the mid-autumn 2023 screen, on "GiaoDien1/ObjChoi".
// Dragons run off the three ledges of the left wall "vitriRongNhayDi", jump
// towards the three points of the right wall "vitrirongnhaytoi", and the
// player moves the plank (child 0 of child 0, "imgThanhGo") under them with
// the pointer. A caught dragon scores, a missed one falls into the floor
// trigger "roi" and costs one of three lives. Bombs thrown from the sides
// shrink the plank ("BomDen") or end the game ("BomDo"); items dropped from
// the top add to the game's haul. The moon dragon ("RongNguyetLong"), due in
// the clock's seconds 70, 45 and 20, turns day into night: the next spawn
// tick sends a wave of 20 dragons and every catch is worth 5.
//
// Templates and pictures come from "GameData/EventTrungThu2023/": "RongChay"
// (a dragon, RongNhayTrungThu), "BomDen", "BomDo", "itemRoi" (Bom), "Khoi"
// (smoke), "ConMa" (ghost), "txtevent" (floating text, child 0 the text),
// "BGNGAY" and "BGDEM" (backgrounds of "GiaoDien1"). Bomb and item x
// positions are measured from the game object's own x (the field's middle).
//
// The game's end goes to the screen (EventTrungThu2023::SendKQ), which hides
// this object: nothing of a game runs after its first end.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class SceneObject;
class Template;
class Text;
}  // namespace engine

namespace game {

class MiniGameTrungThu : public engine::Component {
 public:
  static constexpr const char* kFolder = "GameData/EventTrungThu2023/";
  static constexpr const char* kMoonKind = "RongNguyetLong";
  static constexpr float kGameSeconds = 95;
  // The physics layer of the templates' dragons, bombs and items.
  static constexpr int kPieceLayer = 8;

  static void Reflect(engine::Reflector<MiniGameTrungThu>& r);

  // The live game; reads null once it is freed.
  static inline engine::Ref<MiniGameTrungThu> ins;

  engine::Ref<engine::Animator> thanhgo;
  std::shared_ptr<engine::Template> ObjRong;
  engine::Ref<engine::SceneObject> allRong, allHp, BuiChamgo, tuong1, tuong2;
  bool batdau = false, playing = false;
  float time = 0, maxtime = 1, timechoi = kGameSeconds;
  std::vector<std::string> allrongrandom = {"RongCay",    "RongCayBang", "RongCayDat", "RongCayLua", "RongCaySam",
                                            "RongDat",    "RongDatBang", "RongDatCay", "RongDatLua", "RongDatSam",
                                            "RongLua",    "RongLuaBang", "RongLuaCay", "RongLuaDat", "RongLuaSam"};
  std::vector<engine::SpritePtr> allThanhGo;
  int diemThanhgo = 1;
  int hp = 3;
  engine::SpritePtr spriteHp, spriteHpMat;
  int Diem = 0;
  std::string NgayDem = "Ngay";
  std::map<std::string, int> allitemNhan;
  std::vector<engine::SpritePtr> allitemRoi;
  engine::Ref<engine::Text> txtDiem, txtKyluc, txtTime;
  int hunglientiep = 0;
  bool nguyetlong = false;

  static std::shared_ptr<engine::Template> LoadObjectResource(const std::string& name);
  static engine::SpritePtr LoadSpriteResource(const std::string& name);

  // Spawning and the clock on or off together.
  void SetBatDau(bool on) { batdau = playing = on; }
  // Plank level, capped at the last picture.
  void SetDiemThanhGo(int v);
  int GetDiemThanhGo() const { return diemThanhgo; }
  // Lives: the hearts follow, the combo restarts, 0 or less ends the game.
  void SetHp(int v);
  int Hp() const { return hp; }
  int GetSetDiem() const { return Diem; }
  void SetDiem(int v);
  const std::string& GSNgayDem() const { return NgayDem; }
  void SetNgayDem(const std::string& v) { NgayDem = v; }
  void SetHungLienTiep(int v) { hunglientiep = v; }
  engine::SceneObject* GetTuong2() const { return tuong2.Get(); }
  engine::SceneObject* allRongg() const { return allRong.Get(); }

  void SetThanhGo();
  void SetTimeChoi(float t);
  void TaoRongRandom();
  void OnBuiChamGo(engine::Vec3 p);
  void TaoTxtEvent(const std::string& txt, const engine::SceneObject* tf);
  void AddItemRoi(const std::string& name, int soluong, const engine::SceneObject* tf);
  void SetLongDen();
  void Clear();
  // The background picture of "GiaoDien1": "BGNGAY" or "BGDEM".
  void SetBackground(const std::string& picture);

  // Ends the game (once): the screen sends the result.
  void EndGame();

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  engine::SceneObject* NewDragon(engine::SceneObject* ledge, const std::string& kind, int nhaylen, int nhaysang,
                                 engine::SceneObject* target);
  engine::SceneObject* RandomLedge() const;
  engine::SceneObject* GiaoDien1() const;
  engine::Routine NightWave(int r);
  engine::Routine ExtraDragon();
  engine::Routine ThrowBomb();
  engine::Routine DropItem();
  // A template under allRong at (x − 1 from the field's middle, height of allHp).
  engine::SceneObject* Drop(const std::string& templ, float x);
  void FindParts();
};

}  // namespace game
