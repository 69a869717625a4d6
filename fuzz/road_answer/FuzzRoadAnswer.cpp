// An answer body of the request road, as NetworkManager reads it: Base64,
// AES-256-CBC under the session's key, then the JSON of a RequestJson.
// The first byte picks the form of the rest: even, the body as received;
// odd, the plain answer, encrypted here under the same fixed test key so
// that the reader behind the cipher gets arbitrary text too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/net/AesEncryption.h"
#include "game/net/RequestJson.h"

namespace {

// A test key and IV of the right lengths (32 and 16 characters); no
// configured value.
constexpr std::string_view kKey = "fuzz-key-0123456789abcdefghijklm";
constexpr std::string_view kIv = "fuzz-iv-01234567";
static_assert(kKey.size() == 32 && kIv.size() == 16);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool encryptFirst = (data[0] & 1) != 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);

  std::string body(rest);
  if (encryptFirst) {
    auto cipher = game::AesEncryption::Encrypt(rest, kKey, kIv);
    if (!cipher) std::abort();  // any text encrypts under a key of the right size
    body = std::move(cipher).value();
  }
  auto plain = game::AesEncryption::Decrypt(body, kKey, kIv);
  if (!plain) {
    if (encryptFirst) std::abort();  // our own cipher text must decrypt
    return 0;
  }
  if (encryptFirst && *plain != rest) std::abort();
  auto answer = game::RequestJson::Parse(*plain);
  if (!answer) return 0;
  (void)(*answer)["solanrequest"].AsInt();
  (void)(*answer)["status"].AsString();
  (void)answer->ToString();
  return 0;
}
