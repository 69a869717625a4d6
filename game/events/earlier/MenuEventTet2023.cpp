#include "game/events/earlier/MenuEventTet2023.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"

namespace game::earlier {

using engine::ChildAt;
using engine::SceneObject;

namespace {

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
      .Method("VeNha", &MenuEventTet2023::VeNha)
      .Method("ThemSoLuongDotPhao", &MenuEventTet2023::ThemSoLuongDotPhao)
      .Method("DestroyMenu", &MenuEventTet2023::DestroyMenu)
      .Method("OpenMenuDoiQua", &MenuEventTet2023::OpenMenuDoiQua)
      .Method("XemManhDoi", &MenuEventTet2023::XemManhDoi)
      .Method("DoiManh", &MenuEventTet2023::DoiManh)
      .Method("OpenMenuDoiManhRong", &MenuEventTet2023::OpenMenuDoiManhRong)
      .Method("TrieuHoiRong", &MenuEventTet2023::TrieuHoiRong)
      .Method("NhanQuaTichLuy", &MenuEventTet2023::NhanQuaTichLuy)
      .Method("NhanQuaPhao", &MenuEventTet2023::NhanQuaPhao)
      .Method("DiemDanh", &MenuEventTet2023::DiemDanh)
      .Method("NhanQuaDiemDanh", &MenuEventTet2023::NhanQuaDiemDanh)
      .Method("OpenMenuTop", &MenuEventTet2023::OpenMenuTop)
      .Method("sangtrangtop", &MenuEventTet2023::sangtrangtop)
      .Method("ExitMenuTop", &MenuEventTet2023::ExitMenuTop);
}

FrameRecord MenuEventTet2023::Frame() {
  FrameRecord f;
  f.menu = kMenu;
  f.dayPicture = "GameData/EventTet2023/BGBanNgay";
  f.nightPicture = "GameData/EventTet2023/BGBanDem";
  f.music = "GameData/EventTet2023/nhacnentet";
  return f;
}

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
                               auto* t = engine::ChildComponent<engine::Text>(Counter(3), 1);
                               return t != nullptr ? t->text : std::string();
                             }},
                            {"HuyChuongDungKhi", {}}},
                  .exchanged = [this](const RequestJson& a) { SetWhenGiven(ChildAt(Counter(3), 1), a["BaoLiXi"]); },
              }),
      trieuhoi(*this, frame, SummonRecord{.panel = [this] { return ChildAt(sceneObject(), 5); }}),
      tichluy(frame,
              TrackRecord{
                  .container = [this] { return contentQua.Get(); },
                  .sprites = [this] { return TrackSprites(); },
                  .claimed =
                      [this](const RequestJson& a) {
                        SetWhenGiven(ChildAt(Counter(3), 1), a["BaoLiXi"]);
                        if (a["event"].Count() > 0) tichluy.Draw(a["event"]["QuaTichLuy"]);
                      },
              }),
      diemdanh(frame,
               CheckInRecord{
                   .panel = [this] { return ChildAt(sceneObject(), {7, 0}); },
                   .claimed = [this](const RequestJson& a) { SetWhenGiven(ChildAt(Counter(2), 1), a["SieuThanhThuy"]); },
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

std::vector<engine::SpritePtr> MenuEventTet2023::TrackSprites() const {
  return {chuaduocnhan, duocnhan, danhan, sprite1, sprite2};
}

bool MenuEventTet2023::Loaded(const RequestJson& answer) {
  const RequestJson e = answer["event"];
  if (!diemdanh.LoadDiemDanh(e)) return false;
  SetWhenGiven(ChildAt(Counter(2), 1), e["SieuThanhThuy"]);
  SetWhenGiven(ChildAt(Counter(3), 1), e["BaoLiXi"]);
  tichluy.Draw(e["QuaTichLuy"]);
  EventFrame::QuestLines(Allnhiemvu.Get(), e["allNhiemvu"]);
  return true;
}

}  // namespace game::earlier
