#pragma once
// Ciphers, digests and encodings over OpenSSL 3 EVP. Every operation that can
// fail on outside input returns a Result; none throws or crashes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

Bytes ToBytes(std::string_view text);
std::string ToString(const Bytes& bytes);
std::string ToHex(const Bytes& bytes);

// Standard alphabet ("+", "/"), "=" padding, no line breaks.
std::string Base64Encode(const Bytes& bytes);
// Refuses characters outside the alphabet, bad padding and bad lengths.
Result<Bytes> Base64Decode(std::string_view text);

Bytes Md5(const Bytes& data);
Bytes Sha256(const Bytes& data);

// AES-256-CBC with PKCS7 padding. key: 32 bytes, iv: 16 bytes.
Result<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
Result<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

// Triple DES in ECB mode with PKCS7 padding. key: 16 bytes (two-key form:
// K1 K2 K1) or 24 bytes.
Result<Bytes> TripleDesEcbEncrypt(const Bytes& key, const Bytes& plain);
Result<Bytes> TripleDesEcbDecrypt(const Bytes& key, const Bytes& cipher);

}  // namespace engine::crypto
