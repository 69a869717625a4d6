#pragma once
// The SDL2_mixer backend: effects on mixer channels, music on the mixer's
// music stream (decoded as it plays).
//
//   auto audio = engine::MakeAudioBackend(options.headless);
//
// MakeSdlMixerAudio opens the default audio device; when none opens (as on
// CI) it logs a warning and returns a NullAudio instead.

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

std::unique_ptr<IAudioBackend> MakeSdlMixerAudio();
// NullAudio when headless, else MakeSdlMixerAudio().
std::unique_ptr<IAudioBackend> MakeAudioBackend(bool headless);

}  // namespace engine
