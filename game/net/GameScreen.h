#pragma once
// GameScreen: what the transport asks of the game scene's screen. The game
// scene's controller (a later library) implements it and makes itself the
// current one when it wakes (Link<GameScreen>); with none, the transport
// logs and carries on.

#include <string>
#include <string_view>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game {

class GameScreen {
 public:
  // The current screen, or null.
  static GameScreen* Current();

  // The small wait overlay of a slow request; null when the scene has none.
  virtual engine::SceneObject* WaitOverlay() const = 0;
  // The full loading screen: child 0 the progress bar (an image), its
  // child 0 the percentage text; null when the scene has none.
  virtual engine::SceneObject* LoadingScreen() const = 0;
  // Shows the loading overlay with `text` and without its button.
  virtual void ShowNotice(std::string_view text) = 0;
  // A download the session cannot go on without has failed.
  virtual void LoadFailed() = 0;
  // Base address of every web request to the game server: scheme "://"
  // host:port "/"; "" until the push channel sets it.
  virtual const std::string& GameServerBase() const = 0;
  virtual void SetGameServerBase(std::string base) = 0;
  // The component that runs the transport's routines that must outlive
  // their caller.
  virtual engine::Component& RoutineHost() = 0;

 protected:
  GameScreen() = default;
  GameScreen(const GameScreen&) = default;
  GameScreen& operator=(const GameScreen&) = default;
  virtual ~GameScreen() = default;
};

}  // namespace game
