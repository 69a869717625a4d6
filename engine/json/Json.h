#pragma once
// The engine's JSON reader: strict (RFC 8259, UTF-8 checked) and fast, read
// into a compact tree that keeps object members in order; and the compact
// writer of that tree. Answers, pushes, Socket.IO payloads, templates and
// scene files are read with it.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine::json {

// Nesting deeper than this is refused: the writers recurse.
inline constexpr int kMaxDepth = 256;

// Storage of object members and array elements. A parsed answer makes and
// frees dozens of blocks of the same few sizes, which malloc serves slowly:
// blocks of up to 2 KB freed on a thread are kept (up to 128 KB in all) and
// handed out again on that thread. Under AddressSanitizer a kept block is
// poisoned until it is handed out again.
void* AllocateBlock(std::size_t bytes);
void FreeBlock(void* block, std::size_t bytes) noexcept;

// Storage of a tree that is read, used and dropped whole (a template file
// read into objects): its blocks and long texts are cut from chunks of 32 KB
// instead of taking an allocation each (a larger one gets its own), and all
// of it is given back at once when the arena ends. A thread keeps up to 1 MB
// of given-back chunks for its next arena. Only Parse(text, arena) fills one.
class Arena {
 public:
  Arena() = default;
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // Bytes of the chunks it holds.
  std::size_t capacity() const { return capacity_; }

 private:
  friend void* AllocateBlock(std::size_t bytes);
  friend void FreeBlock(void* block, std::size_t bytes) noexcept;
  friend char* AllocateText(std::size_t bytes);
  friend void FreeText(char* text, std::size_t bytes) noexcept;
  friend class ArenaScope;

  void* Take(std::size_t bytes);
  bool Holds(const void* p) const;

  struct Chunk {
    char* data;
    std::size_t size;
  };
  std::vector<Chunk> chunks_;
  char* next_ = nullptr;
  char* end_ = nullptr;
  std::size_t capacity_ = 0;
};

// The heap storage of a JsonString longer than it keeps in place.
char* AllocateText(std::size_t bytes);
void FreeText(char* text, std::size_t bytes) noexcept;

template <class T>
struct BlockAllocator {
  using value_type = T;
  BlockAllocator() noexcept = default;
  template <class U>
  BlockAllocator(const BlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeBlock(p, n * sizeof(T)); }
  friend bool operator==(const BlockAllocator&, const BlockAllocator&) noexcept { return true; }
};

// Text of a value or a member name as the tree holds it: up to 23 bytes in
// place, longer texts in one allocation of their own.
class JsonString {
 public:
  static constexpr std::size_t kInPlace = 23;

  JsonString() noexcept = default;
  explicit JsonString(std::string_view text) { Place(text.data(), text.size(), false); }
  JsonString(const JsonString& other) : JsonString(other.view()) {}
  JsonString(JsonString&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kInPlace] = 0;
  }
  JsonString& operator=(const JsonString& other) {
    if (this != &other) *this = JsonString(other.view());
    return *this;
  }
  JsonString& operator=(JsonString&& other) noexcept {
    if (this != &other) {
      Free();
      std::memcpy(bytes_, other.bytes_, sizeof bytes_);
      other.bytes_[kInPlace] = 0;
    }
    return *this;
  }
  ~JsonString() { Free(); }

  std::string_view view() const {
    if (!OnHeap()) return {bytes_, static_cast<unsigned char>(bytes_[kInPlace])};
    const char* data = nullptr;
    std::size_t size = 0;
    std::memcpy(&data, bytes_, sizeof data);
    std::memcpy(&size, bytes_ + sizeof data, sizeof size);
    return {data, size};
  }
  std::string str() const { return std::string(view()); }
  std::size_t size() const {
    if (!OnHeap()) return static_cast<unsigned char>(bytes_[kInPlace]);
    std::size_t size = 0;
    std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
    return size;
  }
  // The first eight bytes of the text's storage, the unused ones unspecified:
  // every text has at least eight bytes of storage (a longer one is on the heap).
  std::uint64_t Prefix8() const {
    const char* data = bytes_;
    if (OnHeap()) std::memcpy(&data, bytes_, sizeof data);
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, data, sizeof bytes);
    return bytes;
  }
  // Equal sizes and first bytes before the full compare: member names of one
  // object mostly differ in their first byte, and the call to memcmp costs
  // more than these two checks.
  bool operator==(std::string_view text) const {
    const std::string_view mine = view();
    if (mine.size() != text.size()) return false;
    if (mine.empty()) return true;
    return mine[0] == text[0] && std::memcmp(mine.data(), text.data(), mine.size()) == 0;
  }

  // Replaces the text with the `size` bytes at `data`. With `slack`, at
  // least kInPlace bytes may be read from `data` whatever `size` is: a short
  // text is then copied in one fixed-size move.
  void Set(const char* data, std::size_t size, bool slack = false) {
    Free();
    Place(data, size, slack);
  }

 private:
  static constexpr char kOnHeap = static_cast<char>(0xFF);
  bool OnHeap() const { return bytes_[kInPlace] == kOnHeap; }
  // Set on an empty or freed string.
  void Place(const char* data, std::size_t size, bool slack) {
    if (size <= kInPlace) {
      if (slack) {
        std::memcpy(bytes_, data, kInPlace);  // one fixed-size move
      } else {
        std::memcpy(bytes_, data, size);
      }
      bytes_[kInPlace] = static_cast<char>(size);
      return;
    }
    char* heap = AllocateText(size);
    std::memcpy(heap, data, size);
    std::memcpy(bytes_, &heap, sizeof heap);
    std::memcpy(bytes_ + sizeof heap, &size, sizeof size);
    bytes_[kInPlace] = kOnHeap;
  }
  void Free() noexcept {
    if (!OnHeap()) return;
    char* heap = nullptr;
    std::size_t size = 0;
    std::memcpy(&heap, bytes_, sizeof heap);
    std::memcpy(&size, bytes_ + sizeof heap, sizeof size);
    FreeText(heap, size);
    bytes_[kInPlace] = 0;
  }

  // In place: the bytes, then their count in the last byte. On the heap:
  // the pointer and the size, kOnHeap in the last byte.
  alignas(8) char bytes_[kInPlace + 1] = {};
};

// One value of the tree: the JSON kinds,
// whole numbers kept signed (negative when read) or unsigned as they came,
// object members in order. Members and elements are held in place, texts
// as JsonString, so a parsed answer costs one allocation per object and
// array (and per text longer than JsonString keeps in place), not one per
// value.
class JsonValue {
 public:
  enum class Kind : std::uint8_t { Null, Bool, Int, Unsigned, Double, String, Object, Array };
  struct Member;
  using Object = std::vector<Member, BlockAllocator<Member>>;
  using Array = std::vector<JsonValue, BlockAllocator<JsonValue>>;

  JsonValue() noexcept {}
  explicit JsonValue(bool value) noexcept : kind_(Kind::Bool), bool_(value) {}
  explicit JsonValue(std::int64_t value) noexcept : kind_(Kind::Int), int_(value) {}
  explicit JsonValue(std::uint64_t value) noexcept : kind_(Kind::Unsigned), unsigned_(value) {}
  explicit JsonValue(double value) noexcept : kind_(Kind::Double), double_(value) {}
  explicit JsonValue(std::string_view text) : kind_(Kind::String), string_(text) {}
  explicit JsonValue(const char*) = delete;  // would be taken for a bool
  explicit JsonValue(Object members) noexcept;
  explicit JsonValue(Array elements) noexcept;
  JsonValue(const JsonValue& other);
  JsonValue(JsonValue&& other) noexcept { MoveFrom(other); }
  JsonValue& operator=(const JsonValue& other);
  JsonValue& operator=(JsonValue&& other) noexcept;
  ~JsonValue() { Reset(); }

  Kind kind() const { return kind_; }
  bool IsNull() const { return kind_ == Kind::Null; }
  bool IsString() const { return kind_ == Kind::String; }
  bool IsObject() const { return kind_ == Kind::Object; }
  bool IsArray() const { return kind_ == Kind::Array; }
  bool IsNumber() const {
    return kind_ == Kind::Int || kind_ == Kind::Unsigned || kind_ == Kind::Double;
  }
  // Members of an object, elements of an array, 0 for anything else.
  std::size_t Size() const;

  // The value of the kind asked for; only for that kind.
  bool Bool() const { return bool_; }
  std::int64_t Int() const { return int_; }
  std::uint64_t Unsigned() const { return unsigned_; }
  double Double() const { return double_; }
  std::string_view Str() const { return string_.view(); }
  const Object& Members() const { return object_; }
  Object& Members() { return object_; }
  const Array& Elements() const { return array_; }
  Array& Elements() { return array_; }

  // Turns this into an empty text, object or array and gives it.
  JsonString& MakeString();
  Object& MakeObject();
  Array& MakeArray();

  // Any number as a double.
  double NumberAsDouble() const;
  // The member named key of an object; nullptr when there is none or this
  // is no object.
  const JsonValue* Find(std::string_view key) const;
  JsonValue* Find(std::string_view key);

 private:
  void Reset() noexcept {
    if (kind_ == Kind::String) {
      string_.~JsonString();
    } else if (kind_ > Kind::String) {
      Destroy();
    }
    kind_ = Kind::Null;
  }
  void Destroy() noexcept;                          // of an object or an array
  void MoveFrom(JsonValue& other) noexcept;         // into a null or a destroyed value
  void CopyPlain(const JsonValue& other) noexcept;  // bool and number kinds

  Kind kind_ = Kind::Null;
  union {
    bool bool_;
    std::int64_t int_;
    std::uint64_t unsigned_;
    double double_;
    JsonString string_;
    Object object_;
    Array array_;
  };
};

struct JsonValue::Member {
  JsonString key;
  JsonValue value;
};

// Parses JSON text (UTF-8, one optional byte order mark at the start).
// Fails on malformed text and on nesting deeper than kMaxDepth, never
// throws; the failure names where the text stopped being JSON ("parse error
// at line 1, column 14: ...").
Result<JsonValue> Parse(std::string_view text);
// The same, with the tree held by `arena`: read-only and valid while the
// arena lives. It is never destroyed (the arena takes its storage back
// whole), so nothing may be moved out of it; copies are ordinary trees.
Result<const JsonValue*> Parse(std::string_view text, Arena& arena);

// Compact JSON with values as they are (1.0 for a whole double, null for one
// that is not finite).
std::string Write(const JsonValue& node);
void Write(const JsonValue& node, std::string& out);
// A JSON string literal of text (quotes and escapes; bad UTF-8 replaced by
// U+FFFD).
std::string Quote(std::string_view text);
void AppendQuoted(std::string_view text, std::string& out);

// Writes objects and arrays compactly, as Write does, and hands every other
// value to `scalar(value, out)`: for writers that keep the structure of the
// text and change how its leaves are written.
template <class Scalar>
void WriteStructure(const JsonValue& node, std::string& out, const Scalar& scalar) {
  switch (node.kind()) {
    case JsonValue::Kind::Object: {
      out += '{';
      bool first = true;
      for (const JsonValue::Member& m : node.Members()) {
        if (!first) out += ',';
        first = false;
        AppendQuoted(m.key.view(), out);
        out += ':';
        WriteStructure(m.value, out, scalar);
      }
      out += '}';
      return;
    }
    case JsonValue::Kind::Array: {
      out += '[';
      bool first = true;
      for (const JsonValue& e : node.Elements()) {
        if (!first) out += ',';
        first = false;
        WriteStructure(e, out, scalar);
      }
      out += ']';
      return;
    }
    default:
      scalar(node, out);
      return;
  }
}

}  // namespace engine::json
