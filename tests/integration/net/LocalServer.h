#pragma once
// Starts tests/server (Node) on an ephemeral port for one test and stops it at
// the end. Control calls are plain blocking HTTP requests.

#include <sys/types.h>

#include <string>
#include <vector>

namespace nettest {

struct LocalServerOptions {
  std::vector<std::string> args;  // extra command-line options
  std::string tlsCert, tlsKey;    // serve https/wss with these
  std::string caFile;             // trusted by the control calls over TLS
  int attachPort = 0;             // use the server another process started on this port
};

struct HttpResult {
  long status = 0;
  std::string body;
  std::string error;
};

class LocalServer {
 public:
  // Why the server cannot run on this machine (no node, no node_modules);
  // empty when it can.
  static std::string Unavailable();
  static std::string SourceDir();
  // A self-signed certificate for 127.0.0.1 (its own authority), made with
  // the openssl command: dir/name.pem and dir/name.key. False when it could
  // not be made.
  static bool MakeCertificate(const std::string& dir, const std::string& name);

  explicit LocalServer(LocalServerOptions options = {});  // throws when it does not start
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int Port() const { return port_; }
  std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string HttpUrl(const std::string& path) const;  // http(s)://127.0.0.1:port + path
  std::string WsUrl(const std::string& token) const;   // the channel address with the token

  // Freezes the process (SIGSTOP) and lets it go on (SIGCONT).
  void Freeze();
  void Thaw();

  HttpResult Get(const std::string& path) const;
  HttpResult Post(const std::string& path, const std::string& json,
                  const std::vector<std::string>& headers = {}) const;
  // The game-server login for `account`: the session token ("" on failure).
  std::string Login(const std::string& account) const;

 private:
  HttpResult Request(const std::string& path, const std::string* body,
                     const std::vector<std::string>& headers) const;

  LocalServerOptions options_;
  pid_t pid_ = -1;
  int stdout_ = -1;
  int port_ = 0;
  bool frozen_ = false;
};

}  // namespace nettest
