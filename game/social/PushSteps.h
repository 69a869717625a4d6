#pragma once
// Small steps shared by the state and notice push handlers: reading plain
// numbers and booleans, and reaching the scene pieces a push writes. Each
// throws PushDataError when the value does not read or the piece is
// missing, which ends that push's handling (logged by the push channel).

#include <string>
#include <string_view>

#include "game/net/EventJson.h"

namespace engine {
class SceneObject;
class Text;
class Image;
}  // namespace engine

namespace game::social::steps {

[[noreturn]] void Refuse(const std::string& why);

// Plain text (quotes stripped) read as a number with "." as the decimal
// separator.
float TextFloat(const EventJson& v);
// Plain text read as a whole number.
int TextInt(const EventJson& v);
// A JSON boolean (true / false, not quoted).
bool Bool(const EventJson& v);
// Plain text read as a whole number in 0..255.
int Byte(const EventJson& v);

// Child i of o; `what` names the place in the refusal.
engine::SceneObject* ChildAt(engine::SceneObject* o, int i, std::string_view what);
engine::Text& TextOf(engine::SceneObject* o, std::string_view what);
engine::Image& ImageOf(engine::SceneObject* o, std::string_view what);

// Puts the dragon of a pushed dragon record ({"id", "nameitem", "sao",
// "level", "exp", "maxexp", "tienhoa", "namerong", "nameobject",
// "hoangkim", "ngoc"}) into the bag.
void AddBagDragon(const EventJson& g);

// Logs that the step of `key` is skipped because `why`.
void Skip(std::string_view key, std::string_view why);

}  // namespace game::social::steps
