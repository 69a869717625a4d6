#pragma once
// The one way a screen talks to the game server.
//
// Request road: a request of a class and a method, with its fields under
// "data", goes out as {"class": cls, "method": method, "data": data} (the
// form without fields has no "data" key). The answer callback runs in a
// later frame; the typed form takes the screen component and runs only
// while that component still lives.
//
//   RequestJson data; data["tab"] = tab;
//   net::Send("MenuThanhTuu", this, "ThanhTuu", "GetDataThanhTuu", data,
//             [](MenuThanhTuu& m, const RequestJson& ans) { m.LoadTab(ans); });
//   net::Send("MenuNhatKiLoiDai", "ReplayData", "ShareTranDau", data, [](const RequestJson& ans) { ... });
//
// Push channel:
//   net::Emit("Shop", "MuaItem", EventJson::CreateStringObject(name));
//   net::Emit("MenuDatTen", "DatTen", name);   // a text value
//   net::Emit("BossTG", "outbosstg");          // no payload
//
// Without a request road (or push channel) nothing is sent, the call
// returns false and one warning names the screen and what was not sent.

#include <concepts>
#include <functional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/net/EventJson.h"
#include "game/net/RequestJson.h"

namespace game {
class NetworkManager;
class PushChannel;
}  // namespace game

namespace game::net {

// Whether the request forces the send gate open (see NetworkManager::isSend).
enum class Gate { Wait, Force };

using Answer = std::function<void(const RequestJson&)>;

// The running channel manager's push channel, or null.
PushChannel* Channel();

// {"class": cls, "method": method}
RequestJson Request(std::string_view cls, std::string_view method);
// {"class": cls, "method": method, "data": data}; "data" is written even
// when it holds no field.
RequestJson Request(std::string_view cls, std::string_view method, const RequestJson& data);

// Sends a built request (Request above, or a whole request of its own shape).
bool Send(std::string_view screen, const RequestJson& request, Answer done, Gate gate = Gate::Wait);

inline bool Send(std::string_view screen, std::string_view cls, std::string_view method, Answer done,
                 Gate gate = Gate::Wait) {
  return Send(screen, Request(cls, method), std::move(done), gate);
}

inline bool Send(std::string_view screen, std::string_view cls, std::string_view method,
                 const RequestJson& data, Answer done, Gate gate = Gate::Wait) {
  return Send(screen, Request(cls, method, data), std::move(done), gate);
}

// The answer for `self`: done(*self, answer), or nothing when self is gone.
// done is a callable or a member function taking the answer.
template <class T, class F>
requires std::derived_from<T, engine::Component> && std::invocable<F&, T&, const RequestJson&>
Answer For(T* self, F done) {
  return [ref = engine::Ref<T>(self), done = std::move(done)](const RequestJson& answer) mutable {
    if (T* target = ref.Get()) std::invoke(done, *target, answer);
  };
}

template <class T, class F>
requires std::derived_from<T, engine::Component> && std::invocable<F&, T&, const RequestJson&>
bool Send(std::string_view screen, T* self, std::string_view cls, std::string_view method, F done,
          Gate gate = Gate::Wait) {
  return Send(screen, Request(cls, method), For(self, std::move(done)), gate);
}

template <class T, class F>
requires std::derived_from<T, engine::Component> && std::invocable<F&, T&, const RequestJson&>
bool Send(std::string_view screen, T* self, std::string_view cls, std::string_view method,
          const RequestJson& data, F done, Gate gate = Gate::Wait) {
  return Send(screen, Request(cls, method, data), For(self, std::move(done)), gate);
}

// ["ev"]
bool Emit(std::string_view screen, std::string_view ev);
// ["ev", data]
bool Emit(std::string_view screen, std::string_view ev, const EventJson& data);
// ["ev", "text"]: one text value (EventJson::CreateStringObject).
bool Emit(std::string_view screen, std::string_view ev, std::string_view text);

}  // namespace game::net
