#pragma once
// A hook told of every component that starts or stops being
// enabled-and-active (right before its OnEnable, right after its
// OnDisable), so that a module can keep lists of the live components of its
// own kinds without scanning every component each frame. One hook per
// program; null for none.

namespace engine {

class Component;

using LiveHook = void (*)(Component* c, bool live);
void SetLiveHook(LiveHook hook);

}  // namespace engine
