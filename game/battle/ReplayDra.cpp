/*
 * Drives one respawned unit through its recorded steps. On first use the unit's step list is read
 * from the loaded record into compact entries, each with a bit mask of the keys it holds.
 * FixedUpdate then works out the position in the list and hands one entry, or several at higher
 * speed, to SetData, which moves the unit and passes the rest to its DragonPVEController. After
 * the last entry the driver stops and marks itself finished.
 */
#include "game/battle/ReplayDra.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/render/Animator.h"
#include "engine/text/Number.h"
#include "game/battle/DragonPVEController.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/VienChinh.h"
#include "game/net/TextForm.h"

namespace game {

using engine::SceneObject;

namespace {
// The playback position advances this much per applied entry.
constexpr float kBuoc = 0.2f;
// A recorded tower blow without its amount (records written before the
// amount was kept).
constexpr float kMatTruCu = 3000;
}  // namespace

const std::vector<ReplayDra::Buoc>& ReplayDra::DuLieu() {
  if (!coDuLieu_) {
    // The list is found by the object's name and read once, so the name must be the fighter's
    // recorded id before the first call. Later changes to the loaded record are not seen here.
    Doc(ReplayData::NodeDataPosition[sceneObject()->name()]);
    coDuLieu_ = true;
  }
  return buoc_;
}

void ReplayDra::Doc(const RequestJson& list) {
  using engine::json::JsonValue;
  buoc_.clear();
  ten_.clear();
  const JsonValue* node = list.Node();
  if (node == nullptr) return;
  struct Bam {
    using is_transparent = void;
    // Hashing a string_view, together with is_transparent, lets find look up a text without
    // building a std::string for each value.
    std::size_t operator()(std::string_view t) const { return std::hash<std::string_view>{}(t); }
  };
  std::unordered_map<std::string, std::uint32_t, Bam, std::equal_to<>> chiSo;
  auto ten = [&](std::string_view text) {
    // Repeated texts share one index: "run", "hit", "run" are stored as 0, 1, 0 with two strings
    // in ten_.
    if (auto it = chiSo.find(text); it != chiSo.end()) return it->second;
    const auto i = static_cast<std::uint32_t>(ten_.size());
    ten_.emplace_back(text);
    chiSo.emplace(std::string(text), i);
    return i;
  };
  auto soThuc = [](std::string_view t) { return engine::text::ParseFloat(t).value_or(0.0f); };
  std::string chu;  // the text of a value that is no text
  // A list held as an object plays its members in order, as positions read them.
  const std::size_t n = node->Size();
  buoc_.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const JsonValue& entry = node->IsArray() ? node->Elements()[i] : node->Members()[i].value;
    // The entry is added before its content is checked, so an empty or malformed step still takes
    // its place and later steps keep their index.
    Buoc& b = buoc_.emplace_back();
    if (!entry.IsObject()) continue;
    const auto& members = entry.Members();
    // The placeholder entry of a step without changes holds nothing to apply.
    if (members.size() == 1 && members[0].key.view() == "0") continue;
    // The last value of a key counts.
    for (const JsonValue::Member& m : members) {
      // A key seen twice sets the same bit again and overwrites its value, which is how the last
      // one wins. Unknown keys are ignored.
      const std::string_view k = m.key.view();
      const std::string_view v =
          m.value.IsString() ? m.value.Str() : std::string_view(chu = detail::ScalarText(m.value));
      if (k == "x") {
        b.co |= Buoc::X;
        b.x = soThuc(v);
      } else if (k == "anim") {
        b.co |= Buoc::Anim;
        b.anim = ten(v);
      } else if (k == "fillhp") {
        b.co |= Buoc::FillHp;
        b.fillhp = soThuc(v);
      } else if (k == "skill") {
        b.co |= Buoc::Skill;
        b.skill = engine::text::ParseInt(v).value_or(0);
      } else if (k == "target") {
        // Just the presence of the key is kept, since SetData asks no more than whether a target
        // was written.
        b.co |= Buoc::Target;
      } else if (k == "hieuungchu") {
        b.co |= Buoc::HieuUngChu;
        b.hieuungchu = ten(v);
      } else if (k == "timelamcham") {
        b.co |= Buoc::TimeLamCham;
        b.timelamcham = soThuc(v);
      } else if (k == "hieuunglamcham") {
        b.co |= Buoc::HieuUngLamCham;
        b.hieuunglamcham = ten(v);
      } else if (k == "chialamcham") {
        b.co |= Buoc::ChiaLamCham;
        b.chialamcham = soThuc(v);
      } else if (k == "tangtoc") {
        b.co |= Buoc::TangToc;
        b.tangtoc = ten(v);
      } else if (k == "killtru") {
        b.co |= Buoc::KillTru;
      } else if (k == "damekilltru") {
        // The step's blows together (older records carry none).
        b.co |= Buoc::DameKillTru;
        b.damekilltru = soThuc(v);
      } else if (k == "BienCuu") {
        b.co |= Buoc::BienCuu;
        b.biencuu = soThuc(v);
      }
    }
  }
}

int ReplayDra::BatDau() {
  // The start is worked out once. FrameTrieuHoi grows with each applied entry, so a later
  // calculation would count those entries twice next to daApDung_.
  if (!coBatDau_) {
    // The small margin keeps a start a hair below a whole entry from
    // counting one entry less.
    batDau_ = static_cast<int>(FrameTrieuHoi / kBuoc + 1e-3f);
    coBatDau_ = true;
  }
  return batDau_;
}

void ReplayDra::FixedUpdate() {
  // A unit destroyed in an earlier physics step of this frame plays no more.
  if (sceneObject()->isDestroying()) return;
  // Position is the start plus the entries applied: a FrameTrieuHoi of 0.6 starts at entry 3, and
  // after four entries the position is 7.
  countMove = BatDau() + daApDung_;
  // The size is read anew on each pass and the action is copied before its call, so an action may
  // change the list while it runs.
  for (size_t i = 0; i < ActionUpdate.size(); ++i) {
    auto a = ActionUpdate[i];
    if (a) a();
  }
  if (!replay) return;
  const int speed = ReplayData::speedReplay;
  if (speed < 2) {
    SetData(countMove);
    return;
  }
  const int n = static_cast<int>(DuLieu().size());
  // Near the end entries go one at a time, so the loop below never reaches the last one. With 10
  // entries at speed 2, position 7 plays 7 and 8, and the next step plays 9 alone and ends.
  if (countMove + speed >= n) {
    SetData(countMove);
    return;
  }
  const int from = countMove;
  for (int i = from; i < from + speed; ++i) SetData(i);
}

void ReplayDra::SetData(int i) {
  if (!replay) return;
  DragonPVEController* f = dragonPVEController.Get();
  const std::vector<Buoc>& list = DuLieu();
  const int n = static_cast<int>(list.size());
  // An index outside the list applies nothing, but the end check and the counters below still run;
  // an empty list therefore finishes on the first call.
  if (i >= 0 && i < n) {
    const Buoc& e = list[static_cast<std::size_t>(i)];
    auto co = [&e](std::uint16_t key) { return (e.co & key) != 0; };
    SceneObject* unit = sceneObject();
    // Just x is recorded: y stays as the unit has it and z is set to 90.
    if (co(Buoc::X)) {
      const engine::Vec3 p = unit->position();
      unit->SetPosition({e.x, p.y, 90});
    }
    if (f) {
      if (co(Buoc::Anim)) f->PlayAnimReplay(ten_[e.anim]);
      // Written with each entry so that a changed replay speed reaches the animator, except while
      // a slow or speed-up holds setFloatAnim off.
      if (setFloatAnim && f->anim) {
        f->anim->SetFloat("speedRun", static_cast<float>(ReplayData::speedReplay));
        f->anim->SetFloat("speedAttack", static_cast<float>(ReplayData::speedReplay));
      }
      if (co(Buoc::FillHp)) f->SetHp(e.fillhp, false);
      // The skill's target is not in the record: it is the stage's current target for the unit's
      // side, told by the parent's name. Without a target the skill object stays as it is.
      if (co(Buoc::Skill) && !co(Buoc::Target)) {
        VienChinh* stage = VienChinh::vienchinh.Get();
        const SceneObject* root = unit->parent();
        const bool xanh = root && root->name() == "TeamXanh";
        f->Target = stage ? (xanh ? stage->muctieuxanh : stage->muctieudo)
                          : engine::Ref<SceneObject>();
        const int k = e.skill;
        if (f->Target && k >= 0 && k < static_cast<int>(f->skillObj.size()) && f->skillObj[k])
          f->skillObj[k]->SetActive(true);
      }
      if (co(Buoc::HieuUngChu))
        PVEManager::InstantiateHieuUngChu(ten_[e.hieuungchu], f->sceneObject(), 2, false);
      if (co(Buoc::TimeLamCham)) {
        const float t = e.timelamcham;
        const std::string eff = co(Buoc::HieuUngLamCham) ? ten_[e.hieuunglamcham] : "";
        // Keeps the entries that follow from overwriting speedRun and speedAttack until
        // IeSetFloatLamCham turns the writing on again.
        setFloatAnim = false;
        float chia = 0;
        std::string tangtoc = "0";
        if (co(Buoc::ChiaLamCham)) {
          chia = e.chialamcham;
        } else if (co(Buoc::TangToc)) {
          tangtoc = ten_[e.tangtoc];
        }
        f->LamChamABS(dataLamCham(t, eff, chia, tangtoc, false, false));
        StartRoutine(IeSetFloatLamCham(t));
      }
      if (co(Buoc::KillTru)) f->KillTru(co(Buoc::DameKillTru) ? e.damekilltru : kMatTruCu);
      if (co(Buoc::BienCuu)) f->BienCuuABS(e.biencuu / ReplayData::HeSoTocDo());
    }
  }
  // Checked after the entry was applied, so the last one still takes effect before AnimWin.
  if (countMove >= n - 1) {
    if (f) f->AnimWin();
    replay = false;
    xong_ = true;
  }
  // Fixes the start before FrameTrieuHoi moves, for the case that SetData is called ahead of the
  // first FixedUpdate.
  BatDau();
  ++daApDung_;
  FrameTrieuHoi += kBuoc;
}

engine::Routine ReplayDra::IeSetFloatLamCham(float time) {
  // The recorded time is battle time: 4 seconds last 2 at speed 2. The speed is read once, when
  // the wait begins.
  co_await engine::Wait(time / ReplayData::HeSoTocDo());
  setFloatAnim = true;
}

}  // namespace game
