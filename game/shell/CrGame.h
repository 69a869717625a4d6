#pragma once
// The controller of the game scene (a component on the main camera object).
// This header holds its static helpers and the members the request road and
// the push channel use; the rest of the component grows here as the shell is
// built.

#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/data/reflection/Reflect.h"

namespace engine {
class SceneObject;
}

namespace game {

class CrGame : public engine::Component {
 public:
  // The first direct child of parnet named namechild, or null (also when
  // only a deeper descendant has that name, or parnet is null).
  static engine::SceneObject* FindObject(const engine::SceneObject* parnet,
                                         std::string_view namechild);

  // The same instant in Vietnam's time zone (UTC+7, no daylight saving).
  static engine::DateTime ConvertToVietnamTime(const engine::DateTime& currentTime);

  // A duration as "mm:ss", or "hh:mm:ss" from one hour on; each part has at
  // least two digits (3909 -> "01:05:09", 45.7 -> "00:45", 360000 ->
  // "100:00:00"). The seconds are rounded down.
  static std::string ParseTime(float secc);
  // Short amount for the battle statistics: below 1000 (negative values and
  // NaN included) the general form with up to 15 significant digits; from
  // 1000 on divided by 1000, 10^6, 10^9 or 10^12, written with at most two
  // decimals (pattern "0.##", trailing zeros dropped) and K, M, B or T:
  // 1.5K, 2M, 1.23M, 1000K for 999 999. Not GamIns::FormatCash: the two
  // differ in their decimals.
  static std::string FormatCash(double n);

  // The cipher of the stored credentials: Triple DES (ECB, PKCS7) under the
  // MD5 digest of the pass phrase as a two-key key, in standard Base64.
  // Values written by earlier versions read back unchanged. The pass phrase
  // is a configuration value; never log it.
  static engine::Result<std::string> EncryptString(std::string_view Message,
                                                   std::string_view Passphrase);
  // Fails on text that is not Base64, not whole cipher blocks, written under
  // another pass phrase (bad padding) or not decrypting to UTF-8.
  static engine::Result<std::string> DecryptString(std::string_view Message,
                                                   std::string_view Passphrase);

  // ---- game-scene controller: what the request road and the push channel use
  // (the rest of the component comes with the shell) ------------------------
 public:
  static void Reflect(engine::Reflector<CrGame>& r) {
    r.Field("panelLoadDao", &CrGame::panelLoadDao)
        .Field("menulogin", &CrGame::menulogin)
        .Field("menuload", &CrGame::menuload);
  }

  // The controller of the current game scene, set when it is created.
  static inline engine::Ref<CrGame> ins;

  // Base address of every web request to the game server: scheme "://"
  // host:port "/"; set by the push channel when it is created.
  std::string ServerName;
  // The small wait overlay, hidden by the request road after every answer.
  engine::Ref<engine::SceneObject> panelLoadDao;
  // The full loading screen.
  engine::Ref<engine::SceneObject> menulogin;
  // The loading overlay and its text (the text moves to the overlay's Text
  // control with the interface module).
  engine::Ref<engine::SceneObject> menuload;
  std::string txtLoad;

  // Shows (a) or hides the loading overlay and sets its text.
  void OnThongBao(bool a, std::string_view tb, bool btok) {
    if (menuload) menuload->SetActive(a);
    txtLoad = std::string(tb);
  }

 protected:
  void Awake() override { ins = this; }
  // ---- end of the request road's and push channel's members ---------------
};

}  // namespace game
