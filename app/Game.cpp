#include "app/Game.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/NetServices.h"
#include "engine/prefs/Prefs.h"
#include "game/battle/Register.h"
#include "game/care/Register.h"
#include "game/events/autumn_birthday/Register.h"
#include "game/events/common/Register.h"
#include "game/events/y2024/Register.h"
#include "game/island/Register.h"
#include "game/modes/Register.h"
#include "game/net/Config.h"
#include "game/net/Register.h"
#include "game/shell/Register.h"
#include "game/net/SettingsStore.h"
#include "game/social/Register.h"

namespace app {

void RegisterGame(engine::Registry& registry) {
  engine::RegisterAudio(registry);
  game::net::Register(registry);
  game::shell::Register(registry);
  game::island::Register(registry);
  game::battle::Register(registry);
  game::modes::Register(registry);
  game::care::Register(registry);
  game::social::Register(registry);
  game::events::common::Register(registry);
  game::events::y2024::Register(registry);
  game::events::autumn_birthday::Register(registry);
}

void StartGame(engine::Runtime& runtime, const Options& options, const ClientConfig& config) {
  RegisterGame(runtime.registry());
  game::Configure({.requestKeyBase = config.requestKeyBase,
                   .requestIvBase = config.requestIvBase,
                   .credentialPassphrase = config.credentialPassphrase,
                   .adminId = config.adminId,
                   .clientVersion = config.clientVersion,
                   .scheme = config.scheme,
                   .signInHost = config.signInHost});
  engine::InstallNetServices(runtime, {.caFile = config.caFile});

  if (auto prefs = engine::Prefs::Open(options.dataDir)) {
    game::SettingsStore::Install(runtime, std::move(prefs).value());
  } else {
    engine::log::Error("settings store unavailable: " + prefs.error());
  }
  engine::Audio::SetBackend(engine::MakeAudioBackend(options.headless));
}

}  // namespace app
