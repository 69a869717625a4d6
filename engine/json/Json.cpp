#include "engine/json/Json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <new>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/json/detail/Grammar.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_JSON_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_JSON_ASAN 1
#endif
#endif
#ifdef VELMORA_JSON_ASAN
#include <sanitizer/asan_interface.h>
// A kept block may not be touched until it is handed out again.
#define VELMORA_HIDE_BLOCK(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define VELMORA_SHOW_BLOCK(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define VELMORA_HIDE_BLOCK(p, n) ((void)(p), (void)(n))
#define VELMORA_SHOW_BLOCK(p, n) ((void)(p), (void)(n))
#endif

namespace engine::json {

using Json = nlohmann::ordered_json;
using namespace detail;

namespace {

// Blocks of 64, 128, ... 2048 bytes; a request is served by the smallest
// class that holds it.
constexpr std::size_t kBlockClasses = 6;
constexpr std::size_t kSmallestBlock = 64;
constexpr std::size_t kKeptBytes = 128 * 1024;

// Arena chunks: of one size, kept for reuse (below the size from which
// malloc maps memory of its own, so a chunk it gets back is handed out again
// without new pages). A request of kOwnChunkFrom bytes or more gets a chunk
// of its own, given back when the arena ends.
constexpr std::size_t kArenaChunk = 32 * 1024;
constexpr std::size_t kOwnChunkFrom = 4 * 1024;
constexpr std::size_t kSpareChunks = 32;

// A thread's kept blocks, one list per class. Plain data, so it is usable
// until its thread ends: trees freed after the thread's cleanup (a static
// one at exit) give their blocks straight back.
struct KeptBlocks {
  struct Free {
    Free* next;
  };
  Free* heads[kBlockClasses];
  std::size_t bytes;
  Free* spareChunks;  // of arenas, kArenaChunk bytes each
  std::size_t spareCount;
  bool cleanupArmed;
  bool closed;
};

thread_local KeptBlocks tKept{};

// Gives the kept blocks back when the thread ends.
struct KeptBlocksCleanup {
  ~KeptBlocksCleanup() {
    for (std::size_t c = 0; c < kBlockClasses; ++c) {
      while (KeptBlocks::Free* block = tKept.heads[c]) {
        VELMORA_SHOW_BLOCK(block, kSmallestBlock << c);
        tKept.heads[c] = block->next;
        ::operator delete(block, kSmallestBlock << c);
      }
    }
    while (KeptBlocks::Free* chunk = tKept.spareChunks) {
      VELMORA_SHOW_BLOCK(chunk, kArenaChunk);
      tKept.spareChunks = chunk->next;
      ::operator delete(chunk, kArenaChunk);
    }
    tKept.bytes = 0;
    tKept.spareCount = 0;
    tKept.closed = true;
  }
};

// Makes sure the thread's kept blocks and chunks are given back when it ends.
void ArmKeptBlocksCleanup(KeptBlocks& kept) {
  if (kept.cleanupArmed) return;
  thread_local KeptBlocksCleanup cleanup;  // constructed here, run at thread end
  kept.cleanupArmed = true;
}

// The class of a request, or kBlockClasses when it is too large to keep.
std::size_t BlockClass(std::size_t bytes) {
  std::size_t c = 0;
  while (c < kBlockClasses && (kSmallestBlock << c) < bytes) ++c;
  return c;
}

// The arena that the tree being read on this thread takes its storage
// from (Parse with an arena), or null.
thread_local Arena* tArena = nullptr;

constexpr std::size_t kArenaAlign = 8;  // of every member, element and text

}  // namespace

// Makes `arena` the one this thread's tree storage comes from while it lives.
class ArenaScope {
 public:
  explicit ArenaScope(Arena& arena) : previous_(tArena) { tArena = &arena; }
  ~ArenaScope() { tArena = previous_; }
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

  // A null value in the arena for a text to be read into.
  static JsonValue* Root(Arena& arena) { return new (arena.Take(sizeof(JsonValue))) JsonValue(); }

 private:
  Arena* previous_;
};

Arena::~Arena() {
  KeptBlocks& kept = tKept;
  for (const Chunk& c : chunks_) {
    if (c.size == kArenaChunk && !kept.closed && kept.spareCount < kSpareChunks) {
      VELMORA_SHOW_BLOCK(c.data, sizeof(KeptBlocks::Free));
      auto* spare = reinterpret_cast<KeptBlocks::Free*>(c.data);
      spare->next = kept.spareChunks;
      // The link stays readable for the leak checker, as for kept blocks.
      VELMORA_HIDE_BLOCK(c.data + sizeof *spare, c.size - sizeof *spare);
      kept.spareChunks = spare;
      ++kept.spareCount;
      ArmKeptBlocksCleanup(kept);
      continue;
    }
    VELMORA_SHOW_BLOCK(c.data, c.size);
    ::operator delete(c.data, c.size);
  }
}

void* Arena::Take(std::size_t bytes) {
  bytes = (bytes + kArenaAlign - 1) & ~(kArenaAlign - 1);
  if (static_cast<std::size_t>(end_ - next_) >= bytes) {
    void* taken = next_;
    next_ += bytes;
    VELMORA_SHOW_BLOCK(taken, bytes);
    return taken;
  }
  if (bytes >= kOwnChunkFrom) {  // the current chunk goes on being cut
    auto* own = static_cast<char*>(::operator new(bytes));
    chunks_.push_back({own, bytes});
    capacity_ += bytes;
    return own;
  }
  KeptBlocks& kept = tKept;
  char* data = nullptr;
  if (KeptBlocks::Free* spare = kept.spareChunks) {
    kept.spareChunks = spare->next;
    --kept.spareCount;
    data = reinterpret_cast<char*>(spare);
  } else {
    data = static_cast<char*>(::operator new(kArenaChunk));
  }
  chunks_.push_back({data, kArenaChunk});
  capacity_ += kArenaChunk;
  VELMORA_HIDE_BLOCK(data, kArenaChunk);  // shown as it is handed out
  next_ = data + bytes;
  end_ = data + kArenaChunk;
  VELMORA_SHOW_BLOCK(data, bytes);
  return data;
}

bool Arena::Holds(const void* p) const {
  const auto* byte = static_cast<const char*>(p);
  for (auto c = chunks_.rbegin(); c != chunks_.rend(); ++c) {  // a block just replaced is recent
    if (byte >= c->data && byte < c->data + c->size) return true;
  }
  return false;
}

char* AllocateText(std::size_t bytes) {
  if (Arena* arena = tArena) return static_cast<char*>(arena->Take(bytes));
  return new char[bytes];
}

void FreeText(char* text, std::size_t) noexcept {
  if (Arena* arena = tArena; arena && arena->Holds(text)) return;  // goes with the arena
  delete[] text;
}

void* AllocateBlock(std::size_t bytes) {
  if (Arena* arena = tArena) return arena->Take(bytes);
  const std::size_t c = BlockClass(bytes);
  if (c == kBlockClasses) return ::operator new(bytes);
  const std::size_t size = kSmallestBlock << c;
  KeptBlocks& kept = tKept;
  if (KeptBlocks::Free* block = kept.heads[c]) {
    VELMORA_SHOW_BLOCK(block, size);
    kept.heads[c] = block->next;
    kept.bytes -= size;
    return block;
  }
  return ::operator new(size);
}

void FreeBlock(void* block, std::size_t bytes) noexcept {
  if (Arena* arena = tArena; arena && arena->Holds(block)) return;  // goes with the arena
  const std::size_t c = BlockClass(bytes);
  if (c == kBlockClasses) {
    ::operator delete(block, bytes);
    return;
  }
  const std::size_t size = kSmallestBlock << c;
  KeptBlocks& kept = tKept;
  if (kept.closed || kept.bytes + size > kKeptBytes) {
    ::operator delete(block, size);
    return;
  }
  ArmKeptBlocksCleanup(kept);
  auto* free = static_cast<KeptBlocks::Free*>(block);
  free->next = kept.heads[c];
  kept.heads[c] = free;
  kept.bytes += size;
  // The link stays readable: the leak checker follows it to the blocks
  // behind (it skips poisoned memory and would report them lost).
  VELMORA_HIDE_BLOCK(free + 1, size - sizeof *free);
}

JsonValue::JsonValue(Object members) noexcept : kind_(Kind::Object) {
  new (&object_) Object(std::move(members));
}

JsonValue::JsonValue(Array elements) noexcept : kind_(Kind::Array) {
  new (&array_) Array(std::move(elements));
}

JsonValue::JsonValue(const JsonValue& other) {
  switch (other.kind_) {
    case Kind::String:
      new (&string_) JsonString(other.string_);
      break;
    case Kind::Object:
      new (&object_) Object(other.object_);
      break;
    case Kind::Array:
      new (&array_) Array(other.array_);
      break;
    default:
      CopyPlain(other);
      break;
  }
  kind_ = other.kind_;
}

void JsonValue::CopyPlain(const JsonValue& other) noexcept {
  switch (other.kind_) {
    case Kind::Bool:
      bool_ = other.bool_;
      break;
    case Kind::Int:
      int_ = other.int_;
      break;
    case Kind::Unsigned:
      unsigned_ = other.unsigned_;
      break;
    case Kind::Double:
      double_ = other.double_;
      break;
    default:
      break;
  }
}

JsonValue& JsonValue::operator=(const JsonValue& other) {
  if (this != &other) *this = JsonValue(other);
  return *this;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  if (this == &other) return *this;
  // other may lie inside this value: take it out before this is cleared.
  JsonValue taken(std::move(other));
  Reset();
  MoveFrom(taken);
  return *this;
}

void JsonValue::MoveFrom(JsonValue& other) noexcept {
  switch (other.kind_) {
    case Kind::String:
      new (&string_) JsonString(std::move(other.string_));
      break;
    case Kind::Object:
      new (&object_) Object(std::move(other.object_));
      break;
    case Kind::Array:
      new (&array_) Array(std::move(other.array_));
      break;
    default:
      CopyPlain(other);
      break;
  }
  kind_ = other.kind_;
}

void JsonValue::Destroy() noexcept {
  switch (kind_) {
    case Kind::Object:
      object_.~Object();
      break;
    case Kind::Array:
      array_.~Array();
      break;
    default:
      break;
  }
}

JsonString& JsonValue::MakeString() {
  if (kind_ != Kind::Null) Reset();
  new (&string_) JsonString();
  kind_ = Kind::String;
  return string_;
}

JsonValue::Object& JsonValue::MakeObject() {
  if (kind_ != Kind::Null) Reset();
  new (&object_) Object();
  kind_ = Kind::Object;
  return object_;
}

JsonValue::Array& JsonValue::MakeArray() {
  if (kind_ != Kind::Null) Reset();
  new (&array_) Array();
  kind_ = Kind::Array;
  return array_;
}

std::size_t JsonValue::Size() const {
  if (IsObject()) return Members().size();
  if (IsArray()) return Elements().size();
  return 0;
}

double JsonValue::NumberAsDouble() const {
  switch (kind()) {
    case Kind::Int:
      return static_cast<double>(Int());
    case Kind::Unsigned:
      return static_cast<double>(Unsigned());
    case Kind::Double:
      return Double();
    default:
      return 0.0;
  }
}

const JsonValue* JsonValue::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (const Member& m : Members()) {
    if (m.key == key) return &m.value;
  }
  return nullptr;
}

JsonValue* JsonValue::Find(std::string_view key) {
  return const_cast<JsonValue*>(std::as_const(*this).Find(key));
}

namespace {

// A number equal for equal member names, and for names of at most seven
// bytes on little-endian machines equal only for equal names.
std::uint64_t Fingerprint(const JsonString& name) {
  const std::size_t size = name.size();
  std::uint64_t print = static_cast<std::uint64_t>(size < 255 ? size : 255) << 56;
  if constexpr (std::endian::native == std::endian::little) {
    const std::size_t kept = size < 7 ? size : 7;
    if (kept != 0) print |= name.Prefix8() & (~0ULL >> (64 - 8 * kept));
  }
  return print;
}

bool FingerprintIsExact(std::size_t size) {
  return std::endian::native == std::endian::little && size <= 7;
}

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Whether a number that the conversion found out of range lies above the
// largest double (refused) rather than below the smallest one (it reads as
// zero). Out of range means a decimal exponent far past 300 either way, so
// the sign of that exponent decides.
bool AboveRange(const unsigned char* p, const unsigned char* end) {
  if (*p == '-') ++p;
  long long lead = 0;  // decimal exponent of the first digit that is not 0
  bool found = false;
  for (; p != end && IsDigit(*p); ++p) {
    if (found) {
      ++lead;
    } else if (*p != '0') {
      found = true;
    }
  }
  if (p != end && *p == '.') {
    long long zeros = 0;
    for (++p; p != end && IsDigit(*p); ++p) {
      if (found) continue;
      if (*p == '0') {
        ++zeros;
      } else {
        found = true;
        lead = -(zeros + 1);
      }
    }
  }
  long long exponent = 0;
  bool negative = false;
  if (p != end && (*p == 'e' || *p == 'E')) {
    ++p;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    for (; p != end && IsDigit(*p); ++p) {
      exponent = std::min<long long>(exponent * 10 + (*p - '0'), 1'000'000'000'000LL);
    }
  }
  return found && lead + (negative ? -exponent : exponent) > 0;
}

// Where the members of an object being read are found by name once there
// are many of them: open addressing over their positions.
class MemberIndex {
 public:
  // Position of the member named key, or npos.
  std::size_t Find(const JsonValue::Object& members, std::string_view key) const {
    if (slots_.empty()) return std::string::npos;
    for (std::size_t i = Slot(key);; i = (i + 1) & (slots_.size() - 1)) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) return std::string::npos;
      if (members[slot - 1].key == key) return slot - 1;
    }
  }
  // Notes the member just added last.
  void Added(const JsonValue::Object& members) {
    if (members.size() * 2 > slots_.size()) {
      slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), 0);
      for (std::size_t k = 0; k < members.size(); ++k) Put(members[k].key.view(), k);
    } else {
      Put(members.back().key.view(), members.size() - 1);
    }
  }

 private:
  std::size_t Slot(std::string_view key) const {
    return std::hash<std::string_view>{}(key) & (slots_.size() - 1);
  }
  void Put(std::string_view key, std::size_t position) {
    std::size_t i = Slot(key);
    while (slots_[i] != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = static_cast<std::uint32_t>(position + 1);
  }
  std::vector<std::uint32_t> slots_;  // 1 + position; 0 for an empty slot
};

// Strict JSON (RFC 8259, UTF-8, one optional byte order mark at the start)
// read straight into its place in the tree: a container is made where it
// belongs and its members are read into it, so nothing is moved after it
// is read. The depth of a value is the number of arrays and objects around
// it.
class Parser {
 public:
  // `compact` for a tree in an arena: one that takes less room is walked
  // faster, and a block outgrown there costs no more than its bytes, so
  // objects and arrays start with room for fewer members and elements.
  explicit Parser(std::string_view text, bool compact = false)
      : begin_(reinterpret_cast<const unsigned char*>(text.data())),
        p_(begin_),
        end_(p_ + text.size()),
        firstMembers_(compact ? 4 : 8),
        firstElements_(compact ? 2 : 4) {}

  Result<JsonValue> Document() {
    JsonValue root;
    if (Read(root)) return Result<JsonValue>::Ok(std::move(root));
    return Result<JsonValue>::Fail(Error());
  }

  // The whole text into root (null before the call).
  bool Read(JsonValue& root) {
    if (end_ - p_ >= 3 && p_[0] == 0xEF && p_[1] == 0xBB && p_[2] == 0xBF) p_ += 3;
    SkipSpace();
    if (!Value(root, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

  // Why Read failed.
  std::string Error() const {
    return Where() + (tooDeep_ ? "nested too deeply" : "not valid JSON");
  }

 private:
  static constexpr std::size_t kLinearMembers = 16;

  // "parse error at line L, column C: " of the byte where reading stopped
  // (both counted from 1, columns in bytes).
  std::string Where() const {
    std::size_t line = 1;
    const unsigned char* lineStart = begin_;
    for (const unsigned char* q = begin_; q != p_; ++q) {
      if (*q == '\n') {
        ++line;
        lineStart = q + 1;
      }
    }
    return "parse error at line " + std::to_string(line) + ", column " +
           std::to_string(p_ - lineStart + 1) + ": ";
  }

  // The hot paths below are forced inline; their rare parts are not.
  [[gnu::always_inline]] void SkipSpace() {
    if (p_ == end_ || *p_ > ' ') return;  // compact text: nothing to skip
    if (*p_ == ' ' && end_ - p_ > 1 && p_[1] > ' ') {  // one space, as after ':' and ','
      ++p_;
      return;
    }
    SkipSomeSpace();
  }

  [[gnu::noinline]] void SkipSomeSpace() {
    const unsigned char* p = p_;
    while (p != end_ && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
    p_ = p;
  }

  bool Deeper(int depth) {
    if (depth <= kMaxDepth) return false;
    tooDeep_ = true;
    return true;
  }

  // Reads one value into out (null before the call).
  bool Value(JsonValue& out, int depth) {
    if (Deeper(depth) || p_ == end_) return false;
    switch (*p_) {
      case '{':
        return Object(out, depth);
      case '[':
        return Array(out, depth);
      case '"':
        return String(out.MakeString());
      case 't':
        return Word("true", JsonValue(true), out);
      case 'f':
        return Word("false", JsonValue(false), out);
      case 'n':
        return Word("null", JsonValue(), out);
      default:
        return Number(out);
    }
  }

  bool Word(std::string_view word, JsonValue value, JsonValue& out) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() ||
        std::memcmp(p_, word.data(), word.size()) != 0) {
      return false;
    }
    p_ += word.size();
    out = std::move(value);
    return true;
  }

  // After a member or an element: true past a ',' (another follows); false
  // otherwise, with done set when the closing bracket was there.
  bool Next(char close, bool& done) {
    SkipSpace();
    if (p_ == end_) return false;
    if (*p_ == ',') {
      ++p_;
      SkipSpace();
      return true;
    }
    if (*p_ == static_cast<unsigned char>(close)) {
      ++p_;
      done = true;
    }
    return false;
  }

  bool Object(JsonValue& out, int depth) {
    ++p_;
    SkipSpace();
    // Nothing but this call adds to these members while it runs: the
    // values read into them stay where they are.
    JsonValue::Object& members = out.MakeObject();
    std::uint64_t prints[kLinearMembers];  // of the first members' names
    MemberIndex index;
    bool done = p_ != end_ && *p_ == '}';
    if (done) ++p_;
    while (!done) {
      if (p_ == end_ || *p_ != '"' || Deeper(depth + 1)) return false;
      if (members.empty()) members.reserve(firstMembers_);
      JsonValue::Member& added = members.emplace_back();
      if (!String(added.key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      // A repeated name keeps its first place and takes the last value.
      const std::size_t count = members.size() - 1;
      std::size_t same = std::string::npos;
      if (count < kLinearMembers) {
        const std::uint64_t print = Fingerprint(added.key);
        const bool exact = FingerprintIsExact(added.key.size());
        for (std::size_t k = 0; k < count; ++k) {
          if (prints[k] == print && (exact || members[k].key == added.key.view())) {
            same = k;
            break;
          }
        }
        prints[count] = print;
      } else {
        same = index.Find(members, added.key.view());
      }
      if (same == std::string::npos) {
        if (count >= kLinearMembers) index.Added(members);
        // A text (most values) is read here; any other value through Value.
        const bool read = p_ != end_ && *p_ == '"' && !Deeper(depth + 1)
                              ? String(added.value.MakeString())
                              : Value(added.value, depth + 1);
        if (!read) return false;
      } else {
        members.pop_back();
        JsonValue value;
        if (!Value(value, depth + 1)) return false;
        members[same].value = std::move(value);
      }
      if (!Next('}', done) && !done) return false;
    }
    return true;
  }

  bool Array(JsonValue& out, int depth) {
    ++p_;
    SkipSpace();
    JsonValue::Array& elements = out.MakeArray();  // as members above
    bool done = p_ != end_ && *p_ == ']';
    if (done) ++p_;
    while (!done) {
      if (elements.empty()) elements.reserve(firstElements_);
      if (!Value(elements.emplace_back(), depth + 1)) return false;
      if (!Next(']', done) && !done) return false;
    }
    return true;
  }

  // A string (p_ at its opening quote) into out. A text of plain bytes only
  // is copied once, straight from the input; one of up to 15 bytes (most
  // names and values) is found in one or two eight-byte steps.
  [[gnu::always_inline]] bool String(JsonString& out) {
    const unsigned char* const q = p_ + 1;
    if constexpr (std::endian::native == std::endian::little) {
      if (end_ - q > static_cast<std::ptrdiff_t>(JsonString::kInPlace)) {
        for (std::size_t step = 0; step < 16; step += 8) {
          std::uint64_t w = 0;
          std::memcpy(&w, q + step, sizeof w);
          const std::uint64_t stop = StopBytes(w);
          if (stop == 0) continue;
          const std::size_t size = step + static_cast<std::size_t>(std::countr_zero(stop)) / 8;
          if (q[size] != '"') break;
          out.Set(reinterpret_cast<const char*>(q), size, /*slack=*/true);
          p_ = q + size + 1;
          return true;
        }
      }
    }
    return LongString(out);
  }

  [[gnu::noinline]] bool LongString(JsonString& out) {
    const unsigned char* p = p_ + 1;
    const unsigned char* const end = end_;
    const unsigned char* run = p;  // bytes kept as they are since run
    bool escaped = false;          // the text read so far is in scratch_
    for (;;) {
      p = SkipPlain(p, end);
      if (p == end) return false;
      const unsigned char c = *p;
      if (c == '"' || c == '\\') {
        const char* first = reinterpret_cast<const char*>(run);
        const auto size = static_cast<std::size_t>(p - run);
        p_ = p + 1;
        if (c == '"' && !escaped) {
          out.Set(first, size, static_cast<std::size_t>(end - run) >= JsonString::kInPlace);
          return true;
        }
        if (!escaped) scratch_.clear();
        escaped = true;
        scratch_.append(first, size);
        if (c == '"') {
          out.Set(scratch_.data(), scratch_.size());
          return true;
        }
        if (!Escape(scratch_)) return false;
        p = run = p_;
      } else if (c < 0x80) {
        return false;  // a control character
      } else {
        const int length = Utf8Sequence(p, end);
        if (length == 0) return false;
        p += length;
      }
    }
  }

  // An escape (p_ just past its backslash) appended to out.
  bool Escape(std::string& out) {
    const long cp = detail::Escape(p_, end_);
    if (cp < 0) return false;
    AppendUtf8(out, static_cast<std::uint32_t>(cp));
    return true;
  }

  // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?. A whole number is a
  // signed (negative) or unsigned (otherwise) 64-bit integer when it fits
  // and a double when it does not; a double too large to hold is refused.
  bool Number(JsonValue& out) {
    const unsigned char* const start = p_;
    const bool negative = *start == '-';
    bool whole = true;
    const unsigned char* const p = NumberEnd(start, end_, whole);
    if (p == nullptr) return false;
    p_ = p;
    const char* first = reinterpret_cast<const char*>(start);
    const char* last = reinterpret_cast<const char*>(p);
    if (whole) {
      if (negative) {
        std::int64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) {
          out = JsonValue(value);
          return true;
        }
      } else {
        std::uint64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) {
          out = JsonValue(value);
          return true;
        }
      }
    }
    double value = 0;
    const std::errc ec = std::from_chars(first, last, value).ec;
    if (ec == std::errc::result_out_of_range) {
      if (AboveRange(start, p)) return false;
      value = negative ? -0.0 : 0.0;
    } else if (ec != std::errc() || !std::isfinite(value)) {
      return false;
    }
    out = JsonValue(value);
    return true;
  }

  const unsigned char* const begin_;
  const unsigned char* p_;
  const unsigned char* end_;
  const std::size_t firstMembers_;   // room made in an object for its first member
  const std::size_t firstElements_;  // the same for an array
  bool tooDeep_ = false;
  std::string scratch_;  // a text with escapes, as it is read
};

}  // namespace

Result<JsonValue> Parse(std::string_view text) {
  return Parser(text).Document();
}

Result<const JsonValue*> Parse(std::string_view text, Arena& arena) {
  const ArenaScope scope(arena);
  JsonValue* root = ArenaScope::Root(arena);
  Parser parser(text, /*compact=*/true);
  if (!parser.Read(*root)) return Result<const JsonValue*>::Fail(parser.Error());
  return Result<const JsonValue*>::Ok(root);
}

// Appends text as a JSON string literal the way nlohmann's compact writer
// does (UTF-8 kept, bad UTF-8 replaced by U+FFFD). Texts that need no escape
// are copied; the others go through nlohmann itself.
void AppendQuoted(std::string_view text, std::string& out) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p != end) {
    if (kPlainByte[*p]) {
      ++p;
    } else if (const int length = *p >= 0x80 ? Utf8Sequence(p, end) : 0; length != 0) {
      p += length;
    } else {
      out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

namespace {

template <class T>
void AppendInteger(T value, std::string& out) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendScalar(const JsonValue& node, std::string& out) {
  switch (node.kind()) {
    case JsonValue::Kind::Null:
      out += "null";
      return;
    case JsonValue::Kind::Bool:
      out += node.Bool() ? "true" : "false";
      return;
    case JsonValue::Kind::Int:
      AppendInteger(node.Int(), out);
      return;
    case JsonValue::Kind::Unsigned:
      AppendInteger(node.Unsigned(), out);
      return;
    case JsonValue::Kind::Double:
      out += Json(node.Double()).dump();  // nlohmann's shortest form
      return;
    case JsonValue::Kind::String:
      AppendQuoted(node.Str(), out);
      return;
    default:
      return;  // objects and arrays: WriteStructure
  }
}

void AppendJson(const JsonValue& node, std::string& out) { WriteStructure(node, out, AppendScalar); }

}  // namespace

std::string Quote(std::string_view text) {
  std::string out;
  AppendQuoted(text, out);
  return out;
}

void Write(const JsonValue& node, std::string& out) {
  AppendJson(node, out);
}

std::string Write(const JsonValue& node) {
  std::string out;
  AppendJson(node, out);
  return out;
}

}  // namespace engine::json
