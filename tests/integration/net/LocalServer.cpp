/*
 * Runs the Node test server as a child process and talks to it over blocking curl requests. The
 * constructor spawns it on a port the system picks, then reads that port from the child's stdout;
 * the URLs and control calls are built from it. The destructor stops and reaps the child. When
 * attached to a port that another process serves, no child is started and the destructor has
 * nothing to stop.
 */
#include "tests/integration/net/LocalServer.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

// POSIX leaves this declaration to the program; it hands the test's environment on to the child.
extern char** environ;

namespace nettest {
namespace {

// posix_spawn does not search PATH, so the full path is worked out here. Empty PATH entries are
// skipped, and an empty result means node was not found.
std::string FindNode() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir =
        dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty()) {
      const std::string candidate = dir + "/node";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// curl treats any return value other than the number of bytes offered as a write error and aborts
// the transfer.
size_t Append(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

}  // namespace

bool LocalServer::MakeCertificate(const std::string& dir, const std::string& name) {
  const std::filesystem::path d(dir);
  // The key is left without a passphrase so that it can be loaded unattended. The address is also
  // put in subjectAltName, where TLS clients look when they connect to an IP.
  const std::string cmd =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
      "-nodes -days 2 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
      "-keyout '" +
      (d / (name + ".key")).string() + "' -out '" + (d / (name + ".pem")).string() +
      "' >/dev/null 2>&1";
  return std::system(cmd.c_str()) == 0;
}

std::string LocalServer::SourceDir() {
  // The environment variable wins over the path compiled in, and an empty one counts as unset.
  if (const char* env = std::getenv("VELMORA_SOURCE_DIR"); env && *env) return env;
  return VELMORA_SOURCE_DIR;
}

std::string LocalServer::Unavailable() {
  if (FindNode().empty()) return "node is not installed";
  const auto modules = std::filesystem::path(SourceDir()) / "tests/server/node_modules/socket.io";
  if (!std::filesystem::exists(modules)) {
    return "tests/server/node_modules is missing (scripts/setup runs npm ci there)";
  }
  return {};
}

LocalServer::LocalServer(LocalServerOptions options) : options_(std::move(options)) {
  if (options_.attachPort > 0) {  // that process owns it: nothing to start or stop
    port_ = options_.attachPort;
    return;
  }
  const std::string node = FindNode();
  if (node.empty()) throw std::runtime_error("node is not installed");
  // Port 0 lets the system choose a free port, so servers running side by side do not collide.
  std::vector<std::string> argv = {
      node,     SourceDir() + "/tests/server/server.js", "--port", "0", "--exit-with-parent",
      "--quiet"};
  if (!options_.tlsCert.empty()) {
    argv.insert(argv.end(), {"--tls-cert", options_.tlsCert, "--tls-key", options_.tlsKey});
  }
  argv.insert(argv.end(), options_.args.begin(), options_.args.end());

  int out[2];
  // Close-on-exec keeps both pipe ends out of other child processes. The dup2 action below makes a
  // copy without that flag, so this child keeps its stdout.
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  std::vector<char*> args;
  // These pointers lead into the strings of argv, which must stay unchanged until the spawn is
  // done.
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const int rc = ::posix_spawn(&pid_, node.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  stdout_ = out[0];
  if (rc != 0) {
    ::close(stdout_);
    // posix_spawn returns the error number itself, so rc is used here and not errno.
    throw std::runtime_error(std::string("cannot start node: ") + std::strerror(rc));
  }

  // Wait for "PORT <n>".
  std::string text;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (port_ == 0 && std::chrono::steady_clock::now() < until) {
    pollfd p{stdout_, POLLIN, 0};
    // Waiting in 100 ms slices lets the loop check its 20-second deadline even if the child prints
    // nothing.
    if (::poll(&p, 1, 100) <= 0) continue;
    char buf[256];
    const ssize_t n = ::read(stdout_, buf, sizeof buf);
    // The parent's write end is closed, so a child that exits early shows up here as end of file,
    // not as a full timeout.
    if (n <= 0) break;
    text.append(buf, static_cast<std::size_t>(n));
    const std::size_t at = text.find("PORT ");
    // The line may arrive in pieces: "PORT 54" could be the start of "PORT 54321", so the number
    // is read only once its newline is there.
    if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
      port_ = std::atoi(text.c_str() + at + 5);
    }
  }
  // A constructor that throws gets no destructor call, so the child and the pipe are cleaned up
  // here.
  if (port_ <= 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    ::close(stdout_);
    throw std::runtime_error("the local server did not report its port");
  }
}

LocalServer::~LocalServer() {
  if (pid_ > 0) {
    // A stopped process does not act on SIGTERM until it is continued.
    if (frozen_) ::kill(pid_, SIGCONT);
    ::kill(pid_, SIGTERM);
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    // waitpid gives 0 while the child still runs and reaps it once it has ended. After three
    // seconds it is killed outright.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (stdout_ >= 0) ::close(stdout_);
}

std::string LocalServer::HttpUrl(const std::string& path) const {
  return (options_.tlsCert.empty() ? "http://" : "https://") + Host() + path;
}

std::string LocalServer::WsUrl(const std::string& token) const {
  return (options_.tlsCert.empty() ? "ws://" : "wss://") + Host() +
         "/socket.io/?EIO=4&transport=websocket&token=" + token;
}

void LocalServer::Freeze() {
  ::kill(pid_, SIGSTOP);
  // Remembered for the destructor, which must wake the process before asking it to end.
  frozen_ = true;
}

void LocalServer::Thaw() {
  ::kill(pid_, SIGCONT);
  frozen_ = false;
}

HttpResult LocalServer::Request(const std::string& path, const std::string* body,
                                const std::vector<std::string>& headers) const {
  HttpResult r;
  CURL* c = curl_easy_init();
  const std::string url = HttpUrl(path);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Append);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
  if (!options_.caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, options_.caFile.c_str());
  curl_slist* list = nullptr;
  for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
  if (body) {
    list = curl_slist_append(list, "Content-Type: application/json");
    // Setting the body also turns the request into a POST; a null body leaves it a GET. curl does
    // not copy the data, so body must live until the transfer is done.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body->c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
  const CURLcode code = curl_easy_perform(c);
  // Transport failures land in error; an HTTP error status still counts as CURLE_OK and shows only
  // in status.
  if (code != CURLE_OK) r.error = curl_easy_strerror(code);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  curl_slist_free_all(list);
  curl_easy_cleanup(c);
  return r;
}

HttpResult LocalServer::Get(const std::string& path) const {
  return Request(path, nullptr, {});
}

HttpResult LocalServer::Post(const std::string& path, const std::string& json,
                             const std::vector<std::string>& headers) const {
  return Request(path, &json, headers);
}

std::string LocalServer::Login(const std::string& account) const {
  const nlohmann::json body = {{"taikhoan", account},
                               {"matkhau", "x"},
                               {"name", ""},
                               {"hedieuhanh", "android"},
                               {"version", "3.9"}};
  const HttpResult r = Post("/dangnhapfbk3.9", body.dump());
  const auto answer = nlohmann::json::parse(r.body, nullptr, false);
  // The discarded check comes first because value() throws on anything but an object.
  if (answer.is_discarded() || answer.value("status", "") != "0") return {};
  return answer.value("token", "");
}

}  // namespace nettest
