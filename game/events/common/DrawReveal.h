#pragma once
// The reward reveal that follows a draw and its confirm-and-fly step, shared
// by the event screens. A screen keeps one DrawReveal as a member, made with
// the screen's component (its routines run there and end with its object)
// and a configuration of what differs between screens:
//
//   reveal.DelayHienQua(answer["allqua"]);   // after a successful draw
//   reveal.XacNhanQua();                     // the panel's OK button
//
// The panel: child 0 the banner (its animator stopped while it shrinks),
// child 1 the reward part, whose child 0 is the OK button and child 1 the
// reward grid (other children where the configuration says); the grid's child 0 is the hidden template cell. A cell: child 0
// the content, hidden until the cell appears; the content's child 0 is the
// icon holder (frame picture) with the icon (child 0) and the count text
// (child 1).
//
// Two reveals at once share the panel and its grid: the second appends its
// cells after those of the first.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/events/common/WidgetLife.h"
#include "game/net/RequestJson.h"

namespace engine {
class Button;
class SceneObject;
}

namespace game {

// The defaults are the tree-watering panel's (GiaoDienTuoiCay) but for its
// pictures, which it hands over from the Lunar New Year screen; the dice
// board (GiaoDienSucXac), the Lunar New Year screen (MenuEventTet2024), the
// dragon-ball screen (Event7VienNgocRong2023) and the Christmas tree
// (MenuCayThong) set their own.
struct DrawRevealConfig {
  // How an event-item icon takes its picture.
  enum class EventIconSize {
    NativeHalved,     // native size, then its scale halved in x and y
    AsItComes,        // the picture only
    NativeKeepScale,  // native size, scale as it is
  };

  // The panel: the event sub-menu `panel` of EventManager::ins (created
  // under panelParent, by default the screen, active, at `panelIndex`), or
  // with panelFromCache false the screen's own child of that name.
  std::string panel = "PanelNhanQua2";
  bool panelFromCache = true;
  int panelIndex = 1;
  std::function<engine::SceneObject*()> panelParent;
  // The panel's sibling index worked out when it opens (unset: panelIndex).
  std::function<int()> panelIndexOf;
  // Whether the OK button's run-time listeners are replaced by XacNhanQua;
  // false leaves the button's binding to the panel's template.
  bool replaceOkListeners = true;
  // With replaceOkListeners false: the OK button's run-time listeners are
  // still removed (its template binding stays).
  bool clearOkListeners = false;
  // An empty reward list opens no panel.
  bool skipEmpty = false;
  // Each cell is named after its reward's "nameitem" (the icon holder is
  // named "item" + "nameitem" either way).
  bool nameCellByItem = false;
  // Before the panel opens: an extra wait, then beforeReveal (a flicker, a
  // requirement refresh); neither by default.
  float extraWait = 0;
  std::function<void()> beforeReveal;
  // Reward kinds: the key and its two values.
  std::string kindKey = "loaiitem";
  std::string kindItem = "Item";
  std::string kindEvent = "ItemEvent";
  // A second kind shown like kindItem, and the kind of a dragon (its picture
  // "nameitem" + "1", the text "sao" + its stars, no hold-for-information);
  // none by default.
  std::string kindItemToo;
  std::string kindDragon;
  // The reward's name and amount keys.
  std::string nameKey = "nameitem";
  std::string countKey = "txtsoluong";
  // An event item's holder is named by the plain name with the
  // hold-for-information off (else "item" + name, on, like the others).
  bool eventNamedPlain = false;
  // Grade frames (picked by name = "tuchat") and event-item pictures
  // (picked by name = "nameitem", by default among the event screen's
  // allitemEvent); no match keeps the template's frame or icon.
  std::function<std::vector<engine::SpritePtr>()> gradeSprites;
  std::function<std::vector<engine::SpritePtr>()> eventSprites;
  // An event item's picture by its name (the event folder's, say); set, it
  // stands for eventSprites.
  std::function<engine::SpritePtr(const std::string& name)> eventSpriteOf;
  EventIconSize eventIcon = EventIconSize::NativeHalved;
  // What else a filled reward's icon holder shows (a die face), after the
  // icon and count; none by default.
  std::function<void(engine::SceneObject* holder, const RequestJson& reward)> fillExtra;
  // At most this many rewards are shown (0: all of them).
  int maxPrizes = 0;
  // Where the OK button and the grid lie in the reward part (child 1).
  int okChild = 0;
  int gridChild = 1;
  // The flying icons' target; by default the gift button of EventManager::ins.
  std::function<engine::SceneObject*()> flyTarget;
  // A target per cell (the cell given); set, it stands for flyTarget.
  std::function<engine::SceneObject*(engine::SceneObject* cell)> flyTargetOf;
  // Whether icons fly when there is no target (false: the cells are only
  // hidden).
  bool flyWithoutTarget = true;

  // A draw panel's own reveal (the dice board, the forest's egg panel): its
  // child "PanelNhanQua" with the OK button bound on the template (OK child
  // 1, grid child 0 of the reward part), kinds "item" / "itemevent" keyed by
  // kindKey, event pictures from the event screen's folder, grade frames
  // from `grades`, at most 15 rewards.
  static DrawRevealConfig OwnPanel(std::string kindKey, std::function<std::vector<engine::SpritePtr>()> grades);
  // The click sound when OK is pressed.
  bool clickSound = true;
  // Run for every shown cell's icon holder just before its icon flies, and
  // once the panel has closed; none by default.
  std::function<void(engine::SceneObject* holder)> beforeFly;
  std::function<void()> closed;
};

class DrawReveal {
 public:
  DrawReveal(engine::Component& screen, DrawRevealConfig config);

  // Shows the panel and the rewards of allqua one by one: 0.3 s, the reward
  // part with OK not interactive, 0.1 s, then per reward a cell, 0.02 s, its
  // content, 0.1 s; OK interactive after the last. A single reward is placed
  // off the grid at (-0.5, +0.6) from the grid's position.
  // shown: run with each reward as its cell is filled (none by default).
  void DelayHienQua(const RequestJson& allqua, std::function<void(const RequestJson& reward)> shown = {});
  // OK: every shown cell's icon flies to the target of this moment, 0.1 s
  // apart; the banner shrinks to (0, 0.75, 0) in 0.5 s; 0.7 s later the
  // panel is hidden, OK interactive again and the cells destroyed.
  void XacNhanQua();

  const DrawRevealConfig& config() const { return config_; }

  static constexpr float kOpenWait = 0.3f;
  static constexpr float kPartWait = 0.1f;
  static constexpr float kCellWait = 0.02f;
  static constexpr float kContentWait = 0.1f;
  static constexpr float kFlyApart = 0.1f;
  static constexpr float kBannerShrink = 0.5f;
  static constexpr float kCloseWait = 0.7f;

 private:
  engine::SceneObject* Panel(bool create);
  engine::Routine Reveal(RequestJson allqua, std::function<void(const RequestJson& reward)> shown);
  engine::Routine Confirm(engine::Ref<engine::SceneObject> target);
  static engine::Routine Fly(engine::Ref<engine::SceneObject> cell, engine::Ref<engine::SceneObject> target,
                             bool fly);
  engine::Button* OkButton(engine::SceneObject* panel) const;
  engine::SceneObject* Grid(engine::SceneObject* panel) const;
  void FillCell(engine::SceneObject* cell, const RequestJson& reward);

  WidgetLife life_;
  DrawRevealConfig config_;
};

}  // namespace game
