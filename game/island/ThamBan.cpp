/*
 * Holds the one shared set of hooks and forwards picture requests to it, doing nothing while the
 * matching hook is unset.
 */
#include "game/island/ThamBan.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "game/net/EventJson.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"

namespace game {

// The local static is built on first call, so hooks can be filled regardless of static
// initialization order.
ThamBan& ThamBan::hooks() {
  static ThamBan h;
  return h;
}

namespace island {

void LoadAvtFriend(const std::string& id, engine::Ref<engine::Image> avt, engine::Ref<engine::Image> khung) {
  if (ThamBan::hooks().LoadAvtFriend) ThamBan::hooks().LoadAvtFriend(id, std::move(avt), std::move(khung));
}

void LoadImage(const std::string& folder, const std::string& file, engine::Ref<engine::Image> img) {
  if (ThamBan::hooks().LoadImage) ThamBan::hooks().LoadImage(folder, file, std::move(img));
}

}  // namespace island
}  // namespace game
