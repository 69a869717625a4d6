#pragma once
// The dragon-ball event screen of 2023 (menu "MenuEvent7VienNgocRong2023",
// server class "EventRongThan2023"). Board 1 ("GiaoDien1", the first child)
// holds the claw machine with its wheel pointer (KimQuay), the X1/X10 draw
// buttons and milestone track 1 ("allmocqua"); board 2 ("GiaoDien2") the
// capsule list and its chooser, the chosen capsule over a board of covered
// cells opened with detectors ("allO"), milestone track 2 ("allMocQua") and
// capsule crafting ("MenuCheTaoCapsule") with its recipe-shard shop. The
// screen fills itself from the whole "GetData" answer and keeps its
// event-item counters in step with the answers.
//
// Besides the base's sub-menu cache the screen has its own, on the fixed
// folder "GameData/EventRongThan2023/" (the summon menus live there; the
// task list and the shard exchange in the base's). Both pairs are named
// GetCreateMenu / DestroyMenu: write EventManager::DestroyMenu for the base's.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "game/events/common/BuyPopup.h"
#include "game/events/common/DrawCost.h"
#include "game/events/common/DrawReveal.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/events/common/MilestoneTrack.h"
#include "game/events/common/TaskList.h"

namespace game {

class Event7VienNgocRong2023 : public EventManager {
 public:
  Event7VienNgocRong2023();

  // The live screen; set when it starts.
  static inline engine::Ref<Event7VienNgocRong2023> inss;

  // The server class of the screen's own mechanics.
  static constexpr const char* kLop = "EventRongThan2023";
  // The folder of the own sub-menu cache.
  static constexpr const char* kFolder = "GameData/EventRongThan2023/";

  // ---- set on the template --------------------------------------------------

  // Event-item counters; a counter's holder is named "item" + item name. The
  // seven dragon balls come first.
  std::vector<engine::Ref<engine::Text>> txtallItem;
  // Frames by name: the capsule frames ("xanhduong", "xanhla", "tim",
  // "vang") and the reward grades.
  std::vector<engine::SpritePtr> alltuchat;
  // Event-item pictures by item name (the reward reveal).
  std::vector<engine::SpritePtr> allItemEvent;
  // Capsule pictures by colour ("Lam", "Luc", "Tim", "Vang").
  std::vector<engine::SpritePtr> allCapsuleSprite;
  // Milestone bar segment (not reached / reached) and icons.
  engine::SpritePtr sprite1, sprite2;
  engine::SpritePtr chuaduocnhan, danhan, duocnhan;
  // Animated capsule borders of purple and gold capsules.
  engine::AnimatorControllerPtr VienDo, VienVang;

  // ---- state -----------------------------------------------------------------

  // The own sub-menu cache (beside the base's of the same name).
  MenuCache menuevent;
  // The last draw answer, kept for its reveal.
  RequestJson allquanhan;
  // True from a wish press until the wish menu is gone: no further wish
  // descriptions or wishes are sent meanwhile.
  bool uoc = false;

  // The shared widgets: draw cost labels, reward reveal, the two tracks,
  // the recipe-shard shop (its item, pop-up and quantity) and going home.
  DrawCost cost;
  DrawReveal reveal;
  MilestoneTrack track1;
  MilestoneTrack track2;
  BuyPopup muaitem;
  GoHome venha;
  TaskList nhiemvu;

  // ---- opening, counters, capsules ------------------------------------------

  void ParseData(const RequestJson& json);
  // The text of the first counter whose holder is "item" + name; "0" when
  // there is none.
  std::string GetItemEvent(const std::string& name) const;
  // Sets that counter's text; nothing when there is none.
  void SetItemEvent(const std::string& name, const std::string& soluong);
  // Adds soluong to that counter's whole number; nothing when there is none.
  void AddItemEvent(const std::string& name, int soluong);
  // A capsule's frame and animated border by its colour.
  void TaoVien(const std::string& mauu, engine::SceneObject* tf);
  // One capsule cell in the capsule list from a capsule record
  // {"mau", "nameitem", "namecapsule"}, framed by TaoVien when `frame`.
  engine::SceneObject* TaoCapsule(const RequestJson& capsule, bool frame);
  // The capsule's prize picture: a dragon's (nameitem + "1") for names
  // holding "Rong" but "BuiRong", else the bag item's.
  static engine::SpritePtr CapsuleItemSprite(const std::string& nameitem);

  // ---- the own sub-menu cache ---------------------------------------------------

  // A cached menu shown or hidden; otherwise a new copy of the folder's
  // template namemenu under parnet (this screen when null) at its position.
  // Null, logged, when the template is missing.
  engine::SceneObject* GetCreateMenu(const std::string& namemenu, engine::SceneObject* parnet, bool active);
  // Destroys and forgets a cached menu; nothing when it is not cached.
  void DestroyMenu(const std::string& namemenu);

  // ---- the claw machine and track 1 ------------------------------------------------

  // The X1 / X10 buttons: a draw of lanquay, ignored while the pointer turns.
  void QuayMayMan(const std::string& lanquay);
  // The reveal of allquanhan's prizes (started by the pointer when it stops).
  void DelayHienQua();
  // The reveal panel's OK: the prizes fly to the gift button.
  void XacNhanQua() { reveal.XacNhanQua(); }
  void SetYeuCau(const RequestJson& yeucau) { cost.SetYeuCau(yeucau); }
  // Redraws track 1 from the states and the draw total.
  void LoadMocQuaTichLuy(const RequestJson& quatichluy, const std::string& diem);
  // The pressed claim control's row is claimed.
  void NhanQuaTichLuy();

  // Draw totals of track 1: milestone i needs 50 × (i + 1), the bar is full at 2000.
  static constexpr int kMocStep = 50;
  static constexpr float kMocFull = 2000;

  // ---- board 2: capsules, cells, track 2 -------------------------------------------

  void OpenGd2();
  void ThoatGd2();
  // A capsule cell's button: previews that capsule in the chooser.
  void ChonCapsule();
  // "btnBatDau" / "btnPhanRa": uses or decomposes the previewed capsule, by
  // the chooser's shown tab ("gdchoncs" shown: use).
  void XacNhanDungCapsule();
  // Gives up the chosen capsule after a confirm dialog.
  void HuyCapsule();
  // A board cell's button: opens that cell.
  void MoOGD2();
  // Hides the cells the server reports opened ("damo"), shows the others.
  void LoadOgd2(const RequestJson& array);
  // The price per cell of the chosen capsule and the diamonds short.
  void GetGiaMoOgd2();
  // The board's prize panel: the prize flies to the gift button.
  void TatPanelQua();
  void LoadMocQuaTichLuyGd2(const RequestJson& quatichluy, const std::string& diem);
  void NhanQuaTichLuyGD2();

  // Detectors per cell by the colour picture's name; 0 for any other name.
  static int GiaMoO(const std::string& mau);
  // Diamonds per missing detector.
  static constexpr int kKimCuongMoiMayDo = 10;
  // Completed boards of track 2: milestone i needs 3 × (i + 1), the bar is full at 21.
  static constexpr int kMocStepGd2 = 3;
  static constexpr float kMocFullGd2 = 21;

  // ---- crafting and the recipe-shard shop -----------------------------------------------

  void OpenMenuCheCapsule();
  // Redraws both recipes (100 shards and 1000 snowflakes, 250 and 3000);
  // snowflakes come from the bag when it holds any.
  void LoadManhCongThuc(int ManhCongThuc, int HoaTuyet);
  // Closes the menu, leaving recipe A's shard text the plain count.
  void ExitCheCapsule(int manhcongthuc);
  // A craft button, with its recipe.
  void CheTaoCapsule(const std::string& s);
  VELMORA_BUY_POPUP_METHODS(muaitem)

  // The bag's snowflakes ("HoaTuyet"), 0 without any.
  static int HoaTuyetTrongTui();

  // ---- the dragon summon and the wishes (own cache) -----------------------------------

  // "MenuTrieuHoi": the seven balls, white when present, grey when not;
  // "btnTrieuHoi" summons only while all seven are present.
  void OpenMenuTrieuHoi();
  // The summon request; on "0" the effect, then the dragon's wish menu.
  void TrieuHoiRongThan();
  // A wish button: that wish's description, and "btnNhan" set to make it.
  void GetInfoSkill();
  // Makes the wish; ignored while another is under way (uoc).
  void UocRong(const std::string& nameDieuUoc);
  // Ball i (0-6) is present when counter i reads a whole number of 1 or more.
  bool CoNgocRong(int i) const;

  static constexpr int kSoNgocRong = 7;
  static constexpr float kHieuUngSeconds = 3.5f;
  static constexpr float kRongSeconds = 1;
  static constexpr float kKetQuaUocSeconds = 3;

  // ---- the task list, the exchange and the side menus -----------------------------------

  // The base's task list under the top layer, just above this screen.
  void OpenMenuNhiemvu();
  // The shell's limited-time events menu on the top layer.
  void OpenSkGioiHan();
  // The gold and silver summon, under this screen at sibling index 1.
  void OpenMenuDoiManhRong(const std::string& namerong) override;

  // ---- going home ------------------------------------------------------------------

  void VeNha() { venha.Run(*this); }

  static void Reflect(engine::Reflector<Event7VienNgocRong2023>& r);

  void ABSAwake() override {}
  void DiemDanhOk(const RequestJson& dataupdate) override;

 protected:
  void Start() override { inss = this; }

 private:
  void DrawAnswer(const RequestJson& answer);
  void ClaimAnswer(const RequestJson& answer);
  void PreviewAnswer(const RequestJson& answer);
  void UseAnswer(const RequestJson& answer);
  void GiveUpAnswer(const RequestJson& answer);
  void CellAnswer(const RequestJson& answer);
  void ClaimGd2Answer(const RequestJson& answer);
  // A milestone claim of the pressed control's row (its sibling index as "vitri").
  void SendClaim(const char* method, void (Event7VienNgocRong2023::*done)(const RequestJson&));
  // The row at the answer's "vitri" marked claimed (claim hidden, label
  // "Đã nhận" shown); null, logged, when rows lacks it.
  engine::SceneObject* MarkClaimed(engine::SceneObject* rows, const RequestJson& answer);
  void CraftAnswer(const RequestJson& answer);
  void SummonAnswer(const RequestJson& answer);
  void WishInfoAnswer(const RequestJson& answer);
  void WishAnswer(const RequestJson& answer);
  engine::Routine TrieuHoi();
  engine::Routine KetQuaUoc(RequestJson answer);
  // The wish menu while it is open, else null.
  engine::SceneObject* WishMenu() const;
  engine::Routine CheTao(RequestJson answer);
  // Redraws a track from its states and total (milestone i at step × (i + 1)).
  void LoadTrack(MilestoneTrack& track, const RequestJson& quatichluy, const std::string& diem, int step);
  // Fills a capsule holder (child 0 the colour, child 1 the prize picture
  // named by the capsule) and frames it.
  void FillCapsule(engine::SceneObject* holder, const RequestJson& capsule);
  // Shows a capsule in the chosen slot, or (null) the empty slot.
  void ShowCapsuleChon(const RequestJson* capsule);
  // Hides the chooser's preview.
  void ResetChooser();
  // Destroys the first capsule cell of that name (the cell template aside).
  void RemoveCapsule(const std::string& namecapsule);
  engine::SceneObject* Board2(const std::string& path) const;
  engine::SceneObject* Chooser(const std::string& name) const;
  engine::SceneObject* RecipeText(int recipe, int row) const;
  engine::SceneObject* RecipeButton(int recipe) const;
  engine::SceneObject* Board1() const;
  engine::SceneObject* CapsuleList() const;
  // The first counter whose holder is "item" + name, or null.
  engine::Text* Counter(const std::string& name) const;
};

}  // namespace game
