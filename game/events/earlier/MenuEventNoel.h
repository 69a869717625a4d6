#pragma once
// The earlier Christmas screen (menu "MenuEventNoel"), a member of the
// earlier screens' frame: it loads with "GetDataEvent" every time it is
// shown (status "ok", the keys under "event") and acts by plain GETs.
//
// The tree page: socks of three colours hung on the tree's hooks in a fixed
// order, each after a confirm whose text the server gives ("XemTreoTat",
// then "TreoTat"); every sock counts towards the sock milestones (one every
// 50 socks up to 2 000) and the last hook of a tree brings the next tree.
// The snow page: openable cells of a board of rows ("MoOTuyet"), each one
// crystal more; the gate, once the server places it, passes to the next
// board ("QuaMan"), which counts towards the snow milestones (one every 3
// boards up to 30). Around it: the task lines, the prizes exchanged for
// candy canes, crystals and courage medals, the gold and silver dragon
// summon.
//
// Panels (children of the screen): 0 the tree page (0/0/0 the hooks, a hung
// sock is a hook's child 0; 0/3 the sock stock "tatxanh", "tatvang",
// "tatdo" with their counts at child 0; 0/4/0/0 the candy canes), 1 the
// summon (1/0/2 the parts, 1/0/3 the button, 1/0/4 the flash, 1/1 the
// picture), 3 the exchange (3/0/3 the description, 3/1 the pop-up: rows
// 0-2, the button 3), 5 the snow page (5/1/r/c the cells, 5/2/0/0 the
// crystals, 5/3/0/0 the boards passed, 5/5 the gate, 5/6 the information).
// Both milestone lists: milestone k has its claim at child 1, its label at
// child 2 and its earned mark at child 4 for k = 0 (child 3 is the bar, its
// child 0 the fill) and child 3 for every later one.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/earlier/EventFrame.h"
#include "game/events/earlier/Widgets.h"

namespace game::earlier {

class MenuEventNoel : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuEventNoel>& r);
  static constexpr const char* kMenu = "MenuEventNoel";
  // Socks for the last sock milestone and a milestone's step; the same for boards.
  static constexpr int kSockGoal = 2000;
  static constexpr int kSockStep = 50;
  static constexpr int kBoardGoal = 30;
  static constexpr int kBoardStep = 3;

  static FrameRecord Frame();

  MenuEventNoel();

  // Set on the template.
  engine::SpritePtr nutxanh, nutvang, nutdo, keoxanh, keovang, keodo, tatxanh, tatvang, tatdo;
  engine::SpritePtr sprite2, spritetuyettoi, spritetuyetsang;
  engine::Ref<engine::SceneObject> objTat, mocqua, contentmocquatuyet, Allnhiemvu, ContentManh, ObjectManh;

  EventFrame frame;
  Exchange doimanh;
  Summon trieuhoi;
  Track tichluy;
  Track tichluytuyet;

  // ---- button handlers ----
  void TreoTat();
  void DongYTreoTat(int vitritreo, const std::string& mautat);
  void MoOTuyet();
  void QuaMan();
  void NhanQuaTichLuy() { tichluy.Claim(); }
  void NhanQuaTichLuyTuyet() { tichluytuyet.Claim(); }
  VELMORA_EARLIER_EXCHANGE_METHODS(doimanh, trieuhoi)
  void VeNha() { frame.VeNha(); }

  // ---- drawing ----
  // The board: cells the answer names take their state; others keep theirs.
  void LoadOTuyet(const RequestJson& board);
  // The tree: old socks taken down, the listed hooks coloured and hung.
  void LoadCayThong(const RequestJson& hooks);
  // One sock of colour mautat hung on hook vitri.
  void TaoTat(int vitri, const std::string& mautat);
  // The sock colour of a hook picture: "tat" + its sprite name without its
  // first three letters ("nutxanh" -> "tatxanh").
  static std::string SockOf(const std::string& hookSprite);

 protected:
  void Awake() override { frame.Awake(); }
  void OnEnable() override { frame.OnEnable(); }
  void OnDisable() override { frame.OnDisable(); }

 private:
  bool Loaded(const RequestJson& answer);
  // A track's pictures: none for the boxes and the reached segment, sprite2 for the earned mark.
  std::vector<engine::SpritePtr> Marks() const;
  engine::SceneObject* Hooks() const;
  engine::SceneObject* Board() const;
  engine::SceneObject* Gate() const;
  engine::SceneObject* Cell(const RequestJson& row, const RequestJson& cell) const;
  // The gate moved onto the answer's "vitricanhcong" cell and shown (none
  // for row "-1" or a cell the board lacks); when hidden only, with onlyHidden.
  void PlaceGate(const RequestJson& gate, bool onlyHidden);
  // Sock total n written with its bar; milestone n / 50 - 1 made claimable.
  void SockTotal(long long n);
  // Boards passed a written with its bar; milestone a / 3 - 1 made claimable.
  void BoardsPassed(const RequestJson& aituyet, bool reach);
  // Milestone k of list shows its claim, hides its label and takes the mark.
  void Reach(engine::SceneObject* list, long long k);
};

}  // namespace game::earlier
