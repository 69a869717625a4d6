#include "game/events/common/EventManager.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/net/debug.h"
#include "game/shell/AllMenu.h"
#include "game/shell/CrGame.h"
#include "game/shell/ThongBaoChon.h"

namespace game {

void EventManager::Reflect(engine::Reflector<EventManager>& r) {
  r.Field("nameEvent", &EventManager::nameEvent)
      .Field("btnHopQua", &EventManager::btnHopQua)
      .Field("namemanhchon", &EventManager::namemanhchon)
      .Method("DestroyMenu", &EventManager::DestroyMenu);
}

void EventManager::Awake() {
  ins = this;
  ABSAwake();
}

engine::SceneObject* EventManager::GetCreateMenu(const std::string& namemenu,
                                                 engine::SceneObject* parnet, bool active,
                                                 int index) {
  engine::SceneObject* menu = nullptr;
  if (auto it = menuevent.find(namemenu); it != menuevent.end() && it->second) {
    menu = it->second.Get();
    menu->SetActive(active);
  } else {
    engine::SceneObject* parent = parnet != nullptr ? parnet : sceneObject();
    auto prototype =
        engine::Resources::TryLoad<engine::Template>("GameData/" + nameEvent + "/" + namemenu);
    if (!prototype) {
      debug::LogWarning("EventManager: no template GameData/" + nameEvent + "/" + namemenu);
      return nullptr;
    }
    menu = engine::Instantiate(*prototype, sceneObject()->position());
    if (menu == nullptr) return nullptr;
    menuevent[namemenu] = menu;
    menu->SetParent(parent, false);
    menu->SetPosition(parent->position());
    menu->SetActive(active);
  }
  menu->SetSiblingIndex(index);
  return menu;
}

engine::SpritePtr EventManager::GetSprite(const std::string& name) const {
  if (auto sprite = engine::Sprites::TryLoad("GameData/" + nameEvent + "/" + name)) return sprite;
  return engine::Sprites::Load("GameData/Sprite/Default");
}

namespace {

void SetCaption(engine::SceneObject* button, const std::string& caption) {
  if (button == nullptr || caption.empty() || button->ChildCount() == 0) return;
  if (auto* text = button->Child(0)->GetComponent<engine::Text>()) text->text = caption;
}

}  // namespace

void EventManager::OpenThongBaoChon(const std::string& tb, std::function<void()> action,
                                    const std::string& strbtn, std::function<void()> btnhuy,
                                    bool timetxt, const std::string& strbtnhuy) {
  if (!AllMenu::ins) {
    debug::LogWarning("EventManager: no menu cache to open the confirm dialog with");
    return;
  }
  engine::SceneObject* layer = CrGame::ins ? CrGame::ins->trencung.Get() : nullptr;
  int index = layer != nullptr ? layer->ChildCount() : 0;
  if (CrGame::ins && CrGame::ins->panelLoadDao)
    index = CrGame::ins->panelLoadDao->GetSiblingIndex();
  engine::SceneObject* dialog = AllMenu::ins->GetCreateMenu("MenuXacNhan", layer, true, index);
  ThongBaoChon* confirm = dialog != nullptr ? dialog->GetComponent<ThongBaoChon>() : nullptr;
  if (confirm == nullptr) {
    debug::LogWarning("EventManager: the confirm dialog MenuXacNhan is missing");
    return;
  }
  if (confirm->btnChon) {
    confirm->btnChon->onClick.RemoveAllListeners();
    if (action) confirm->btnChon->onClick.AddListener(std::move(action));
    SetCaption(confirm->btnChon->sceneObject(), strbtn);
  }
  if (confirm->txtThongBao) confirm->txtThongBao->text = tb;
  engine::SceneObject* cancel = dialog->FindChild("btnHuy");
  if (auto* cancelButton = cancel != nullptr ? cancel->GetComponent<engine::Button>() : nullptr) {
    cancelButton->onClick.RemoveAllListeners();
    if (btnhuy) cancelButton->onClick.AddListener(std::move(btnhuy));
  }
  SetCaption(cancel, strbtnhuy);
  if (timetxt && confirm->txtThongBao) {
    engine::SceneObject* text = confirm->txtThongBao->sceneObject();
    text->SetLocalScale({0.7f, 0.7f, 1});
    engine::Tween::Scale(text, {0.5f, 0.5f, 1}, 0.2f);
  }
}

void EventManager::DestroyMenu(const std::string& namemenu) {
  auto it = menuevent.find(namemenu);
  if (it == menuevent.end()) return;
  engine::Destroy(it->second);
  menuevent.erase(it);
  engine::Resources::UnloadUnused();
}

}  // namespace game
