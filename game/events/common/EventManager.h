#pragma once
// The base of the event screens: the server class, the sub-menu cache, the
// pictures, sounds and templates of the event's folder, the reward pictures
// by item kind and the reward pop-up, delays on the screen or on the game
// shell, the confirm dialog, the daily check-in and the shard exchange, the
// static host pointer and the two operations every screen supplies.
//
// The event's folder is "GameData/" + nameEvent + "/".
//
//   class MenuEventX : public EventManager {
//     void ABSAwake() override { inss = this; }
//     void DiemDanhOk(const RequestJson& dataupdate) override { ... }
//   };

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/ShardExchange.h"
#include "game/net/RequestJson.h"
#include "game/shell/CrGame.h"

namespace engine {
class AudioClip;
class SceneObject;
class Template;
}  // namespace engine

namespace game {

class EventManager : public engine::Component {
 public:
  static void Reflect(engine::Reflector<EventManager>& r);

  // The event screen created last; each new screen overwrites it and nothing
  // clears it by hand, so it reads null once that screen is freed. Readers
  // check it.
  static inline engine::Ref<EventManager> ins;

  // The server class of the screen's requests and its resource folder
  // "GameData/" + nameEvent + "/"; set on the screen's template.
  std::string nameEvent;
  // Sub-menus of this screen by name.
  std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> menuevent;
  // Rank badges of the ranking pages (1, 2, 3, every other rank) and the
  // event-item pictures picked by name; set on the template.
  engine::SpritePtr Top1, Top2, Top3, Top;
  std::vector<engine::SpritePtr> allitemEvent;
  // The gift-box button borrowed from the main screen while the screen is open.
  engine::Ref<engine::SceneObject> btnHopQua;
  // Key of the good last viewed in the shard exchange.
  std::string namemanhchon;
  // The shard exchange this screen's buttons run; a screen with its own copy
  // changes the configuration in its constructor.
  ShardExchange doimanh;

  // ---- sub-menus and resources ----------------------------------------------

  // The cached sub-menu namemenu, set active as `active` says (its parent is
  // kept); or, when not cached, a new copy of the folder's template namemenu
  // made at this screen's position, cached, placed under parnet (this
  // screen's object when null) at the parent's position and set active as
  // `active` says. Either way it takes sibling index `index`. Null, with a
  // warning, when the template is missing.
  engine::SceneObject* GetCreateMenu(const std::string& namemenu, engine::SceneObject* parnet,
                                     bool active, int index);
  // Destroys the cached sub-menu of that name, forgets it and frees the
  // resources nothing uses any more; nothing when it is not cached.
  void DestroyMenu(const std::string& namemenu);
  // The folder's template name; null when missing.
  std::shared_ptr<engine::Template> LoadObjectResource(std::string_view name) const;
  // The folder's sound clip s; null when missing.
  std::shared_ptr<engine::AudioClip> GetAudioEvent(std::string_view s) const;
  // The folder's picture name, or the default picture "GameData/Sprite/Default".
  engine::SpritePtr GetSprite(std::string_view name) const;
  // A reward's picture by kind: an event item from the folder, a bag item, or
  // a dragon (namequa + "1" unless it already ends in "1" or "2"). No kind
  // (a "loaiitem" naming none of the three): null.
  engine::SpritePtr GetSpriteAll(std::string_view namequa, std::optional<LoaiItem> itemgi) const;

  // ---- the reward pop-up and delays -----------------------------------------

  // A copy of "GameData/Event/PanelHienQua" under the top layer: "imgqua"
  // shows the reward (a dragon's name as given) at its native size, "txt"
  // reads hienthi; after 0.5 s a click on its root button destroys it. Null
  // when the template is missing.
  engine::SceneObject* OpenMenuNhanDuoc(std::string_view namequa, std::string_view hienthi,
                                        std::optional<LoaiItem> itemgi);
  // Runs actionDelay after sec seconds of game time on this screen's object;
  // dropped when the screen is hidden or destroyed first.
  void StartDelay(std::function<void()> actionDelay, float sec);
  // The same on the game shell's object (CrGame::StartDelay2): it outlives
  // the screen.
  static void StartDelay2(std::function<void()> action, float sec) {
    CrGame::StartDelay2(std::move(action), sec);
  }

  // The confirm dialog "MenuXacNhan" on the top layer (CrGame::trencung), at
  // the sibling index of the wait overlay, with the question tb. OK runs
  // action and the cancel button runs btnhuy (when given); actions attached
  // by earlier openings are removed first, the template's own closing stays.
  // Non-empty strbtn / strbtnhuy rename the buttons; timetxt pulses the
  // question (scale 0.7 tweened to 0.5 in 0.2 s).
  static void OpenThongBaoChon(const std::string& tb, std::function<void()> action,
                               const std::string& strbtn = "", std::function<void()> btnhuy = {},
                               bool timetxt = false, const std::string& strbtnhuy = "");

  // ---- the golden and silver dragon summon ---------------------------------

  // Click sound; the shell menu "MenuTrieuHoiRongVangBac" on the top layer
  // (CrGame::trencung), made or kept hidden at this screen's sibling index
  // + 1, given namerong ("vang" or "bac") and only then shown, so that it
  // draws the parts of that dragon.
  virtual void OpenMenuDoiManhRong(const std::string& namerong);
  // The same summon menu under layer at sibling index `index` (a screen
  // whose summon lives elsewhere than the top layer).
  void OpenMenuTrieuHoi(const std::string& namerong, engine::SceneObject* layer, int index);

  // ---- the daily check-in ("MenuDiemDanh" of the folder) --------------------

  // Where the check-in menu sits and what its answers do; the defaults are
  // those of the screens on the base.
  struct CheckInConfig {
    // The menu's parent; none: the top layer (CrGame::trencung).
    std::function<engine::SceneObject*()> layer;
    // The menu takes the sibling index just above this screen's.
    bool aboveScreen = true;
    // The label of a claimed row's button.
    std::string claimedLabel = "<color=red>Đã nhận</color>";
    // A successful claim hands its "dataupdate" to DiemDanhOk.
    bool claimUpdates = true;
  };
  CheckInConfig diemdanhConfig;

  // Asks the event's check-in state ("GetDiemDanh") and builds the menu.
  void GetDiemDanh();
  // Today's check-in ("DiemDanhEvent"): the menu rebuilt, "Đã điểm danh!".
  void DiemDanhh();
  // Claims the row of the pressed claim button ("NhanQuaDiemDanh", "vitri"
  // the row 0-3): the menu rebuilt, the answer's "message", then DiemDanhOk.
  void NhanQuaDiemDanh();
  // Builds the check-in menu under the top layer from an answer's values.
  void LoadDiemDanh(const RequestJson& nhandiemdanh, int landiemdanh, bool diemdanh);

  // ---- the shard exchange ("MenuDoiManh"), through doimanh ------------------

  void OpenMenuDoiManh();
  void XemManhDoi() { doimanh.Xem(*this, namemanhchon); }
  void DoiManh() { doimanh.Doi(*this, namemanhchon); }
  void ExitDoiManh() { doimanh.Exit(*this); }

  // ---- what each screen supplies --------------------------------------------

  // The screen's button layer: the parent of the sub-screens it hosts (the
  // seal, the pearl stage); its own parent takes their pop-ups and flying
  // prizes. None unless the screen has one.
  virtual engine::SceneObject* GetGiaoDienNut1() const { return nullptr; }

  // Once, at creation, right after ins is set: the screen's own set-up.
  virtual void ABSAwake() = 0;
  // After a check-in reward was claimed, with the answer's "dataupdate".
  virtual void DiemDanhOk(const RequestJson& dataupdate) = 0;

 protected:
  void Awake() override;

  using MenuCache = std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>>;
  // The steps of a sub-menu cache, for the base's and for a screen's second
  // cache: the cached menu shown or hidden as `active` says, or a new copy
  // of the template folder + namemenu made at this screen's position,
  // cached, under parnet (this screen's object when null) at the parent's
  // position, shown or hidden. Null, with a warning, when the template is
  // missing.
  engine::SceneObject* CachedMenu(MenuCache& cache, const std::string& folder, const std::string& namemenu,
                                  engine::SceneObject* parnet, bool active);
  // Destroys and forgets the cached menu namemenu and frees what nothing
  // uses any more; nothing when it is not cached.
  static void DropMenu(MenuCache& cache, const std::string& namemenu);

 private:
  // The answer of a check-in request: the menu rebuilt from it, then the
  // action's own notice (and, for a claim, DiemDanhOk).
  enum class CheckIn { Open, Today, Claim };
  void CheckInAnswer(const RequestJson& answer, CheckIn action);
};

}  // namespace game
