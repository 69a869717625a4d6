#pragma once
// The test twin of SocketIoClient: tests push events and notifications and
// inspect what the code under test emitted. Without a queue deliveries run
// inside the test's call; with one they are posted to it like the real client.
//
// Like the real client: an emit while not open is not sent and is reported as
// "error"; after Close() nothing is delivered until the next Connect().
// Notify("open") marks the channel open, Notify("close") closed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/socketio/ISocketIoClient.h"

namespace engine::testing {

class FakeSocket final : public ISocketIoClient {
 public:
  struct Emitted {
    std::string event;
    std::string data;  // JSON text; "" without payload
    bool operator==(const Emitted&) const = default;
  };

  explicit FakeSocket(MainThreadQueue* queue = nullptr);
  ~FakeSocket() override;

  void Connect(std::string url) override;
  HandlerToken On(std::string event, SocketHandler handler) override;
  bool Off(HandlerToken token) override;
  void Emit(std::string_view event) override;
  void EmitString(std::string_view event, std::string_view text) override;
  void EmitJson(std::string_view event, std::string_view json) override;
  void Close() override;

  // Test side. `json` must be valid JSON text (or empty for no payload).
  void Push(std::string event, std::string json = {});
  void PushString(std::string event, std::string_view text);
  // A notification; a non-empty reason travels as a JSON string.
  void Notify(std::string name, std::string_view reason = {});
  void SetOpen(bool open) { open_ = open; }

  bool IsOpen() const { return open_; }
  bool IsClosed() const { return closed_; }
  const std::string& Url() const { return url_; }
  int ConnectCount() const { return connects_; }
  int CloseCount() const { return closes_; }
  // Emits that were sent (the channel was open).
  const std::vector<Emitted>& Emits() const { return emits_; }
  std::vector<Emitted> EmitsOf(std::string_view event) const;
  // Emits refused because the channel was not open.
  const std::vector<Emitted>& Refused() const { return refused_; }
  void ClearEmits();
  std::size_t HandlerCount(std::string_view event) const { return handlers_->Count(event); }

 private:
  void Deliver(SocketEvent event);
  void Record(Emitted e);

  MainThreadQueue* queue_;
  std::shared_ptr<SocketHandlers> handlers_;
  std::shared_ptr<unsigned> generation_;
  std::string url_;
  bool open_ = false;
  bool closed_ = false;
  int connects_ = 0;
  int closes_ = 0;
  std::vector<Emitted> emits_;
  std::vector<Emitted> refused_;
};

}  // namespace engine::testing
