#pragma once
// The network test twins installed as the process's NetServices:
//
//   engine::testing::Harness h;
//   auto net = engine::testing::InstallFakeNet(h.runtime());
//   ...code under test sends and connects...
//   net.http().Answer(*net.http().FindOpen("RequestSend23"), body);
//   net.socket().Notify("open");
//   h.Step();                       // deliveries run at the start of a frame
//
// Both twins deliver through the runtime's main-thread queue, like the real
// clients. Every socket the code makes is kept here, so a test can still
// look at one after its owner has dropped it; dropping it closes it when it
// was not closed yet, as the real client's destructor does.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/net/FakeHttp.h"
#include "engine/testing/net/FakeSocket.h"

namespace engine {
class Runtime;
}

namespace engine::testing {

class FakeNet {
 public:
  struct Sockets;

  FakeHttp& http() const { return *http_; }

  std::size_t socketCount() const;
  // The i-th socket made, oldest first; without an argument the newest.
  // Throws std::out_of_range when there is none.
  FakeSocket& socket(std::size_t i) const;
  FakeSocket& socket() const;
  // Event names the code registered handlers for on the i-th socket, in
  // registration order.
  const std::vector<std::string>& registrations(std::size_t i) const;
  // Whether the code still holds the i-th socket.
  bool held(std::size_t i) const;

 private:
  friend FakeNet InstallFakeNet(Runtime& runtime);
  FakeHttp* http_ = nullptr;  // owned by the installed NetServices
  std::shared_ptr<Sockets> sockets_;
};

FakeNet InstallFakeNet(Runtime& runtime);

}  // namespace engine::testing
