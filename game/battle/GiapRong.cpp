/*
 * Decides for one fighter whether a hit, a replayed fill or an online echo goes to the armour bar,
 * and otherwise hands it to the default HP handling. Online the work is split: MatMau sends the
 * new armour points and leaves the bar alone, and SetHpOnline moves the bar when such data
 * arrives.
 */
#include "game/battle/GiapRong.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "game/battle/ReplayData.h"
#include "game/net/debug.h"

namespace game::giap {

namespace {

std::string UnitName(const DragonPVEController& f) {
  const engine::SceneObject* unit = f.sceneObject()->parent();
  return unit ? unit->name() : f.idrong;
}

float FillGiap(const DragonPVEController& f) {
  // Without a maximum the bar counts as empty, which avoids a division by zero.
  return f.maxhpgiap != 0 ? f.hpgiap / f.maxhpgiap : 0.0f;
}

}  // namespace

void MatMau(DragonPVEController& f, engine::Image* fillGiap, float maumat, DragonPVEController* cs,
            bool setonline) {
  if (f.hpgiap <= 0) {
    f.MatMauDefault(maumat, cs, setonline);
    return;
  }
  if (DragonPVEController::LaOnline() && !setonline) {
    // Rounded once, so the points kept here equal those echoed: 100 less 33.333 gives 66.67 in
    // both.
    const double h = engine::text::RoundHalfEven(static_cast<double>(f.hpgiap - maumat), 2);
    EventJson echo;
    echo["id"] = UnitName(f);
    echo["hpgiap"] = engine::text::ToString(h);
    echo["hp"] = "";
    DragonPVEController::GuiEcho(echo, false);
    f.hpgiap = static_cast<float>(h);
    return;
  }
  f.hpgiap -= maumat;
  const float fill = FillGiap(f);
  if (fillGiap) fillGiap->fillAmount = fill;
  ReplayData::addHp(UnitName(f), engine::text::ToString(fill));
  f.SetBarShown(true);
}

void SetHp(DragonPVEController& f, engine::Image* fillGiap, float fillhp, bool setonline) {
  const float hpFill = f.ImgHp ? f.ImgHp->fillAmount : 0.0f;
  if (fillGiap && fillGiap->fillAmount > hpFill) {
    fillGiap->fillAmount = fillhp;
    f.SetBarShown(true);
    return;
  }
  f.SetHpDefault(fillhp, setonline);
}

void SetHpOnline(DragonPVEController& f, engine::Image* fillGiap, const EventJson& data) {
  if (!data.Has("hpgiap")) {
    f.SetHpOnlineDefault(data);
    return;
  }
  try {
    // DocSo throws before the assignment, so a bad echo leaves points and bar as they were.
    f.hpgiap = DragonPVEController::DocSo(data["hpgiap"]);
  } catch (const PushDataError& e) {
    debug::LogWarning("GiapRong: armour echo for fighter " + f.idrong + " ignored: " + e.what());
    return;
  }
  if (fillGiap) fillGiap->fillAmount = FillGiap(f);
  f.SetBarShown(true);
  f.delaytatthanhmau();
}

}  // namespace game::giap
