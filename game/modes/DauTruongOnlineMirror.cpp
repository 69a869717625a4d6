// The mirror of an online fight: the messages of "UpdateDra" checked and
// applied to the fighters of dicdra and to the towers.

#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/data/reflection/Value.h"
#include "engine/text/Number.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/battle/dataLamCham.h"
#include "game/modes/DauTruongOnline.h"
#include "game/net/debug.h"

namespace game {

using engine::SceneObject;

namespace {

// The number keys of the messages, and those of them that must not be
// negative (damage, distances, times).
constexpr std::array<std::string_view, 9> kSo = {"hp",   "hpgiap", "hutmau", "daylui", "truhptru",
                                                 "dame", "level",  "time",   "chia"};
// Consulted only for keys that also stand in kSo, so a new entry belongs in both lists. The
// remaining number keys, hp among them, may be negative.
constexpr std::array<std::string_view, 4> kKhongAm = {"daylui", "truhptru", "dame", "time"};
// The keys of a fighter's message, the first one present decides.
constexpr std::array<std::string_view, 7> kLoaiDra = {"daylui",     "hp",      "lamcham", "hutmau",
                                                      "hieuungchu", "rongdie", "func"};
// The black dragon's actions the other phone may name.
constexpr std::array<std::string_view, 4> kFunc = {"CuongNo", "HapHuyet", "DoatMenh", "SDDoatMenh"};

template <class A>
bool In(const A& list, std::string_view s) {
  for (std::string_view x : list) {
    if (x == s) return true;
  }
  return false;
}

// The value of a present key read as a finite number, or nothing.
std::optional<float> So(const EventJson& v) {
  // Numbers may come as JSON numbers or as text such as "12.5"; a bool, null, array or object is
  // refused.
  if (!v.IsString() && !v.IsNumber()) return std::nullopt;
  const std::optional<float> f = engine::text::ParseFloat(v.Text());
  // A NaN has to stop here: it would slip through the test for negative values in KiemTra, because
  // NaN < 0 is false.
  if (!f || !std::isfinite(*f)) return std::nullopt;
  return f;
}

float SoCo(const EventJson& m, std::string_view key) {
  // Dereferences without a test, so the key must be present and numeric. That holds for messages
  // KiemTra has passed.
  return *So(m[key]);
}

// The kind of a message: the key that decides how it is applied.
std::string Loai(const EventJson& m) {
  // The order of keys must match the branches of ApDung. If the two differed, KiemTra would check
  // the keys of one kind and ApDung read those of another. A message with id, hp and lamcham is of
  // kind "hp" in both.
  if (m.Has("team"))
    return m.Has("hieuungskill") ? "hieuungskill" : m.Has("truhptru") ? "truhptru" : "team";
  if (m.Has("listdra")) return "listdra";
  for (std::string_view k : kLoaiDra) {
    if (m.Has(k)) return std::string(k);
  }
  // No deciding key: KiemTra then asks for an id only, and ApDung finds the fighter but changes
  // nothing.
  return "id";
}

// Names the first absent key in list order; nothing when all are present.
std::optional<std::string> Thieu(const EventJson& m, std::initializer_list<std::string_view> keys) {
  for (std::string_view k : keys) {
    if (!m.Has(k)) return std::string(k) + " is missing";
  }
  return std::nullopt;
}

dataLamCham LamChamCua(const EventJson& m) {
  // Reads four keys untested. KiemTra demands them for both kinds that get here, "lamcham" and a
  // "listdra" with lamcham.
  return dataLamCham(SoCo(m, "time"), m["effect"].Text(), SoCo(m, "chia"), m["cong"].Text(),
                     /*setOnline=*/true, /*set=*/false);
}

}  // namespace

std::optional<std::string> DauTruongOnline::KiemTra(const EventJson& m) {
  if (!m.Exists() || !m.IsObject()) return "the message is no object";
  // First pass: each number key that is present must be well formed, whatever the kind of message.
  // The keys a kind requires are checked further down.
  for (std::string_view k : kSo) {
    if (!m.Has(k)) continue;
    const EventJson v = m[k];
    // The armoured kinds send their armour with an empty "hp".
    if (k == "hp" && m.Has("hpgiap") && v.IsString() && v.Str().empty()) continue;
    const std::optional<float> f = So(v);
    if (!f) return std::string(k) + " is not a finite number";
    if (*f < 0 && In(kKhongAm, k)) return std::string(k) + " is negative";
  }
  if (m.Has("hieuungskill")) {
    const EventJson v = m["hieuungskill"];
    // The type test comes first so that Str() is read from text only.
    if (!v.IsString() || !VienChinh::CoSkill(v.Str())) return "hieuungskill names no team skill";
  }
  if (m.Has("func")) {
    const EventJson v = m["func"];
    if (!v.IsString() || !In(kFunc, v.Str())) return "func names no action";
  }
  if (m.Has("listdra")) {
    const EventJson v = m["listdra"];
    if (!v.IsArray()) return "listdra is no array";
    for (int i = 0; i < v.Count(); ++i) {
      // ApDung reads each id with Str(), so one entry of another type rejects the whole message.
      if (!v[i].IsString()) return "listdra holds a value that is no text";
    }
  }
  const std::string loai = Loai(m);
  if (loai == "hieuungskill") return Thieu(m, {"dame", "level"});
  if (loai == "listdra") {
    if (auto t = m.Has("biencuu") ? Thieu(m, {"time"}) : std::nullopt) return t;
    if (m.Has("lamcham")) return Thieu(m, {"time", "effect", "chia", "cong"});
    return std::nullopt;
  }
  // A "team" message with neither skill nor tower damage passes and has no effect in ApDung. Kind
  // "truhptru" exists only when its key does, and its number was checked in the first pass.
  if (loai == "team") return std::nullopt;
  if (loai == "truhptru") return std::nullopt;
  if (auto t = Thieu(m, {"id"})) return t;
  if (loai == "lamcham") return Thieu(m, {"time", "effect", "chia", "cong"});
  return std::nullopt;
}

void DauTruongOnline::ApDung(const EventJson& m) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage) {
    debug::LogWarning("DauTruongOnline: a mirror message without a battle stage; ignored");
    return;
  }
  if (m.Has("team")) {
    const std::string side = stage->GetTeamByName(m["team"].Text());
    if (m.Has("hieuungskill")) {
      stage->HieuUngSkill(m["hieuungskill"].Str(), SoCo(m, "dame"), SoCo(m, "level"), true, side);
    } else if (m.Has("truhptru")) {
      // Any side other than "TeamXanh" is taken as the red tower's.
      SceneObject* tower = side == "TeamXanh" ? stage->TruXanh.Get() : stage->TruDo.Get();
      if (auto* tru = tower ? tower->GetComponent<TruVienChinh>() : nullptr) {
        tru->MatMau(SoCo(m, "truhptru"), true);
      } else {
        debug::LogWarning("DauTruongOnline: a tower message for a side without a tower; ignored");
      }
    }
    return;
  }
  if (m.Has("listdra")) {
    const EventJson ids = m["listdra"];
    for (int i = 0; i < ids.Count(); ++i) {
      SceneObject* unit = GetDra(ids[i].Str());
      // An id without a living fighter is skipped and the rest of the list goes on. Without
      // "biencuu" the list has no effect, even if lamcham is present.
      if (!unit || !m.Has("biencuu")) continue;
      stage->SetBienCuuOnline(unit, SoCo(m, "time"));
      if (!m.Has("lamcham")) continue;
      if (DragonPVEController* f = PVEManager::FighterOf(unit)) f->LamChamABS(LamChamCua(m));
    }
    return;
  }
  SceneObject* unit = GetDra(m["id"].Text());
  DragonPVEController* f = PVEManager::FighterOf(unit);
  if (!f) return;  // not spawned yet, or already gone
  // One effect per message: the first matching key wins, in the order of kLoaiDra.
  if (m.Has("daylui")) {
    f->SetDayLuiOnline(SoCo(m, "daylui"));
  } else if (m.Has("hp")) {
    f->SetHpOnline(m);
  } else if (m.Has("lamcham")) {
    f->LamChamABS(LamChamCua(m));
  } else if (m.Has("hutmau")) {
    f->HutMauOnline(SoCo(m, "hutmau"));
  } else if (m.Has("hieuungchu")) {
    PVEManager::InstantiateHieuUngChu(m["hieuungchu"].Text(), f->sceneObject(), 2, true);
  } else if (m.Has("rongdie")) {
    f->Died(true);
  } else if (m.Has("func")) {
    f->FuncInvokeOnline(m["func"].Str(), {engine::Value(true)});
  }
}

void DauTruongOnline::UpdateDra(const EventJson& m) {
  // The check has to come before ApDung, which reads numbers through SoCo without testing them.
  if (std::optional<std::string> fault = KiemTra(m)) {
    // Loai looks up keys, so a message that is no object is logged as "?" instead.
    debug::LogWarning("DauTruongOnline: a mirror message \"" + (m.IsObject() ? Loai(m) : "?") +
                      "\" dropped: " + *fault);
    return;
  }
  ApDung(m);
}

}  // namespace game
