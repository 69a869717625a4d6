/*
 * Runs an event screen of stages, each closed by seals: handlers send a request, and the answer's
 * callback redraws the scene. ParseData fills the counters, the stage bar and the current stage;
 * AskStage changes stage; MoPhongAn opens a seal and starts a routine that flies the rewards out;
 * the boss panel leads into a battle whose result returns through KetQua. DuocQuaCong and
 * DuocYemBua are shared gates, closed by an accepted answer and opened again by the animation, by
 * LoadAi (the first one) or by OnEnable. AiDangChon, counted from 0, is the stage that the bar,
 * the boss title and the effects refer to.
 */
#include "game/events/y2024/MenuEventHalloween2024.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/battle/VienChinh.h"
#include "game/events/y2024/Quan3ConSoc.h"
#include "game/modes/GiaoDienPVP.h"
#include "game/shell/AllMenu.h"
#include "game/shell/QuaBay.h"
#include "game/net/GamIns.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Running.h"

namespace game {

using engine::SceneObject;

namespace {

using events::FindBelow;
using events::ImageOf;
using events::Pressed;

// The side given to GamIns::ResizeItem for rewards shown in a slot: the peek, the seal dialog and
// the boss panel. Flying copies made by BayQua use kFlyingSide instead.
constexpr float kRewardPeekSide = 100;
constexpr float kFlyingSide = 120;
// A flying reward shows this long before it flies; the next one follows
// kFlyEvery after it.
constexpr double kFlyDelay = 0.3;
constexpr double kFlyEvery = 0.5;
// How long Eff3 stays on the next stage's icon after a stage is completed.
constexpr float kClearedEffectSeconds = 0.6f;
constexpr const char* kDaNhan = "<color=cyan>Đã nhận</color>";
// Used twice for one fight: as the stage's nameMapvao in ThamChien and as the first half of the
// "DoiHinhDanh" message in LoadMap. Both must name the same map.
constexpr const char* kBossMap = "BossHalloween";


// Does nothing when the object has no image, so callers can hand over the result of a lookup
// unchecked. The native size is taken after the sprite is assigned because it depends on that
// sprite.
void SetPicture(SceneObject* o, engine::SpritePtr sprite, bool nativeSize) {
  if (engine::Image* image = ImageOf(o)) {
    image->sprite = std::move(sprite);
    if (nativeSize) image->SetNativeSize();
  }
}


// A reward's caption in the peeks: a dragon's stars, else its name.
std::string RewardName(const RequestJson& row) {
  return ParseLoaiItem(row["loaiitem"].AsString()) == LoaiItem::rong ? row["sao"].AsString() + " sao"
                                                                      : row["nametv"].AsString();
}

// The panel of "PanelYemBua" (its child 0), or null.
SceneObject* YemBuaPanel(const MenuEventHalloween2024& m) {
  return events::ChildAt(m.sceneObject()->FindChild("PanelYemBua"), 0);
}

// The named part of the boss panel's frame, or null.
SceneObject* BossPart(const MenuEventHalloween2024& m, const char* name) {
  SceneObject* frame = events::ChildAt(m.PanelXemDanhBoss.Get(), 0);
  return frame != nullptr ? frame->FindChild(name) : nullptr;
}

// Flies icon to target with its QuaBay (added when the icon has none).
void FlyTo(SceneObject* icon, const engine::Ref<SceneObject>& target) {
  auto* fly = icon->GetComponent<QuaBay>();
  // A missing component is added while the icon is hidden, so vitribay is already set when the
  // icon is shown again; the icon then gets back the active state it had. An existing component
  // only needs the new target and to be enabled again, as it may have been switched off.
  if (fly == nullptr) {
    const bool shown = icon->activeSelf();
    icon->SetActive(false);
    fly = icon->AddComponent<QuaBay>();
    fly->vitribay = target;
    icon->SetActive(shown);
    return;
  }
  fly->vitribay = target;
  fly->SetEnabled(true);
}

// The wait until `at` seconds of game time after `start`: the steps of an
// animation keep their schedule however the frames fall.
engine::Wait Until(double start, double at) {
  // With start 10 and at 0.6, a call at time 10.25 waits 0.35 seconds. At time 10.7 the difference
  // is negative, so the wait is 0 and the late step follows without pushing back the later ones.
  return engine::Wait(static_cast<float>(std::max(0.0, start + at - engine::Time::time())));
}

// The seal slot ("0", "1", "2") of a pressed seal control: its parent's
// parent's name; empty without one.
std::string SealOf(const SceneObject* pressed) {
  const SceneObject* seal = pressed != nullptr ? pressed->parent() : nullptr;
  const SceneObject* slot = seal != nullptr ? seal->parent() : nullptr;
  return slot != nullptr ? slot->name() : std::string();
}

// Moves panel to o's x and y (world), keeping its z.
void MoveTo(SceneObject* panel, const SceneObject* o) {
  if (panel == nullptr || o == nullptr) return;
  const engine::Vec3 at = o->position();
  panel->SetPosition({at.x, at.y, panel->position().z});
}

}  // namespace

MenuEventHalloween2024::MenuEventHalloween2024() {
  muaitem.config.title = &MenuEventHalloween2024::txtTv;
  // The item name is read when the purchase is answered, not when this is set up, so the counter
  // that changes belongs to the item the popup holds at that moment.
  muaitem.config.afterBuy = [this](const RequestJson& answer) {
    SetItem(muaitem.nameitemmua, answer["soitem"].AsInt());
  };
  venha.config.menu = "MenuEventHalloween2024";
}

// Members are registered under string names kept apart from the C++ identifiers. Renaming a member
// here does not rename its string, and whatever looks it up by string depends on that text.
void MenuEventHalloween2024::Reflect(engine::Reflector<MenuEventHalloween2024>& r) {
  r.Base<EventManager>()
      .Field("ThanhTienDo", &MenuEventHalloween2024::ThanhTienDo)
      .Field("allDa", &MenuEventHalloween2024::allDa)
      .Field("PanelItemYeuCau", &MenuEventHalloween2024::PanelItemYeuCau)
      .Field("PanelQua", &MenuEventHalloween2024::PanelQua)
      .Field("Sprite2", &MenuEventHalloween2024::Sprite2)
      .Field("MenuMoPhongAn", &MenuEventHalloween2024::MenuMoPhongAn)
      .Field("Eff2", &MenuEventHalloween2024::Eff2)
      .Field("Eff3", &MenuEventHalloween2024::Eff3)
      .Field("quabay", &MenuEventHalloween2024::quabay)
      .Field("allTxtAnim", &MenuEventHalloween2024::allTxtAnim)
      .Field("PanelXemDanhBoss", &MenuEventHalloween2024::PanelXemDanhBoss)
      .Method("ChonCong", &MenuEventHalloween2024::ChonCong)
      .Method("QuaCong", &MenuEventHalloween2024::QuaCong)
      .Method("XemItemYeuCau", &MenuEventHalloween2024::XemItemYeuCau)
      .Method("XemQua", &MenuEventHalloween2024::XemQua)
      .Method("SetPanelQua", &MenuEventHalloween2024::SetPanelQua)
      .Method("OpenQuan3ConSoc", &MenuEventHalloween2024::OpenQuan3ConSoc)
      .Method("VeNha", &MenuEventHalloween2024::VeNha)
      .Method("OpenMenuNhiemvu", &MenuEventHalloween2024::OpenMenuNhiemvu)
      .Method("XemMoPhongAn", &MenuEventHalloween2024::XemMoPhongAn)
      .Method("MoPhongAn", &MenuEventHalloween2024::MoPhongAn)
      .Method("YemBua", &MenuEventHalloween2024::YemBua)
      .Method("ExitYemBua", &MenuEventHalloween2024::ExitYemBua)
      .Method("XemAiBoss", &MenuEventHalloween2024::XemAiBoss)
      .Method("NhanQuaAi", &MenuEventHalloween2024::NhanQuaAi)
      .Method("SuaDoiHinh", &MenuEventHalloween2024::SuaDoiHinh)
      .Method("ThamChien", &MenuEventHalloween2024::ThamChien)
      .Method("LoadMap", &MenuEventHalloween2024::LoadMap)
      .Method("MuaLuotDanh", &MenuEventHalloween2024::MuaLuotDanh);
  ReflectBuyPopup(r);
}

void MenuEventHalloween2024::ABSAwake() {
  // KetQua does not hold this object and finds the screen through inss once the battle is over.
  // KhungBua is looked up once here for SetItem, which does nothing as long as it is null.
  inss = this;
  KhungBua = sceneObject()->FindChild("KhungBua");
}

void MenuEventHalloween2024::OnEnable() {
  AudioManager::SetSoundBg("nhacnen1", false);
  // Hiding the screen stopped its seal and enchant animations (none runs
  // while it is hidden), so nothing holds the stage or the enchanting any
  // more; their effects are put away.
  DuocQuaCong = true;
  DuocYemBua = true;
  for (const auto& effect : {Eff2, Eff3}) engine::SetActive(effect.Get(), false);
  for (const auto& gain : allTxtAnim) engine::SetActive(gain.Get(), false);
  engine::SetActive(FindBelow(sceneObject()->FindChild("PanelYemBua"), "alleff"), false);
}

// Title lookup for the buy popup. Only "BuaTrang" has a title; for other ids the result is an
// empty string.
std::string MenuEventHalloween2024::txtTv(std::string_view s) { return s == "BuaTrang" ? "Bùa Trắng" : ""; }

// Clamps before narrowing to eight bits, since a bare cast would turn 256 into 0 and -1 into 255.
// StageIcon lookups and the steps in QuaCong rely on the value staying within 0 and kStages - 1.
void MenuEventHalloween2024::aiDangChon(long long value) {
  AiDangChon = static_cast<std::uint8_t>(std::clamp<long long>(value, 0, kStages - 1));
}

void MenuEventHalloween2024::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  // The HUD's online-gift button; the HUD may keep it inside one of its panels.
  SceneObject* gift = shell != nullptr ? FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  // The button is moved from the HUD to this screen and remembered as btnHopQua, the target that
  // won rewards fly to in BayQua and NhanQuaAi.
  if (gift != nullptr) {
    gift->SetParent(sceneObject(), true);
    btnHopQua = gift;
  }
  const RequestJson data = json["data"];
  for (const auto& [name, count] : data["allItem"].Members()) SetItem(name, count.AsInt());
  // The current stage must be set before the two loads below: SetThanhTienDo picks the picture of
  // the chosen icon by AiDangChon, and LoadAi marks that same icon.
  aiDangChon(data["AiDangChon"].AsInt());
  SetThanhTienDo(data["ThanhTienDo"]);
  SceneObject* icons = events::ChildAt(ThanhTienDo.Get(), 2);
  // Labels count from 1 while AiDangChon and the "AiChon" request count from 0, so icon 0 reads
  // "1".
  for (int i = 0; icons != nullptr && i < icons->ChildCount(); ++i)
    events::SetText(events::ChildAt(icons->Child(i), 2), std::to_string(i + 1));
  LoadAi(data["allAi"]);
}

void MenuEventHalloween2024::SetItem(const std::string& name, int soluong) {
  SceneObject* counter = KhungBua ? KhungBua->FindChild(name) : nullptr;
  if (counter == nullptr) return;
  std::string text = std::to_string(soluong);
  // "BuaTrang" is shown against the one that is needed: 0 gives a red "0/1", 3 gives a lime "3/1".
  // The three coloured charms show the bare number, and any other name leaves its counter's text
  // as it is.
  if (name == "BuaTrang")
    text = std::string(soluong <= 0 ? "<color=red>" : "<color=lime>") + text + "/1</color>";
  else if (name != "BuaXanh" && name != "BuaVang" && name != "BuaDo")
    return;
  events::SetText(events::ChildAt(counter, 0), text);
}

void MenuEventHalloween2024::DiemDanhOk(const RequestJson& dataupdate) {
  for (const auto& [name, count] : dataupdate["data"]["allitemUpdate"].Members()) SetItem(name, count.AsInt());
}

// The icons sit under child 2 of the bar. In each, child 0 is the base picture, child 1 the state
// picture, child 2 the number and "allngoisao" the stars; child 1's sprite doubles as the state
// that ChonCong reads.
SceneObject* MenuEventHalloween2024::StageIcon(int i) const {
  return events::ChildAt(events::ChildAt(ThanhTienDo.Get(), 2), i);
}

void MenuEventHalloween2024::SetThanhTienDo(const RequestJson& json) {
  // Only icons that have an entry in "Cong" are redrawn, so a shorter list leaves the remaining
  // icons as they were. A list longer than the bar ends at the first missing icon with a warning.
  const std::vector<RequestJson> stages = json["Cong"].Children();
  for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
    SceneObject* icon = StageIcon(i);
    if (icon == nullptr) {
      debug::LogWarning("MenuEventHalloween2024: the stage bar has no icon " + std::to_string(i));
      break;
    }
    const RequestJson& stage = stages[static_cast<std::size_t>(i)];
    SetPicture(events::ChildAt(icon, 0), Sprite2, false);
    // The chosen stage shows "aidango" whatever its state says; for the others "trangthai" is
    // itself the sprite name. The native size is applied because the state pictures replace one
    // another on the same image.
    SetPicture(events::ChildAt(icon, 1), GetSprite(i == AiDangChon ? "aidango" : stage["trangthai"].AsString()), true);
    if (!stage.Has("sao")) continue;
    SceneObject* stars = icon->FindChild("allngoisao");
    const int earned = stage["sao"].AsInt();
    // Stars are only switched on here: 2 earned of 3 changes stars 0 and 1 and leaves star 2
    // untouched. The smaller of the two counts keeps a larger number in the answer from running
    // past the children.
    for (int s = 0; stars != nullptr && s < std::min(earned, stars->ChildCount()); ++s)
      SetPicture(stars->Child(s), GetSprite("ngoisao2"), false);
  }
  // AsFloat keeps the division fractional, so half of the stages finished fills the bar to 0.5.
  if (engine::Image* fill = ImageOf(events::ChildAt(ThanhTienDo.Get(), 1)))
    fill->fillAmount = json["SoAiDaXong"].AsFloat() / kStages;
}

// Draws the seals of the stage in AiDangChon, so that value must be set first. All stones are
// hidden before the loop and only sealed ones are shown again, which keeps stones of the previous
// stage from staying on screen. The last step opens DuocQuaCong, which AskStage's callback closes
// just before calling this.
void MenuEventHalloween2024::LoadAi(const RequestJson& json) {
  SceneObject* root = sceneObject();
  SetPicture(events::ChildAt(StageIcon(AiDangChon), 1), GetSprite("aidango"), true);
  for (const auto& stone : allDa)
    if (stone) stone->SetActive(false);
  const std::vector<RequestJson> seals = json.Children();
  if (seals.size() < 3) {
    debug::LogWarning("MenuEventHalloween2024: stage data with " + std::to_string(seals.size()) +
                      " seals; the missing ones are skipped");
  }
  for (int k = 0; k < 3 && k < static_cast<int>(seals.size()); ++k) {
    const RequestJson& seal = seals[static_cast<std::size_t>(k)];
    const std::string name = seal["name"].AsString();
    const bool sealed = seal["phongan"].AsBool();
    if (name == "cot") {
      // The pillar is looked up in slot "2" whatever the position of its entry. Its child 2 is the
      // open form and child 3 the closed one, and exactly one is active after this; MoPhongAn and
      // MoCot swap the same two when the seal is opened.
      SceneObject* pillar = events::ChildAt(root->FindChild("2"), 0);
      if (SceneObject* open = events::ChildAt(pillar, 2)) open->SetActive(!sealed);
      if (SceneObject* closed = events::ChildAt(pillar, 3)) closed->SetActive(sealed);
      SetPicture(root->FindChild("QuaCucHiem"), GetSprite(sealed ? "QuaCucHiemToi" : "QuaCucHiemSang"), false);
      continue;
    }
    long long number = -1;
    SceneObject* stone = nullptr;
    // A stone's name is its index in allDa. The range is tested on the wide signed value, before
    // the cast to std::size_t, where a negative number would become a huge index.
    if (events::WholeNumber(name, number) && number >= 0 && number < static_cast<long long>(allDa.size()))
      stone = allDa[static_cast<std::size_t>(number)].Get();
    if (stone == nullptr) {
      debug::LogWarning("MenuEventHalloween2024: seal " + std::to_string(k) + " names no stone (\"" + name +
                        "\"); skipped");
      continue;
    }
    // Stone names count from 0 and the pictures from 1, so the stone named "0" gets "Da1".
    SetPicture(events::ChildAt(stone, 1), GetSprite("Da" + std::to_string(number + 1)), false);
    // The entry's position decides its reward object: the first stone guards "QuaThuong", a later
    // one "QuaHiem". The suffix then picks the dark or the bright picture, for example
    // "QuaHiemToi" while sealed and "QuaHiemSang" once opened.
    const std::string reward = k == 0 ? "QuaThuong" : "QuaHiem";
    if (sealed) {
      stone->SetActive(true);
      if (SceneObject* slot = root->FindChild(std::to_string(k))) {
        // The slot must become the stone's parent, because SealOf reads the seal from the name of
        // the pressed control's grandparent; under the wrong slot the requests would name the
        // wrong seal. Only the slot's x is taken over, while the stone keeps its own height and
        // depth.
        stone->SetParent(slot, true);
        const engine::Vec3 at = stone->position();
        stone->SetPosition({slot->position().x, at.y, at.z});
      }
    }
    SetPicture(root->FindChild(reward), GetSprite(reward + (sealed ? "Toi" : "Sang")), false);
  }
  // The gate appears only when the stage data carries "sao"; whatever value that key has, its
  // presence alone decides.
  if (SceneObject* gate = root->FindChild("CongMaDao")) gate->SetActive(json.Has("sao"));
  DuocQuaCong = true;
}

void MenuEventHalloween2024::TatSpriteDangMo() {
  SetPicture(events::ChildAt(StageIcon(AiDangChon), 1), GetSprite("aidamo"), true);
}

void MenuEventHalloween2024::ChonCong() {
  AudioManager::SoundClick();
  if (!DuocQuaCong) return;
  SceneObject* pressed = Pressed();
  SceneObject* icon = pressed != nullptr ? pressed->parent() : nullptr;
  // The pressed object must be a direct child of an icon on the stage bar, since the icon's
  // sibling index is used as the stage number below.
  if (icon == nullptr || icon->parent() != events::ChildAt(ThanhTienDo.Get(), 2)) return;
  const engine::Image* state = ImageOf(pressed);
  // The stage's state is not stored apart from its picture, so a stage that cannot be entered yet
  // is recognised by the name of the sprite that SetThanhTienDo gave it. Renaming that sprite
  // would break this test.
  if (state != nullptr && state->sprite != nullptr && state->sprite->name() == "aichuamo") return;
  const int stage = icon->GetSiblingIndex();
  if (stage == AiDangChon) return;
  AskStage(stage, false);
}

// Steps i stages from the current one. At stage 0 a step of -1 is clamped to 0, and the request is
// then still sent for stage 0; the last stage behaves the same way with +1.
void MenuEventHalloween2024::QuaCong(int i) {
  if (!DuocQuaCong) return;
  AskStage(std::clamp(AiDangChon + i, 0, kStages - 1), true);
}

// Both ways of changing stage end here. With fromAnswer the new stage is the answer's "Ai";
// otherwise it is the stage that was asked for, captured when the request was sent.
void MenuEventHalloween2024::AskStage(int stage, bool fromAnswer) {
  RequestJson data;
  data["AiChon"] = std::to_string(stage);
  net::Send("MenuEventHalloween2024", this, nameEvent, "XemAi", data,
            [stage, fromAnswer](MenuEventHalloween2024& m, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              m.DuocQuaCong = false;
              // This comes before aiDangChon because it resets the icon of the stage being left.
              // After the change it would mark the new stage, and the old one would keep its
              // "aidango" picture.
              m.TatSpriteDangMo();
              m.aiDangChon(fromAnswer ? answer["Ai"].AsInt() : stage);
              m.LoadAi(answer["dataAi"]);
            });
}

void MenuEventHalloween2024::XemItemYeuCau(bool xem) {
  // Remembers the latest wish, because the answer may arrive after the peek has ended. If xem is
  // true, then false, and only then the answer comes, the callback applies xemItem and the panel
  // stays hidden. XemQua shares this flag.
  xemItem = xem;
  SceneObject* panel = PanelItemYeuCau.Get();
  if (!xem) {
    if (panel != nullptr) panel->SetActive(false);
    return;
  }
  SceneObject* pressed = Pressed();
  const std::string seal = SealOf(pressed);
  if (seal.empty()) return;
  MoveTo(panel, pressed);
  RequestJson data;
  data["DaChon"] = seal;
  net::Send(
      "MenuEventHalloween2024", this, nameEvent, "XemYeuCau", data,
      [seal](MenuEventHalloween2024& m, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        SceneObject* p = m.PanelItemYeuCau.Get();
        if (p == nullptr) return;
        p->SetActive(m.xemItem);
        m.FillRequirements(p, seal, answer["data"]);
      },
      net::Gate::Force);
}

void MenuEventHalloween2024::FillRequirements(SceneObject* panel, const std::string& seal,
                                              const RequestJson& answerRows) const {
  const std::vector<RequestJson> rows = answerRows.Children();
  // Seal "2" asks for arbitrary items, so each row brings its own name, kind and amount. The three
  // slots are hidden first and only filled ones return: two rows leave the third slot hidden.
  if (seal == "2") {
    for (int i = 0; i < 3; ++i) engine::SetActive(events::ChildAt(panel, i), false);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      SceneObject* s = events::ChildAt(panel, i);
      if (s == nullptr) break;
      const RequestJson& row = rows[static_cast<std::size_t>(i)];
      SetPicture(s, GetSpriteAll(row["name"].AsString(), ParseLoaiItem(row["loaiitem"].AsString())), true);
      events::SetText(events::ChildAt(s, 0), row["soluong"].AsString());
      s->SetActive(true);
    }
    return;
  }
  // The other seals ask for fixed charms, and their rows are bare amounts in exactly this order.
  // Rows of 5, 0 and 2 read as 5 "BuaXanh", 0 "BuaDo" and 2 "BuaVang"; a missing row gives an
  // empty text but its slot is still shown.
  static constexpr std::array<const char*, 3> kCharms = {"BuaXanh", "BuaDo", "BuaVang"};
  for (int i = 0; i < 3; ++i) {
    SceneObject* s = events::ChildAt(panel, i);
    if (s == nullptr) break;
    SetPicture(s, GetSprite(kCharms[static_cast<std::size_t>(i)]), false);
    const std::string need = i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].AsString() : "";
    events::SetText(events::ChildAt(s, 0), need);
    s->SetActive(true);
  }
}

void MenuEventHalloween2024::ShowReward(SceneObject* slot, const RequestJson& row, const std::string& text,
                                        float side) const {
  SetPicture(slot, GetSpriteAll(row["name"].AsString(), ParseLoaiItem(row["loaiitem"].AsString())), true);
  // The resize must follow SetPicture, which has just set the sprite's native size and would
  // overwrite the side otherwise.
  GamIns::ResizeItem(ImageOf(slot), side);
  events::SetText(events::ChildAt(slot, 0), text);
}

// Showing activates only the panel itself, and XemQua then turns on the slots it fills. Hiding
// therefore also switches off the children one by one.
void MenuEventHalloween2024::SetPanelQua(bool value) {
  SceneObject* panel = PanelQua.Get();
  if (panel == nullptr) return;
  panel->SetActive(value);
  if (value) return;
  for (int i = 0; i < panel->ChildCount(); ++i) panel->Child(i)->SetActive(false);
}

void MenuEventHalloween2024::XemQua(bool xem) {
  xemItem = xem;
  if (!xem) {
    SetPanelQua(false);
    return;
  }
  SceneObject* pressed = Pressed();
  if (pressed == nullptr) return;
  MoveTo(PanelQua.Get(), pressed);
  RequestJson data;
  // The pressed object's own name tells which reward is meant, so the names of these controls are
  // part of the request.
  data["QuaChon"] = pressed->name();
  net::Send(
      "MenuEventHalloween2024", this, nameEvent, "XemQua", data,
      [](MenuEventHalloween2024& m, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        m.SetPanelQua(m.xemItem);
        const std::vector<RequestJson> rows = answer["data"].Children();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
          SceneObject* s = events::ChildAt(m.PanelQua.Get(), i);
          if (s == nullptr) break;
          const RequestJson& row = rows[static_cast<std::size_t>(i)];
          s->SetActive(true);
          m.ShowReward(s, row, RewardName(row), kRewardPeekSide);
        }
      },
      net::Gate::Force);
}

void MenuEventHalloween2024::OpenQuan3ConSoc() { Quan3ConSoc::OpenMenuQuan3ConSoc(1); }

// ---- seals ------------------------------------------------------------------

void MenuEventHalloween2024::XemMoPhongAn() {
  AudioManager::SoundClick();
  const std::string seal = SealOf(Pressed());
  if (seal.empty()) return;
  RequestJson data;
  data["DaChon"] = seal;
  net::Send(
      "MenuEventHalloween2024", this, nameEvent, "XemMoPhongAn", data,
      [seal](MenuEventHalloween2024& m, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        // The seal is remembered only once the request has been accepted, since MoPhongAn sends
        // DaChon and not the control pressed in the dialog. A refused request leaves the earlier
        // choice in place.
        m.DaChon = seal;
        SceneObject* dialog = m.MenuMoPhongAn.Get();
        if (dialog == nullptr) {
          debug::LogWarning("MenuEventHalloween2024: no seal-opening dialog");
          return;
        }
        dialog->SetActive(true);
        SceneObject* panel = events::ChildAt(dialog, 0);
        m.FillRequirements(panel != nullptr ? panel->FindChild("allBua") : nullptr, seal, answer["yeucau"]);
        SceneObject* rewards = panel != nullptr ? panel->FindChild("allQua") : nullptr;
        for (int i = 0; rewards != nullptr && i < rewards->ChildCount(); ++i) rewards->Child(i)->SetActive(false);
        const std::vector<RequestJson> rows = answer["quaai"].Children();
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
          SceneObject* s = events::ChildAt(rewards, i);
          if (s == nullptr) break;
          const RequestJson& row = rows[static_cast<std::size_t>(i)];
          m.ShowReward(s, row, RewardName(row), kRewardPeekSide);
          s->SetActive(true);
        }
      },
      net::Gate::Force);
}

void MenuEventHalloween2024::MoPhongAn() {
  AudioManager::SoundClick();
  // An opening under way holds the other seals too.
  if (!DuocQuaCong) return;
  RequestJson data;
  data["DaChon"] = DaChon;
  net::Send("MenuEventHalloween2024", this, nameEvent, "MoPhongAn", data,
            [](MenuEventHalloween2024& m, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              SceneObject* root = m.sceneObject();
              // From here each path has to open the gate again, or stage changes and further
              // openings stay blocked until the screen is enabled anew. MoCot and MoDa do so after
              // the last reward; the branch that animates nothing does it at once.
              m.DuocQuaCong = false;
              engine::SetActive(m.MenuMoPhongAn.Get(), false);
              for (const auto& [name, count] : answer["updateitem"].Members()) m.SetItem(name, count.AsInt());
              const std::string nameQua = answer["nameQua"].AsString();
              // The named object serves twice: its picture turns bright, "QuaHiem" taking
              // "QuaHiemSang", and the rewards start their flight from its position. An empty name
              // gives no origin.
              SceneObject* origin = nameQua.empty() ? nullptr : root->FindChild(nameQua);
              SetPicture(origin, m.GetSprite(nameQua + "Sang"), false);
              const std::vector<RequestJson> rows = answer["quaAi"].Children();
              const std::string opened = answer["namedachon"].AsString();
              long long number = -1;
              if (opened == "cot") {
                SceneObject* pillar = events::ChildAt(root->FindChild("2"), 0);
                // The closed form disappears at once, while the open one is shown by MoCot 0.6
                // seconds later, when the effect covering the change ends.
                engine::SetActive(events::ChildAt(pillar, 3), false);
                m.StartRoutine(m.MoCot(rows, origin));
              } else if (events::WholeNumber(opened, number) && number >= 0 &&
                         number < static_cast<long long>(m.allDa.size()) && m.allDa[static_cast<std::size_t>(number)]) {
                m.StartRoutine(m.MoDa(m.allDa[static_cast<std::size_t>(number)], rows, origin));
              } else {
                debug::LogWarning("MenuEventHalloween2024: the opened seal \"" + opened +
                                  "\" is neither the pillar nor a stone; nothing is animated");
                m.DuocQuaCong = true;
              }
              // What follows applies only when this opening completed the stage. The seal's
              // animation is already running by then, and the bar is redrawn beside it without
              // waiting.
              if (!answer["duocquaai"].AsBool()) return;
              m.SetThanhTienDo(answer["ThanhTienDo"]);
              // The last stage, kStages - 1, has no following icon to put the effect on.
              if (m.AiDangChon + 1 >= kStages) return;
              SceneObject* next = events::ChildAt(m.StageIcon(m.AiDangChon + 1), 1);
              SceneObject* effect = m.Eff3.Get();
              if (next == nullptr || effect == nullptr) return;
              MoveTo(effect, next);
              effect->SetActive(true);
              // The delayed call keeps a Ref and looks the effect up again when it runs, rather
              // than holding a raw pointer for that time.
              m.StartDelay([fx = engine::Ref<SceneObject>(effect)] { engine::SetActive(fx.Get(), false); },
                           kClearedEffectSeconds);
            });
}

// The arguments are taken by value because the routine goes on after the callback that started it
// has returned. Counted from start, the stone's animator runs from 0.5 to 0.8, the effect is
// hidden at 0.6, and the stone disappears at 0.8, when the first reward appears.
engine::Routine MenuEventHalloween2024::MoDa(engine::Ref<SceneObject> stone, std::vector<RequestJson> rows,
                                            engine::Ref<SceneObject> origin) {
  if (SceneObject* effect = Eff2.Get(); effect != nullptr && stone) {
    const engine::Vec3 at = effect->position();
    effect->SetPosition({stone->position().x, at.y, at.z});
    effect->SetActive(true);
  }
  const double start = engine::Time::time();
  co_await Until(start, 0.5);
  if (auto* breaking = engine::ChildComponent<engine::Animator>(stone.Get(), 1)) breaking->SetEnabled(true);
  co_await Until(start, 0.6);
  engine::SetActive(Eff2.Get(), false);
  co_await Until(start, 0.8);
  // Fetched again after the wait, since the stone may be gone by now. The animator is switched off
  // before the stone is hidden, so a stone reused by LoadAi does not come back with it running.
  if (SceneObject* s = stone.Get()) {
    if (auto* anim = engine::ChildComponent<engine::Animator>(s, 1)) anim->SetEnabled(false);
    s->SetActive(false);
  }
  co_await BayQua(std::move(rows), origin, start, 0.8);
  DuocQuaCong = true;
}

engine::Routine MenuEventHalloween2024::MoCot(std::vector<RequestJson> rows, engine::Ref<SceneObject> origin) {
  SceneObject* pillar = events::ChildAt(sceneObject()->FindChild("2"), 0);
  if (SceneObject* effect = Eff2.Get(); effect != nullptr && pillar != nullptr) {
    const engine::Vec3 at = effect->position();
    effect->SetPosition({pillar->position().x, at.y, at.z});
    effect->SetActive(true);
  }
  // Held as a Ref because it is used after a wait, unlike the raw pillar pointer, which is not
  // touched once the routine has been suspended.
  engine::Ref<SceneObject> opened = events::ChildAt(pillar, 2);
  const double start = engine::Time::time();
  co_await Until(start, 0.6);
  engine::SetActive(Eff2.Get(), false);
  engine::SetActive(opened.Get(), true);
  co_await BayQua(std::move(rows), origin, start, 0.6);
  DuocQuaCong = true;
}

// Each time is an offset from the caller's start, so the flights continue the caller's schedule.
// With at 0.8 and two rows, icons appear at 0.8 and 1.3, fly at 1.1 and 1.6, and the routine ends
// at 1.8. A row whose icon cannot be made still takes its time.
engine::Routine MenuEventHalloween2024::BayQua(std::vector<RequestJson> rows, engine::Ref<SceneObject> origin,
                                              double start, double at) {
  for (const RequestJson& row : rows) {
    CrGame* shell = shell::Game();
    engine::Ref<SceneObject> icon;
    if (quabay && shell != nullptr && shell->trencung) {
      icon = engine::Instantiate(quabay.Get(), sceneObject()->position());
      icon->SetParent(shell->trencung.Get(), false);
      ShowReward(icon.Get(), row, "", kFlyingSide);
      // The world position is set after the change of parent, which could otherwise shift it, and
      // the icon is activated last, when picture and place are ready.
      if (origin) icon->SetPosition(origin->position());
      icon->SetActive(true);
    } else {
      debug::LogWarning("MenuEventHalloween2024: no flying icon or top layer; the reward does not fly");
    }
    co_await Until(start, at + kFlyDelay);
    if (SceneObject* o = icon.Get()) FlyTo(o, btnHopQua);
    at += kFlyEvery;
    co_await Until(start, at);
  }
}

// ---- enchanting -------------------------------------------------------------

void MenuEventHalloween2024::YemBua() {
  AudioManager::SoundClick();
  if (!DuocYemBua) return;
  net::Send("MenuEventHalloween2024", this, nameEvent, "YemBua", [](MenuEventHalloween2024& m, const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    // Closed on the accepted answer and opened by AnimYemBua at 1.6 seconds. Until then both
    // another enchanting and ExitYemBua are refused.
    m.DuocYemBua = false;
    SceneObject* bua = events::FindBelow(YemBuaPanel(m), "animBua");
    if (auto* anim = bua != nullptr ? bua->GetComponent<engine::Animator>() : nullptr) anim->Play("anim", 0);
    std::vector<std::string> gains;
    for (const RequestJson& g : answer["RandomCongBua"].Children()) gains.push_back(g.AsString());
    m.StartRoutine(m.AnimYemBua(std::move(gains), answer["allitemUpdate"]));
  });
}

// Plays the enchanting by offsets from start: the effect from 0.4 to 1.0, then the gains at 1.3.
// The item counts travel along in update and are applied only there, so the counters change
// together with the "+" texts instead of ahead of them.
engine::Routine MenuEventHalloween2024::AnimYemBua(std::vector<std::string> gains, RequestJson update) {
  engine::Ref<SceneObject> effect = FindBelow(YemBuaPanel(*this), "alleff");
  const double start = engine::Time::time();
  co_await Until(start, 0.4);
  engine::SetActive(effect.Get(), true);
  co_await Until(start, 1.0);
  engine::SetActive(effect.Get(), false);
  co_await Until(start, 1.3);
  // Stops at the shorter of the two lists, so labels without a gain stay hidden and surplus gains
  // are not shown.
  for (std::size_t k = 0; k < allTxtAnim.size() && k < gains.size(); ++k) {
    SceneObject* gain = allTxtAnim[k].Get();
    if (gain == nullptr) continue;
    events::SetText(events::ChildAt(gain, 0), "+" + gains[k]);
    gain->SetActive(true);
  }
  for (const auto& [name, count] : update.Members()) SetItem(name, count.AsInt());
  co_await Until(start, 1.6);
  DuocYemBua = true;
  // The gate is already open here. An enchanting accepted at 1.6 shows its own labels 1.3 seconds
  // later, at 2.9, just when these are cleared; changing one of these times alone would let the
  // two runs overlap.
  co_await Until(start, 2.9);
  for (const auto& gain : allTxtAnim) engine::SetActive(gain.Get(), false);
}

void MenuEventHalloween2024::ExitYemBua() {
  AudioManager::SoundClick();
  if (!DuocYemBua) return;
  // What gets hidden is the pressed object itself, so this has to be called from the control that
  // is meant to disappear.
  engine::SetActive(Pressed(), false);
}

// ---- the stage boss ---------------------------------------------------------

void MenuEventHalloween2024::SetSao(SceneObject* slot, const std::string& state) const {
  if (slot == nullptr) return;
  // Text that is no number counts as 0. State "1" gives the plain star and a disabled button, "2"
  // the bright star and the only usable button, "3" the bright star with the button disabled
  // again, as the reward has been taken.
  long long n = 0;
  if (!events::WholeNumber(state, n)) n = 0;
  events::SetInteractable(slot->FindChild("btnnhan"), state == "2");
  SetPicture(slot, GetSprite(n < 2 ? "ngoisao1" : "ngoisao2"), false);
}

void MenuEventHalloween2024::XemAiBoss() {
  AudioManager::SoundClick();
  net::Send("MenuEventHalloween2024", this, nameEvent, "XemAiBoss", [](MenuEventHalloween2024& m, const RequestJson& answer) {
    if (!EventStatusOk(answer)) return;
    SceneObject* panel = m.PanelXemDanhBoss.Get();
    if (panel == nullptr) {
      debug::LogWarning("MenuEventHalloween2024: no boss panel");
      return;
    }
    panel->SetActive(true);
    SceneObject* frame = events::ChildAt(panel, 0);
    events::SetText(events::ChildAt(frame, 1),
                    "<color=orange>Boss Ma Đạo ải " + std::to_string(m.AiDangChon + 1) + "</color>");
    events::SetText(BossPart(m, "txtluotdanh"), answer["txtluotdanh"].AsString());
    const std::vector<RequestJson> conditions = answer["allDieuKienSao"].Children();
    const std::vector<RequestJson> rewards = answer["allQua"].Children();
    const std::vector<RequestJson> states = answer["allQuaAi"].Children();
    SceneObject* slots = BossPart(m, "all");
    // The three lists are checked against k separately, so a short one leaves only its own part of
    // the slot unchanged and the other parts are still filled.
    for (std::size_t k = 0; k < 3; ++k) {
      SceneObject* slot = events::ChildAt(slots, static_cast<int>(k));
      if (slot == nullptr) break;
      if (k < conditions.size()) events::SetText(events::ChildAt(slot, 0), conditions[k].AsString());
      if (k < rewards.size()) {
        // The caption differs from RewardName: a dragon shows its stars here too, but other
        // rewards show their amount instead of their name.
        const RequestJson& row = rewards[k];
        m.ShowReward(slot->FindChild("qua"), row,
                     row["loaiitem"].AsString() == "rong" ? row["sao"].AsString() + " sao" : row["soluong"].AsString(),
                     kRewardPeekSide);
      }
      if (k < states.size()) {
        const std::string state = states[k].AsString();
        m.SetSao(slot, state);
        events::SetText(events::ChildAt(slot->FindChild("btnnhan"), 0), state == "3" ? kDaNhan : "Nhận");
      }
    }
    events::SetText(events::ChildAt(BossPart(m, "panelBonus"), 0), answer["BonusKhiChienDau"].AsString());
  });
}

void MenuEventHalloween2024::NhanQuaAi() {
  AudioManager::SoundClick();
  SceneObject* pressed = Pressed();
  SceneObject* slot = pressed != nullptr ? pressed->parent() : nullptr;
  // The slot's place among its siblings is the reward number sent to the server, 0 to 2, matching
  // the order in which XemAiBoss fills the slots. Reordering them in the scene would claim a
  // different reward.
  const int star = slot != nullptr ? slot->GetSiblingIndex() : -1;
  if (star < 0 || star > 2) return;
  RequestJson data;
  data["quachon"] = std::to_string(star);
  net::Send("MenuEventHalloween2024", this, nameEvent, "NhanQuaAiBoss", data,
            [slotRef = engine::Ref<SceneObject>(slot)](MenuEventHalloween2024& m, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              SceneObject* s = slotRef.Get();
              if (s == nullptr) return;
              SceneObject* button = s->FindChild("btnnhan");
              events::SetInteractable(button, false);
              events::SetText(events::ChildAt(button, 0), kDaNhan);
              SceneObject* reward = s->FindChild("qua");
              CrGame* shell = shell::Game();
              if (reward == nullptr || shell == nullptr || !shell->trencung) return;
              // A copy flies, so the slot keeps its reward picture. The copy's caption is hidden,
              // and its position is set only after the change of parent so that it starts exactly
              // over the original.
              SceneObject* copy = engine::Instantiate(reward, m.sceneObject()->position());
              engine::SetActive(events::ChildAt(copy, 0), false);
              copy->SetParent(shell->trencung.Get(), false);
              copy->SetPosition(reward->position());
              FlyTo(copy, m.btnHopQua);
            });
}

void MenuEventHalloween2024::SuaDoiHinh() {
  AudioManager::SoundClick();
  CrGame* shell = shell::Game();
  if (AllMenu::ins == nullptr || shell == nullptr) return;
  AllMenu::ins->GetCreateMenu("MenuDoiHinh", shell->trencung.Get(), true, 1);
}

// The map name is set here and not in LoadMap, which can also be called on its own and then uses
// whatever name the stage already has.
void MenuEventHalloween2024::ThamChien() {
  if (VienChinh* stage = VienChinh::vienchinh.Get()) stage->nameMapvao = kBossMap;
  LoadMap();
}

void MenuEventHalloween2024::LoadMap() {
  net::Send("MenuEventHalloween2024", this, nameEvent, "DanhBossHalloween", [](MenuEventHalloween2024& m, const RequestJson& answer) {
    // Status "2" is handled before the general check because it offers to buy a turn, with the
    // answer's message as the question. The dialog may outlast the screen, so its button goes
    // through a Ref.
    if (answer["status"].AsString() == "2") {
      engine::Ref<MenuEventHalloween2024> self(&m);
      OpenThongBaoChon(answer["message"].AsString(), [self] {
        if (MenuEventHalloween2024* screen = self.Get()) screen->MuaLuotDanh();
      }, "Mua");
      return;
    }
    if (!EventStatusOk(answer)) return;
    VienChinh* stage = VienChinh::vienchinh.Get();
    if (stage == nullptr) {
      debug::LogWarning("MenuEventHalloween2024: no battle stage; the boss fight does not start");
      return;
    }
    engine::SetActive(m.PanelXemDanhBoss.Get(), false);
    // The mode is set and the line-up message sent before the stage is enabled, so the stage
    // already has its mode when it starts running.
    stage->chedodau = CheDoDau::Halloween;
    net::Emit("MenuEventHalloween2024", "DoiHinhDanh", std::string(kBossMap) + "/" + std::string(NameOf(CheDoDau::Halloween)));
    stage->SetEnabled(true);
    stage->SetBGMap("BGTinhVan");
    // Hiding the screen also stops its routines; when KetQua shows it again, OnEnable resets the
    // gates and effects.
    m.sceneObject()->SetActive(false);
    m.isKichHoatGiamSucManh = answer["isKichHoatGiamSucManh"].AsBool();
  });
}

// Buying only refreshes the text of remaining turns; the fight has to be started again by the
// player.
void MenuEventHalloween2024::MuaLuotDanh() {
  net::Send(
      "MenuEventHalloween2024", this, nameEvent, "MuaLuotDanh",
      [](MenuEventHalloween2024& m, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        events::SetText(BossPart(m, "txtluotdanh"), answer["txtluotdanh"].AsString());
      },
      net::Gate::Force);
}

// Builds the action to run when the battle ends. It captures only the result and quayve, not this
// screen, and reads the battle time from the HUD when it runs, not when it is built. With quayve
// the answer just shows the event screen again; otherwise it fills the battle's result window and
// updates the boss panel behind it.
std::function<void()> MenuEventHalloween2024::KetQua(KetQuaTranDau kq, bool quayve) {
  return [kq, quayve] {
    GiaoDienPVP* hud = GiaoDienPVP::ins.Get();
    RequestJson data;
    // Every result other than Thang is reported as "Thua".
    data["kq"] = kq == KetQuaTranDau::Thang ? "Thang" : "Thua";
    data["time"] = hud != nullptr && hud->TxtTime ? hud->TxtTime->text : std::string();
    net::Send("MenuEventHalloween2024", "EventHalloween2024", "KetQuaBoss", data, [kq, quayve](const RequestJson& answer) {
      if (!EventStatusOk(answer)) return;
      if (quayve) {
        if (EventManager* screen = EventManager::ins.Get()) screen->sceneObject()->SetActive(true);
        return;
      }
      if (GiaoDienPVP* pvp = GiaoDienPVP::ins.Get()) {
        const bool thang = kq == KetQuaTranDau::Thang;
        engine::SetActive(pvp->menuWin.Get(), true);
        if (pvp->spriteWin) pvp->spriteWin->sprite = thang ? pvp->thang : pvp->thua;
        if (pvp->thongtin) pvp->thongtin->text = thang ? "Bạn đã đánh bại Boss Halloween" : "Bạn đã bị đánh bại";
        events::SetText(events::ChildAt(pvp->panelBatdau.Get(), 2), "");
        if (pvp->btnSetting) pvp->btnSetting->sceneObject()->SetActive(true);
        if (pvp->spriteWin) pvp->spriteWin->SetNativeSize();
      } else {
        debug::LogWarning("MenuEventHalloween2024: no battle screen for the boss result");
      }
      MenuEventHalloween2024* screen = inss.Get();
      if (screen == nullptr) return;
      // This sends a request of its own, whose answer shows and refills the panel later. The
      // states from the present answer are put into the slots right away, so the stars do not wait
      // for it.
      screen->XemAiBoss();
      const std::vector<RequestJson> states = answer["allQuaAi"].Children();
      SceneObject* slots = BossPart(*screen, "all");
      for (std::size_t k = 0; k < states.size() && k < 3; ++k)
        screen->SetSao(events::ChildAt(slots, static_cast<int>(k)), states[k].AsString());
      // The stars go to the icon of AiDangChon, taken as the stage just fought. As in
      // SetThanhTienDo they are only switched on, so a result with fewer stars takes none away.
      SceneObject* stars = FindBelow(screen->StageIcon(screen->AiDangChon), "allngoisao");
      const int earned = answer["sao"].AsInt();
      for (int s = 0; stars != nullptr && s < std::min(earned, stars->ChildCount()); ++s)
        SetPicture(stars->Child(s), screen->GetSprite("ngoisao2"), false);
    });
  };
}

}  // namespace game
