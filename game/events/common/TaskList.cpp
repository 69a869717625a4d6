/*
 * Fetches an event's tasks and writes them into the rows of a cached sub-menu. Open sends the
 * request, and its callback passes an accepted answer to Fill, which finds or creates the menu,
 * gets a row for each task and has Progress colour the count. The configuration is read both when
 * sending and when filling, so it should be settled before Open is called.
 */
#include "game/events/common/TaskList.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/events/common/EventLayout.h"
#include "game/events/common/EventManager.h"
#include "game/net/GamIns.h"
#include "game/net/Send.h"
#include "game/net/debug.h"
#include "game/shell/AudioManager.h"
#include "game/shell/CrGame.h"

namespace game {

using engine::SceneObject;
using events::ChildAt;
using events::SetText;
using events::WholeNumber;

namespace {

constexpr const char* kMenu = "MenuNhiemVu";

}  // namespace

// Red means unfinished: "3" of "5" gives a red "3/5", "5" of "5" a green one. If either value
// cannot be read as a whole number, no comparison is possible and both are shown unshortened.
std::string TaskList::Progress(const std::string& dalam, const std::string& maxnhiemvu, bool formatCash) {
  constexpr const char* kRed = "<color=#ff0000ff>";
  constexpr const char* kGreen = "<color=#00ff00ff>";
  long long done = 0, goal = 0;
  if (!WholeNumber(dalam, done) || !WholeNumber(maxnhiemvu, goal))
    return kRed + dalam + "/" + maxnhiemvu + "</color>";
  auto number = [formatCash](long long n, const std::string& asReceived) {
    return formatCash ? GamIns::FormatCash(static_cast<double>(n)) : asReceived;
  };
  return std::string(done < goal ? kRed : kGreen) + number(done, dalam) + "/" + number(goal, maxnhiemvu) +
         "</color>";
}

void TaskList::Open(EventManager& screen) {
  if (config.clickSound) AudioManager::SoundClick();
  // A refused list shows nothing, not even a notice.
  auto done = [this](EventManager& s, const RequestJson& answer) {
    if (answer["status"] == "0") Fill(s, answer);
  };
  // A set serverClass replaces the screen's nameEvent as the request's class; the method name and
  // the callback stay the same.
  if (config.serverClass.empty()) net::Send("TaskList", &screen, screen.nameEvent, "GetNhiemVu", done);
  else net::Send("TaskList", &screen, config.serverClass, "GetNhiemVu", done);
}

// The screen's cache may return a menu that already has rows, so copied rows are cleared first,
// whereas in-place rows are simply overwritten.
void TaskList::Fill(EventManager& screen, const RequestJson& answer) {
  SceneObject* layer = config.parent ? config.parent() : CrGame::ins ? CrGame::ins->trencung.Get() : nullptr;
  SceneObject* menu = screen.GetCreateMenu(kMenu, layer, true, config.index);
  SceneObject* list = ChildAt(ChildAt(ChildAt(menu, 1), 0), 0);
  SceneObject* rowTemplate = ChildAt(list, 0);
  if (rowTemplate == nullptr) {
    debug::LogWarning("TaskList: \"MenuNhiemVu\" lacks its task list");
    return;
  }
  if (config.copyRows) {
    // Rows of an earlier opening of the same menu go first, so tasks are not doubled.
    for (int i = list->ChildCount() - 1; i >= 1; --i) engine::Destroy(list->Child(i));
  }
  const RequestJson tasks = answer["allNhiemvu"];
  // In-place mode cannot add rows. Five tasks with three rows log "2 of 5" here, and the last two
  // are passed over in the loop.
  if (!config.copyRows && tasks.Count() > list->ChildCount()) {
    debug::LogWarning("TaskList: " + std::to_string(tasks.Count() - list->ChildCount()) + " of " +
                      std::to_string(tasks.Count()) + " tasks have no row in \"MenuNhiemVu\"; skipped");
  }
  for (int i = 0; i < tasks.Count(); ++i) {
    const RequestJson task = tasks[i];
    SceneObject* row = nullptr;
    if (config.copyRows) {
      row = engine::Instantiate(rowTemplate, screen.sceneObject()->position());
      if (row != nullptr) row->SetParent(list, false);
    } else {
      // The template is itself the first row in this mode: task 0 goes into child 0, where copying
      // would leave that child untouched.
      row = ChildAt(list, i);
    }
    if (row == nullptr) continue;
    if (config.writeText) SetText(ChildAt(row, 0), task["namenhiemvu"].AsString());
    SetText(ChildAt(row, 1),
            Progress(task["dalam"].AsString(), task["maxnhiemvu"].AsString(), config.formatCash));
    if (config.writeCount) SetText(ChildAt(row, 2), config.countPrefix + task["qua"]["soluong"].AsString());
    if (config.writePicture) {
      SceneObject* picture = ChildAt(row, 3);
      if (auto* image = picture != nullptr ? picture->GetComponent<engine::Image>() : nullptr) {
        image->sprite = screen.GetSprite(task["qua"]["name"].AsString());
        // Follows the sprite assignment because the native size is taken from the picture being
        // shown.
        image->SetNativeSize();
      }
    }
    row->SetActive(true);
  }
  if (config.bindExit) {
    // The click handler holds a reference it checks on each press, so a press after the screen is
    // gone does nothing.
    engine::Ref<EventManager> host(&screen);
    events::BindClick(ChildAt(menu, 0) != nullptr ? ChildAt(menu, 0)->FindChild("btnExit") : nullptr, [host] {
      if (EventManager* s = host.Get()) s->DestroyMenu(kMenu);
    });
  }
}

}  // namespace game
