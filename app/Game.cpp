/*
 * Starts the game's side on a Runtime that already exists. It registers component types, passes
 * the parsed configuration on to the game and network code, and installs network, advertisement,
 * settings and sound services. A settings store that cannot be opened is logged and start-up goes
 * on.
 */
#include "app/Game.h"

#include "engine/ads/Advertising.h"
#include "engine/audio/Audio.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/NetServices.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/SortingLayer.h"
#include "game/Register.h"
#include "game/net/Config.h"
#include "game/net/SettingsStore.h"

namespace app {

// Needs only a registry, so the types can be registered without options, configuration or
// services.
void RegisterGame(engine::Registry& registry) {
  engine::RegisterAudio(registry);
  game::Register(registry);
}

void StartGame(engine::Runtime& runtime, const Options& options, const ClientConfig& config) {
  RegisterGame(runtime.registry());
  // The game's world layers: dragons ("Rong") over the islands (Default), a
  // dragon lifted by the player ("RongBay") over the others, dragon models
  // shown by a screen ("RongGiaoDien") over all of them.
  engine::SortingLayers::Set({"Default", "Rong", "RongBay", "RongGiaoDien"});
  // Designated initializers must keep the order in which the fields are declared, so a new value
  // goes in at its declared place. The plain numbers of the configuration get their units here:
  // the connect and total limits are milliseconds, the low-speed time is seconds.
  game::Configure({.requestKeyBase = config.requestKeyBase,
                   .requestIvBase = config.requestIvBase,
                   .credentialPassphrase = config.credentialPassphrase,
                   .adminId = config.adminId,
                   .clientVersion = config.clientVersion,
                   .scheme = config.scheme,
                   .signInHost = config.signInHost,
                   .rewardedAdUnitId = config.rewardedAdUnitId,
                   .interstitialAdUnitId = config.interstitialAdUnitId,
                   .replayHost = config.replayHost,
                   .timeLimits = {
                       .requestConnect = std::chrono::milliseconds(config.requestConnectTimeoutMs),
                       .requestTotal = std::chrono::milliseconds(config.requestTimeoutMs),
                       .downloadConnect = std::chrono::milliseconds(config.downloadConnectTimeoutMs),
                       .downloadLowSpeedBytesPerSecond = config.downloadLowSpeedBytesPerSecond,
                       .downloadLowSpeedTime = std::chrono::seconds(config.downloadLowSpeedSeconds),
                   }});
  // The CA file goes to the network services alone; game::Configure does not receive it.
  engine::InstallNetServices(runtime, {.caFile = config.caFile});
  engine::InstallAdServices(runtime, engine::MakeNullAdNetwork());

  // On failure no SettingsStore is installed, and the sound backend below is still set. The else
  // branch can read the error because prefs stays in scope there.
  if (auto prefs = engine::Prefs::Open(options.dataDir)) {
    game::SettingsStore::Install(runtime, std::move(prefs).value());
  } else {
    engine::log::Error("settings store unavailable: " + prefs.error());
  }
  engine::Audio::SetBackend(engine::MakeAudioBackend(options.headless));
}

}  // namespace app
