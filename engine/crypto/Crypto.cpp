#include "engine/crypto/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <array>
#include <memory>

namespace engine::crypto {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a Base64 character, or -1.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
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
  std::size_t pad = 0;
  if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
  Bytes out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    std::uint32_t v = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const unsigned char c = static_cast<unsigned char>(text[i + j]);
      if (last && j >= 4 - pad) {
        // '=' only as the final one or two characters, checked by the pad count.
        v <<= 6;
        continue;
      }
      const int value = Base64Value(c);
      if (value < 0) {
        return Result<Bytes>::Fail(c == '=' ? "Base64: misplaced padding"
                                            : "Base64: character outside the alphabet");
      }
      v = (v << 6) | static_cast<std::uint32_t>(value);
    }
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (!last || pad < 2) out.push_back(static_cast<std::uint8_t>(v >> 8));
    if (!last || pad < 1) out.push_back(static_cast<std::uint8_t>(v));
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
