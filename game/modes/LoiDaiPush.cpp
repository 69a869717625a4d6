/*
 * Turns the pushed event "LoiDai" into a ladder on the lobby's platforms or a fight on the battle
 * stage. Handle checks and splits the event: a list goes through UserTop to the routine DanhSach,
 * while a challenge or trial set-up prepares the stage and ends in BatDau, which summons the
 * defenders after a delay. These routines run on the NetworkManager, so stopping the lobby's own
 * routines does not end them. The counters danhSach_ and theHe_ do that instead: each start raises
 * one, and a routine holding an older number quits at its next check.
 */
#include "game/modes/LoiDaiPush.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayData.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/battle/timePvp.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/modes/LoiDai.h"
#include "game/net/NetworkManager.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr float kChoPhongThu = 3.5f;  // the first defender, seconds after the set-up
// Together with the delay above, defenders are due at about 3.5 s, 3.6 s, 3.7 s and so on.
constexpr float kGiuaPhongThu = 0.1f;
constexpr float kGiuaNguoiChoi = 0.2f;  // between two lobby entries
constexpr float kIconLoiDai = 999;
constexpr float kIconThuThach = 200;
constexpr float kThoiGianThuThach = 60;

// The component and the lobby object are two separate references on the NetworkManager, so one may
// be null while the other is set; DanhSach tests both.
LoiDai* Lobby() {
  NetworkManager* net = NetworkManager::ins.Get();
  return net ? net->loidai.As<LoiDai>().Get() : nullptr;
}

SceneObject* LobbyObject() {
  NetworkManager* net = NetworkManager::ins.Get();
  return net ? net->menuLoiDai.Get() : nullptr;
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A set-up the stage can take: an object with the line-up, the skills and
// the defenders' line-up as arrays.
bool DungDoiHinh(const EventJson& setup, const char* key) {
  // Both set-up methods call this before touching anything, so a malformed set-up leaves the
  // stage, the recording and the screens as they were.
  if (!setup.Exists() || !setup.IsObject()) {
    debug::LogWarning(std::string("LoiDai: \"") + key + "\" is not an object; no fight is set up");
    return false;
  }
  for (const char* part : {"doihinh", "skill", "doihinhfriend"}) {
    if (!setup.Has(part) || !setup[part].IsArray()) {
      debug::LogWarning(std::string("LoiDai: \"") + key + "\" without the list \"" + part +
                        "\"; no fight is set up");
      return false;
    }
  }
  return true;
}

void HideLoading() {
  if (CrGame* cr = CrGame::ins.Get()) engine::SetActive(cr->menulogin.Get(), false);
}

}  // namespace

void LoiDaiPush::Handle(const PushEvent& e) {
  const EventJson& d = e.data;
  if (!d.Exists() || !d.IsObject()) {
    debug::LogWarning("LoiDai: event data is not an object; ignored");
    return;
  }
  // The keys are tested independently, so one event can carry a list and a set-up together.
  if (d.Has("usertop")) {
    SceneObject* lobby = LobbyObject();
    if (!lobby || !lobby->activeInHierarchy()) return;  // the lobby is closed: dropped whole
    UserTop(d["usertop"]);
  }
  if (d.Has("danhloidai")) {
    DanhLoiDai(d["danhloidai"], d["Record"]);
  }
  if (d.Has("danhthuthach")) {
    if (!d.Has("skillchon") || !d.Has("skilldich")) {
      debug::LogWarning("LoiDai: a trial set-up without both trial skills; no fight is set up");
    } else {
      DanhThuThach(d["danhthuthach"], d["skillchon"].Text(), d["skilldich"].Text());
    }
  }
}

// ---- the lobby's list ------------------------------------------------------

void LoiDaiPush::UserTop(const EventJson& data) {
  // The key appears twice: the outer "usertop" is an object that holds the array "usertop" and,
  // optionally, "soluotdauloidai".
  if (!data.IsObject() || !data.Has("usertop") || !data["usertop"].IsArray()) {
    debug::LogWarning("LoiDai: \"usertop\" without its list; the lobby stays as it is");
    return;
  }
  NetworkManager* net = NetworkManager::ins.Get();
  // Tested before the counter is raised and the platforms are emptied, so a list that cannot be
  // placed leaves the previous one standing.
  if (!net || !net->sceneObject()->activeInHierarchy()) return;
  // A newer list replaces the one on the platforms, also one still being placed:
  // that placing ends here, so no entry stands twice.
  ++danhSach_;
  if (LoiDai* lobby = Lobby()) {
    // Landings are stopped before the platforms are emptied. A HaCanh still in its half-second
    // wait would otherwise add its old entry to a cleared platform.
    lobby->StopAllRoutines();
    lobby->Clear();
  }
  net->StartRoutine(DanhSach(data, danhSach_));
}

// data is a parameter by value because the routine goes on after the event that brought it has
// been handled.
engine::Routine LoiDaiPush::DanhSach(EventJson data, unsigned the) {
  const EventJson list = data["usertop"];
  const int n = list.Count();
  // Short lists are pushed to the far end of the eleven platforms. With n = 4, c starts at 7: the
  // first player takes platform 0, c becomes 8, and the others take 8, 9 and 10. With n = 11, c
  // starts at 0 and the players fill 0 to 10. In longer lists the surplus gets indexes from 11 up,
  // which CreateUserTop refuses when there is no such platform.
  int c = n <= 10 ? 11 - n : 0;
  LoiDai* lobby = Lobby();
  if (lobby && lobby->txtSoluotFree && data.Has("soluotdauloidai")) {
    lobby->txtSoluotFree->text = data["soluotdauloidai"].Text();
  }
  engine::SetActive(LobbyObject(), true);
  HideLoading();
  AudioManager::SetSoundBg("nhacnen1", false);
  for (int k = 0; k < n; ++k) {
    SceneObject* shown = LobbyObject();
    lobby = Lobby();
    // Checked again before every entry, because during the wait the lobby may have been closed or
    // a newer list may have raised danhSach_.
    if (!shown || !shown->activeInHierarchy() || !lobby || the != danhSach_) co_return;
    const EventJson entry = list[k];
    // A skipped entry neither advances c nor waits, so the next valid one takes the platform it
    // would have had.
    if (!entry.IsObject() || !entry.Has("tenhienthi")) continue;
    const int p = k == 0 ? 0 : c;
    int sao = 0;
    if (entry.Has("sao")) {
      const EventJson s = entry["sao"];
      // Only whole numbers that fit std::uint8_t pass. Without the test the cast below would turn
      // 256 into 0 and cut 3.5 down to 3.
      if (s.IsNumber() && s.Double() >= 0 && s.Double() <= 255 &&
          std::floor(s.Double()) == s.Double()) {
        sao = static_cast<int>(s.Double());
      } else {
        debug::LogWarning("LoiDai: an entry's stars are not 0 to 255; shown with 0");
      }
    }
    lobby->CreateUserTop(p, entry["tenhienthi"].Text(),
                         entry.Has("top") ? entry["top"].ToString() : std::string(),
                         entry.Has("idfb") ? entry["idfb"].Text() : std::string(),
                         entry.Has("chientuong") ? entry["chientuong"].Text() : std::string(),
                         static_cast<std::uint8_t>(sao));
    ++c;
    co_await engine::Wait(kGiuaNguoiChoi);
  }
}

// ---- fight set-ups ---------------------------------------------------------

bool LoiDaiPush::ConTran(const Tran& tran) {
  // The number theHe catches what the other tests cannot: a new fight in the same mode on the same
  // stage. dangdau must be true by the first check, 3.5 s after the start, or no defender is
  // summoned.
  const VienChinh* stage = tran.stage.Get();
  return stage && stage->enabled() && stage->dangdau && stage->chedodau == tran.mode &&
         tran.theHe == theHe_;
}

void LoiDaiPush::BatDau(const EventJson& doihinhfriend, CheDoDau mode, const char* music) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  NetworkManager* net = NetworkManager::ins.Get();
  if (!stage || !net) {
    debug::LogWarning("LoiDai: no stage or channel manager; the fight does not start");
    return;
  }
  stage->StartRoutine(stage->delayGame(music));
  // Raising theHe_ here retires any summoning still waiting from an earlier fight. The mode stored
  // must equal the stage's chedodau, so callers set that to the same value before calling.
  Tran tran{stage, mode, ++theHe_};
  net->StartRoutine(TrieuHoiPhongThu(doihinhfriend, std::move(tran)));
}

engine::Routine LoiDaiPush::TrieuHoiPhongThu(EventJson list, Tran tran) {
  const int n = list.Count();
  co_await engine::Wait(kChoPhongThu);
  for (int i = 0; i < n; ++i) {
    if (!ConTran(tran)) {
      debug::Log("LoiDai: the fight was left; " + std::to_string(n - i) +
                 " defender(s) not summoned");
      co_return;
    }
    // A record refused with PushDataError costs only that defender; the loop goes on with the next
    // one.
    try {
      PVEManager::TrieuHoiDra(list[i], "TeamDo");
    } catch (const PushDataError& err) {
      debug::LogWarning(std::string("LoiDai: defender record refused: ") + err.what());
    }
    co_await engine::Wait(kGiuaPhongThu);
  }
}

void LoiDaiPush::DanhLoiDai(const EventJson& setup, const EventJson& record) {
  if (!DungDoiHinh(setup, "danhloidai")) return;
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage) {
    debug::LogWarning("LoiDai: a challenge set-up without a battle stage; ignored");
    return;
  }
  // 1. Recording.
  bool ghi = false;
  if (record.Exists()) {
    // Case does not matter: "True" turns recording on and "FALSE" leaves it off. Other text, such
    // as "1", is logged and treated as off.
    const std::string v = Lower(record.Text());
    ghi = v == "true";
    if (!ghi && v != "false") debug::LogWarning("LoiDai: \"Record\" is neither true nor false; not recorded");
  }
  ReplayData::Record = ghi;
  // Runs whether or not this fight is recorded, so data of an earlier fight does not stay behind.
  ReplayData::ResetReplayData();
  // 2. The stage.
  CrGame* cr = CrGame::ins.Get();
  if (cr) engine::SetActive(cr->giaodien.Get(), false);
  stage->chedodau = CheDoDau::LoiDai;
  // 3. The battle screen.
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->GetCreateMenu("GiaoDienPVP", nullptr, true, 1) : nullptr;
  auto* hud = menu ? menu->GetComponent<GiaoDienPVPBase>() : nullptr;
  if (!hud) {
    debug::LogWarning("LoiDai: no battle screen \"GiaoDienPVP\"; the challenge does not start");
    return;
  }
  if (hud->btnSetting) hud->btnSetting->sceneObject()->SetActive(false);
  // 4.-5. Cards and skills.
  VienChinh::NapDoiHinh(*hud, setup["doihinh"]);
  hud->LoadSkill(setup["skill"]);
  // 6. Bonus icons.
  stage->HienIconThuong(setup,
                        {{"icontoclenh", "Xanh", "iconTocLenhXanh"},
                         {"iconcovip", "Xanh", "iconCoVipXanh"},
                         {"iconhoathanlong", "Xanh", "iconHoaThanLongXanh"},
                         {"iconNuiThanBi", "Xanh", "iconNuiThanBiXanh"},
                         {"icontoclenhfriend", "Do", "iconTocLenhDo"},
                         {"iconcovipfriend", "Do", "iconCoVipDo"},
                         {"iconhoathanlongfriend", "Do", "iconHoaThanLongDo"},
                         {"iconNuiThanBifriend", "Do", "iconNuiThanBiDo"}},
                        kIconLoiDai);
  // 7. The countdown and the defenders.
  HideLoading();
  engine::SetActive(hud->sceneObject()->FindChild("btnTrieuHoiNhanh"), true);
  BatDau(setup["doihinhfriend"], CheDoDau::LoiDai, "nhacloidai");
}

void LoiDaiPush::DanhThuThach(const EventJson& setup, const std::string& skillchon,
                              const std::string& skilldich) {
  if (!DungDoiHinh(setup, "danhthuthach")) return;
  VienChinh* stage = VienChinh::vienchinh.Get();
  // The battle screen is shown for the fight (the one already made, or a
  // new one): its cards and clock are how the player plays it.
  SceneObject* menu = AllMenu::ins ? AllMenu::ins->GetCreateMenu("GiaoDienPVP", nullptr, true, 1) : nullptr;
  // The screen is taken from the first source that has one: the menu cache, then GiaoDienPVP::ins,
  // then the stage itself.
  GiaoDienPVPBase* hud = menu ? menu->GetComponent<GiaoDienPVPBase>() : nullptr;
  if (!hud) hud = GiaoDienPVP::ins.Get();
  if (!hud && stage) hud = stage->GetGiaoDien();
  if (!stage || !hud) {
    debug::LogWarning("LoiDai: a trial set-up without a stage or battle screen; ignored");
    return;
  }
  hud->SoDoihinh = 0;
  // The time limit is in place before the clock component is enabled.
  hud->maxtime = kThoiGianThuThach;
  if (hud->TxtTime) {
    if (auto* clock = hud->TxtTime->GetComponent<timePvp>()) clock->SetEnabled(true);
  }
  VienChinh::NapDoiHinh(*hud, setup["doihinh"]);
  // Each tower on its middle bar with 1 HP in every bar it has.
  for (SceneObject* o : {stage->TruXanh.Get(), stage->TruDo.Get()}) {
    auto* tru = o ? o->GetComponent<TruVienChinh>() : nullptr;
    if (!tru) continue;
    tru->allmau = 1;
    std::fill(tru->Hp.begin(), tru->Hp.end(), 1.0f);
  }
  hud->LoadSkill(setup["skill"]);
  // Icon names are put together from the skill and the side: a skill "X" gives "iconXDo" for the
  // opponent and "iconXXanh" for the player.
  stage->HienIconSkill(kIconThuThach, "Do", "icon" + skilldich + "Do", false);
  stage->HienIconSkill(kIconThuThach, "Xanh", "icon" + skillchon + "Xanh", false);
  stage->nameskillthuthach = skillchon;
  stage->nameskillthuthachdich = skilldich;
  HideLoading();
  stage->chedodau = CheDoDau::ThuThach;
  // ConTran demands an enabled stage. For a challenge VaoDau enables it; here it has to happen
  // before the summoning starts.
  stage->SetEnabled(true);
  // Switched off explicitly, because the flag may still be true from a recorded challenge.
  ReplayData::Record = false;
  BatDau(setup["doihinhfriend"], CheDoDau::ThuThach, "nhacpvp");
}

}  // namespace game
