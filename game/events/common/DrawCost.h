#pragma once
// The cost labels of an event screen's X1 and X10 draw buttons and the
// warning asked once before a draw spends diamonds. A screen keeps one
// DrawCost as a member, made with its component, a configuration, its draw
// gate (false while a draw plays) and its own draw request:
//
//   cost.SetYeuCau(answer["YeuCau"]);
//   cost.QuayMayMan(solanquay);          // the draw buttons' press
//
// A draw button: child 1 the label, the event-item icon (named by the
// configuration), child 3 the diamond icon.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/events/common/WidgetLife.h"
#include "game/net/RequestJson.h"

namespace engine {
class SceneObject;
}

namespace game {

// The defaults are the tree-watering panel's (GiaoDienTuoiCay); the pearl
// stage (MenuNgocTrai), the dragon-ball screen (Event7VienNgocRong2023) and
// the Christmas tree (MenuCayThong) set their own.
struct DrawCostConfig {
  // The draw buttons, children of the screen's first child.
  std::string buttonX1 = "btnquayX1";
  std::string buttonX10 = "btnquayX11";
  // Where the buttons lie when not under the screen's first child.
  std::function<engine::SceneObject*()> buttonsOf;
  // The event-item icon of a button (its third child); shown when the draw
  // is paid with the event item.
  std::string eventIcon = "BinhThanhThuy";
  // The first-time warning: false draws at once even with diamonds.
  bool warn = true;
  std::string warningText =
      "Không đủ Bình Thánh Thủy, tưới cây sẽ tốn Kim Cương\n<size=45>(Chỉ nhắc lần đầu)</size>";
  // The dialog's parent (an active object of that name) and sibling index;
  // by default the screen's own index + 1.
  std::string dialogParent = "CanvasTrenCung";
  std::function<int()> dialogIndex;
};

class DrawCost {
 public:
  // duocquay: whether a draw may start now; send: the screen's draw request
  // for a count.
  DrawCost(engine::Component& screen, DrawCostConfig config, std::function<bool()> duocquay,
           std::function<void(const std::string&)> send);

  // Both buttons from "yeucauX1" and "yeucauX10": "KimCuong" shows the
  // diamond icon, any other cost the event-item icon; the label reads
  // "Yêu cầu: " + "soluong".
  void SetYeuCau(const RequestJson& yeucau);
  // A draw of solanquay: nothing while the gate is shut; at once when the
  // warning was accepted on this screen or the pressed button pays with the
  // event item; otherwise the warning "MenuXacNhan", whose OK runs
  // BoQuaXacNhan.
  void QuayMayMan(const std::string& solanquay);
  // The warning accepted: remembered, the dialog hidden, the draw sent.
  void BoQuaXacNhan(const std::string& solanquay);

  // The warning was accepted on this screen object.
  bool boquaxacnhan = false;

 private:
  void SetButton(engine::SceneObject* button, const RequestJson& entry);
  engine::SceneObject* Buttons() const;

  WidgetLife life_;
  DrawCostConfig config_;
  std::function<bool()> duocquay_;
  std::function<void(const std::string&)> send_;
};

}  // namespace game
