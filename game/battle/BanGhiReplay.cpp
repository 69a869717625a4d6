/*
 * Keeps a replay as packed bytes, one record per id, and turns it into JSON text on demand. Each
 * step opens an entry in its record and stores the members that differ from the entry before, each
 * as a code byte, two length bytes and the value. muc holds where each entry starts, and cuoi
 * where each key was last written in the newest entry, so a step compares without scanning. Duyet
 * walks whole entries for Doc, TatCaMuc and ToText.
 */
#include "game/battle/BanGhiReplay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/json/Json.h"
#include "engine/text/Number.h"

namespace game {
namespace {

// Indexed by the number of a Khoa, so the order here must follow that enum; these spellings go
// into the JSON.
constexpr std::array<std::string_view, 14> kTen = {
    "x",           "anim",        "target",  "0",       "fillhp",
    "skill",       "hieuungchu",  "hieuunglamcham",     "timelamcham",
    "chialamcham", "tangtoc",     "killtru", "BienCuu", "damekilltru"};

// Values longer than this are cut (names and numbers are far shorter).
constexpr std::size_t kMaxValue = 0xFFFF;

// The float bits of an x kept as a number.
std::uint32_t BitsOf(std::string_view v) {
  // Starts at zero so that a value under four bytes still gives defined bits; memcpy because
  // values in du have no alignment.
  std::uint32_t b = 0;
  std::memcpy(&b, v.data(), std::min(v.size(), sizeof b));
  return b;
}

}  // namespace

std::string_view BanGhiReplay::Ten(Khoa k) { return kTen[static_cast<std::size_t>(k)]; }

// Builds the finished JSON object at once, members in the order given, and ToText later pastes it
// in unchanged.
void BanGhiReplay::ThemTrieuHoi(
    std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
  std::string out = "{";
  bool first = true;
  for (const auto& [k, v] : members) {
    if (!first) out += ',';
    first = false;
    engine::json::AppendQuoted(k, out);
    out += ':';
    engine::json::AppendQuoted(v, out);
  }
  out += '}';
  trieuHoi_.push_back(std::move(out));
}

// The pointer goes into raw_ and may dangle once a new id makes raw_ grow; index_ keeps positions,
// which survive that.
BanGhiReplay::Rong_* BanGhiReplay::Tim(std::string_view id) {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &raw_[it->second];
}

const BanGhiReplay::Rong_* BanGhiReplay::Tim(std::string_view id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &raw_[it->second];
}

void BanGhiReplay::Ghi(Rong_& r, const Thanh* members, std::size_t count) {
  // The members are put together first and appended at once, so a value
  // read out of this record is copied before the record grows.
  std::size_t need = 0;
  // A number x and the anim "Idle" need 3 + 4 + 3 + 4 = 14 bytes, so a usual write stays in the
  // stack buffer.
  for (std::size_t i = 0; i < count; ++i) need += 3 + std::min(members[i].giaTri.size(), kMaxValue);
  char small[96];
  std::string large;
  char* w = small;
  if (need > sizeof small) {
    large.resize(need);
    w = large.data();
  }
  const std::size_t at = r.du.size();
  std::size_t off = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view value = members[i].giaTri.substr(0, kMaxValue);
    const std::uint8_t ma = members[i].ma;
    // Both forms of x share one slot, so GiongX compares with whichever was written last.
    const std::size_t k = ma == kXSo ? static_cast<std::size_t>(Khoa::x) : ma;
    if (k < std::size(r.cuoi)) r.cuoi[k] = static_cast<std::uint32_t>(at + off);
    w[off] = static_cast<char>(ma);
    // The length goes low byte first: 300 is kept as 44, then 1.
    w[off + 1] = static_cast<char>(value.size() & 0xFF);
    w[off + 2] = static_cast<char>((value.size() >> 8) & 0xFF);
    if (!value.empty()) std::memcpy(w + off + 3, value.data(), value.size());
    off += 3 + value.size();
  }
  r.du.append(w, need);
}

// Clearing cuoi makes the next step compare with this entry alone. Callers must finish their Giong
// and GiongX tests before this call, or every key would count as absent.
void BanGhiReplay::MucMoi(Rong_& r) {
  r.muc.push_back(static_cast<std::uint32_t>(r.du.size()));
  std::fill(std::begin(r.cuoi), std::end(r.cuoi), Rong_::kKhongCo);
}

std::string BanGhiReplay::GiaTriX::Chu() const {
  return so ? engine::text::ToString(std::bit_cast<float>(bits)) : std::string(chu);
}

// For a number the result views the bits inside x itself, so x must outlive the write.
BanGhiReplay::Thanh BanGhiReplay::ThanhX(const GiaTriX& x) {
  if (!x.so) return {static_cast<std::uint8_t>(Khoa::x), x.chu};
  return {kXSo, std::string_view(reinterpret_cast<const char*>(&x.bits), sizeof x.bits)};
}

bool BanGhiReplay::GiongX(const Rong_& r, const GiaTriX& x) {
  const std::uint32_t p = r.cuoi[static_cast<std::size_t>(Khoa::x)];
  if (p == Rong_::kKhongCo) return false;
  const char* d = r.du.data() + p;
  const std::size_t n = static_cast<unsigned char>(d[1]) |
                        (static_cast<std::size_t>(static_cast<unsigned char>(d[2])) << 8);
  const std::string_view v(d + 3, n);
  const bool keptSo = static_cast<std::uint8_t>(d[0]) == kXSo;
  // Two numbers are the same text exactly when their bits are the same
  // (every NaN is kept as one); a number and a text compare as texts.
  if (keptSo && x.so) return BitsOf(v) == x.bits;
  if (!keptSo && !x.so) return v == x.chu;
  // A kept number 1.5 and a given text "1.5" meet here and count as equal.
  const std::string kept = keptSo ? engine::text::ToString(std::bit_cast<float>(BitsOf(v)))
                                  : std::string(v);
  return kept == x.Chu();
}

bool BanGhiReplay::Giong(const Rong_& r, Khoa key, std::string_view value) {
  const std::uint32_t p = r.cuoi[static_cast<std::size_t>(key)];
  if (p == Rong_::kKhongCo) return false;
  const char* d = r.du.data() + p;
  const std::size_t n = static_cast<unsigned char>(d[1]) |
                        (static_cast<std::size_t>(static_cast<unsigned char>(d[2])) << 8);
  return n == value.size() && std::memcmp(d + 3, value.data(), n) == 0;
}

// Calls f for each member of one entry in the order written, with x as text whichever form it was
// kept in. f must copy what it wants to keep: the view may point into a string that ends with the
// call. A lastX shared between calls saves formatting a repeated x again.
template <class F>
void BanGhiReplay::Duyet(const Rong_& r, std::size_t entry, F&& f, ChuXCuoi* lastX) {
  std::size_t p = r.muc[entry];
  // The newest entry has no successor to mark its end, so it runs to the end of du; this is why
  // more members can simply be appended to it.
  const std::size_t end = entry + 1 < r.muc.size() ? r.muc[entry + 1] : r.du.size();
  while (p + 3 <= end) {
    const auto ma = static_cast<std::uint8_t>(r.du[p]);
    const std::size_t n = static_cast<unsigned char>(r.du[p + 1]) |
                          (static_cast<std::size_t>(static_cast<unsigned char>(r.du[p + 2])) << 8);
    const std::string_view v = std::string_view(r.du).substr(p + 3, n);
    if (ma == kXSo) {
      const std::uint32_t bits = BitsOf(v);
      if (lastX) {
        if (!lastX->co || lastX->bits != bits) {
          lastX->chu = engine::text::ToString(std::bit_cast<float>(bits));
          lastX->bits = bits;
          lastX->co = true;
        }
        f(Khoa::x, std::string_view(lastX->chu));
      } else {
        const std::string chu = engine::text::ToString(std::bit_cast<float>(bits));
        f(Khoa::x, std::string_view(chu));
      }
    } else {
      f(static_cast<Khoa>(ma), v);
    }
    p += 3 + n;
  }
}

// When the key is found, out views chu and changes with the next read into the same chu; otherwise
// out is left as it was.
bool BanGhiReplay::Doc(const Rong_& r, std::size_t entry, Khoa key, std::string_view& out,
                       std::string& chu) {
  // The last value of a key counts (an event may be written twice in a step).
  bool found = false;
  Duyet(r, entry, [&](Khoa k, std::string_view v) {
    if (k != key) return;
    chu.assign(v);
    found = true;
  });
  if (found) out = chu;
  return found;
}

void BanGhiReplay::ThemBuoc(std::string_view id, std::string_view x, std::string_view anim,
                            std::string_view target) {
  GiaTriX gx;
  gx.chu = x;
  ThemBuoc(Tim(id), id, gx, anim, target);
}

void BanGhiReplay::ThemBuoc(std::string_view id, float x, std::string_view anim,
                            std::string_view target) {
  Cho cho;
  ThemBuoc(cho, id, x, anim, target);
}

// cho remembers the record's position between calls, so steady steps skip the index_ lookup. It is
// used while ban, range and id all agree; otherwise Tim looks the id up.
void BanGhiReplay::ThemBuoc(Cho& cho, std::string_view id, float x, std::string_view anim,
                            std::string_view target) {
  Rong_* r = cho.ban == ban_ && cho.rong < raw_.size() && raw_[cho.rong].id == id
                 ? &raw_[cho.rong]
                 : Tim(id);
  GiaTriX gx;
  gx.so = true;
  gx.bits = std::isnan(x) ? 0x7FC00000u : std::bit_cast<std::uint32_t>(x);
  if (r && target.empty() && anim.size() <= kTenNgan) {
    ThemBuocSo(*r, gx, anim);
  } else {
    r = ThemBuoc(r, id, gx, anim, target);
  }
  // Worked out after the write, since adding a new id may have moved raw_.
  cho = {ban_, static_cast<std::size_t>(r - raw_.data())};
}

void BanGhiReplay::ThemBuocSo(Rong_& r, const GiaTriX& x, std::string_view anim) {
  // ThemBuoc's rule, for the usual step (a number x, no target), written in
  // one append.
  bool writeX = true;
  if (const std::uint32_t p = r.cuoi[static_cast<std::size_t>(Khoa::x)]; p != Rong_::kKhongCo) {
    const char* d = r.du.data() + p;
    // The quick test covers a kept four-byte number; a kept text x goes through GiongX, which
    // compares as text.
    writeX = static_cast<std::uint8_t>(d[0]) == kXSo && d[1] == 4 && d[2] == 0
                 ? BitsOf(std::string_view(d + 3, 4)) != x.bits
                 : !GiongX(r, x);
  }
  const bool writeAnim = !Giong(r, Khoa::anim, anim);
  MucMoi(r);
  const std::size_t at = r.du.size();
  // Room for the largest case, a 7-byte x and an anim of kTenNgan bytes. The high length byte is
  // written as 0 below, so kTenNgan must stay under 256.
  char buf[7 + 3 + kTenNgan];
  std::size_t n = 0;
  if (writeX) {
    r.cuoi[static_cast<std::size_t>(Khoa::x)] = static_cast<std::uint32_t>(at);
    buf[0] = static_cast<char>(kXSo);
    buf[1] = 4;
    buf[2] = 0;
    std::memcpy(buf + 3, &x.bits, 4);
    n = 7;
  }
  if (writeAnim) {
    r.cuoi[static_cast<std::size_t>(Khoa::anim)] = static_cast<std::uint32_t>(at + n);
    buf[n] = static_cast<char>(Khoa::anim);
    buf[n + 1] = static_cast<char>(anim.size());
    buf[n + 2] = 0;
    if (!anim.empty()) std::memcpy(buf + n + 3, anim.data(), anim.size());
    n += 3 + anim.size();
  }
  if (n == 0) {
    buf[0] = static_cast<char>(Khoa::khong);
    buf[1] = 1;
    buf[2] = 0;
    buf[3] = '0';
    n = 4;
  }
  r.du.append(buf, n);
}

// A new id gets a first entry of x and anim, without the target. Later a key is left out when the
// entry before holds the same value, which makes it absent for the entry after: three calls with x
// 1.5 and anim "Idle" give x and anim, then the filler "0", then x and anim again.
BanGhiReplay::Rong_* BanGhiReplay::ThemBuoc(Rong_* r, std::string_view id, const GiaTriX& x,
                                            std::string_view anim, std::string_view target) {
  if (!r) {
    index_.emplace(std::string(id), raw_.size());
    raw_.push_back({std::string(id), {}, {}});
    r = &raw_.back();
    MucMoi(*r);
    const Thanh first[] = {ThanhX(x), {static_cast<std::uint8_t>(Khoa::anim), anim}};
    Ghi(*r, first, 2);
    return r;
  }
  // Against the last value of each of the three keys in the entry before
  // (absent compares unequal).
  const bool writeX = !GiongX(*r, x);
  const bool writeAnim = !Giong(*r, Khoa::anim, anim);
  const bool writeTarget = !target.empty() && !Giong(*r, Khoa::target, target);
  MucMoi(*r);
  Thanh members[3];
  std::size_t n = 0;
  if (writeX) members[n++] = ThanhX(x);
  if (writeAnim) members[n++] = {static_cast<std::uint8_t>(Khoa::anim), anim};
  if (writeTarget) members[n++] = {static_cast<std::uint8_t>(Khoa::target), target};
  if (n == 0) members[n++] = {static_cast<std::uint8_t>(Khoa::khong), "0"};
  Ghi(*r, members, n);
  return r;
}

// Adds to the newest entry without opening another; an unknown id gives false and creates no
// record. A key written twice appears twice in ToText, while Doc takes the last.
bool BanGhiReplay::ThemVaoBuoc(std::string_view id, Khoa key, std::string_view value) {
  Rong_* r = Tim(id);
  if (!r) return false;
  Ghi(*r, key, value);
  return true;
}

bool BanGhiReplay::DocBuocCuoi(std::string_view id, Khoa key, std::string_view& out) const {
  const Rong_* r = Tim(id);
  // size() - 1 is in range because ThemBuoc opens an entry as soon as it makes a record. The view
  // handed out lies in docX_, so a later successful read overwrites it.
  return r && Doc(*r, r->muc.size() - 1, key, out, docX_);
}

std::size_t BanGhiReplay::SoBuoc(std::string_view id) const {
  const Rong_* r = Tim(id);
  return r ? r->muc.size() : 0;
}

// An estimate: each index_ node is counted as a string, two pointers and a position, and the heap
// text of its keys is left out.
std::size_t BanGhiReplay::BoNho() const {
  std::size_t n = sizeof(*this);
  for (const auto& s : trieuHoi_) n += sizeof(s) + s.capacity();
  for (const auto& r : raw_) {
    n += sizeof(r) + r.id.capacity() + r.du.capacity() + r.muc.capacity() * sizeof(std::uint32_t);
  }
  n += index_.size() * (sizeof(std::string) + 2 * sizeof(void*) + sizeof(std::size_t));
  return n;
}

// Values are copied because the text of a number x lasts only for the callback.
std::vector<BanGhiReplay::Muc> BanGhiReplay::TatCaMuc() const {
  std::vector<Muc> out;
  for (const Rong_& r : raw_) {
    for (std::size_t e = 0; e < r.muc.size(); ++e)
      Duyet(r, e, [&](Khoa k, std::string_view v) { out.push_back({r.id, Ten(k), std::string(v)}); });
  }
  return out;
}

std::string BanGhiReplay::ToText() const {
  std::size_t size = 64;
  for (const auto& s : trieuHoi_) size += s.size() + 1;
  // Used for the reserve alone; a low guess costs a reallocation and does not change the text.
  for (const auto& r : raw_) size += r.id.size() + r.du.size() * 2 + r.muc.size() * 8;
  std::string out;
  out.reserve(size);
  out += "{\"DataTrieuHoi\":[";
  for (std::size_t i = 0; i < trieuHoi_.size(); ++i) {
    if (i) out += ',';
    out += trieuHoi_[i];
  }
  out += "],\"DataPosition\":{";
  for (std::size_t f = 0; f < raw_.size(); ++f) {
    const Rong_& r = raw_[f];
    if (f) out += ',';
    engine::json::AppendQuoted(r.id, out);
    out += ":[";
    // Shared by all entries of one record, so an x that repeats from one written value to the next
    // is formatted once.
    ChuXCuoi lastX;
    for (std::size_t e = 0; e < r.muc.size(); ++e) {
      if (e) out += ',';
      out += '{';
      bool first = true;
      Duyet(
          r, e,
          [&](Khoa k, std::string_view v) {
            if (!first) out += ',';
            first = false;
            engine::json::AppendQuoted(Ten(k), out);
            out += ':';
            engine::json::AppendQuoted(v, out);
          },
          &lastX);
      out += '}';
    }
    out += ']';
  }
  out += '}';
  // With thangthua_ empty the key is left out, not written as an empty string.
  if (!thangthua_.empty()) {
    out += ",\"thangthua\":";
    engine::json::AppendQuoted(thangthua_, out);
  }
  out += '}';
  return out;
}

}  // namespace game
