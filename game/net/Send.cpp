/*
 * Requests are turned into text and handed to the current NetworkManager; events go to the
 * PushChannel its socket refers to. Both are looked up afresh on each call, and a missing one
 * becomes a warning and a false result.
 */
#include "game/net/Send.h"

#include <string>

#include "game/net/NetworkManager.h"
#include "game/net/PushChannel.h"
#include "game/net/debug.h"

namespace game::net {

namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

PushChannel* ChannelFor(std::string_view screen, std::string_view ev) {
  PushChannel* channel = Channel();
  if (channel == nullptr) {
    debug::LogWarning(std::string(screen) + ": no push channel; " + Quoted(ev) + " not sent");
  }
  return channel;
}

}  // namespace

PushChannel* Channel() {
  NetworkManager* road = NetworkManager::ins.Get();
  // Null covers both cases: no manager, or a manager whose socket refers to no channel.
  return road != nullptr ? road->socket.Get() : nullptr;
}

RequestJson Request(std::string_view cls, std::string_view method) {
  RequestJson j;
  j["class"] = cls;
  j["method"] = method;
  return j;
}

RequestJson Request(std::string_view cls, std::string_view method, const RequestJson& data) {
  RequestJson j = Request(cls, method);
  // This copies data's value into the request, so later changes to the caller's data do not reach
  // it.
  j["data"] = data;
  return j;
}

bool Send(std::string_view screen, const RequestJson& request, Answer done, Gate gate) {
  NetworkManager* road = NetworkManager::ins.Get();
  if (road == nullptr) {
    // The names are read back from the request; one without "class" and "method" shows as "." in
    // the warning.
    const std::string what = request["class"].AsString() + "." + request["method"].AsString();
    debug::LogWarning(std::string(screen) + ": no request road; " + Quoted(what) + " not sent");
    return false;
  }
  // The request becomes text here, and true means only that it was handed over, not that an answer
  // came.
  road->SendServer(request.ToString(), std::move(done), gate == Gate::Force);
  return true;
}

bool Emit(std::string_view screen, std::string_view ev) {
  PushChannel* channel = ChannelFor(screen, ev);
  if (channel != nullptr) channel->Emit(ev);
  // True means a channel was found; its own Emit may still drop the event with a warning.
  return channel != nullptr;
}

bool Emit(std::string_view screen, std::string_view ev, const EventJson& data) {
  PushChannel* channel = ChannelFor(screen, ev);
  if (channel != nullptr) channel->Emit(ev, data);
  return channel != nullptr;
}

bool Emit(std::string_view screen, std::string_view ev, std::string_view text) {
  // Wrapping the text selects the EventJson overload above, which does the sending.
  return Emit(screen, ev, EventJson::CreateStringObject(text));
}

}  // namespace game::net
