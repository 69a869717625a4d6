/*
 * Plays a draw's rewards into a panel cell by cell, then on OK sends the icons off and clears the
 * panel for the next draw. DelayHienQua starts Reveal on the screen, which copies the grid's
 * template cell for each reward shown and lets FillCell dress it. XacNhanQua starts Confirm, which
 * finds those cells again as the grid's children from index 1 and hands them to Fly. The scene's
 * panel is the only link between the two halves, so what one switches off the other has to
 * restore. Objects can vanish during a wait, hence the Refs and the life watch.
 */
#include "game/events/common/DrawReveal.h"

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"
#include "game/shell/Inventory.h"
#include "game/shell/QuaBay.h"
#include "game/shell/Running.h"
#include "game/shell/infoitem.h"

namespace game {

using engine::SceneObject;

namespace {

// Accepts null, so the result of OkButton can be passed straight in.
void SetInteractable(engine::Button* ok, bool on) {
  if (ok != nullptr) ok->interactable = on;
}

// The event item's picture among the event screen's own.
engine::SpritePtr HostPicture(const std::string& name) {
  EventManager* host = EventManager::ins.Get();
  return host != nullptr ? events::SpriteNamed(host->allitemEvent, name) : nullptr;
}

}  // namespace

DrawRevealConfig DrawRevealConfig::OwnPanel(std::string kindKey,
                                            std::function<std::vector<engine::SpritePtr>()> grades) {
  DrawRevealConfig c;
  c.panel = "PanelNhanQua";
  c.panelFromCache = false;
  c.replaceOkListeners = false;
  c.kindKey = std::move(kindKey);
  c.kindItem = "item";
  c.kindEvent = "itemevent";
  c.gradeSprites = std::move(grades);
  // The event screen is looked up when a picture is needed, so it need not exist yet when the
  // configuration is made.
  c.eventSpriteOf = [](const std::string& name) {
    EventManager* host = EventManager::ins.Get();
    return host != nullptr ? host->GetSprite(name) : nullptr;
  };
  c.maxPrizes = 15;
  c.okChild = 1;
  c.gridChild = 0;
  return c;
}

DrawReveal::DrawReveal(engine::Component& screen, DrawRevealConfig config)
    : life_(screen), config_(std::move(config)) {}

engine::Button* DrawReveal::OkButton(SceneObject* panel) const {
  return engine::ChildComponent<engine::Button>(engine::ChildAt(panel, 1), config_.okChild);
}

SceneObject* DrawReveal::Grid(SceneObject* panel) const { return engine::ChildAt(panel, {1, config_.gridChild}); }

// Finds the panel in one of two places. A panel of the screen's own is looked up by name and
// create has no effect; a cached one is requested from the event screen when create is true,
// otherwise only searched for in menuevent. Confirm passes false so that pressing OK cannot bring
// up a new panel. The result may be null.
SceneObject* DrawReveal::Panel(bool create) {
  engine::Component* screen = life_.screen();
  if (screen == nullptr) return nullptr;
  if (!config_.panelFromCache) return screen->sceneObject()->FindChild(config_.panel);
  EventManager* host = EventManager::ins.Get();
  if (host == nullptr) {
    debug::LogWarning("DrawReveal: no event screen holds the panel " + config_.panel);
    return nullptr;
  }
  if (create) {
    SceneObject* parent = config_.panelParent ? config_.panelParent() : screen->sceneObject();
    return host->GetCreateMenu(config_.panel, parent, true,
                               config_.panelIndexOf ? config_.panelIndexOf() : config_.panelIndex);
  }
  auto it = host->menuevent.find(config_.panel);
  return it != host->menuevent.end() ? it->second.Get() : nullptr;
}

void DrawReveal::DelayHienQua(const RequestJson& allqua, std::function<void(const RequestJson& reward)> shown) {
  // Without skipEmpty an empty list still opens the panel, with no cells and OK enabled after the
  // opening waits.
  if (config_.skipEmpty && allqua.Count() == 0) return;
  if (engine::Component* screen = life_.screen()) screen->StartRoutine(Reveal(allqua, std::move(shown)));
}

// The parameters are taken by value because the coroutine outlives the call, and references to the
// caller's answer could dangle across the waits. With no extra wait, ten rewards take about 0.3 +
// 0.1 + 10 × (0.02 + 0.1) = 1.6 s before OK can be pressed.
engine::Routine DrawReveal::Reveal(RequestJson allqua, std::function<void(const RequestJson& reward)> shown) {
  // The routine runs on the screen; the checks after each wait cover a
  // widget that went before it.
  const WidgetLife::Watch life = life_.watch();
  if (config_.extraWait > 0) co_await engine::Wait(config_.extraWait);
  if (!life.alive()) co_return;
  if (config_.beforeReveal) config_.beforeReveal();
  SceneObject* panel = Panel(true);
  // The grid needs at least its template cell, since every reward is a copy of it. This is checked
  // before the panel is shown or its listeners change.
  if (panel == nullptr || Grid(panel) == nullptr || Grid(panel)->ChildCount() == 0) {
    debug::LogWarning("DrawReveal: the panel " + config_.panel + " lacks its reward grid");
    co_return;
  }
  engine::Ref<SceneObject> panelRef = panel;
  if (engine::Button* ok = OkButton(panel); ok != nullptr && config_.replaceOkListeners) {
    // A cached panel can be opened many times. Without the removal each opening would add a
    // listener, and one press would run XacNhanQua several times.
    ok->onClick.RemoveAllListeners();
    ok->onClick.AddListener([this, life = life_.watch()] {
      if (life.alive()) XacNhanQua();
    });
  } else if (engine::Button* kept = OkButton(panel); kept != nullptr && config_.clearOkListeners) {
    kept->onClick.RemoveAllListeners();
  }
  panel->SetActive(true);
  co_await engine::Wait(kOpenWait);

  if (!panelRef || !life.alive()) co_return;
  engine::SetActive(engine::ChildAt(panelRef.Get(), 1), true);
  // OK stays off while cells are still being added, so that Confirm does not walk a half-filled
  // grid.
  SetInteractable(OkButton(panelRef.Get()), false);
  co_await engine::Wait(kPartWait);

  SceneObject* grid = panelRef && life.alive() ? Grid(panelRef.Get()) : nullptr;
  if (grid == nullptr) co_return;
  engine::Ref<SceneObject> gridRef = grid;
  // An earlier reveal of a single reward may have left the layout switched off.
  if (auto* layout = grid->GetComponent<engine::GridLayoutGroup>()) layout->SetEnabled(true);
  int count = allqua.Count();
  // With maxPrizes 15, a list of 20 shows its first 15; the callback shown is not run for the
  // other five.
  if (config_.maxPrizes > 0 && count > config_.maxPrizes) count = config_.maxPrizes;
  for (int i = 0; i < count; ++i) {
    grid = gridRef.Get();
    if (grid == nullptr || grid->ChildCount() == 0 || !life.alive()) co_return;
    // The copy goes into the same grid and the template stays at index 0, which is why Confirm's
    // loops start at 1.
    SceneObject* cell = engine::Instantiate(grid->Child(0), grid);
    cell->SetActive(true);
    if (count == 1) {
      // An enabled layout would pull the cell back into its slot. With the grid at (2, 1) the lone
      // cell stands at (1.5, 1.6). The count is taken after the cap, so maxPrizes 1 also ends up
      // here.
      if (auto* single = grid->GetComponent<engine::GridLayoutGroup>()) single->SetEnabled(false);
      const engine::Vec3 at = grid->position();
      cell->SetPosition({at.x - 0.5f, at.y + 0.6f, 0});
    }
    FillCell(cell, allqua[i]);
    if (config_.nameCellByItem) cell->SetName(allqua[i]["nameitem"].AsString());
    if (shown) shown(allqua[i]);
    engine::Ref<SceneObject> cellRef = cell;
    co_await engine::Wait(kCellWait);
    if (cellRef) engine::SetActive(engine::ChildAt(cellRef.Get(), 0), true);
    co_await engine::Wait(kContentWait);
  }
  if (panelRef) SetInteractable(OkButton(panelRef.Get()), true);
}

// Fills a cell in order: frame, icon, amount, extras, name. An early return leaves the remaining
// steps undone, so the cell is still shown with the template's values for them.
void DrawReveal::FillCell(SceneObject* cell, const RequestJson& reward) {
  SceneObject* holder = engine::ChildAt(cell, {0, 0});
  if (holder == nullptr) return;
  if (engine::SpritePtr frame =
          config_.gradeSprites ? events::SpriteNamed(config_.gradeSprites(), reward["tuchat"].AsString()) : nullptr) {
    if (auto* image = holder->GetComponent<engine::Image>()) image->sprite = frame;
  }
  const std::string kind = reward[config_.kindKey].AsString();
  const std::string name = reward[config_.nameKey].AsString();
  SceneObject* icon = engine::ChildAt(holder, 0);
  auto* iconImage = icon != nullptr ? icon->GetComponent<engine::Image>() : nullptr;
  auto* count = engine::ChildComponent<engine::Text>(holder, 1);
  std::string holderName = "item" + name;
  bool details = true;
  // The test for an empty kindItemToo matters: without it, a reward lacking a kind would match the
  // unset setting. The dragon branch guards itself the same way.
  if (kind == config_.kindItem || (!config_.kindItemToo.empty() && kind == config_.kindItemToo)) {
    if (iconImage != nullptr) iconImage->sprite = Inventory::LoadSprite(name);
  } else if (!config_.kindDragon.empty() && kind == config_.kindDragon) {
    if (iconImage != nullptr) iconImage->sprite = Inventory::LoadSpriteRong(name + "1");
    if (count != nullptr) count->text = "sao" + reward["sao"].AsString();
    // Clearing the pointer keeps the amount written further down from replacing the star text.
    count = nullptr;
    details = false;
  } else if (kind == config_.kindEvent) {
    engine::SpritePtr picture = config_.eventSpriteOf  ? config_.eventSpriteOf(name)
                                : config_.eventSprites ? events::SpriteNamed(config_.eventSprites(), name)
                                                       : HostPicture(name);
    // Without a picture the cell keeps the template's icon, text and name, unless eventNamedPlain
    // asks for the amount and name all the same.
    if (!picture && !config_.eventNamedPlain) return;
    if (iconImage != nullptr && picture) {
      iconImage->sprite = picture;
      if (config_.eventIcon != DrawRevealConfig::EventIconSize::AsItComes) iconImage->SetNativeSize();
      if (config_.eventIcon == DrawRevealConfig::EventIconSize::NativeHalved) {
        // Each cell is a fresh copy filled once, so the halving does not build up: a template
        // scale of (1, 1, 1) gives (0.5, 0.5, 1).
        const engine::Vec3 s = icon->localScale();
        icon->SetLocalScale({s.x / 2, s.y / 2, s.z});
      }
    }
    if (config_.eventNamedPlain) {
      holderName = name;
      details = false;
    }
  } else {
    // An unknown kind keeps the template's icon, amount and name; only the grade frame may have
    // changed.
    return;
  }
  if (count != nullptr) count->text = reward[config_.countKey].AsString();
  if (config_.fillExtra) config_.fillExtra(holder, reward);
  holder->SetName(holderName);
  // The component is added only when details are wanted, but one already on the template is
  // switched off when they are not.
  auto* info = holder->GetComponent<infoitem>();
  if (info == nullptr && details) info = holder->AddComponent<infoitem>();
  if (info != nullptr) info->SetEnabled(details);
}

void DrawReveal::XacNhanQua() {
  if (config_.clickSound) AudioManager::PlaySound("soundClick");
  engine::Component* screen = life_.screen();
  if (screen == nullptr) return;
  SceneObject* target = nullptr;
  // A flyTarget that returns null means no target; the gift button is used only when flyTarget is
  // unset.
  if (config_.flyTarget) {
    target = config_.flyTarget();
  } else if (EventManager* host = EventManager::ins.Get()) {
    target = host->btnHopQua.Get();
  }
  screen->StartRoutine(Confirm(target));
}

engine::Routine DrawReveal::Confirm(engine::Ref<SceneObject> target) {
  const WidgetLife::Watch life = life_.watch();
  engine::Ref<SceneObject> panel = Panel(false);
  if (!panel || Grid(panel.Get()) == nullptr) co_return;
  // Stops a second press from starting another Confirm on the same cells while this one waits.
  SetInteractable(OkButton(panel.Get()), false);
  engine::Ref<SceneObject> grid = Grid(panel.Get());
  const bool fly = target || config_.flyWithoutTarget;
  for (int i = 1; grid && i < grid->ChildCount(); ++i) {
    SceneObject* cell = grid->Child(i);
    engine::Ref<SceneObject> to = config_.flyTargetOf ? engine::Ref<SceneObject>(config_.flyTargetOf(cell)) : target;
    const bool flies = config_.flyTargetOf ? (to || config_.flyWithoutTarget) : fly;
    if (engine::Component* screen = life.screen.Get()) screen->StartRoutine(Fly(cell, to, flies));
    if (config_.beforeFly) config_.beforeFly(engine::ChildAt(grid->Child(i), {0, 0}));
    if (engine::Component* screen = life.screen.Get()) screen->StartRoutine(Fly(grid->Child(i), target, fly));
    co_await engine::Wait(kFlyApart);
  }
  if (!panel || !life.alive()) co_return;
  SceneObject* banner = engine::ChildAt(panel.Get(), 0);
  auto* animation = banner != nullptr ? banner->GetComponent<engine::Animator>() : nullptr;
  // A running animator could overwrite the scale that the tween sets; it is enabled again once the
  // panel is hidden.
  if (animation != nullptr) animation->SetEnabled(false);
  if (banner != nullptr) engine::Tween::Scale(banner, {0, 0.75f, 0}, kBannerShrink);
  // Longer than the banner's 0.5 s shrink, so the panel goes about 0.2 s after the shrink ends.
  co_await engine::Wait(kCloseWait);

  if (!panel) co_return;
  panel->SetActive(false);
  // Reveal expects the reward part hidden at the start, so that the banner shows alone for its
  // first 0.3 s.
  engine::SetActive(engine::ChildAt(panel.Get(), 1), false);
  banner = engine::ChildAt(panel.Get(), 0);
  if (auto* a = banner != nullptr ? banner->GetComponent<engine::Animator>() : nullptr) a->SetEnabled(true);
  SetInteractable(OkButton(panel.Get()), true);
  if (SceneObject* g = grid.Get()) {
    // Index 0 is spared: it is the template the next reveal copies.
    for (int i = 1; i < g->ChildCount(); ++i) engine::Destroy(g->Child(i));
  }
  // Runs last, when the panel is already hidden and its OK button reset.
  if (config_.closed && life.alive()) config_.closed();
}

// Static, with all it needs passed in, so it does not depend on the DrawReveal still existing. A
// cell without an icon is left as it is.
engine::Routine DrawReveal::Fly(engine::Ref<SceneObject> cell, engine::Ref<SceneObject> target, bool fly) {
  co_await engine::Wait(kCellWait);
  SceneObject* c = cell.Get();
  SceneObject* icon = engine::ChildAt(c, {0, 0, 0});
  if (icon == nullptr) co_return;
  if (!fly) {
    c->SetActive(false);
    co_return;
  }
  CrGame* game = shell::Game();
  // The parent of panelLoadDao serves as the layer the icons fly on. Without it nothing flies, but
  // the cell is still hidden.
  SceneObject* layer = game != nullptr && game->panelLoadDao ? game->panelLoadDao->parent() : nullptr;
  if (layer == nullptr) {
    debug::LogWarning("DrawReveal: no top canvas for the flying rewards");
  } else {
    // The icon has to leave the cell before the cell is deactivated below, or it would disappear
    // with it.
    icon->SetParent(layer, true);
    // The flight takes its target when the icon becomes active.
    icon->SetActive(false);
    auto* flight = icon->AddComponent<QuaBay>();
    flight->vitribay = target;
    icon->SetActive(true);
  }
  c->SetActive(false);
}

}  // namespace game
