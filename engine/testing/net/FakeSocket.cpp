/*
 * Plays the server end of a socket: what the code emits is sorted into sent and refused lists, and
 * what the test pushes is dispatched to the shared handler table. Everything inbound, including
 * the error raised by a refused emit, passes through Deliver. A generation counter shared with
 * queued deliveries ties each one to the connection it was made for; Connect, Close and
 * destruction raise it, so older deliveries do nothing.
 */
#include "engine/testing/net/FakeSocket.h"

#include <memory>
#include <stdexcept>

#include "engine/socketio/Packet.h"

namespace engine::testing {
namespace {

// Whether `text` is a payload the real client's codec takes: one JSON value
// within its nesting limit.
bool IsPayload(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") != std::string_view::npos &&
         socketio::EncodeEvent("", text).ok();
}

}  // namespace

FakeSocket::FakeSocket(MainThreadQueue* queue)
    : queue_(queue),
      handlers_(std::make_shared<SocketHandlers>()),
      generation_(std::make_shared<unsigned>(0)) {}

FakeSocket::~FakeSocket() {
  ++*generation_;
}

void FakeSocket::Connect(std::string url) {
  url_ = std::move(url);
  ++connects_;
  closed_ = false;
  ++*generation_;
}

HandlerToken FakeSocket::On(std::string event, SocketHandler handler) {
  return handlers_->On(std::move(event), std::move(handler));
}

bool FakeSocket::Off(HandlerToken token) {
  return handlers_->Off(token);
}

void FakeSocket::Record(Emitted e) {
  if (open_ && !closed_) {
    emits_.push_back(std::move(e));
  } else {
    refused_.push_back(std::move(e));
    // After Close the emit is still recorded as refused, but Deliver drops this error because
    // closed_ is set.
    Notify("error", "not connected");
  }
}

void FakeSocket::Emit(std::string_view event) {
  Record({std::string(event), {}});
}

void FakeSocket::EmitString(std::string_view event, std::string_view text) {
  Record({std::string(event), socketio::JsonString(text)});
}

void FakeSocket::EmitJson(std::string_view event, std::string_view json) {
  if (!IsPayload(json)) {
    throw std::invalid_argument("FakeSocket::EmitJson: not valid JSON");
  }
  Record({std::string(event), std::string(json)});
}

void FakeSocket::Close() {
  ++closes_;
  closed_ = true;
  open_ = false;
  ++*generation_;
}

void FakeSocket::Deliver(SocketEvent event) {
  if (closed_) return;
  // An event queued at generation 1 is dropped if Close has raised the counter to 2 before the
  // queue runs it.
  auto run = [handlers = handlers_, gen = generation_, expected = *generation_,
              event = std::move(event)] {
    if (*gen == expected) handlers->Dispatch(event);
  };
  if (queue_) {
    queue_->Post(std::move(run));
  } else {
    run();
  }
}

void FakeSocket::Push(std::string event, std::string json) {
  if (!json.empty() && !IsPayload(json)) {
    throw std::invalid_argument("FakeSocket::Push: not valid JSON");
  }
  Deliver({std::move(event), std::move(json)});
}

void FakeSocket::PushString(std::string event, std::string_view text) {
  Deliver({std::move(event), socketio::JsonString(text)});
}

void FakeSocket::Notify(std::string name, std::string_view reason) {
  // The flag changes at once, even when a queue delays the handlers; an open after Close is
  // ignored until Connect clears closed_.
  if (name == "open" && !closed_) open_ = true;
  if (name == "close") open_ = false;
  Deliver({std::move(name), reason.empty() ? std::string() : socketio::JsonString(reason)});
}

std::vector<FakeSocket::Emitted> FakeSocket::EmitsOf(std::string_view event) const {
  std::vector<Emitted> out;
  for (const Emitted& e : emits_) {
    if (e.event == event) out.push_back(e);
  }
  return out;
}

void FakeSocket::ClearEmits() {
  emits_.clear();
  refused_.clear();
}

}  // namespace engine::testing
