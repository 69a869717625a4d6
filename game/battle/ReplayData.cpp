/*
 * Records a fight as a spawn list and step lists per fighter, closes and uploads it, and plays
 * such a record back on the battle stage. All state is static, so the process writes one record
 * and plays one record at a time. Playback goes from StartReplay, through TaiVe when nothing is
 * loaded, to BatDauPhat, which turns the spawn list into a queue of timed entries. BuocCho then
 * releases the entries the battle clock has reached, and KiemTraHetPhat looks for an end without a
 * fallen tower. DoneReplay offers another run from the record still in memory; QuayVe unloads it.
 */
#include "game/battle/ReplayData.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/crypto/Crypto.h"
#include "engine/http/IHttpClient.h"
#include "engine/net/NetServices.h"
#include "engine/text/Number.h"
#include "engine/text/Strings.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GiaoDienPVPBase.h"
#include "game/battle/PVEManager.h"
#include "game/battle/ReplayDra.h"
#include "game/battle/TruVienChinh.h"
#include "game/battle/VienChinh.h"
#include "game/net/Config.h"
#include "game/net/GamIns.h"
#include "game/net/NetworkManager.h"
#include "game/net/Send.h"
#include "game/net/PlainRequest.h"
#include "game/net/Session.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/Confirm.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"

namespace game {
namespace {

using Khoa = BanGhiReplay::Khoa;
using engine::SceneObject;

constexpr const char* kXemLai = "Trận đấu đã kết thúc, bạn có muốn xem lại?";
constexpr const char* kDangXuLy = "Trận đấu đang được xử lý!";
constexpr const char* kKhongTai = "Không thể tải dữ liệu trận đấu!";
constexpr float kThongBao = 2;   // seconds of the download failure notice
constexpr float kHoiTai = 0.01f;  // the download's progress is looked at this often

std::string So(float v) { return engine::text::ToString(v); }

// A null parent or an index out of range gives null, so lookups can be chained, as SetTienDo does,
// with one check at the end.
SceneObject* ChildOf(SceneObject* o, int i) {
  return o && i >= 0 && i < o->ChildCount() ? o->Child(i) : nullptr;
}

void Show(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The loading overlay's bar: fill and text.
void SetTienDo(float fill, const std::string& text) {
  CrGame* cr = CrGame::ins.Get();
  // Each level may be missing: the fill and the text are then skipped separately, so progress can
  // be reported while no overlay exists.
  SceneObject* bar = ChildOf(cr ? cr->menulogin.Get() : nullptr, 0);
  if (auto* img = bar ? bar->GetComponent<engine::Image>() : nullptr) img->fillAmount = fill;
  SceneObject* label = ChildOf(bar, 0);
  if (auto* t = label ? label->GetComponent<engine::Text>() : nullptr) t->text = text;
}

void ShowOverlay(bool shown) {
  if (CrGame* cr = CrGame::ins.Get()) Show(cr->menulogin.Get(), shown);
}

// A plain host name: letters, digits, dots and hyphens, an optional port.
bool HostThuong(std::string_view host) {
  // Without a colon find gives npos, and substr(0, npos) takes the whole text as the name.
  const auto colon = host.find(':');
  const std::string_view name = host.substr(0, colon);
  if (name.empty()) return false;
  for (char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  }
  if (colon == std::string_view::npos) return true;
  // Everything after the first colon must be one to five digits: "host:8080" passes, while
  // "host:", "host:80/x" and a text with a second colon are refused.
  const std::string_view port = host.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A fight id that stays one path segment.
bool IdThuong(std::string_view id) {
  // An id with a slash or ".." could lead the download address out of its folder, and "?" or "#"
  // would end the path early.
  if (id.empty() || id.find("..") != std::string_view::npos) return false;
  return id.find_first_of("/\\?#@") == std::string_view::npos;
}

// The port is dropped before comparing, so "localhost:8080" counts as loopback too.
bool Loopback(std::string_view host) {
  const std::string_view name = host.substr(0, host.find(':'));
  return name == "127.0.0.1" || name == "localhost";
}

// The download's host.
engine::Component* Host() {
  // The result can be null or sit on an inactive object; StartReplay checks for both before it
  // starts the download routine.
  if (CrGame::ins) return CrGame::ins.Get();
  return GamIns::ins.Get();
}

}  // namespace

// The static is built on the first call, so a hook can be set from other start-up code whatever
// the order of initialisation.
ReplayHooks& ReplayData::hooks() {
  static ReplayHooks h;
  return h;
}

// ---- recording ------------------------------------------------------------------

void ReplayData::AddNewDragon(const std::string& id, const std::string& team,
                              const std::string& nameobject, engine::Vec3 position,
                              const std::string& sao) {
  if (!Record) return;
  // The "id" key is what BatDauPhat recognises a spawn by, and "time" is the battle clock at which
  // BuocCho releases it again. The z coordinate is not kept.
  allDataReplaay.ThemTrieuHoi({{"x", So(position.x)},
                               {"y", So(position.y)},
                               {"time", So(time)},
                               {"Team", team},
                               {"id", id},
                               {"nameobject", nameobject},
                               {"sao", sao}});
}

void ReplayData::AddPositionDragon(const std::string& name, float x, const std::string& anim,
                                   const std::string& target) {
  if (!Record) return;
  allDataReplaay.ThemBuoc(name, x, anim, target);
}

// Shared path of the events that write a single key into a fighter's step; with Record off the
// call has no effect.
void ReplayData::GhiSuKien(const std::string& id, Khoa key, std::string_view value) {
  if (Record) allDataReplaay.ThemVaoBuoc(id, key, value);
}

void ReplayData::AddHieuUngChu(const std::string& name, const std::string& nameeff) {
  GhiSuKien(name, Khoa::hieuungchu, nameeff);
}

void ReplayData::addHp(const std::string& name, const std::string& fill) {
  GhiSuKien(name, Khoa::fillhp, fill);
}

void ReplayData::AddKillTru(const std::string& id) { GhiSuKien(id, Khoa::killtru, "kill"); }

void ReplayData::AddKillTru(const std::string& id, float luong) {
  // The first write doubles as the test for a step to write into: when it fails, no amount is
  // written either.
  if (!Record || !allDataReplaay.ThemVaoBuoc(id, Khoa::killtru, "kill")) return;
  // Readers take the last value of a key: it carries the step's sum.
  std::string_view truoc;
  // Blows in one step add up: after a blow of 1000, a second of 500 reads 1000 back and writes
  // 1500. A previous value that is no number counts as 0.
  if (allDataReplaay.DocBuocCuoi(id, Khoa::damekilltru, truoc))
    luong += engine::text::ParseFloat(truoc).value_or(0.0f);
  allDataReplaay.ThemVaoBuoc(id, Khoa::damekilltru, So(luong));
}

void ReplayData::AddLamCham(const std::string& name, const std::string& time,
                            const std::string& effect, const std::string& chia,
                            const std::string& cong) {
  // The step is checked once here because up to three keys follow, which belong to the same slow
  // or speed-up.
  if (!Record || allDataReplaay.SoBuoc(name) == 0) return;
  if (!effect.empty()) allDataReplaay.ThemVaoBuoc(name, Khoa::hieuunglamcham, effect);
  allDataReplaay.ThemVaoBuoc(name, Khoa::timelamcham, time);
  // The comparison is on the text, so just the exact "0" selects the slow. One of the two keys is
  // written per call, and ReplayDra::SetData takes "chialamcham" first when a step holds both.
  if (cong == "0") {
    allDataReplaay.ThemVaoBuoc(name, Khoa::chialamcham, chia);
  } else {
    allDataReplaay.ThemVaoBuoc(name, Khoa::tangtoc, cong);
  }
}

void ReplayData::AddBienCuu(const std::string& name, const std::string& time) {
  GhiSuKien(name, Khoa::BienCuu, time);
}

void ReplayData::AddAttackTarget(const std::string& name, const std::string& skill,
                                 const std::string& target) {
  if (!Record || allDataReplaay.SoBuoc(name) == 0) return;
  allDataReplaay.ThemVaoBuoc(name, Khoa::skill, skill);
  // ReplayDra::SetData fires the skill object just for steps without a "target" key, so leaving
  // the key out for "dungdau" is what makes the skill play.
  if (target != "dungdau") allDataReplaay.ThemVaoBuoc(name, Khoa::target, target);
}

void ReplayData::AddIconSkill(const std::string& TimeHien_Team_NameIcon_TimeTat) {
  // The text is stored as it comes. BatDauPhat splits it at "*" and skips an entry with fewer than
  // four fields.
  if (Record) allDataReplaay.ThemTrieuHoi({{"iconSkill", TimeHien_Team_NameIcon_TimeTat}});
}

void ReplayData::AddHieuUngSkill(const std::string& nameskill_Time) {
  // Playback reads the second "*" field as the due time, so the name passed in must not contain a
  // "*" itself.
  if (Record) allDataReplaay.ThemTrieuHoi({{"HieuUngSkill", nameskill_Time + "*" + So(time)}});
}

void ReplayData::ResetReplayData() {
  // Clears the loaded record, the written one and the way back, but leaves the clock, the Record
  // and Replay flags and the waiting queue alone; HuyCho empties the queue.
  NodeDataTrieuHoi = RequestJson::Array();
  NodeDataPosition = RequestJson();
  quayve = nullptr;
  allDataReplaay = BanGhiReplay();
  drivers_.clear();
  ketQuaPhat_.clear();
}

// ---- compression ---------------------------------------------------------------

std::string ReplayData::Compress(std::string_view text) {
  // Negative window bits select raw Deflate, without zlib header or checksum. Decompress has to
  // use the same setting or it cannot read the result.
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  // deflateBound gives the largest possible output for this input, so the single deflate call
  // below can finish the stream without a loop.
  engine::crypto::Bytes out(deflateBound(&z, static_cast<uLong>(text.size())) + 16);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Anything but Z_STREAM_END means the stream is incomplete, and an empty text is returned
  // instead of a cut one.
  if (rc != Z_STREAM_END) return {};
  return engine::crypto::Base64Encode(out);
}

std::string ReplayData::Decompress(std::string_view base64) {
  auto decoded = engine::crypto::Base64Decode(base64);
  if (!decoded) return {};
  engine::crypto::Bytes bytes = std::move(decoded).value();
  z_stream z{};
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return {};
  z.next_in = bytes.data();
  z.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  char buf[16384];
  int rc = Z_OK;
  // Each pass appends what inflate put into the buffer: a text of 40000 bytes comes out as 16384,
  // 16384 and 7232. Errors leave the loop with rc set to something other than Z_STREAM_END.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf, sizeof buf - z.avail_out);
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) break;  // input ended early
  }
  inflateEnd(&z);
  // Output gathered before an error or an early end of input is thrown away, so a caller gets the
  // whole text or "".
  return rc == Z_STREAM_END ? out : std::string();
}

// ---- closing and uploading ----------------------------------------------------

std::string ReplayData::LinkTai(std::string_view host, std::string_view idtrandau) {
  if (!HostThuong(host) || !IdThuong(idtrandau)) return {};
  return "https://" + std::string(host) + "/DataReplay/" + PlainRequest::Segment(idtrandau) +
         ".txt";
}

std::string ReplayData::LinkTaiLen(std::string_view idtrandau) {
  const std::string& host = CurrentConfig().replayHost;
  // The id travels percent-encoded, so whatever the server named stays the value.
  if (!HostThuong(host) || idtrandau.empty()) return {};
  const std::string scheme = Loopback(host) ? Session::http : std::string("https");
  return scheme + "://" + host + "/UpdateReplayData.php?FileName=" +
         PlainRequest::Segment(idtrandau);
}

void ReplayData::UpdateReplayData(const std::function<void()>& action,
                                  const std::string& thangthua) {
  if (VienChinh* stage = VienChinh::vienchinh.Get()) stage->dangdau = false;
  if (!Record) {
    if (action) action();
    return;
  }
  SetTienDo(0.01f, "1%");
  // Recording stops before the action runs, so nothing the action sets off is added to the closed
  // record. It also makes a second call for the same fight run just its action.
  Record = false;
  allDataReplaay.SetThangThua(thangthua);
  if (action) action();
  RequestJson data;
  data["thangthua"] = thangthua;
  net::Send("ReplayData", "ReplayData", "UpdateReplayData", data, [](const RequestJson& ans) {
    // Any status but "0" ends here without an upload; the result action has already run by then
    // and does not depend on the answer.
    if (ans["status"].AsString() != "0") return;
    const std::string id = ans["idtrandau"].AsString();
    const std::string url = LinkTaiLen(id);
    if (url.empty()) {
      debug::LogWarning("ReplayData: record not uploaded: no usable replay host or fight id");
      return;
    }
    PlainRequest::GamePost(url, RecordText(), [](const PlainAnswer& a) {
      if (!a.ok) debug::LogWarning("ReplayData: record upload failed: " + a.error);
    });
  }, net::Gate::Force);
}

// ---- loading and playing -------------------------------------------------------

bool ReplayData::LoadRecord(std::string_view text) {
  // All checks come before the first assignment, so a text that is refused leaves the record
  // loaded earlier as it was.
  auto parsed = RequestJson::Parse(text);
  if (!parsed || !parsed->IsObject() || !parsed->Has("DataTrieuHoi") ||
      !parsed->Has("DataPosition"))
    return false;
  NodeDataTrieuHoi = (*parsed)["DataTrieuHoi"];
  NodeDataPosition = (*parsed)["DataPosition"];
  ketQuaPhat_ = (*parsed)["thangthua"].AsString();
  return true;
}

bool ReplayData::CheckData(const std::string& id, const std::string& data, int count) {
  // Entries count from 0, and a count at or past the end of the list gives false rather than
  // reading outside it.
  if (count < 0) return false;
  RequestJson list = NodeDataPosition[id];
  if (count >= list.Count()) return false;
  return list[count].Has(data);
}

void ReplayData::HuyCho() {
  // Emptying the queue is not enough when BuocCho is in the middle of its loop, since the due
  // entries have left the queue by then. The raised number tells that loop to stop.
  ++theHe_;
  cho_.clear();
  choTrieuHoi_ = 0;
}

void ReplayData::StartReplay(const std::string& idtrandau, const std::string& linkdata,
                             const dataHienPlayer& data) {
  // With a record in memory the link is not used, which is why DoneReplay can pass empty texts to
  // watch the fight again.
  if (NodeDataPosition.Count() > 0) {
    BatDauPhat(idtrandau, data);
    return;
  }
  ShowOverlay(true);
  SetTienDo(0, "0%");
  engine::Component* host = Host();
  // The check comes before the routine starts, so that the overlay just shown is hidden again
  // instead of staying at 0%.
  if (!host || !host->sceneObject()->activeInHierarchy()) {
    debug::LogWarning("ReplayData: no active object to download the replay on");
    ShowOverlay(false);
    return;
  }
  host->StartRoutine(TaiVe(idtrandau, linkdata, data));
}

// The parameters are taken by value because the routine goes on after StartReplay has returned,
// when references to its arguments could be dangling.
engine::Routine ReplayData::TaiVe(std::string idtrandau, std::string link, dataHienPlayer data) {
  struct KetQua {
    bool xong = false;
    PlainAnswer answer;
  };
  // The routine and the request's callback share this result, so it stays valid for a callback
  // that arrives after the routine is gone.
  auto kq = std::make_shared<KetQua>();
  const std::string url = LinkTai(link, idtrandau);
  engine::HttpRequestId id = 0;
  if (url.empty()) {
    debug::LogWarning("ReplayData: replay download refused: the host or the fight id is not plain");
    // Marking the result done with answer.ok still false skips the waiting loop and leads straight
    // to the failure path below.
    kq->xong = true;
  } else {
    id = PlainRequest::GetPicture(url, [kq](const PlainAnswer& a) {
      kq->answer = a;
      kq->xong = true;
    });
  }
  while (!kq->xong) {
    engine::IHttpClient* http = engine::NetServices::Http();
    // The download fills the upper half of the bar: a progress of 0.25 gives p = 62.5, so the fill
    // is 0.625. An unknown progress counts as 0 and shows 50%.
    const float d = http ? http->Progress(id).value_or(0.0f) : 0.0f;
    const double p = 50 + 50 * static_cast<double>(d);
    SetTienDo(static_cast<float>(p / 100),
              "Đang tải dữ liệu: " + engine::text::ToString(engine::text::RoundHalfEven(p, 2)) +
                  "%");
    co_await engine::Wait(kHoiTai);
  }
  // A completed download can still be unusable, so LoadRecord decides too; both failures share the
  // path after this block.
  if (kq->answer.ok && LoadRecord(kq->answer.text)) {
    if (AllMenu::ins) AllMenu::ins->DestroyMenu("MenuNhatKiLoiDai");
    VienChinh* stage = VienChinh::vienchinh.Get();
    if (stage) stage->SetEnabled(true);
    if (GiaoDienPVPBase* hud = stage ? stage->GiaoDienDangMo() : nullptr) hud->ResetAllHienRONG();
    ShowOverlay(false);
    BatDauPhat(idtrandau, data);
    co_return;
  }
  if (kq->answer.ok) debug::LogWarning("ReplayData: the downloaded replay is not a record");
  ShowOverlay(false);
  // Leaving runs the way back and resets the towers first; the notice is shown afterwards.
  QuayVe();
  if (CrGame* cr = CrGame::ins.Get())
    cr->OnThongBaoNhanh(data.btnchon == 1 ? kDangXuLy : kKhongTai, kThongBao, true);
}

void ReplayData::BatDauPhat(const std::string& idtrandau, const dataHienPlayer& data) {
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage) {
    debug::LogWarning("ReplayData: no battle stage for the replay");
    return;
  }
  stage->ResetTru();
  stage->chedodau = CheDoDau::Replay;
  // With Replay on, DoneReplay and KiemTraHetPhat take effect; Record goes off so that the
  // respawned units are not recorded as a new fight.
  Replay = true;
  Record = false;
  VienChinh::Ops().Run("LoiDai.Clear");
  if (NetworkManager* net = NetworkManager::ins.Get(); net && net->loidai)
    net->loidai->sceneObject()->SetActive(false);
  stage->SetEnabled(true);
  if (GiaoDienPVPBase* hud = stage->GetGiaoDien()) {
    if (hud->btnSetting) hud->btnSetting->sceneObject()->SetActive(true);
    if (hud->btnTrieuHoiSuPhu) hud->btnTrieuHoiSuPhu->sceneObject()->SetActive(false);
    Show(hud->OSkill.Get(), false);
    Show(hud->sceneObject()->FindChild("btnTrieuHoiNhanh"), false);
  }
  // The countdown cancels what an earlier battle left waiting and sets the clock to 0.
  stage->StartRoutine(stage->delayGame("nhacloidai"));
  // The speed is set back before SettxtSpeedReplay, so the HUD is refreshed with the new value,
  // also when the last replay ran at 2 or 3.
  speedReplay = 1;
  if (GiaoDienPVPBase* hud = stage->GiaoDienDangMo()) hud->SettxtSpeedReplay();
  stage->SetHienPlayer(data);
  if (AllMenu::ins) AllMenu::ins->DestroyMenu("GiaoDienThongTin");
  time = 0;
  if (CrGame* cr = CrGame::ins.Get()) cr->DonDepDao();
  VienChinh::Ops().Run("Friend.DonDepDao");
  // The queue is filled from here on, after the countdown was started, because that start cancels
  // whatever is waiting.
  cho_.clear();
  choTrieuHoi_ = 0;
  drivers_.clear();
  const int n = NodeDataTrieuHoi.Count();
  for (int i = 0; i < n; ++i) {
    RequestJson entry = NodeDataTrieuHoi[i];
    if (entry.Has("id")) {
      // The time is read first, as the entry is moved into the queue on the next line.
      const float at = entry["time"].AsFloat();
      cho_.push_back({Cho::Loai::TrieuHoi, at, std::move(entry), 0, {}, {}});
      ++choTrieuHoi_;
    } else if (entry.Has("iconSkill")) {
      // "12*TeamDo*abc*15" is icon "abc" of side "TeamDo", shown at battle time 12 and hidden at
      // 15.
      const auto parts = engine::text::Split(entry["iconSkill"].AsString(), '*');
      if (parts.size() < 4) {
        debug::LogWarning("ReplayData: icon entry \"" + entry["iconSkill"].AsString() +
                          "\" has not four fields; skipped");
        continue;
      }
      // A time that is no number becomes 0, which makes the entry due at the first step.
      const float hien = engine::text::ParseFloat(parts[0]).value_or(0);
      const float tat = engine::text::ParseFloat(parts[3]).value_or(0);
      cho_.push_back({Cho::Loai::Icon, hien, {}, tat, parts[1], parts[2]});
    } else if (entry.Has("HieuUngSkill")) {
      const auto parts = engine::text::Split(entry["HieuUngSkill"].AsString(), '*');
      if (parts.size() < 2) {
        debug::LogWarning("ReplayData: effect entry \"" + entry["HieuUngSkill"].AsString() +
                          "\" has not two fields; skipped");
        continue;
      }
      // "abc*8.4" becomes effect "abc", due at battle time 8.4.
      const float t = engine::text::ParseFloat(parts[1]).value_or(0);
      cho_.push_back({Cho::Loai::HieuUng, t, {}, 0, {}, parts[0]});
    }
  }
  RequestJson req;
  req["idtrandau"] = idtrandau;
  // The answer is ignored: playback uses just the loaded record.
  net::Send("ReplayData", "ReplayData", "GetTranDauReplay", req, [](const RequestJson&) {}, net::Gate::Force);
  ShowOverlay(false);
}

void ReplayData::BuocCho() {
  if (cho_.empty()) return;
  // What is due leaves the list first: a spawn or an icon may cancel the
  // rest (a new battle), which then no longer fires.
  std::vector<Cho> den;
  // Entries still to come stay in front and due ones move to the back, both in their old order. At
  // clock 5, entries at 4.9, 7 and 5 leave 7 waiting and release 4.9, then 5.
  auto it = std::stable_partition(cho_.begin(), cho_.end(), [](const Cho& c) { return c.at > time; });
  den.assign(std::make_move_iterator(it), std::make_move_iterator(cho_.end()));
  cho_.erase(it, cho_.end());
  const unsigned theHe = theHe_;
  for (Cho& c : den) {
    // A changed number means HuyCho ran during an earlier entry, so the remaining ones belong to a
    // cancelled playback.
    if (theHe != theHe_) return;
    switch (c.loai) {
      case Cho::Loai::TrieuHoi:
        // Counted down even when the spawn below yields no unit; otherwise KiemTraHetPhat would
        // wait for it without end.
        --choTrieuHoi_;
        if (SceneObject* unit = PVEManager::TrieuHoiDraReplay(c.entry)) {
          if (auto* d = unit->GetComponent<ReplayDra>()) drivers_.emplace_back(d);
        }
        break;
      // An icon shown from 10 to 16 stays 3 seconds at speed 2. A hidden time before the shown
      // time gives 0, not a negative length.
      case Cho::Loai::Icon:
        // The icon stays for the battle time it was shown, at the replay's speed.
        if (VienChinh* stage = VienChinh::vienchinh.Get())
          stage->HienIconSkill(std::max(0.0f, c.tat - c.at) / HeSoTocDo(), c.team, c.skill, false);
        break;
      case Cho::Loai::HieuUng:
        if (hooks().InstantiateHieuUngSkill) hooks().InstantiateHieuUngSkill(c.skill, "TeamDo");
        break;
    }
  }
}

void ReplayData::KiemTraHetPhat() {
  // A record without fighters has nothing to end on.
  if (!Replay || choTrieuHoi_ > 0 || drivers_.empty()) return;
  // A reference whose unit is gone counts as finished; one living fighter with steps left keeps
  // the replay going.
  for (const auto& d : drivers_) {
    if (d && !d->Xong()) return;
  }
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (!stage) return;
  // A fallen tower ends the fight by itself.
  for (SceneObject* t : {stage->TruXanh.Get(), stage->TruDo.Get()}) {
    const auto* tru = t ? t->GetComponent<TruVienChinh>() : nullptr;
    if (tru && tru->DaSup()) return;
  }
  // Every fighter played its last entry without a tower's fall: the fight
  // ended on the clock; the stage reports the recorded result.
  drivers_.clear();
  // The driver list was emptied first, so the next physics step finds it empty and does not report
  // the result twice. Any text other than "Thang", an empty one included, is a loss.
  if (ketQuaPhat_ == "Thang") {
    stage->Thang();
  } else {
    stage->Thua("");
  }
}

void ReplayData::DoneReplay() {
  // Replay is cleared at once, so a second call for the same end does not open a second dialog.
  if (!Replay) return;
  Replay = false;
  SceneObject* layer = SceneObject::FindWithTag("trencung");
  if (!layer) {
    debug::LogWarning("ReplayData: no top layer for the confirm dialog to watch the replay again");
    return;
  }
  // Agreeing plays the record still in memory, with no id and no player data; declining unloads it
  // through QuayVe.
  shell::Confirm("ReplayData", kXemLai, [] { StartReplay("", "", dataHienPlayer()); },
                 {.cancel = [] { QuayVe(); }, .layer = layer, .index = 2});
}

void ReplayData::QuayVe() {
  // Waiting entries are cancelled before the way back runs, so none of them can fire into the
  // screen it opens.
  HuyCho();
  if (quayve) quayve();
  VienChinh* stage = VienChinh::vienchinh.Get();
  if (stage) {
    stage->ResetTru();
    // OffhienPlayer shows the HUD it works on: a hidden HUD only gets its
    // plates hidden (their animators reset when they are shown again).
    if (GiaoDienPVPBase* hud = stage->GiaoDienDangMo()) {
      if (hud->sceneObject()->activeSelf()) {
        stage->OffhienPlayer();
      } else if (hud->hienPlayer) {
        hud->hienPlayer->SetActive(false);
      }
    }
  }
  // This comes last because it clears quayve, which has to be called before that.
  ResetReplayData();
}

}  // namespace game
