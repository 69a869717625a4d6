/*
 * Installs fake HTTP and Socket.IO clients into a Runtime and returns a handle through which a
 * test inspects them. The factory appends each new FakeSocket to a shared list and hands out a
 * HeldSocket forwarding to it. The handle, the factory and the wrappers share ownership of that
 * list, and entries are not removed, so a socket can be inspected after its wrapper is gone.
 */
#include "engine/net/FakeNet.h"

#include <stdexcept>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/net/NetServices.h"

namespace engine::testing {

struct FakeNet::Sockets {
  struct Entry {
    std::shared_ptr<FakeSocket> socket;
    std::vector<std::string> registrations;
    bool held = true;
  };
  std::vector<Entry> entries;
};

namespace {

// What the code under test holds: forwards to a FakeSocket kept by FakeNet.
class HeldSocket final : public ISocketIoClient {
 public:
  // The entry is kept as an index because the list may move its entries when it grows. all_ must
  // stay declared before socket_, whose initializer reads through it.
  HeldSocket(std::shared_ptr<FakeNet::Sockets> all, std::size_t index)
      : all_(std::move(all)), index_(index), socket_(all_->entries[index].socket) {}
  ~HeldSocket() override {
    if (!socket_->IsClosed()) socket_->Close();
    all_->entries[index_].held = false;
  }

  void Connect(std::string url) override { socket_->Connect(std::move(url)); }
  HandlerToken On(std::string event, SocketHandler handler) override {
    // Copies the name before the next line moves it away. Off removes nothing here, so this is a
    // history of registrations, not the active handlers.
    all_->entries[index_].registrations.push_back(event);
    return socket_->On(std::move(event), std::move(handler));
  }
  bool Off(HandlerToken token) override { return socket_->Off(token); }
  void Emit(std::string_view event) override { socket_->Emit(event); }
  void EmitString(std::string_view event, std::string_view text) override {
    socket_->EmitString(event, text);
  }
  void EmitJson(std::string_view event, std::string_view json) override {
    socket_->EmitJson(event, json);
  }
  void Close() override { socket_->Close(); }

 private:
  std::shared_ptr<FakeNet::Sockets> all_;
  std::size_t index_;
  std::shared_ptr<FakeSocket> socket_;
};

}  // namespace

std::size_t FakeNet::socketCount() const {
  return sockets_->entries.size();
}

FakeSocket& FakeNet::socket(std::size_t i) const {
  return *sockets_->entries.at(i).socket;
}

FakeSocket& FakeNet::socket() const {
  // back() on an empty vector is undefined, so this case throws as at() does for the indexed
  // lookups.
  if (sockets_->entries.empty()) throw std::out_of_range("FakeNet: no socket has been made");
  return *sockets_->entries.back().socket;
}

// The reference points into an entry, so making another socket may invalidate it.
const std::vector<std::string>& FakeNet::registrations(std::size_t i) const {
  return sockets_->entries.at(i).registrations;
}

bool FakeNet::held(std::size_t i) const {
  return sockets_->entries.at(i).held;
}

FakeNet InstallFakeNet(Runtime& runtime) {
  MainThreadQueue* queue = &runtime.mainThread();
  auto http = std::make_unique<FakeHttp>(queue);
  FakeNet net;
  // Taken before ownership of the client moves into InstallNetServices; net only observes it.
  net.http_ = http.get();
  net.sockets_ = std::make_shared<FakeNet::Sockets>();
  auto factory = [all = net.sockets_, queue]() -> std::unique_ptr<ISocketIoClient> {
    all->entries.push_back({std::make_shared<FakeSocket>(queue), {}, true});
    return std::make_unique<HeldSocket>(all, all->entries.size() - 1);
  };
  InstallNetServices(runtime, std::move(http), std::move(factory));
  return net;
}

}  // namespace engine::testing
