#pragma once
// The earlier dragon-ball screen (menu "MenuEvent7VienNgocRong"), a member
// of the earlier screens' frame: it loads with "GetDataEventRongThan" every
// time it is shown (the answer read without a status test, quests at its
// top level).
//
// The player spins a lucky wheel ("QuayEvent"; free spins first, then spins
// bought for 30 diamonds through the confirm dialog, "MuaLuot"); the server
// picks the prize and the wheel only shows it by blinking its slot. Every
// spin counts towards the accumulated-spin track ("NhanQuaTichLuy"). Holding
// the seven balls "NgocRong1Sao".."NgocRong7Sao" lets the player summon the
// divine dragon (a local effect) and take one wish ("XeminfoitemRongThan"
// shows it, "NhanDieuUocRongThan" takes it and uses the seven balls up).
// Around it: the quest lines, the exchange paid with balls of two to seven
// stars and the gold and silver dragon summon.
//
// Panels (children of the screen): 0 the main panel (0/1/0/0 the spins made,
// 0/2/1 the free spins, 0/3 a control that is off while the wheel turns),
// 1 the quests, 2 the summon panel (2/0/0 the seven ball pictures, 2/0/1 the
// summon button), 3 the summon effect, 4 the wish panel (4/0 its effect,
// 4/1 the wish text, 4/3 the confirm button), 5 the exchange (its cost
// pop-up YeuCauNgocRong: six cost lines, the button at child 6), 6 the gold
// and silver dragon summon.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/events/earlier/EventFrame.h"
#include "game/events/earlier/Widgets.h"

namespace game::earlier {

class Event7VienNgocRong : public engine::Component {
 public:
  static void Reflect(engine::Reflector<Event7VienNgocRong>& r);
  static constexpr const char* kMenu = "MenuEvent7VienNgocRong";
  static constexpr const char* kBuyQuestion = "Bạn muốn mua thêm lượt bằng 30 kim cương?";
  static constexpr const char* kWishPrompt = "Hãy chọn điều ước ngươi muốn...";
  // The wheel: flashes on the slots 0..kFlashSlots-1, each lit kFlash s;
  // then the prize slot blinks kBlinks times, lit and unlit kBlink s each.
  static constexpr int kFlashes = 60;
  static constexpr int kFlashSlots = 11;
  static constexpr float kFlash = 0.05f;
  static constexpr int kBlinks = 7;
  static constexpr float kBlink = 0.1f;
  // The track's bar is full at this many spins.
  static constexpr float kFullTrack = 300;
  static constexpr int kBalls = 7;
  // The summon effect, then the wish panel's own effect.
  static constexpr float kSummonEffect = 3.5f;
  static constexpr float kWishEffect = 1.0f;
  static constexpr int kWishFont = 40;
  static constexpr int kPromptFont = 50;

  static FrameRecord Frame();

  Event7VienNgocRong();

  // Set on the template.
  engine::Ref<engine::SceneObject> AllMay, contentQua, Allnhiemvu, ContentManh, ObjectManh, YeuCauNgocRong, MocQua;
  engine::SpritePtr spriteMayTrang, spriteMayVang, sprite1, sprite2;
  engine::SpritePtr sprirehopquachuanhan, sprirehopquaduocnhan, sprirehopquadanhan;

  EventFrame frame;
  Exchange doimanh;
  Summon trieuhoi;
  Track tichluy;

  // ---- button handlers ----
  void Quay();
  void MuaLuotQuay();
  void NhanQuaTichLuy() { tichluy.Claim(); }
  void OpenMenuTrieuHoiRong();
  void TrieuHoiRongThan();
  void XemItemRongThan();
  void NhanSkill(std::string skillnhan);
  VELMORA_EARLIER_EXCHANGE_METHODS(doimanh, trieuhoi)
  void VeNha() { frame.VeNha(); }

  // The spins made and the accumulated-spin track.
  void LoadSoLanQuay(float solanquay, const RequestJson& states);

 protected:
  void Awake() override { frame.Awake(); }
  void OnEnable() override;
  void OnDisable() override { frame.OnDisable(); }

 private:
  bool Loaded(const RequestJson& answer);
  void FreeSpins(const RequestJson& answer, bool free);
  // LoadSoLanQuay from an answer's "solanquaymay" and "quaTichLuy"; false
  // (nothing drawn, logged) when the count is no number.
  bool SpinCount(const RequestJson& answer);
  void Spun(const RequestJson& answer);
  engine::Routine Wheel(std::string prize, RequestJson answer);
  engine::Routine Summoning();
  engine::SceneObject* WishConfirm() const;
  // The spin button pressed last, kept off while its spin runs.
  engine::Ref<engine::SceneObject> spinButton_;
};

}  // namespace game::earlier
