#pragma once
// The controller of the game scene. This header holds its static helpers;
// the component itself grows here as the shell is built.

#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Result.h"

namespace engine {
class SceneObject;
}

namespace game {

class CrGame {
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
};

}  // namespace game
