#include "game/battle/BanGhiReplay.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

#include "engine/json/Json.h"
#include "engine/text/Number.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 14> kTen = {
    "x",           "anim",        "target",  "0",       "fillhp",
    "skill",       "hieuungchu",  "hieuunglamcham",     "timelamcham",
    "chialamcham", "tangtoc",     "killtru", "BienCuu", "damekilltru"};

// Values longer than this are cut (names and numbers are far shorter).
constexpr std::size_t kMaxValue = 0xFFFF;

}  // namespace

std::string_view BanGhiReplay::Ten(Khoa k) { return kTen[static_cast<std::size_t>(k)]; }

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

BanGhiReplay::Rong_* BanGhiReplay::Tim(std::string_view id) {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &raw_[it->second];
}

const BanGhiReplay::Rong_* BanGhiReplay::Tim(std::string_view id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : &raw_[it->second];
}

void BanGhiReplay::Ghi(std::string& du, Khoa key, std::string_view value) {
  value = value.substr(0, kMaxValue);
  du += static_cast<char>(key);
  du += static_cast<char>(value.size() & 0xFF);
  du += static_cast<char>((value.size() >> 8) & 0xFF);
  du.append(value);
}

template <class F>
void BanGhiReplay::Duyet(const Rong_& r, std::size_t entry, F&& f) {
  std::size_t p = r.muc[entry];
  const std::size_t end = entry + 1 < r.muc.size() ? r.muc[entry + 1] : r.du.size();
  while (p + 3 <= end) {
    const auto k = static_cast<Khoa>(r.du[p]);
    const std::size_t n = static_cast<unsigned char>(r.du[p + 1]) |
                          (static_cast<std::size_t>(static_cast<unsigned char>(r.du[p + 2])) << 8);
    f(k, std::string_view(r.du).substr(p + 3, n));
    p += 3 + n;
  }
}

bool BanGhiReplay::Doc(const Rong_& r, std::size_t entry, Khoa key, std::string_view& out) {
  // The last value of a key counts (an event may be written twice in a step).
  bool found = false;
  Duyet(r, entry, [&](Khoa k, std::string_view v) {
    if (k != key) return;
    out = v;
    found = true;
  });
  return found;
}

void BanGhiReplay::ThemBuoc(std::string_view id, std::string_view x, std::string_view anim,
                            std::string_view target) {
  ThemBuoc(Tim(id), id, x, anim, target);
}

void BanGhiReplay::ThemBuoc(std::string_view id, float x, std::string_view anim,
                            std::string_view target) {
  Cho cho;
  ThemBuoc(cho, id, x, anim, target);
}

void BanGhiReplay::ThemBuoc(Cho& cho, std::string_view id, float x, std::string_view anim,
                            std::string_view target) {
  Rong_* r = cho.ban == ban_ && cho.rong < raw_.size() && raw_[cho.rong].id == id
                 ? &raw_[cho.rong]
                 : Tim(id);
  // The same bits give the same text (0 and -0 differ).
  if (r && !r->chuX.empty() &&
      std::bit_cast<std::uint32_t>(r->soX) == std::bit_cast<std::uint32_t>(x)) {
    ThemBuoc(r, id, r->chuX, anim, target);
  } else {
    std::string chu = engine::text::ToString(x);
    ThemBuoc(r, id, chu, anim, target);
    if (!r) r = Tim(id);  // made by the first entry
    r->soX = x;
    r->chuX = std::move(chu);
  }
  cho = {ban_, static_cast<std::size_t>(r - raw_.data())};
}

void BanGhiReplay::ThemBuoc(Rong_* r, std::string_view id, std::string_view x,
                            std::string_view anim, std::string_view target) {
  if (!r) {
    index_.emplace(std::string(id), raw_.size());
    raw_.push_back({std::string(id), {}, {}});
    r = &raw_.back();
    r->muc.push_back(0);
    Ghi(r->du, Khoa::x, x);
    Ghi(r->du, Khoa::anim, anim);
    return;
  }
  // The last value of each of the three keys in the entry before, in one walk
  // (absent compares unequal).
  std::optional<std::string_view> px, panim, ptarget;
  Duyet(*r, r->muc.size() - 1, [&](Khoa k, std::string_view v) {
    if (k == Khoa::x) px = v;
    if (k == Khoa::anim) panim = v;
    if (k == Khoa::target) ptarget = v;
  });
  const bool writeX = px != x;
  const bool writeAnim = panim != anim;
  const bool writeTarget = !target.empty() && ptarget != target;
  r->muc.push_back(static_cast<std::uint32_t>(r->du.size()));
  if (writeX) Ghi(r->du, Khoa::x, x);
  if (writeAnim) Ghi(r->du, Khoa::anim, anim);
  if (writeTarget) Ghi(r->du, Khoa::target, target);
  if (!writeX && !writeAnim && !writeTarget) Ghi(r->du, Khoa::khong, "0");
}

bool BanGhiReplay::ThemVaoBuoc(std::string_view id, Khoa key, std::string_view value) {
  Rong_* r = Tim(id);
  if (!r) return false;
  Ghi(r->du, key, value);
  return true;
}

bool BanGhiReplay::DocBuocCuoi(std::string_view id, Khoa key, std::string_view& out) const {
  const Rong_* r = Tim(id);
  return r && Doc(*r, r->muc.size() - 1, key, out);
}

std::size_t BanGhiReplay::SoBuoc(std::string_view id) const {
  const Rong_* r = Tim(id);
  return r ? r->muc.size() : 0;
}

std::size_t BanGhiReplay::BoNho() const {
  std::size_t n = sizeof(*this);
  for (const auto& s : trieuHoi_) n += sizeof(s) + s.capacity();
  for (const auto& r : raw_) {
    n += sizeof(r) + r.id.capacity() + r.du.capacity() + r.muc.capacity() * sizeof(std::uint32_t);
  }
  n += index_.size() * (sizeof(std::string) + 2 * sizeof(void*) + sizeof(std::size_t));
  return n;
}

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
    for (std::size_t e = 0; e < r.muc.size(); ++e) {
      if (e) out += ',';
      out += '{';
      bool first = true;
      Duyet(r, e, [&](Khoa k, std::string_view v) {
        if (!first) out += ',';
        first = false;
        engine::json::AppendQuoted(Ten(k), out);
        out += ':';
        engine::json::AppendQuoted(v, out);
      });
      out += '}';
    }
    out += ']';
  }
  out += '}';
  if (!thangthua_.empty()) {
    out += ",\"thangthua\":";
    engine::json::AppendQuoted(thangthua_, out);
  }
  out += '}';
  return out;
}

}  // namespace game
