#pragma once
// postSend: the envelope of an encrypted request.

#include <string>

namespace game {

struct postSend {
  postSend(std::string Data, std::string TaiKhoan);

  std::string data;      // Base64 ciphertext of the request text
  std::string taikhoan;  // account id, in clear

  // {"data": ..., "taikhoan": ...} in that order, both JSON strings; bytes
  // that are not UTF-8 are replaced by U+FFFD.
  std::string ToJson() const;
};

}  // namespace game
