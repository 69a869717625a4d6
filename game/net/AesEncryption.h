#pragma once
// The request cipher: AES-256 in CBC mode with PKCS7 padding over the UTF-8
// text, standard Base64 outside. Key and IV are rebuilt at every use from the
// two configured bases, a prefix of the session token and the request
// counter (KeyFor / IvFor); nothing is cached.

#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace game {

class AesEncryption {
 public:
  // Bases of the key (22 characters) and the IV (6): configuration values
  // (game::Configure). Secret: never log or show them.
  static inline std::string Keyyy;
  static inline std::string IVvvv;

  // c = the counter in decimal (a minus sign counts), p = the first 10 - len(c)
  // characters of the token (none from 10 digits on). Key = Keyyy + p + c,
  // IV = IVvvv + p + c: 32 and 16 characters.
  static std::string KeyFor(int counter, std::string_view token);
  static std::string IvFor(int counter, std::string_view token);

  // Under Session::keyAes and IVAes as they are now. Fails (never
  // throws) when the key or IV is not 32 / 16 bytes: missing configuration,
  // a token that is too short or not ASCII.
  static engine::Result<std::string> Encrypt(std::string_view plainText);
  // Fails on text that is not Base64, not whole blocks or made under another
  // key (bad padding). The bytes come back as they are (UTF-8 is the
  // reader's check: the JSON parser refuses anything else).
  static engine::Result<std::string> Decrypt(std::string_view cipherText);

  // The same under a given key and IV string.
  static engine::Result<std::string> Encrypt(std::string_view plainText, std::string_view key,
                                             std::string_view iv);
  static engine::Result<std::string> Decrypt(std::string_view cipherText, std::string_view key,
                                             std::string_view iv);
};

}  // namespace game
