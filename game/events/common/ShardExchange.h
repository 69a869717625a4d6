#pragma once
// The shard exchange: the menu "MenuDoiManh" listing the goods the event's
// shards buy ("MenuDoiManh"), the requirements of one good ("XemManhDoi")
// and the exchange ("DoiQua" or "DoiQua2"), all of class
// EventManager::ins->nameEvent. One component serves every screen: the
// event base runs the default configuration, screens with their own copy
// change what their copy does differently.
//
// "MenuDoiManh": child 0 the frame, child 1 the requirement list, child 2
// the exchange button. In the frame: child 1 the close button, child 2's
// child 0's child 0 the list of goods (its child 0 the row template; a
// row's child 0 its picture), child 3 the description text. In the
// requirement list: child 0 the requirement template (child 0 its
// picture, child 1 its count text).
//
//   struct MenuX : EventManager { MenuX() { doimanh.config.doiQua2 = false; } };

#include <functional>
#include <string>
#include <utility>

#include "engine/core/Ref.h"
#include "game/net/RequestJson.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class EventManager;

class ShardExchange {
 public:
  enum class CloseSound { None, BeforeClosing, AfterClosing };

  struct Config {
    // Where the menu lives: the cache that owns it (the current event
    // screen when unset), its parent (the top layer when unset) and its
    // sibling index (the calling screen's + 1 when unset).
    std::function<EventManager*()> owner;
    std::function<engine::SceneObject*()> parent;
    std::function<int(engine::Component& caller)> index;
    // Whether the menu is created active (it is shown at the end of the build either way).
    bool createActive = true;
    // Pictures of the goods: "avatar" goods download an avatar (else they
    // count as dragons); the picture takes its native size; its longer side
    // is scaled to goodsSide (0: not scaled).
    bool avatarGoods = true;
    bool goodsNativeSize = true;
    // With goodsNativeSize false: event-item goods still take their native size.
    bool eventGoodsNativeSize = false;
    float goodsSide = 200;
    // Event-item goods take the picture of that name among the event
    // screen's own pictures (allitemEvent) instead of its resource folder.
    bool eventGoodsFromList = false;
    // Requirements: rebuilt from the list's template with the longer side
    // scaled to requirementSide (0: not scaled), or the template's fixed rows
    // shown by their names.
    bool rebuildRequirements = true;
    float requirementSide = 75;
    // "DoiQua2" while the calling screen caches "GiaoDien2"; else always "DoiQua".
    bool doiQua2 = true;
    // The list and the look-up too ask their second-phase names
    // ("MenuDoiManh2", "XemManhDoi2") while "GiaoDien2" is cached.
    bool secondPhaseLists = false;
    // A look-up answer whose "status" is there and not "0" shows its
    // "message" and leaves the requirements as they were (off: every
    // look-up answer is drawn).
    bool keepOnRefusedDetail = false;
    // A look-up answer without "manhdoi" empties the description too (off:
    // the description keeps the last good's text).
    bool emptyTextWithoutDetail = false;
    // The detail answer written to the diagnostic log.
    bool logDetail = true;
    // Requirement counts worked out by the client instead of read from
    // "hienthisoitemco" and "duocdoi": have/need against the entry's
    // "soluong", have being the answer's top-level count under the item's
    // name ("ItemEvent"), the bag's gem of that name ("ItemNgoc") or the
    // bag's item (any other kind); red while short ("0/need" for a gem or
    // item the bag lacks), green when met; the exchange button shown and
    // clickable only when every requirement is met.
    bool countsFromBag = false;
    // A successful exchange shows this notice for 2 s instead of the
    // answer's "message" (empty: the message).
    std::string doneNotice;
    // Run with the answer after a successful exchange (the copies that keep
    // counters refresh them).
    std::function<void(const RequestJson& answer)> afterExchange;
    CloseSound closeSound = CloseSound::None;
  };

  // The calling screen's own methods the menu's controls run: a row's
  // click, the exchange button and the close button.
  struct Bindings {
    std::function<void()> xem, doi, exit;
  };
  // The bindings of a screen whose own XemManhDoi, DoiManh and ExitDoiManh
  // run the controls; a press after the screen is gone does nothing.
  template <class T>
  static Bindings MethodsOf(T& screen) {
    engine::Ref<T> self(&screen);
    auto forward = [self](void (T::*method)()) {
      return [self, method] {
        if (T* s = self.Get()) (s->*method)();
      };
    };
    return {forward(&T::XemManhDoi), forward(&T::DoiManh), forward(&T::ExitDoiManh)};
  }

  Config config;

  // The configuration of a hosted sub-screen's own exchange (the
  // tree-watering panel, the Christmas tree): the menu under the sub-screen
  // at index 1, made hidden; goods pictured unscaled, event items from the
  // event's pictures at their native size, no avatars; the template's fixed
  // requirement rows; always "DoiQua".
  void ForSubScreen(engine::Component& screen);

  // The list of goods (click sound, "MenuDoiManh"); built into the menu.
  void Open(engine::Component& caller, Bindings bindings);
  // The pressed row's requirements (click sound, "XemManhDoi"): the row's
  // name becomes namemanhchon and is sent as "namemanh".
  void Xem(engine::Component& caller, std::string& namemanhchon);
  // The exchange of namemanhchon (click sound, "DoiQua" / "DoiQua2").
  void Doi(engine::Component& caller, const std::string& namemanhchon);
  // Destroys "MenuDoiManh" in its owning cache.
  void Exit(engine::Component& caller);

  // The menu while it is open, else null.
  engine::SceneObject* Menu() const;

 private:
  EventManager* Owner() const;
  // Whether the calling screen caches its second-phase panel "GiaoDien2".
  static bool SecondPhase(const engine::Component& caller);
  void BuildList(engine::Component& caller, const Bindings& bindings, const RequestJson& answer);
  void ShowDetail(engine::Component& caller, const RequestJson& answer);
  // The count text of one requirement (countsFromBag) and whether it is met.
  static std::pair<std::string, bool> BagCount(const RequestJson& answer, const RequestJson& need);
  void ExchangeDone(const RequestJson& answer);
};

}  // namespace game
