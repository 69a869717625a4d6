#pragma once
// The friend list menu "menuFriend": rows of friends with avatar, frame and
// name, adding a friend by name, delete mode and visits.
//
// A row (a copy of Ofriend under ContentFriend) is named by the friend's
// display name; child 0 is the avatar image, named by the friend's account
// key; child 1 the frame image; child 2 the name text; child 3 the delete
// button, shown only in delete mode. The server's answers to adding and
// removing a friend arrive on the "Friend" push (FriendPush.h).

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "game/net/RequestJson.h"

namespace engine {
class Button;
class InputField;
class SceneObject;
}  // namespace engine

namespace game {

class ListFriend : public engine::Component {
 public:
  static void Reflect(engine::Reflector<ListFriend>& r);

  // Names longer than this many UTF-16 units are cut and end in "...".
  static constexpr std::size_t kNameLength = 8;

  engine::Ref<engine::SceneObject> Ofriend;        // the row template
  engine::Ref<engine::SceneObject> ContentFriend;  // rows are its children
  bool onDelete = false;                           // delete mode
  engine::Ref<engine::Button> btnOnOff;            // the delete-mode button
  engine::Ref<engine::InputField> inputId;         // the name to add

  // The list answer: a refusal shows its message and destroys the menu;
  // otherwise a row per entry from entry 1 on (entry 0 is no friend).
  void LoadAnswer(const RequestJson& ans);
  // Adds the row of friend `name` (account key idfb, avatar of objectId).
  // Returns it, or null without a row template or content.
  engine::SceneObject* AddRow(const std::string& name, const std::string& idfb, const std::string& objectId);
  // Removes the row of friend `name`; false when there is none.
  bool RemoveRow(std::string_view name);

  void Search();       // adds the friend named in inputId ("AddFriend")
  void OnOffDelete();  // toggles delete mode
  void DeleteFriend();  // the row's delete button ("DeleteFriend" with the row's name)
  void QuaNhaFriend();  // the row button: visits that friend
  void Exit();          // hides the menu (it stays cached)

  // The name as a row shows it: whole up to kNameLength UTF-16 units,
  // otherwise its first kNameLength units and "..."; a character is never
  // split (one that would straddle the cut is left out).
  static std::string ShortName(std::string_view name);

 protected:
  void Start() override;

 private:
  // The row the pressed control belongs to: the direct child of
  // ContentFriend above the current selection.
  engine::SceneObject* PressedRow() const;
};

}  // namespace game
