#pragma once
// The achievement menu (menu "MenuThanhTuu"): four tabs, each a scroll list
// loaded page by page from the server class "ThanhTuu" ("GetDataThanhTuu"
// with the tab's name and the paging key, "NhanQuaThanhTuu" for a claim).
//
// Template: child 0 is the panel; its children 0 to 3 are the tab buttons
// "btn0" to "btn3" (their child is the tapped control), children 4 to 7 the
// scroll views of those tabs, each named with its tab's server name, its
// list content child 0 of its child 0. "thanhtuuEvent" opens by default,
// "thanhtuuHoanThanh" holds the completed achievements (contentHoanThanh).
//
// Paging: when the shown view scrolls to or below a threshold (0.5 of the
// way with fewer than 10 rows, 0.1 with fewer than 20, else the bottom) the
// next page is asked for with the last row's key; a tab has at most one
// page request out at a time. The completed tab loads its first page once.
//
// A claimed row's rewards fly to the gift box ("hopqua") 0.2 s apart, then
// the row joins the completed tab (when that tab is loaded) and goes.

#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
class ScrollRect;
}  // namespace engine

namespace game {

class MenuThanhTuu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuThanhTuu>& r);

  static constexpr const char* kMenu = "MenuThanhTuu";
  static constexpr const char* kEvent = "thanhtuuEvent";
  static constexpr const char* kHoanThanh = "thanhtuuHoanThanh";
  static constexpr float kNotice = 2;       // seconds of a quick notice
  static constexpr float kFlyStep = 0.2f;   // between two flying rewards
  static constexpr float kIconLimit = 150;  // ResizeItem: larger sides are fitted
  static constexpr float kIconFit = 120;    // ... into this square
  static constexpr float kDragonShrink = 1.5f;

  engine::Ref<engine::ScrollRect> scrollRectChon;  // the view of the tab on show
  engine::SpritePtr imgchon, imgkhongchon;         // tab button selected / not
  engine::SpritePtr ngoisaoSang;                   // the lit star of a claimable row
  engine::Ref<engine::SceneObject> itemThanhTuu;   // row template of the achievement tabs
  engine::Ref<engine::SceneObject> itemHoanThanh;  // row template of the completed tab
  engine::Ref<engine::SceneObject> contentHoanThanh;
  bool getHoanthanh = false;  // the completed tab has its first page
  std::vector<engine::SpritePtr> allIcon;

  // Achievement notices waiting to be shown; empty at start.
  static inline std::vector<std::string> thanhtuuEmitHoanThanh;
  // The tab opened each time the menu is shown.
  std::string nameThanhTuuGet = kEvent;

  // Handlers: a tab button's control, a claim button, the exit button.
  void OpenTab_2();
  void NhanQuaThanhTuu();
  void Exit();
  // The scroll views' position changes (normalised, y 1 at the top).
  void OnScroll(engine::Vec2 pos);

  void OpenTab(const std::string& s);
  void GetList(const std::string& tab, const std::string& next);
  void LoadMoreContent();
  void AddHoanThanh(const std::string& nameIcon, const std::string& name);
  engine::SpritePtr GetIcon(const std::string& nameicon) const;
  // A picture wider or taller than kIconLimit is fitted into kIconFit.
  static void ResizeItem(engine::Image* image);
  // How far down (normalised) the list must be scrolled to ask for more.
  static float PagingThreshold(int rows);

  // Appends the rows of a "listThanhTuu" page to the tab's list.
  void AddRows(const std::string& tab, const RequestJson& rows);
  // True while a page request of the tab is unanswered.
  bool Asking(const std::string& tab) const { return asking_.contains(tab); }

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::SceneObject* Panel() const;
  engine::ScrollRect* View(const std::string& tab) const;
  static engine::SceneObject* ListOf(engine::ScrollRect* view);
  void Select(engine::ScrollRect* view);
  void AddRow(engine::SceneObject* list, const RequestJson& row);
  void AddCompleted(const RequestJson& row);
  void SetIcon(engine::SceneObject* icon, const std::string& name) const;
  engine::Routine delay(engine::Ref<engine::SceneObject> row);

  std::set<std::string> asking_;
};

}  // namespace game
