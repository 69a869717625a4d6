/*
 * Draws the apricot tree, its counters and milestone track from the server's "event" object, and
 * runs the watering and the fireworks gifts. Loaded and a successful watering both pass through
 * LoadMocQua, as does a milestone claim whose answer carries an event, so the tree and the track
 * are redrawn together. The counter texts also serve as state: the exchange and the watering read
 * the owned amounts back from them. A fireworks gift takes two steps, since ChonPhao stores the
 * kind and count that TangPhao later sends.
 */
#include "game/events/earlier/MenuEventTet2023.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/text/Number.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/events/common/CakeGift.h"
#include "game/events/common/EventLayout.h"
#include "game/net/debug.h"
#include "game/shell/Inventory.h"

namespace game::earlier {

using engine::ChildAt;
using engine::SceneObject;

namespace {

// A value that reads as empty text leaves the counter untouched, so partial answers can be passed
// in; "0" is text and is written.
void SetWhenGiven(SceneObject* counter, const RequestJson& value) {
  if (!value.AsString().empty()) events::SetText(counter, value.AsString());
}

}  // namespace

void MenuEventTet2023::Reflect(engine::Reflector<MenuEventTet2023>& r) {
  r.Field("Allnhiemvu", &MenuEventTet2023::Allnhiemvu)
      .Field("contentQua", &MenuEventTet2023::contentQua)
      .Field("ContentManh", &MenuEventTet2023::ContentManh)
      .Field("ObjectManh", &MenuEventTet2023::ObjectManh)
      .Field("spriteItemEvent", &MenuEventTet2023::spriteItemEvent)
      .Field("chuaduocnhan", &MenuEventTet2023::chuaduocnhan)
      .Field("duocnhan", &MenuEventTet2023::duocnhan)
      .Field("danhan", &MenuEventTet2023::danhan)
      .Field("sprite1", &MenuEventTet2023::sprite1)
      .Field("sprite2", &MenuEventTet2023::sprite2)
      .Field("Top1", &MenuEventTet2023::Top1)
      .Field("Top2", &MenuEventTet2023::Top2)
      .Field("Top3", &MenuEventTet2023::Top3)
      .Field("Top", &MenuEventTet2023::Top)
      .Field("CayMaiNho", &MenuEventTet2023::CayMaiNho)
      .Field("CayMaiVua", &MenuEventTet2023::CayMaiVua)
      .Field("CayMaiLon", &MenuEventTet2023::CayMaiLon)
      .Method("VeNha", &MenuEventTet2023::VeNha)
      .Method("ThemSoLuongDotPhao", &MenuEventTet2023::ThemSoLuongDotPhao)
      .Method("DestroyMenu", &MenuEventTet2023::DestroyMenu)
      .Method("OpenMenuDoiQua", &MenuEventTet2023::OpenMenuDoiQua)
      .Method("NhanQuaTichLuy", &MenuEventTet2023::NhanQuaTichLuy)
      .Method("NhanQuaPhao", &MenuEventTet2023::NhanQuaPhao)
      .Method("DiemDanh", &MenuEventTet2023::DiemDanh)
      .Method("NhanQuaDiemDanh", &MenuEventTet2023::NhanQuaDiemDanh)
      .Method("OpenMenuTop", &MenuEventTet2023::OpenMenuTop)
      .Method("sangtrangtop", &MenuEventTet2023::sangtrangtop)
      .Method("ExitMenuTop", &MenuEventTet2023::ExitMenuTop)
      .Method("XemTuoiCayMai", &MenuEventTet2023::XemTuoiCayMai)
      .Method("TuoiNuoc", &MenuEventTet2023::TuoiNuoc)
      .Method("OpenMenuChonPhao", &MenuEventTet2023::OpenMenuChonPhao)
      .Method("ChonPhao", &MenuEventTet2023::ChonPhao)
      .Method("TangPhao", &MenuEventTet2023::TangPhao);
  ReflectExchangeAndSummon(r);
}

FrameRecord MenuEventTet2023::Frame() {
  FrameRecord f;
  f.menu = kMenu;
  f.dayPicture = "GameData/EventTet2023/BGBanNgay";
  f.nightPicture = "GameData/EventTet2023/BGBanDem";
  f.music = "GameData/EventTet2023/nhacnentet";
  return f;
}

// The callbacks run long after construction and look up children and template fields at that time.
// The widgets keep a reference to frame, so it must stay declared before them.
MenuEventTet2023::MenuEventTet2023()
    : frame(*this, Frame(), [this](const RequestJson& a) { return Loaded(a); }),
      doimanh(frame,
              ExchangeRecord{
                  .panel = [this] { return ChildAt(sceneObject(), 8); },
                  .content = [this] { return ContentManh.Get(); },
                  .entry = [this] { return ObjectManh.Get(); },
                  .itemSprites = [this]() -> const std::vector<engine::SpritePtr>& { return spriteItemEvent; },
                  .costs = {{"BaoLiXi",
                             [this] {
                               // The envelopes owned are read from the counter's text, which makes
                               // that text the amount the exchange works with; whatever changes
                               // the amount has to update the counter. Without the text component
                               // the amount is an empty string.
                               auto* t = engine::ChildComponent<engine::Text>(Counter(3), 1);
                               return t != nullptr ? t->text : std::string();
                             }},
                            {"HuyChuongDungKhi", {}}},
                  .exchanged =
                      [this](const RequestJson& a) {
                        SetWhenGiven(ChildAt(Counter(3), 1), a["BaoLiXi"]);
                        SetFireworks(a);
                      },
              }),
      trieuhoi(*this, frame, SummonRecord{.panel = [this] { return ChildAt(sceneObject(), 5); }}),
      tichluy(frame,
              TrackRecord{
                  .container = [this] { return contentQua.Get(); },
                  .sprites = [this] { return TrackSprites(); },
                  .claimed =
                      [this](const RequestJson& a) {
                        SetWhenGiven(ChildAt(Counter(3), 1), a["BaoLiXi"]);
                        // LoadMocQua reads everything from "event", so it runs just for a claim
                        // answer that has one with entries; otherwise the track would be drawn
                        // from nothing.
                        if (a["event"].Count() > 0) LoadMocQua(a);
                      },
              }),
      diemdanh(frame,
               CheckInRecord{
                   .panel = [this] { return ChildAt(sceneObject(), {7, 0}); },
                   .claimed =
                       [this](const RequestJson& a) {
                         SetWhenGiven(ChildAt(Counter(2), 1), a["SieuThanhThuy"]);
                         SetFireworks(a);
                       },
               }),
      xephang(frame,
              RankingRecord{
                  .panel = [this] { return ChildAt(sceneObject(), 3); },
                  .medals = [this] { return std::vector<engine::SpritePtr>{Top1, Top2, Top3, Top}; },
              },
              TrackRecord{
                  .sprites = [this] { return TrackSprites(); },
                  .firstSegmentAt4 = false,
                  .writeThreshold = false,
                  .stopAtFirstAhead = true,
                  .claimAction = "NhanQuaTichLuyPhao",
              }) {}

SceneObject* MenuEventTet2023::Counter(int child) const { return ChildAt(frame.MainPanel(), child); }

// Both tracks, the watering one and the ranking's gifts, take their pictures from this list by
// position, so the order must be kept.
std::vector<engine::SpritePtr> MenuEventTet2023::TrackSprites() const {
  return {chuaduocnhan, duocnhan, danhan, sprite1, sprite2};
}

// The two fields are read directly from the given object: LoadMocQua passes the "event" object,
// while the widgets' callbacks and TangPhao pass the whole answer.
void MenuEventTet2023::SetFireworks(const RequestJson& a) {
  SceneObject* rows = ChildAt(sceneObject(), {1, 0});
  SetWhenGiven(ChildAt(rows, {1, 2}), a["phaohoanho"]);
  SetWhenGiven(ChildAt(rows, {2, 2}), a["phaohoalon"]);
}

SceneObject* MenuEventTet2023::Confirmation() const { return ChildAt(sceneObject(), 4); }

engine::Toggle* MenuEventTet2023::SkipToggle() const {
  return engine::ChildComponent<engine::Toggle>(Confirmation(), 5);
}

// The check-in is read first and can refuse the answer; then false is returned and nothing further
// is drawn. LoadMocQua gets the whole answer because it takes "event" out itself.
bool MenuEventTet2023::Loaded(const RequestJson& answer) {
  const RequestJson e = answer["event"];
  if (!diemdanh.LoadDiemDanh(e)) return false;
  LoadMocQua(answer);
  SetWhenGiven(ChildAt(frame.MainPanel(), {7, 0}), e["diemphaohoa"]);
  EventFrame::QuestLines(Allnhiemvu.Get(), e["allNhiemvu"]);
  return true;
}

void MenuEventTet2023::LoadMocQua(const RequestJson& answer) {
  const RequestJson e = answer["event"];
  SetWhenGiven(ChildAt(Counter(2), 1), e["SieuThanhThuy"]);
  SetWhenGiven(ChildAt(Counter(3), 1), e["BaoLiXi"]);
  SetFireworks(e);
  // Without a numeric count the watering text, bar and tree keep their last state, while the
  // counters above and the track below are still drawn.
  if (!IsNumber(e["soluottuoicay"])) {
    debug::LogWarning("MenuEventTet2023: the watering count is no number; the tree is left as it is");
  } else {
    const float x = e["soluottuoicay"].AsFloat();
    events::SetText(ChildAt(Counter(1), {0, 0}), engine::text::ToString(x));
    // The bar is full at 1000 waterings: 250 give a fill of 0.25.
    if (auto* bar = engine::ChildComponent<engine::Image>(ChildAt(contentQua.Get(), {0, 3}), 0))
      bar->fillAmount = x / 1000;
    SceneObject* area = Counter(0);
    // The limits belong to the larger tree: 99 shows the small picture, 100 and 299 the middle
    // one, 300 the large one.
    if (auto* tree = engine::ChildComponent<engine::Image>(area, 1))
      tree->sprite = x >= 300 ? CayMaiLon : x >= 100 ? CayMaiVua : CayMaiNho;
    // Every decoration drawn before goes at the end of this frame; a large
    // tree gets a new one, so exactly one stands after every drawing.
    for (int i = area != nullptr ? area->ChildCount() - 1 : -1; i >= 2; --i) engine::Destroy(area->Child(i));
    if (x >= 300 && area != nullptr) {
      auto prototype = Inventory::LoadObjectResource("GameData/EventTet2023/TrangTri");
      if (!prototype) {
        debug::LogWarning("MenuEventTet2023: no template GameData/EventTet2023/TrangTri");
      } else if (SceneObject* deco = engine::Instantiate(*prototype, sceneObject()->position())) {
        deco->SetParent(area, false);
        // Placed after parenting, so the decoration sits exactly on the tree picture and not at
        // the screen's own position used for creating it.
        if (SceneObject* tree = ChildAt(area, 1)) deco->SetPosition(tree->position());
        deco->SetActive(true);
      }
    }
  }
  tichluy.Draw(e["QuaTichLuy"]);
}

// ---- watering ---------------------------------------------------------------------------------

void MenuEventTet2023::XemTuoiCayMai() {
  // Waters at once when the counter shows anything but "0", or when the player chose to skip the
  // price. With "3" the request goes straight out; with "0" and no skip the price is asked first
  // and shown in the confirmation, whose button leads on to the watering.
  auto* water = engine::ChildComponent<engine::Text>(Counter(2), 1);
  if ((water != nullptr && water->text != "0") || hienthilai) return TuoiNuoc();
  frame.Click({.action = "XemGiaMuaBinh", .overlay = true}, {}, EventFrame::Form::Text,
              [this](const EventFrame::Reply& r) {
                events::SetText(ChildAt(Confirmation(), 2), r.text);
                engine::SetActive(Confirmation(), true);
                hienthilai = false;
                // The toggle is cleared at every opening, so a tick from an earlier confirmation
                // that was not carried out does not count.
                if (engine::Toggle* skip = SkipToggle()) skip->SetIsOn(false);
              });
}

void MenuEventTet2023::TuoiNuoc() {
  // Any completed answer closes the confirmation before it is read; a
  // transport failure leaves it open.
  frame.Click({.action = "TuoiCay", .overlay = true}, {}, EventFrame::Form::NoTest,
              [this](const EventFrame::Reply& r) {
                engine::SetActive(Confirmation(), false);
                // A status other than "ok" is itself the message for the player. Returning here
                // leaves the skip choice, the counters and the tree unchanged.
                if (r.json["status"].AsString() != "ok") return Notice(r.json["status"].AsString());
                engine::Toggle* skip = SkipToggle();
                // Read after every successful watering, also one made without the confirmation.
                // The hidden toggle keeps its tick, so the skip stays on from one watering to the
                // next.
                hienthilai = skip != nullptr && skip->isOn();
                LoadMocQua(r.json);
                WateringCan();
              });
}

// Locks the tree's button while the can is shown, so no new watering starts from it for 2.3 s.
// LoadMocQua destroys children of the area from index 2 on, so the tree picture at index 1
// survives a redraw and can be unlocked. The references are checked again when the time is up.
void MenuEventTet2023::WateringCan() {
  engine::Ref<SceneObject> tree(ChildAt(Counter(0), 1));
  engine::Ref<SceneObject> can(Counter(5));
  SetInteractable(tree.Get(), false);
  engine::SetActive(can.Get(), true);
  Invoke(kWateringCan, [tree, can] {
    engine::SetActive(can.Get(), false);
    SetInteractable(tree.Get(), true);
  });
}

// ---- fireworks ---------------------------------------------------------------------------------

void MenuEventTet2023::OpenMenuChonPhao() {
  SceneObject* panel = ChildAt(sceneObject(), 1);
  frame.OpenStepper(panel, ChildAt(panel, 0));
}

// The row is the parent of the pressed button, and its object name is the fireworks kind sent to
// the server, so the row names must match what the server expects. A missing field or text that is
// no whole number gives a count of 0.
void MenuEventTet2023::ChonPhao() {
  SceneObject* pressed = Pressed();
  SceneObject* row = pressed != nullptr ? pressed->parent() : nullptr;
  if (row == nullptr) return;
  auto* field = engine::ChildComponent<engine::InputField>(row, 3);
  long long count = 0;
  if (field == nullptr || !events::WholeNumber(field->text(), count)) count = 0;
  // Name and count are copied into the closure, so the choice made at the press is the one stored,
  // whatever happens to the row while the friend list is on its way.
  auto choose = [this, name = row->name(), count] {
    PhaoChon = name;
    frame.soluongchon = static_cast<int>(count);
    engine::SetActive(ChildAt(sceneObject(), 1), false);
    engine::SetActive(ChildAt(sceneObject(), 2), true);
  };
  // Once the list is filled the panels switch at once without a request. The first time they
  // switch in the answer's handler, so the choice panel stays open until the friends have arrived.
  if (friendsLoaded_) return choose();
  frame.Click({.action = "GetListFriend", .idKey = "id", .overlay = true, .failure = kLoadFailed}, {},
              EventFrame::Form::StatusOk, [this, choose](const EventFrame::Reply& r) {
                choose();
                FillFriends(r.json["data"]["allfriend"]);
              });
}

void MenuEventTet2023::FillFriends(const RequestJson& list) {
  SceneObject* rows = ChildAt(sceneObject(), {2, 0, 0});
  SceneObject* templ = ChildAt(rows, 0);
  if (templ == nullptr) {
    debug::LogWarning("MenuEventTet2023: the friend list has no row template");
    return;
  }
  // Set after the template check, so a list that could not be drawn is requested again at the next
  // choice. An empty list counts as loaded.
  friendsLoaded_ = true;
  EventFrame::FriendRows(templ, rows, list, 0);
}

// Sends the kind in PhaoChon; the count was put into the frame's soluongchon by ChonPhao, which
// therefore has to come first. The panel is passed as a lookup, and the answer's fresh fireworks
// counts go back to the choice rows.
void MenuEventTet2023::TangPhao() {
  frame.GiveToFriend({.action = "DotPhaoHoa"}, PhaoChon, [this] { return ChildAt(sceneObject(), 2); },
                     [this](const RequestJson& a) { SetFireworks(a); });
}

}  // namespace game::earlier
