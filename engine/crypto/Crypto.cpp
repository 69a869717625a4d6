#include "engine/crypto/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <bit>
#include <cstring>
#include <memory>

namespace engine::crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::uint8_t kNotBase64 = 0xFF;

// Value of every byte as a Base64 character, kNotBase64 outside the alphabet.
constexpr std::array<std::uint8_t, 256> kBase64Values = [] {
  std::array<std::uint8_t, 256> table{};
  table.fill(kNotBase64);
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  return table;
}();

// The 6 bits of a character at position k of its group, already in their
// place among the group's three bytes (first byte lowest), so a group is the
// OR of four look-ups. Bytes outside the alphabet set the top byte.
using GroupTable = std::array<std::uint32_t, 256>;
constexpr GroupTable GroupTableFor(int k) {
  GroupTable table{};
  for (int c = 0; c < 256; ++c) {
    const std::uint8_t value = kBase64Values[static_cast<std::size_t>(c)];
    if (value == kNotBase64) {
      table[static_cast<std::size_t>(c)] = 0xFF000000u;
      continue;
    }
    const std::uint32_t bits = static_cast<std::uint32_t>(value) << (18 - 6 * k);  // big-endian
    table[static_cast<std::size_t>(c)] =
        ((bits >> 16) & 0xFF) | (bits & 0xFF00) | ((bits & 0xFF) << 16);
  }
  return table;
}
constexpr std::array<GroupTable, 4> kGroupTables = {GroupTableFor(0), GroupTableFor(1),
                                                    GroupTableFor(2), GroupTableFor(3)};

// Why a text whose length and padding count were accepted is refused: the
// first character (padding excluded) outside the alphabet decides.
Result<Bytes> Base64Refusal(std::string_view text, std::size_t pad) {
  for (std::size_t i = 0; i + pad < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (kBase64Values[c] == kNotBase64) {
      return Result<Bytes>::Fail(c == '=' ? "Base64: misplaced padding"
                                          : "Base64: character outside the alphabet");
    }
  }
  return Result<Bytes>::Fail("Base64: character outside the alphabet");
}

// EVP_CIPHER_CTX_free clears the context (key schedule included) before freeing it.
struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// A key buffer that is wiped when it goes out of scope.
struct KeyBuffer {
  std::array<std::uint8_t, 24> bytes{};
  ~KeyBuffer() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// One-shot cipher run with PKCS7 padding. `what` names the operation in errors.
Result<Bytes> RunCipher(const EVP_CIPHER* cipher, const std::uint8_t* key, const std::uint8_t* iv,
                        const Bytes& input, bool encrypt, const char* what) {
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return Result<Bytes>::Fail(std::string(what) + ": out of memory");
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key, iv, encrypt ? 1 : 0) != 1) {
    return Result<Bytes>::Fail(std::string(what) + ": cipher set-up refused");
  }
  EVP_CIPHER_CTX_set_padding(ctx.get(), 1);
  const int block = EVP_CIPHER_CTX_block_size(ctx.get());
  Bytes out(input.size() + static_cast<std::size_t>(block));
  int written = 0;
  if (!input.empty() && EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(),
                                         static_cast<int>(input.size())) != 1) {
    OPENSSL_cleanse(out.data(), out.size());
    return Result<Bytes>::Fail(std::string(what) + ": cipher failed");
  }
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) {
    OPENSSL_cleanse(out.data(), out.size());
    return Result<Bytes>::Fail(std::string(what) + (encrypt ? ": cipher failed" : ": bad padding"));
  }
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(tail));
  return Result<Bytes>::Ok(std::move(out));
}

// Triple DES keys whose halves coincide collapse to single DES; the platform the
// stored values come from refuses them, and so do we. Parity bits are ignored.
bool SameDesKey(const std::uint8_t* a, const std::uint8_t* b) {
  for (int i = 0; i < 8; ++i) {
    if ((a[i] & 0xFE) != (b[i] & 0xFE)) return false;
  }
  return true;
}

Result<Bytes> TripleDes(const Bytes& key, const Bytes& input, bool encrypt) {
  const char* what = encrypt ? "TripleDES encrypt" : "TripleDES decrypt";
  if (key.size() != 16 && key.size() != 24) {
    return Result<Bytes>::Fail(std::string(what) + ": key must be 16 or 24 bytes");
  }
  KeyBuffer k;
  std::copy(key.begin(), key.begin() + 16, k.bytes.begin());
  if (key.size() == 24) {
    std::copy(key.begin() + 16, key.end(), k.bytes.begin() + 16);
  } else {
    std::copy(key.begin(), key.begin() + 8, k.bytes.begin() + 16);  // K1 K2 K1
  }
  if (SameDesKey(k.bytes.data(), k.bytes.data() + 8) ||
      SameDesKey(k.bytes.data() + 8, k.bytes.data() + 16)) {
    return Result<Bytes>::Fail(std::string(what) + ": weak key");
  }
  if (!encrypt && (input.empty() || input.size() % 8 != 0)) {
    return Result<Bytes>::Fail(std::string(what) + ": length is not a multiple of the block");
  }
  return RunCipher(EVP_des_ede3_ecb(), k.bytes.data(), nullptr, input, encrypt, what);
}

Result<Bytes> Aes(const Bytes& key, const Bytes& iv, const Bytes& input, bool encrypt) {
  const char* what = encrypt ? "AES encrypt" : "AES decrypt";
  if (key.size() != 32) return Result<Bytes>::Fail(std::string(what) + ": key must be 32 bytes");
  if (iv.size() != 16) return Result<Bytes>::Fail(std::string(what) + ": iv must be 16 bytes");
  if (!encrypt && (input.empty() || input.size() % 16 != 0)) {
    return Result<Bytes>::Fail(std::string(what) + ": length is not a multiple of the block");
  }
  return RunCipher(EVP_aes_256_cbc(), key.data(), iv.data(), input, encrypt, what);
}

Bytes Digest(const EVP_MD* md, const void* data, std::size_t size) {
  Bytes out(static_cast<std::size_t>(EVP_MD_get_size(md)));
  unsigned int len = 0;
  // EVP_Digest creates, uses and frees its own context on every path.
  if (EVP_Digest(data, size, out.data(), &len, md, nullptr) != 1) return {};
  out.resize(len);
  return out;
}

}  // namespace

Bytes ToBytes(std::string_view text) {
  return Bytes(text.begin(), text.end());
}

std::string ToString(const Bytes& bytes) {
  return std::string(bytes.begin(), bytes.end());
}

std::string ToHex(const Bytes& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

std::string Base64Encode(const Bytes& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(kAlphabet[(v >> 6) & 63]);
    out.push_back(kAlphabet[v & 63]);
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t v = bytes[i] << 16;
    if (rest == 2) v |= bytes[i + 1] << 8;
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

Result<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return Result<Bytes>::Fail("Base64: length is not a multiple of 4");
  if (text.empty()) return Result<Bytes>::Ok({});
  // '=' only as the final one or two characters: one found anywhere else is
  // refused below as a character outside the alphabet.
  const std::size_t pad = text.back() != '=' ? 0 : text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t groups = text.size() / 4;
  Bytes out(groups * 3 - pad);
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  std::uint8_t* o = out.data();
  const auto group = [](const unsigned char* g) {
    return kGroupTables[0][g[0]] | kGroupTables[1][g[1]] | kGroupTables[2][g[2]] |
           kGroupTables[3][g[3]];
  };
  const unsigned char* const whole = in + (pad == 0 ? groups : groups - 1) * 4;
  const unsigned char* quick = in;  // groups up to here store four bytes at once
  if constexpr (std::endian::native == std::endian::little) {
    // The fourth byte is overwritten by the next group; the last whole group
    // has no next one when there is no padded group.
    quick = pad == 0 && whole != in ? whole - 4 : whole;
  }
  for (; in != quick; in += 4, o += 3) {
    const std::uint32_t v = group(in);
    if (v > 0xFFFFFFu) return Base64Refusal(text, pad);
    std::memcpy(o, &v, 4);
  }
  for (; in != whole; in += 4, o += 3) {
    const std::uint32_t v = group(in);
    if (v > 0xFFFFFFu) return Base64Refusal(text, pad);
    o[0] = static_cast<std::uint8_t>(v);
    o[1] = static_cast<std::uint8_t>(v >> 8);
    o[2] = static_cast<std::uint8_t>(v >> 16);
  }
  if (pad != 0) {
    // The last group: two or three characters, then the padding. Unused low
    // bits of its last character are dropped.
    const std::uint32_t a = kBase64Values[in[0]];
    const std::uint32_t b = kBase64Values[in[1]];
    const std::uint32_t c = pad == 1 ? kBase64Values[in[2]] : 0;
    if (((a | b | c) & 0x80) != 0) return Base64Refusal(text, pad);
    const std::uint32_t v = (a << 18) | (b << 12) | (c << 6);
    o[0] = static_cast<std::uint8_t>(v >> 16);
    if (pad == 1) o[1] = static_cast<std::uint8_t>(v >> 8);
  }
  return Result<Bytes>::Ok(std::move(out));
}

Bytes Md5(const Bytes& data) {
  return Digest(EVP_md5(), data.data(), data.size());
}

Bytes Sha256(const Bytes& data) {
  return Sha256(data.data(), data.size());
}

Bytes Sha256(const void* data, std::size_t size) {
  return Digest(EVP_sha256(), data, size);
}

Result<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain) {
  return Aes(key, iv, plain, true);
}

Result<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher) {
  return Aes(key, iv, cipher, false);
}

Result<Bytes> TripleDesEcbEncrypt(const Bytes& key, const Bytes& plain) {
  return TripleDes(key, plain, true);
}

Result<Bytes> TripleDesEcbDecrypt(const Bytes& key, const Bytes& cipher) {
  return TripleDes(key, cipher, false);
}

}  // namespace engine::crypto
