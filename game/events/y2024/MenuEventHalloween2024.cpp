#include "game/events/y2024/MenuEventHalloween2024.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/events/common/EventAnswers.h"
#include "game/events/common/EventLayout.h"
#include "game/events/y2024/Quan3ConSoc.h"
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

constexpr float kRewardPeekSide = 100;


void SetPicture(SceneObject* o, engine::SpritePtr sprite, bool nativeSize) {
  if (engine::Image* image = ImageOf(o)) {
    image->sprite = std::move(sprite);
    if (nativeSize) image->SetNativeSize();
  }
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
  muaitem.config.afterBuy = [this](const RequestJson& answer) {
    SetItem(muaitem.nameitemmua, answer["soitem"].AsInt());
  };
  venha.config.menu = "MenuEventHalloween2024";
}

void MenuEventHalloween2024::Reflect(engine::Reflector<MenuEventHalloween2024>& r) {
  r.Base<EventManager>()
      .Field("ThanhTienDo", &MenuEventHalloween2024::ThanhTienDo)
      .Field("allDa", &MenuEventHalloween2024::allDa)
      .Field("PanelItemYeuCau", &MenuEventHalloween2024::PanelItemYeuCau)
      .Field("PanelQua", &MenuEventHalloween2024::PanelQua)
      .Field("Sprite2", &MenuEventHalloween2024::Sprite2)
      .Method("ChonCong", &MenuEventHalloween2024::ChonCong)
      .Method("QuaCong", &MenuEventHalloween2024::QuaCong)
      .Method("XemItemYeuCau", &MenuEventHalloween2024::XemItemYeuCau)
      .Method("XemQua", &MenuEventHalloween2024::XemQua)
      .Method("SetPanelQua", &MenuEventHalloween2024::SetPanelQua)
      .Method("OpenQuan3ConSoc", &MenuEventHalloween2024::OpenQuan3ConSoc)
      .Method("VeNha", &MenuEventHalloween2024::VeNha)
      .Method("OpenMenuMuaXeng", &MenuEventHalloween2024::OpenMenuMuaXeng)
      .Method("XemGiaMuaQueThu", &MenuEventHalloween2024::XemGiaMuaQueThu)
      .Method("CongThemSoLuongMua", &MenuEventHalloween2024::CongThemSoLuongMua)
      .Method("onEndEdit", &MenuEventHalloween2024::onEndEdit)
      .Method("MuaQueThu", &MenuEventHalloween2024::MuaQueThu)
      .Method("ExitMenuQueThu", &MenuEventHalloween2024::ExitMenuQueThu)
      .Method("OpenMenuNhiemvu", &MenuEventHalloween2024::OpenMenuNhiemvu);
}

void MenuEventHalloween2024::ABSAwake() {
  inss = this;
  KhungBua = sceneObject()->FindChild("KhungBua");
}

void MenuEventHalloween2024::OnEnable() { AudioManager::SetSoundBg("nhacnen1", false); }

std::string MenuEventHalloween2024::txtTv(std::string_view s) { return s == "BuaTrang" ? "Bùa Trắng" : ""; }

void MenuEventHalloween2024::aiDangChon(long long value) {
  AiDangChon = static_cast<std::uint8_t>(std::clamp<long long>(value, 0, kStages - 1));
}

void MenuEventHalloween2024::ParseData(const RequestJson& json) {
  CrGame* shell = shell::Game();
  // The HUD's online-gift button; the HUD may keep it inside one of its panels.
  SceneObject* gift = shell != nullptr ? FindBelow(shell->giaodien.Get(), "btnQuaOnline") : nullptr;
  if (gift != nullptr) {
    gift->SetParent(sceneObject(), true);
    btnHopQua = gift;
  }
  const RequestJson data = json["data"];
  for (const auto& [name, count] : data["allItem"].Members()) SetItem(name, count.AsInt());
  aiDangChon(data["AiDangChon"].AsInt());
  SetThanhTienDo(data["ThanhTienDo"]);
  SceneObject* icons = events::ChildAt(ThanhTienDo.Get(), 2);
  for (int i = 0; icons != nullptr && i < icons->ChildCount(); ++i)
    events::SetText(events::ChildAt(icons->Child(i), 2), std::to_string(i + 1));
  LoadAi(data["allAi"]);
}

void MenuEventHalloween2024::SetItem(const std::string& name, int soluong) {
  SceneObject* counter = KhungBua ? KhungBua->FindChild(name) : nullptr;
  if (counter == nullptr) return;
  std::string text = std::to_string(soluong);
  if (name == "BuaTrang")
    text = std::string(soluong <= 0 ? "<color=red>" : "<color=lime>") + text + "/1</color>";
  else if (name != "BuaXanh" && name != "BuaVang" && name != "BuaDo")
    return;
  events::SetText(events::ChildAt(counter, 0), text);
}

void MenuEventHalloween2024::DiemDanhOk(const RequestJson& dataupdate) {
  for (const auto& [name, count] : dataupdate["data"]["allitemUpdate"].Members()) SetItem(name, count.AsInt());
}

SceneObject* MenuEventHalloween2024::StageIcon(int i) const {
  return events::ChildAt(events::ChildAt(ThanhTienDo.Get(), 2), i);
}

void MenuEventHalloween2024::SetThanhTienDo(const RequestJson& json) {
  const std::vector<RequestJson> stages = json["Cong"].Children();
  for (int i = 0; i < static_cast<int>(stages.size()); ++i) {
    SceneObject* icon = StageIcon(i);
    if (icon == nullptr) {
      debug::LogWarning("MenuEventHalloween2024: the stage bar has no icon " + std::to_string(i));
      break;
    }
    const RequestJson& stage = stages[static_cast<std::size_t>(i)];
    SetPicture(events::ChildAt(icon, 0), Sprite2, false);
    SetPicture(events::ChildAt(icon, 1), GetSprite(i == AiDangChon ? "aidango" : stage["trangthai"].AsString()), true);
    if (!stage.Has("sao")) continue;
    SceneObject* stars = icon->FindChild("allngoisao");
    const int earned = stage["sao"].AsInt();
    for (int s = 0; stars != nullptr && s < std::min(earned, stars->ChildCount()); ++s)
      SetPicture(stars->Child(s), GetSprite("ngoisao2"), false);
  }
  if (engine::Image* fill = ImageOf(events::ChildAt(ThanhTienDo.Get(), 1)))
    fill->fillAmount = json["SoAiDaXong"].AsFloat() / kStages;
}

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
      SceneObject* pillar = events::ChildAt(root->FindChild("2"), 0);
      if (SceneObject* open = events::ChildAt(pillar, 2)) open->SetActive(!sealed);
      if (SceneObject* closed = events::ChildAt(pillar, 3)) closed->SetActive(sealed);
      SetPicture(root->FindChild("QuaCucHiem"), GetSprite(sealed ? "QuaCucHiemToi" : "QuaCucHiemSang"), false);
      continue;
    }
    long long number = -1;
    SceneObject* stone = nullptr;
    if (events::WholeNumber(name, number) && number >= 0 && number < static_cast<long long>(allDa.size()))
      stone = allDa[static_cast<std::size_t>(number)].Get();
    if (stone == nullptr) {
      debug::LogWarning("MenuEventHalloween2024: seal " + std::to_string(k) + " names no stone (\"" + name +
                        "\"); skipped");
      continue;
    }
    SetPicture(events::ChildAt(stone, 1), GetSprite("Da" + std::to_string(number + 1)), false);
    const std::string reward = k == 0 ? "QuaThuong" : "QuaHiem";
    if (sealed) {
      stone->SetActive(true);
      if (SceneObject* slot = root->FindChild(std::to_string(k))) {
        stone->SetParent(slot, true);
        const engine::Vec3 at = stone->position();
        stone->SetPosition({slot->position().x, at.y, at.z});
      }
    }
    SetPicture(root->FindChild(reward), GetSprite(reward + (sealed ? "Toi" : "Sang")), false);
  }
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
  if (icon == nullptr || icon->parent() != events::ChildAt(ThanhTienDo.Get(), 2)) return;
  const engine::Image* state = ImageOf(pressed);
  if (state != nullptr && state->sprite != nullptr && state->sprite->name() == "aichuamo") return;
  const int stage = icon->GetSiblingIndex();
  if (stage == AiDangChon) return;
  AskStage(stage, false);
}

void MenuEventHalloween2024::QuaCong(int i) {
  if (!DuocQuaCong) return;
  AskStage(std::clamp(AiDangChon + i, 0, kStages - 1), true);
}

void MenuEventHalloween2024::AskStage(int stage, bool fromAnswer) {
  RequestJson data;
  data["AiChon"] = std::to_string(stage);
  net::Send("MenuEventHalloween2024", this, nameEvent, "XemAi", data,
            [stage, fromAnswer](MenuEventHalloween2024& m, const RequestJson& answer) {
              if (!EventStatusOk(answer)) return;
              m.DuocQuaCong = false;
              m.TatSpriteDangMo();
              m.aiDangChon(fromAnswer ? answer["Ai"].AsInt() : stage);
              m.LoadAi(answer["dataAi"]);
            });
}

void MenuEventHalloween2024::XemItemYeuCau(bool xem) {
  xemItem = xem;
  SceneObject* panel = PanelItemYeuCau.Get();
  if (!xem) {
    if (panel != nullptr) panel->SetActive(false);
    return;
  }
  SceneObject* pressed = Pressed();
  SceneObject* slot = pressed != nullptr && pressed->parent() != nullptr ? pressed->parent()->parent() : nullptr;
  if (slot == nullptr) return;
  MoveTo(panel, pressed);
  const std::string seal = slot->name();
  RequestJson data;
  data["DaChon"] = seal;
  net::Send(
      "MenuEventHalloween2024", this, nameEvent, "XemYeuCau", data,
      [seal](MenuEventHalloween2024& m, const RequestJson& answer) {
        if (!EventStatusOk(answer)) return;
        SceneObject* p = m.PanelItemYeuCau.Get();
        if (p == nullptr) return;
        p->SetActive(m.xemItem);
        const std::vector<RequestJson> rows = answer["data"].Children();
        if (seal == "2") {
          for (int i = 0; i < 3; ++i)
            if (SceneObject* s = events::ChildAt(p, i)) s->SetActive(false);
          for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            SceneObject* s = events::ChildAt(p, i);
            if (s == nullptr) break;
            const RequestJson& row = rows[static_cast<std::size_t>(i)];
            SetPicture(s, m.GetSpriteAll(row["name"].AsString(), ParseLoaiItem(row["loaiitem"].AsString())), true);
            events::SetText(events::ChildAt(s, 0), row["soluong"].AsString());
            s->SetActive(true);
          }
          return;
        }
        static constexpr std::array<const char*, 3> kCharms = {"BuaXanh", "BuaDo", "BuaVang"};
        for (int i = 0; i < 3; ++i) {
          SceneObject* s = events::ChildAt(p, i);
          if (s == nullptr) break;
          SetPicture(s, m.GetSprite(kCharms[static_cast<std::size_t>(i)]), false);
          const std::string need = i < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(i)].AsString() : "";
          events::SetText(events::ChildAt(s, 0), need);
          s->SetActive(true);
        }
      },
      net::Gate::Force);
}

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
          const std::optional<LoaiItem> kind = ParseLoaiItem(row["loaiitem"].AsString());
          s->SetActive(true);
          SetPicture(s, m.GetSpriteAll(row["name"].AsString(), kind), true);
          GamIns::ResizeItem(ImageOf(s), kRewardPeekSide);
          events::SetText(events::ChildAt(s, 0),
                          kind == LoaiItem::rong ? row["sao"].AsString() + " sao" : row["nametv"].AsString());
        }
      },
      net::Gate::Force);
}

void MenuEventHalloween2024::OpenQuan3ConSoc() { Quan3ConSoc::OpenMenuQuan3ConSoc(1); }

}  // namespace game
