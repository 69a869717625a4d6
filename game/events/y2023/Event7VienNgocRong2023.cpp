/*
 * Fills the dragon-ball event screen from one server answer, then runs its claw machine, capsule
 * cells and first milestone track. A draw press goes through cost to the server, and DrawAnswer
 * keeps the reply in allquanhan, because the prize reveal reads it later, once the wheel pointer
 * has stopped. The draw and claim answers change the screen only after EventStatusOk accepts them.
 * Item counts have no store of their own: the counter texts are both the display and the value
 * that is read back. Milestone claims are told apart by the sibling index of the pressed row,
 * which the server gets as "vitri" and may send back.
 */
#include "game/events/y2023/Event7VienNgocRong2023.h"

#include <cctype>
#include <climits>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/y2023/KimQuay.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/Running.h"
#include "game/social/Friend.h"

namespace game {

using engine::SceneObject;

namespace {

constexpr const char* kMenu = "MenuEvent7VienNgocRong2023";

// A null sprite leaves the present picture in place, so a failed lookup by name keeps what the
// template or an earlier call has drawn. An object that is null or has no Image is skipped as
// well.
void SetPicture(SceneObject* o, const engine::SpritePtr& sprite) {
  if (!sprite) return;
  if (auto* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr) image->sprite = sprite;
}

// Also false when there is no pointer at all, so a screen without one can still draw.
bool SpinningPointer() {
  const KimQuay* pointer = KimQuay::ins.Get();
  return pointer != nullptr && pointer->quay;
}

}  // namespace

// The widgets' callbacks hold this as a raw pointer, so the screen must stay at one address for as
// long as they can run. They read members such as alltuchat and btnHopQua when called, not here,
// where the template's values are not yet filled in.
Event7VienNgocRong2023::Event7VienNgocRong2023()
    : cost(*this,
           {.buttonX1 = "btnquayX1", .buttonX10 = "btnquayX10", .warn = false},
           [] { return !SpinningPointer(); },
           [this](const std::string& lanquay) {
             // In the request "solanquay" is the size of this draw. In the answer the same key is
             // the draw total that track 1 is measured by.
             RequestJson data;
             data["solanquay"] = lanquay;
             net::Send("Event7VienNgocRong2023", this, kLop, "QuayMayMan", data, &Event7VienNgocRong2023::DrawAnswer);
           }),
      reveal(*this,
             {.panel = "PanelNhanQua",
              .panelFromCache = false,
              .replaceOkListeners = false,
              .extraWait = 0.4f,
              .beforeReveal = [this] { SetYeuCau(allquanhan["YeuCau"]); },
              .gradeSprites = [this] { return alltuchat; },
              .eventSprites = [this] { return allItemEvent; },
              .eventIcon = DrawRevealConfig::EventIconSize::NativeKeepScale,
              .flyTarget = [this] { return btnHopQua.Get(); }}),
      track1(*this,
             {.track = "allmocqua",
              .reversedRows = false,
              .statePicture = 0,
              .badge = 3,
              .claim = 1,
              .label = 2,
              .fill = MilestoneTrackConfig::Fill::OneBar,
              .oneBar = [](SceneObject* track) { return engine::ChildAt(track, {2, 0, 0, 0, 3, 0}); },
              .fullValue = kMocFull,
              .statePictureOf = [this](const std::string& state) {
                // Any state other than "duocnhan" and "danhan", an empty one included, shows
                // chuaduocnhan.
                return state == "duocnhan" ? duocnhan : state == "danhan" ? danhan : chuaduocnhan;
              },
              .badgeOf = [this](bool reached) { return reached ? sprite2 : sprite1; },
              .bindOnce = false,
              .rowsOf = [](SceneObject* track) { return engine::ChildAt(track, {2, 0, 0}); },
              .pointsOf = [](SceneObject* track) { return engine::ChildAt(track, 1); },
              .firstRowBadge = 4,
              .stateOverStateOnly = true,
              .claimedLabel = "Đã nhận",
              .showClaimedLabel = false,
              .onClaim = [this] { NhanQuaTichLuy(); }},
             nullptr),
      // Icons and segments stay as the template has them; the claim buttons
      // are bound on the template.
      track2(*this,
             {.findTrack = [this] { return Board2("allMocQua"); },
              .reversedRows = false,
              .bar = -1,
              .statePicture = -1,
              .badge = -1,
              .claim = 1,
              .label = 2,
              .fill = MilestoneTrackConfig::Fill::OneBar,
              .oneBar = [](SceneObject* track) { return engine::ChildAt(track->FindChild("thanhluot"), 0); },
              .fullValue = kMocFullGd2,
              .rowsOf = [](SceneObject* track) { return track->FindChild("Content"); },
              .pointsOf = [](SceneObject* track) { return track->FindChild("txt"); },
              .claimedLabel = "Đã nhận",
              .showClaimedLabel = false,
              .onClaim = [this] { NhanQuaTichLuyGD2(); }},
             nullptr) {
  muaitem.config.item = "ManhCongThuc";
  muaitem.config.parent = [this] { return sceneObject(); };
  muaitem.config.note.clear();
  muaitem.config.title = [](std::string_view) { return std::string("Mua Mảnh Công Thức"); };
  muaitem.config.picture = false;
  muaitem.config.nativeSize = true;
  muaitem.config.cap = 1000;
  // LoadManhCongThuc redraws both recipes and needs both amounts: the shards come from the
  // purchase answer, the snowflakes are read from the bag again. An unreadable "soitem" is logged
  // and the redraw still runs.
  muaitem.config.afterBuy = [this](const RequestJson& answer) {
    long long soitem = 0;
    if (!events::WholeNumber(answer["soitem"].AsString(), soitem))
      debug::LogWarning("Event7VienNgocRong2023: a purchase answer with \"soitem\" \"" + answer["soitem"].AsString() +
                        "\" reads as 0 recipe shards");
    LoadManhCongThuc(static_cast<int>(soitem), HoaTuyetTrongTui());
  };
  venha.config.menu = kMenu;
  venha.config.soundFirst = true;
  venha.config.showIsland = false;
  venha.config.moveCamera = false;
  // The task list writes its progress numbers as received; its sibling
  // index follows this screen's at each opening.
  nhiemvu.config.formatCash = false;
  // The exchange: pictures at their own size (event items at their native
  // one), requirement rows fixed on the template by item name, always
  // "DoiQua", the click sound after closing.
  doimanh.config.goodsNativeSize = false;
  doimanh.config.eventGoodsNativeSize = true;
  doimanh.config.goodsSide = 0;
  doimanh.config.rebuildRequirements = false;
  doimanh.config.doiQua2 = false;
  doimanh.config.closeSound = ShardExchange::CloseSound::AfterClosing;
}

// The compiler checks the member pointers but not the strings beside them, so renaming a member
// leaves its registered name as it was.
void Event7VienNgocRong2023::Reflect(engine::Reflector<Event7VienNgocRong2023>& r) {
  r.Base<EventManager>()
      .Field("txtallItem", &Event7VienNgocRong2023::txtallItem)
      .Field("alltuchat", &Event7VienNgocRong2023::alltuchat)
      .Field("allItemEvent", &Event7VienNgocRong2023::allItemEvent)
      .Field("allCapsuleSprite", &Event7VienNgocRong2023::allCapsuleSprite)
      .Field("sprite1", &Event7VienNgocRong2023::sprite1)
      .Field("sprite2", &Event7VienNgocRong2023::sprite2)
      .Field("chuaduocnhan", &Event7VienNgocRong2023::chuaduocnhan)
      .Field("danhan", &Event7VienNgocRong2023::danhan)
      .Field("duocnhan", &Event7VienNgocRong2023::duocnhan)
      .Field("VienDo", &Event7VienNgocRong2023::VienDo)
      .Field("VienVang", &Event7VienNgocRong2023::VienVang)
      .Method("QuayMayMan", &Event7VienNgocRong2023::QuayMayMan)
      .Method("XacNhanQua", &Event7VienNgocRong2023::XacNhanQua)
      .Method("NhanQuaTichLuy", &Event7VienNgocRong2023::NhanQuaTichLuy)
      .Method("VeNha", &Event7VienNgocRong2023::VeNha)
      .Method("OpenGd2", &Event7VienNgocRong2023::OpenGd2)
      .Method("ThoatGd2", &Event7VienNgocRong2023::ThoatGd2)
      .Method("ChonCapsule", &Event7VienNgocRong2023::ChonCapsule)
      .Method("XacNhanDungCapsule", &Event7VienNgocRong2023::XacNhanDungCapsule)
      .Method("HuyCapsule", &Event7VienNgocRong2023::HuyCapsule)
      .Method("MoOGD2", &Event7VienNgocRong2023::MoOGD2)
      .Method("GetGiaMoOgd2", &Event7VienNgocRong2023::GetGiaMoOgd2)
      .Method("TatPanelQua", &Event7VienNgocRong2023::TatPanelQua)
      .Method("NhanQuaTichLuyGD2", &Event7VienNgocRong2023::NhanQuaTichLuyGD2)
      .Method("OpenMenuCheCapsule", &Event7VienNgocRong2023::OpenMenuCheCapsule)
      .Method("ExitCheCapsule", &Event7VienNgocRong2023::ExitCheCapsule)
      .Method("CheTaoCapsule", &Event7VienNgocRong2023::CheTaoCapsule)
      .Method("OpenMenuTrieuHoi", &Event7VienNgocRong2023::OpenMenuTrieuHoi)
      .Method("TrieuHoiRongThan", &Event7VienNgocRong2023::TrieuHoiRongThan)
      .Method("GetInfoSkill", &Event7VienNgocRong2023::GetInfoSkill)
      .Method("UocRong", &Event7VienNgocRong2023::UocRong)
      .Method("OpenMenuNhiemvu", &Event7VienNgocRong2023::OpenMenuNhiemvu)
      .Method("OpenSkGioiHan", &Event7VienNgocRong2023::OpenSkGioiHan);
  ReflectBuyPopup(r);
}

// ---- opening ---------------------------------------------------------------------

void Event7VienNgocRong2023::ParseData(const RequestJson& json) {
  // The shell may be null: only the steps that touch it are then skipped, and the boards are
  // filled all the same.
  CrGame* shell = shell::Game();
  if (shell != nullptr) shell->DonDepDao();
  SceneObject* board1 = Board1();
  // The gift button is found by tag because it is not part of this screen's template. It is kept
  // in btnHopQua, which the reveal reads as its fly target, and is moved under board 1 only if
  // that board exists.
  if (SceneObject* gift = SceneObject::FindWithTag("hopqua")) {
    btnHopQua = gift;
    if (board1 != nullptr) gift->SetParent(board1, true);
  } else {
    debug::LogWarning("Event7VienNgocRong2023: no gift button tagged \"hopqua\" to borrow");
  }
  if (Friend* visit = Friend::ins.Get(); visit != nullptr && visit->QuaNha) visit->GoHome(false);

  const RequestJson data = json["data"];
  // A name without a counter is passed over silently, and a counter the answer does not name keeps
  // its text.
  for (const auto& [name, count] : data["allItem"].Members()) SetItemEvent(name, count.AsString());
  // "YeuCau" lies at the top level of the answer, beside "data", not inside it.
  SetYeuCau(json["YeuCau"]);
  for (const RequestJson& capsule : data["allCapsule"].Children()) {
    long long soitem = 0;
    if (!events::WholeNumber(capsule["soitem"].AsString(), soitem)) {
      debug::LogWarning("Event7VienNgocRong2023: capsule \"" + capsule["namecapsule"].AsString() +
                        "\" with \"soitem\" \"" + capsule["soitem"].AsString() + "\"; no cell made");
      continue;
    }
    // One record stands for "soitem" equal capsules: "3" makes three cells with the same name,
    // while 0 or a negative number makes none. An unreadable number skips this record only, and
    // the later ones are still built.
    for (long long i = 0; i < soitem; ++i) TaoCapsule(capsule, true);
  }
  LoadMocQuaTichLuy(data["quatichluy"], data["solanquay"].AsString());

  const RequestJson chon = data["CapsuleChon"];
  // An empty "namecapsule" means no capsule is chosen, and the slot is then left as it stands.
  if (!chon["namecapsule"].AsString().empty()) ShowCapsuleChon(&chon);
  LoadMocQuaTichLuyGd2(data["quatichluyGd2"], data["solanQuaAi"].AsString());
  LoadOgd2(data["OGiaoDien2"]);

  // Only the presence of text counts here: any non-empty value hides the object, whatever it says.
  if (!data["nhannro4sao"].AsString().empty())
    engine::SetActive(board1 != nullptr ? board1->FindChild("nro4sao") : nullptr, false);
  if (shell != nullptr) {
    engine::SetActive(shell->giaodien.Get(), false);
    engine::SetActive(shell->menulogin.Get(), false);
  }
}

SceneObject* Event7VienNgocRong2023::Board1() const { return engine::ChildAt(sceneObject(), 0); }

// Child 0 of this list is the cell template that TaoCapsule copies, so the real cells start at
// index 1.
SceneObject* Event7VienNgocRong2023::CapsuleList() const {
  return engine::ChildAt(sceneObject()->Find("GiaoDien2/GiaoDienChonCapsule/ScrollViewallcapsule"), {0, 0});
}

// ---- counters ----------------------------------------------------------------------

engine::Text* Event7VienNgocRong2023::Counter(const std::string& name) const {
  // The holder's name is the key: "BuiRong" looks for "itemBuiRong". Empty references are skipped,
  // and with two holders of one name the earlier in txtallItem wins.
  const std::string holder = "item" + name;
  for (const auto& counter : txtallItem) {
    if (engine::Text* text = counter.Get(); text != nullptr && text->sceneObject()->name() == holder) return text;
  }
  return nullptr;
}

std::string Event7VienNgocRong2023::GetItemEvent(const std::string& name) const {
  const engine::Text* text = Counter(name);
  // A caller cannot tell a missing counter from one that reads "0".
  if (text == nullptr) return "0";
  return text->text;
}

void Event7VienNgocRong2023::SetItemEvent(const std::string& name, const std::string& soluong) {
  // The text is written exactly as received, and AddItemEvent later parses it as a whole number.
  if (engine::Text* text = Counter(name)) text->text = soluong;
}

void Event7VienNgocRong2023::AddItemEvent(const std::string& name, int soluong) {
  engine::Text* text = Counter(name);
  if (text == nullptr) return;
  long long value = 0;
  events::WholeNumber(text->text, value);  // a counter that is no number counts from 0
  // There is no lower limit: "12" with -5 gives "7", and "3" with -5 gives "-2". The sum is made
  // in long long, so it is not bound to the range of int.
  text->text = std::to_string(value + soluong);
}

// ---- capsules ------------------------------------------------------------------------

engine::SpritePtr Event7VienNgocRong2023::CapsuleItemSprite(const std::string& nameitem) {
  // The search is case-sensitive and matches "Rong" anywhere in the name. "BuiRong" holds it too,
  // hence its exception; another such item that is not a dragon would need one as well.
  if (nameitem != "BuiRong" && nameitem.find("Rong") != std::string::npos)
    return Inventory::LoadSpriteRong(nameitem + "1", -1);
  return Inventory::LoadSprite(nameitem);
}

void Event7VienNgocRong2023::TaoVien(const std::string& mauu, SceneObject* tf) {
  if (tf == nullptr) return;
  if (SceneObject* vien = tf->FindChild("Vien")) {
    // The border test uses the colour as received, capital included, while the frame lookup below
    // works on a lower-case copy. "tim" would therefore get the purple frame but no animated
    // border.
    const bool animated = mauu == "Tim" || mauu == "Vang";
    // Other colours clear the controller and hide the border, so a holder that is filled again
    // does not keep the border of its previous capsule.
    if (auto* animator = vien->GetComponent<engine::Animator>())
      animator->SetController(mauu == "Tim" ? VienDo : mauu == "Vang" ? VienVang : nullptr);
    vien->SetActive(animated);
  }
  std::string frame = mauu;
  // The cast matters because std::tolower is undefined for negative char values other than EOF.
  for (char& c : frame) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Two colours have frames under other names: "Lam" becomes "lam", then "xanhduong", and "Luc"
  // becomes "luc", then "xanhla". "Tim" and "Vang" need only the lower case.
  if (frame == "lam") frame = "xanhduong";
  else if (frame == "luc") frame = "xanhla";
  // The frame goes on tf itself when it carries an Image, otherwise on its first child, so both
  // kinds of holder can be passed.
  SceneObject* pictured = tf->GetComponent<engine::Image>() != nullptr ? tf : engine::ChildAt(tf, 0);
  SetPicture(pictured, events::SpriteNamed(alltuchat, frame));
}

SceneObject* Event7VienNgocRong2023::TaoCapsule(const RequestJson& capsule, bool frame) {
  SceneObject* content = CapsuleList();
  SceneObject* cellTemplate = engine::ChildAt(content, 0);
  if (cellTemplate == nullptr) {
    debug::LogWarning("Event7VienNgocRong2023: the capsule list has no cell template");
    return nullptr;
  }
  SceneObject* cell = engine::Instantiate(cellTemplate, sceneObject()->position());
  cell->SetParent(content, false);
  const std::string mau = capsule["mau"].AsString();
  // allCapsuleSprite is searched with the colour as received; only the frame names need the
  // translation in TaoVien.
  SetPicture(engine::ChildAt(cell, 1), events::SpriteNamed(allCapsuleSprite, mau));
  SetPicture(engine::ChildAt(cell, 2), CapsuleItemSprite(capsule["nameitem"].AsString()));
  // Equal capsules share this name, so it identifies the kind of capsule and not one particular
  // cell.
  cell->SetName(capsule["namecapsule"].AsString());
  cell->SetActive(true);
  // Without the frame the cell keeps the border and frame it copied from the template.
  if (frame) TaoVien(mau, cell);
  return cell;
}

void Event7VienNgocRong2023::DiemDanhOk(const RequestJson& dataupdate) {
  for (const auto& [name, value] : dataupdate["allitemUpdate"].Members()) {
    // "Capsule" carries a whole capsule record, not a count, and adds one unframed cell; a
    // "soitem" in it is not read. Other entries are new totals that replace the counter's text.
    if (name == "Capsule") TaoCapsule(value, false);
    else SetItemEvent(name, value.AsString());
  }
}

// ---- the own sub-menu cache --------------------------------------------------------------

SceneObject* Event7VienNgocRong2023::GetCreateMenu(const std::string& namemenu, SceneObject* parnet, bool active) {
  return CachedMenu(menuevent, kFolder, namemenu, parnet, active);
}

void Event7VienNgocRong2023::DestroyMenu(const std::string& namemenu) { DropMenu(menuevent, namemenu); }

// ---- the claw machine ----------------------------------------------------------------------

void Event7VienNgocRong2023::QuayMayMan(const std::string& lanquay) { cost.QuayMayMan(lanquay); }

void Event7VienNgocRong2023::DrawAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  if (KimQuay* pointer = KimQuay::ins.Get()) {
    // The pointer is given the first prize only, even when the draw brought several.
    pointer->nameQua = answer["allqua"][0]["nameobj"].AsString();
    // While this is set, SpinningPointer makes cost's check fail, which holds back further draws.
    pointer->quay = true;
  } else {
    debug::LogWarning("Event7VienNgocRong2023: no wheel pointer; the prizes show at once");
  }
  // Must be stored before the reveal can start, since DelayHienQua takes the prizes from it and
  // the reveal's beforeReveal takes the new costs. Counters and track are updated at once below,
  // while the cost labels wait for the reveal.
  allquanhan = answer;
  for (const auto& [name, count] : answer["allItem"].Members()) SetItemEvent(name, count.AsString());
  LoadMocQuaTichLuy(answer["quatichluy"], answer["solanquay"].AsString());
  // With a pointer, the reveal is started when the pointer stops; without one nothing else would
  // start it, so it begins here.
  if (!KimQuay::ins) DelayHienQua();
}

void Event7VienNgocRong2023::DelayHienQua() { reveal.DelayHienQua(allquanhan["allqua"]); }

// ---- track 1 ---------------------------------------------------------------------------------

void Event7VienNgocRong2023::LoadTrack(MilestoneTrack& track, const RequestJson& quatichluy, const std::string& diem,
                                       int step) {
  // The track's thresholds are fixed: milestone i needs step × (i + 1).
  RequestJson thresholds = RequestJson::Array();
  // On track 1, with step 50, three states give 50, 100 and 150, and the 40th milestone meets
  // kMocFull (2000). With kMocStepGd2 the seventh gives 3 × 7 = 21, which is kMocFullGd2.
  for (int i = 0; i < quatichluy.Count(); ++i) thresholds[i] = step * (i + 1);
  long long total = 0;
  // The range is tested before the cast because a larger number would change its value in an int.
  // A rejected total counts as 0 but the track is still redrawn, so the milestone states are not
  // lost.
  if (!events::WholeNumber(diem, total) || total < INT_MIN || total > INT_MAX) {
    debug::LogWarning("Event7VienNgocRong2023: a milestone total \"" + diem + "\" that is no whole number reads as 0");
    total = 0;
  }
  track.LoadMocQuaGD1(quatichluy, thresholds, static_cast<int>(total));
}

void Event7VienNgocRong2023::LoadMocQuaTichLuy(const RequestJson& quatichluy, const std::string& diem) {
  LoadTrack(track1, quatichluy, diem, kMocStep);
}

void Event7VienNgocRong2023::SendClaim(const char* method, void (Event7VienNgocRong2023::*done)(const RequestJson&)) {
  // The tracks' claim callback passes no row, so the row is worked out from the control the event
  // system has selected. That control must be a direct child of its row.
  engine::EventSystem* events = engine::EventSystem::current();
  SceneObject* pressed = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  AudioManager::PlaySound("soundClick");
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) {
    debug::LogWarning(std::string("Event7VienNgocRong2023: a claim (") + method + ") without a pressed row; nothing sent");
    return;
  }
  RequestJson data;
  // The index counts from 0, so the third row sends "2". Any other child placed before the rows
  // would shift the number and claim a different milestone.
  data["vitri"] = std::to_string(row->GetSiblingIndex());
  net::Send("Event7VienNgocRong2023", this, kLop, method, data, done);
}

SceneObject* Event7VienNgocRong2023::MarkClaimed(SceneObject* rows, const RequestJson& answer) {
  long long vitri = -1;
  // The bounds keep the cast to int lossless: 1 << 30 is 1073741824, which still fits. Text that
  // is no number and negative positions give no row and end in the warning below.
  SceneObject* row = events::WholeNumber(answer["vitri"].AsString(), vitri) && vitri >= 0 && vitri < (1LL << 30)
                         ? engine::ChildAt(rows, static_cast<int>(vitri))
                         : nullptr;
  if (row != nullptr) {
    // Children 1 and 2 are the claim control and label that both track configurations name as
    // claim and label; a change of the row layout has to be made in both places.
    engine::SetActive(engine::ChildAt(row, 1), false);
    SceneObject* label = engine::ChildAt(row, 2);
    engine::SetActive(label, true);
    events::SetText(label, "Đã nhận");
  } else {
    debug::LogWarning("Event7VienNgocRong2023: a claim answer for row \"" + answer["vitri"].AsString() +
                      "\", which the track lacks");
  }
  return row;
}

void Event7VienNgocRong2023::NhanQuaTichLuy() { SendClaim("NhanQuaTichLuy", &Event7VienNgocRong2023::ClaimAnswer); }

void Event7VienNgocRong2023::ClaimAnswer(const RequestJson& answer) {
  if (!EventStatusOk(answer)) return;
  // "soluong" is the item's new total and replaces the counter's text; it is not added to it.
  // Answers without an item name leave the counters alone.
  if (!answer["nameitem"].AsString().empty())
    SetItemEvent(answer["nameitem"].AsString(), answer["soluong"].AsString());
  // The answer comes in two forms. With a draw total, the whole track is redrawn from its states
  // and no notice is shown; without one, only the claimed row is changed and "info" is shown.
  if (!answer["solanquay"].AsString().empty()) {
    LoadMocQuaTichLuy(answer["quatichluy"], answer["solanquay"].AsString());
    return;
  }
  SceneObject* board1 = Board1();
  // The same path as track1's rowsOf, so that "vitri" counts the same children that SendClaim
  // numbered.
  SceneObject* rows = engine::ChildAt(board1 != nullptr ? board1->FindChild("allmocqua") : nullptr, {2, 0, 0});
  // Sets the picture that the "danhan" state gives in a full redraw, so both forms of answer leave
  // the row with the same icon.
  if (SceneObject* row = MarkClaimed(rows, answer)) SetPicture(engine::ChildAt(row, 0), danhan);
  EventNotice(answer["info"].AsString());
}

}  // namespace game
