#pragma once
// The limited-time offers screen (menu "MenuSuKienGioiHan"): the tabs of a
// time-limited event, each either a mission list (finished missions are
// claimed) or an exchange shop (an event currency traded for items). It
// talks to the game server only over plain GETs (PlainRequest::GameGet):
//
//   GetDataEventGioiHan/taikhoan/<id>                        when first shown
//   OpenTabSkGioiHan/taikhoan/<id>/tab/<index>               DoiTab
//   DoiQuaGioiHan/taikhoan/<id>/tab/<tab>/namequa/<offer>    DoiQua
//   NhanQuaGioiHan/taikhoan/<id>/tab/<tab>/vitri/<row>       NhanQua
//
// every value a percent-encoded path segment. Answers are JSON with "status"
// "ok" on success; any other status is shown as a quick notice, a transfer
// failure or an answer that is not JSON as "Lỗi" ("Lỗi khi tải dữ liệu." for
// the first load, which also closes the screen). The wait overlay is hidden
// after every answer.
//
// Template layout: child 0 the main panel (hidden until filled); its child 2
// the mission panel, child 3 the exchange panel, each with the banner image
// as child 0 (whose child 0 is the time text); the exchange panel's child 1
// the currency bar (child 1 its text). Row templates are child 0 of the
// parents of contentbtn, contentnhiemvu and contentqua.
//
// The two static picture loaders run on the game shell (CrGame), so a
// download outlives the screen; a picture whose image is gone by then, or
// that does not decode, is dropped.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/data/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "game/net/RequestJson.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

struct PlainAnswer;

class SuKienGioiHan : public engine::Component {
 public:
  static void Reflect(engine::Reflector<SuKienGioiHan>& r);

  static constexpr const char* kMenu = "MenuSuKienGioiHan";
  static constexpr float kNotice = 2;  // seconds a quick notice stays up

  engine::Ref<engine::SceneObject> contentbtn;      // tab buttons
  engine::Ref<engine::SceneObject> contentnhiemvu;  // mission rows
  engine::Ref<engine::SceneObject> contentqua;      // exchange rows
  engine::SpritePtr btndachon, btnchuachon;         // tab picture selected / not
  engine::SpritePtr odeitemhong;                    // background of a "hong" offer
  std::vector<engine::SpritePtr> alltuchat;         // reward frames, named by quality
  std::uint8_t tab = 0;                             // the selected tab

  // Button handlers; the tapped control is the event system's selection.
  void DoiTab();
  void DoiQua();
  void NhanQua();
  void Exit();

  // Rebuilds the main panel from a screen or tab answer.
  void LoadTab(const RequestJson& answer);

  // Puts the picture at the absolute address link (http or https only) on
  // img, then shows img. Other addresses leave img as it is.
  static void LoadImage(const std::string& link, engine::Ref<engine::Image> img);
  // Puts picture namefile of folder namefolder of the main server on img at
  // the picture's native size.
  static void LoadImage(const std::string& namefolder, const std::string& namefile,
                        engine::Ref<engine::Image> img);
  // True for an http or https address (any letter case of the scheme).
  static bool IsWebAddress(const std::string& link);

 protected:
  void Start() override;

 private:
  engine::SceneObject* MainPanel() const;
  engine::SceneObject* MissionPanel() const;
  engine::SceneObject* ExchangePanel() const;
  engine::SceneObject* CurrencyText() const;
  void FillTabButtons(const RequestJson& tabs);
  void FillBanner(engine::SceneObject* panel, const RequestJson& answer);
  void AddMission(int a, const RequestJson& mission, const RequestJson& rewards,
                  std::vector<engine::SceneObject*>& claimed);
  void AddOffer(const RequestJson& offer);
  void SetFrame(engine::SceneObject* frame, const std::string& tuchat) const;

  static engine::Routine Download(std::string url, engine::Ref<engine::Image> img, bool nativeSize);
};

}  // namespace game
