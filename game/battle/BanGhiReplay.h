#pragma once
// BanGhiReplay: the record of a battle while it is written. Kept compact
// (one byte buffer per fighter, the spawn list as finished JSON members) and
// turned into the record's JSON text once, by ToText.
//
// The text:
//   {"DataTrieuHoi":[{"x":"..","y":"..","time":"..","Team":"..","id":"..",
//                     "nameobject":"..","sao":".."}, {"iconSkill":".."},
//                    {"HieuUngSkill":".."}, ...],
//    "DataPosition":{"<fighter id>":[{"x":"..","anim":".."},{"0":"0"},...], ...},
//    "thangthua":"Thang"}
// Every leaf is a JSON string; "thangthua" only once the result was set.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>
#include <initializer_list>

namespace game {

class BanGhiReplay {
 public:
  BanGhiReplay() = default;
  // A copy is another record: places taken in the original do not hold in it.
  BanGhiReplay(const BanGhiReplay& o)
      : trieuHoi_(o.trieuHoi_), raw_(o.raw_), index_(o.index_), thangthua_(o.thangthua_) {}
  BanGhiReplay& operator=(const BanGhiReplay& o) {
    if (this != &o) *this = BanGhiReplay(o);
    return *this;
  }
  BanGhiReplay(BanGhiReplay&&) = default;
  BanGhiReplay& operator=(BanGhiReplay&&) = default;

  // The keys of a fighter's step entries.
  enum class Khoa : std::uint8_t {
    x,
    anim,
    target,
    khong,  // the placeholder "0"
    fillhp,
    skill,
    hieuungchu,
    hieuunglamcham,
    timelamcham,
    chialamcham,
    tangtoc,
    killtru,
    BienCuu,
    damekilltru,  // the amount of a tower blow, beside "killtru"
  };
  static std::string_view Ten(Khoa k);

  // Spawn-list entries, in the order given. `members` is a list of
  // (key, value) pairs written as one JSON object.
  void ThemTrieuHoi(std::initializer_list<std::pair<std::string_view, std::string_view>> members);

  // The per-step writer: the fighter's first entry holds "x" and "anim";
  // later ones hold what differs from the entry just before, or {"0": "0"}.
  void ThemBuoc(std::string_view id, std::string_view x, std::string_view anim,
                std::string_view target);
  // The same with x written in the runtime's general form (engine::text::ToString).
  void ThemBuoc(std::string_view id, float x, std::string_view anim, std::string_view target);
  // A writer's place in one record: a fighter's per-step writer keeps one so
  // its steps skip the look-up by id. A place taken in another record (a
  // reset made a new one) is looked up again. The bytes written are those of
  // ThemBuoc by id.
  struct Cho {
    std::uint64_t ban = 0;
    std::size_t rong = 0;
  };
  void ThemBuoc(Cho& cho, std::string_view id, float x, std::string_view anim,
                std::string_view target);
  // Adds key = value to the fighter's latest entry; false (nothing written)
  // when the fighter has no entry yet.
  bool ThemVaoBuoc(std::string_view id, Khoa key, std::string_view value);
  // The last value of key in the fighter's latest entry; false when absent.
  // The view holds until the next call or change of the record.
  bool DocBuocCuoi(std::string_view id, Khoa key, std::string_view& out) const;

  void SetThangThua(std::string thangthua) { thangthua_ = std::move(thangthua); }
  bool Rong() const { return trieuHoi_.empty() && raw_.empty(); }
  // Number of step entries of fighter id (0 when it has none).
  std::size_t SoBuoc(std::string_view id) const;
  // Bytes held, for the memory budget of long fights.
  std::size_t BoNho() const;

  std::string ToText() const;

  // Every member of every step entry, fighters in record order, entries
  // oldest first, a key written twice in one entry twice.
  struct Muc {
    std::string id;
    std::string_view khoa;
    std::string value;
  };
  std::vector<Muc> TatCaMuc() const;

 private:
  struct Rong_ {
    std::string id;
    // Entries back to back: member code byte, 2 length bytes, value. The
    // code is a Khoa, or kXSo for an x given as a number: its 4 bytes are
    // the float, turned into text (engine::text::ToString) only when read,
    // so a fighter's step writes no number text.
    std::string du;
    std::vector<std::uint32_t> muc;  // where each entry starts in du
    // Where the last "x", "anim" and "target" members of the latest entry
    // start in du (kKhongCo: none), so a step compares without a walk.
    static constexpr std::uint32_t kKhongCo = 0xFFFFFFFFu;
    std::uint32_t cuoi[3] = {kKhongCo, kKhongCo, kKhongCo};
  };
  static constexpr std::uint8_t kXSo = 0x40;
  // A step's x: a number, or a text as given.
  struct GiaTriX {
    bool so = false;
    std::uint32_t bits = 0;  // the float's bits, every NaN as one
    std::string_view chu;
    std::string Chu() const;
  };
  struct Bam {
    using is_transparent = void;
    std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
  };
  Rong_* Tim(std::string_view id);
  Rong_* ThemBuoc(Rong_* r, std::string_view id, const GiaTriX& x, std::string_view anim,
                  std::string_view target);
  const Rong_* Tim(std::string_view id) const;
  // The same for a number x, no target and an animation name of at most
  // kTenNgan bytes, on a fighter with entries.
  static constexpr std::size_t kTenNgan = 64;
  static void ThemBuocSo(Rong_& r, const GiaTriX& x, std::string_view anim);
  // Calls f(key, value) for each member of entry `entry` of r, in order (an
  // x kept as a number comes as its text, valid during the call).
  // `lastX` keeps the text of the last x written out, for a walk over many
  // entries (a fighter standing still repeats its x).
  struct ChuXCuoi {
    bool co = false;
    std::uint32_t bits = 0;
    std::string chu;
  };
  template <class F>
  static void Duyet(const Rong_& r, std::size_t entry, F&& f, ChuXCuoi* lastX = nullptr);
  // Appends members to r's latest entry (values cut to the longest a
  // length holds), growing the buffer once.
  struct Thanh {
    std::uint8_t ma;  // a Khoa or kXSo
    std::string_view giaTri;
  };
  static void Ghi(Rong_& r, const Thanh* members, std::size_t count);
  static void Ghi(Rong_& r, Khoa key, std::string_view value) {
    const Thanh m{static_cast<std::uint8_t>(key), value};
    Ghi(r, &m, 1);
  }
  static Thanh ThanhX(const GiaTriX& x);
  // Starts r's next entry (empty).
  static void MucMoi(Rong_& r);
  // Whether the last anim or target member of r's latest entry holds value
  // (false when there is none); GiongX the same for x.
  static bool Giong(const Rong_& r, Khoa key, std::string_view value);
  static bool GiongX(const Rong_& r, const GiaTriX& x);
  // The value of key in entry `entry` of r; false when absent. An x kept as
  // a number is written out into `chu`, which the value then views.
  static bool Doc(const Rong_& r, std::size_t entry, Khoa key, std::string_view& out,
                  std::string& chu);

  std::vector<std::string> trieuHoi_;  // finished JSON objects
  std::vector<Rong_> raw_;
  std::unordered_map<std::string, std::size_t, Bam, std::equal_to<>> index_;
  std::string thangthua_;
  mutable std::string docX_;  // the text DocBuocCuoi gives for an x kept as a number
  // Tells records apart for Cho: a new number for every record made.
  static inline std::uint64_t soBan_ = 0;
  std::uint64_t ban_ = ++soBan_;
};

}  // namespace game
