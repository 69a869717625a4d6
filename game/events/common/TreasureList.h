#pragma once
// The treasure list, its choose window and the lock that the seal screen
// (MenuPhongAn) and the blessing screen (GiaoDienChucPhuc) share. A screen
// keeps one TreasureList as a member, made with its component, its three
// template fields and a configuration of what differs between the two:
//
//   list.Build(answer);                 // rows from answer[root]["DanhSachKhoBau"]
//   list.RestoreTarget(answer[root]["itemkhoa"].AsString());
//   list.ClickDauCong(); list.ChonKhoBau(); list.ExitDanhSachItem(); list.KhoaKhoBau();
//
// A row (a copy of ObjKhoBau) holds "txtnameitem", "imgitem" (the picture
// and the row's choose button), "ttxyeucau" and "txtsoitem"; once filled the
// row is named by the treasure and its picture by the treasure's
// requirement. The screen holds "DanhSachItem" (the choose window with the
// preview "Oitem" and the lock button "btnKhoa"); oItem is the target slot
// (first child the empty-slot button, second the locked treasure's picture
// with its count text as first child).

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

class EventManager;

// The defaults are the seal screen's.
struct TreasureListConfig {
  // The answer's root of the list and the lock ("DanhSachKhoBau", "itemkhoa").
  std::string root = "GiaoDienPhongAn";
  // The entry key naming a row (also the lock's "nameitem") and the answer's
  // requirement table by that key.
  std::string rowKey = "nameitem";
  std::string requirementKey = "yeucaungoctraiKhoBau";
  // Event items ("itemevent") get the host's event picture.
  bool eventItems = false;
  // A click sound on opening and closing the list, choosing, locking and
  // confirming the lock.
  bool clickSound = false;
  // The preview's text for a requirement.
  std::function<std::string(const std::string& requirement)> previewText = [](const std::string& n) {
    return "Mỗi phong ấn yêu cầu: " + n;
  };
  // Non-empty: the lock first asks this question; its OK sends the lock.
  std::string lockQuestion;
  // After a successful lock, with the answer and the locked treasure's
  // requirement.
  std::function<void(const RequestJson& answer, const std::string& requirement)> afterLock;
};

class TreasureList {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject>* ObjKhoBau;
    engine::Ref<engine::SceneObject>* ContentDanhSachKhoBau;
    engine::Ref<engine::SceneObject>* oItem;
  };
  // host gives the event screen whose class the lock is sent to.
  TreasureList(engine::Component& screen, Fields fields, std::function<EventManager*()> host,
               TreasureListConfig config);

  // The rows of answer[root]["DanhSachKhoBau"], replacing earlier ones.
  void Build(const RequestJson& answer);
  // The locked treasure (a row's name) shown in the target slot; false, with
  // a warning, when no row has that name.
  bool RestoreTarget(const std::string& treasure);
  // The target slot back to empty (empty-slot button shown, picture hidden).
  void ClearTarget();
  // The prize panel shown with the locked treasure's picture (its second
  // child, at native size) and count (its third child).
  void ShowPrize(engine::SceneObject* panel) const;
  // The requirement of the row of that name (its picture's name); "" when
  // there is no such row.
  std::string Requirement(const std::string& treasure) const;

  void ClickDauCong();
  void ChonKhoBau();
  void ExitDanhSachItem();
  void KhoaKhoBau();

  const TreasureListConfig& config() const { return config_; }

 private:
  engine::SceneObject* Screen() const;
  engine::SceneObject* Row(const std::string& treasure) const;
  engine::SceneObject* Preview() const;
  void Click() const;
  void SendLock();

  WidgetLife life_;
  Fields fields_;
  std::function<EventManager*()> host_;
  TreasureListConfig config_;
};

}  // namespace game
