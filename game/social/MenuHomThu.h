#pragma once
// MenuHomThu: the mailbox, the menu "MenuHomThu". Two tabs of letters,
// system letters ("hethong") and letters from players ("banbe"); a letter is
// read, answered, deleted and its gifts claimed, a new letter written, and
// every letter of the open tab deleted at once. Every action is a request of
// the server class "HomThu"; letters are addressed by tab and by their
// position among the rows of that tab, as the server counts them.
//
// Layout (child paths from the menu root):
//   0/0/0, 0/0/1  the tab buttons (their images are tinted)
//   0/0/3         the letter view: 0/0 sender, 0/1 time sent, 0/2 reply
//                 button, 1/0 title, 2/0 body, 3 the gift strip (its child 0
//                 the gift template: child 0 image, child 1 text), 4 the
//                 claim button
//   1             the writing panel; 1/0/0..2 the fields to, subject, body
//   2             the letter row template: child 0 title, child 1 expiry;
//                 its own image shows the row's state
// The two lists are children 0 (system) and 1 (players) of the viewport of
// `ScrollRectThu` (its own object when it has no viewport); the list shown
// is the current tab and the scroll content.
//
// While a "XemThu", "HuyThu" or "NhanQuaThu" request is unanswered, further
// presses of these three are ignored, so no press addresses a position that
// the pending answer shifts. Deleting and claiming address the tab of the
// letter opened, whichever tab shows. Letters and names are shown as they
// come; claimed gifts reach the bag through the server's pushes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {
class InputField;
class SceneObject;
class ScrollRect;
}  // namespace engine

namespace game {

class RequestJson;

class MenuHomThu : public engine::Component {
 public:
  static void Reflect(engine::Reflector<MenuHomThu>& r);

  static constexpr const char* kLop = "HomThu";   // the server class
  static constexpr std::size_t kChuToiThieu = 5;  // letters a field needs

  engine::Ref<engine::ScrollRect> ScrollRectThu;
  std::uint8_t thuchon = 0;  // position of the letter last opened (its low byte past 255)
  engine::SpritePtr spriteDaDoc, spriteCoQua;

  void XemThuHeThong();
  void XemThuBanBe();
  void XemThu();
  void OpenGuiThu();
  void DongGuiThu();
  void TraLoiThu();
  void GuiThu();
  void HuyThu();
  void NhanQuaThu();
  void HuyTatCaThu();
  void Exit();

  // True when s, trimmed, has at least kChuToiThieu letters (code points).
  static bool checktext(std::string_view s);

  // "banbe" while the player-letters list shows, else "hethong".
  std::string CurrentTab() const;

 protected:
  void OnEnable() override;

 private:
  engine::SceneObject* List(int i) const;
  engine::SceneObject* ListOf(std::string_view tab) const;
  engine::SceneObject* LetterView() const;
  engine::SceneObject* WritingPanel() const;
  engine::InputField* Field(int i) const;
  void ShowTab(int i);
  void AddRow(engine::SceneObject* list, const RequestJson& head);
  void ShowLetter(const RequestJson& letter);
  void AddGift(engine::SceneObject* strip, const RequestJson& gift);
  // HuyThu and NhanQuaThu: the request for the last opened position of the tab on
  // show; on "0" that row goes.
  void ActOnOpened(std::string_view method, bool forced, std::string_view done);
  // The answer of a request: `answer` gets the menu (null once it is gone)
  // and the answer. A guarded request, once sent, holds the other guarded
  // ones off (Hold) until it is answered.
  std::function<void(const RequestJson&)> Answered(bool guarded,
                                                   std::function<void(MenuHomThu*, const RequestJson&)> answer);
  void Hold(bool forced);

  bool choTraLoi_ = false;
  int vitriChon_ = 0;  // the whole position: deleting and claiming address it
  std::string nguoigui_;
};

}  // namespace game
