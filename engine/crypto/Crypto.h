#pragma once
// Ciphers, digests and encodings over OpenSSL 3 EVP. Every operation that can
// fail on outside input returns a Result; none throws or crashes.

#include <cstddef>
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
// Refuses characters outside the alphabet (whitespace included), misplaced
// padding and lengths that are not a multiple of 4. Unused low bits of the last
// character are ignored, as the platform that wrote the stored values does.
Result<Bytes> Base64Decode(std::string_view text);

Bytes Md5(const Bytes& data);
Bytes Sha256(const Bytes& data);
Bytes Sha256(const void* data, std::size_t size);

// AES-256-CBC with PKCS7 padding. key: 32 bytes, iv: 16 bytes.
Result<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain);
Result<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher);

// Triple DES in ECB mode with PKCS7 padding. key: 16 bytes (two-key form:
// K1 K2 K1) or 24 bytes. Keys that collapse to single DES (K1 = K2, or K2 = K3,
// parity bits ignored) are refused as weak.
Result<Bytes> TripleDesEcbEncrypt(const Bytes& key, const Bytes& plain);
Result<Bytes> TripleDesEcbDecrypt(const Bytes& key, const Bytes& cipher);

}  // namespace engine::crypto
