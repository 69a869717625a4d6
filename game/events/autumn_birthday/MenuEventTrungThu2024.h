#pragma once
// The mid-autumn 2024 event screen (menu "MenuEventTrungThu2024"): a lantern
// tree whose lanterns hang in fixed slots, a panda that knocks one down when
// fed a mooncake, butterflies wandering in the tree, the trees of friends
// and the "emitevent" news of the "Event" push. It fills itself from the
// whole "GetData" answer; every count comes from the server.
//
// Template layout (names the code looks for):
//   allvitri / allvitriFriend   lantern slots, in order; a slot's child 0 is
//                               its lantern ("GameData/" + nameEvent + "/" +
//                               kind + "G"), whose child 0 is the friend badge
//                               (child 0 avatar, 1 frame, 2 name text)
//   Khung                       counters, one child per item named after it,
//                               its child 0 the count text; "txtgiupbanbe"
//   ObjFriend                   friend view: child 0 avatar, 1 frame, 2 name,
//                               "allBuom" its butterfly area
//   "Panda" (bool "pandasleep"), "txtTime"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "game/events/common/EventManager.h"
#include "game/events/common/GoHome.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace engine {
class Material;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// Butterfly colours, in the order a tree's butterflies take them.
enum class _mauBuom { Blue = 0, Pink = 1, Red = 2, Yellow = 3, Purple = 4 };

// A butterfly of a tree: it flies to random points between the screen's four
// tree markers and now and then rests a second or two.
class Butterfly : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Butterfly>& r);

  // The child whose material carries the hue "_Hue".
  engine::Ref<engine::SceneObject> butterfly;
  float speed = 2;
  engine::Vec3 targetPosition;
  bool sleep = false;
  float timesleep = 0;
  float maxtimesleep = 0;

  // The colour's hue on the butterfly's own material; a value outside the
  // five colours changes nothing.
  void setMauBuom(_mauBuom mau);
  // "_Hue" of the butterfly's material (0 without one).
  float Hue() const;

 protected:
  void Start() override;
  void Update() override;

 private:
  void PickTarget();
  std::shared_ptr<engine::Material> OwnMaterial();
  std::shared_ptr<engine::Material> material_;
};

class MenuEventTrungThu2024 : public EventManager {
 public:
  MenuEventTrungThu2024();
  static void Reflect(engine::Reflector<MenuEventTrungThu2024>& r);

  // The open screen; reads null once it is freed.
  static inline engine::Ref<MenuEventTrungThu2024> inss;

  engine::Ref<engine::SceneObject> allvitri, allvitriFriend, Khung;
  RequestJson NguyenLieuYeuCau;
  engine::Ref<engine::Text> txtLongDenThuThap;
  engine::Ref<engine::SceneObject> BuomXanh, allVitriBuom, ObjFriend, allObjThis, animLamBanh;
  engine::Ref<engine::SceneObject> trencay, duoicay, traicay, phaicay;
  std::vector<std::string> MaubuomArray;
  // The panda may be fed: every lantern placed and no feeding under way.
  bool choan = false;
  GoHome venha;

  void ParseData(const RequestJson& json);
  void ABSAwake() override;
  void DiemDanhOk(const RequestJson& data) override;

  // Places the lanterns of the own tree (frien false) or the friend tree;
  // with delay they drop one after another.
  void KhoiTaoLongDen(const RequestJson& alllongden, bool delay, bool frien);

  void SetTxtNguyenLieu(const std::string& name, int soluong);
  void SetTxtLongDen(const std::string& name, const std::string& soluong);
  void SetLongDenThuThap(const std::string& longden, const std::string& longdenfriend);
  void SetGiupBanBe(int solangiup);

  void TaoBuomBuom();
  void TaoBuomBuomFriend(int sobuom);

  // Buttons.
  void LamBanh();
  void ChoPanDaAn();
  void VeNha();
  void OpenMenuFriend();
  // The tree of Friend's nameFriend / idFriend.
  void QuaNhaFriend();
  // Claims the pressed lantern that a friend knocked down for the player.
  void NhanLongDenFriend();

  // The "emitevent" news of an "Event" push.
  void EmitEvent(const EventJson& data);

 private:
  engine::Routine PlaceLanterns(RequestJson alllongden, bool delay, bool frien);
  void FeedAnswer(const RequestJson& answer, bool friendTree);
  void Knocked(const RequestJson& answer, bool friendTree);
  // Slot i of the own or the friend tree, or null (logged) when there is none.
  engine::SceneObject* Slot(bool frien, long long i, const char* what) const;
  // The slot's copy flies to the counter nameLongDen; then done runs.
  void FlyToCounter(engine::SceneObject* slot, const std::string& nameLongDen,
                    std::function<void()> done);
  // The lantern becomes a button that claims it.
  void MakeClaimable(engine::SceneObject* lantern);
  // A badge's avatar, frame and name.
  static void FillBadge(engine::SceneObject* badge, const std::string& id, const std::string& name);
  void MakeButterfly(engine::SceneObject* area, int index);

  // Lantern placements under way, per tree (own 0, friend 1).
  engine::RoutineHandle placing_[2];
  bool placingRuns_[2] = {false, false};
};

}  // namespace game
