// seed_account: the settings store of an end-to-end run, written and read
// the way the client does it.
//
//   seed_account write CONFIG DATA_DIR ID PASSWORD NAME
//       stores the account enciphered with the client's credential cipher
//       under CONFIG's pass phrase (the keys of an account login)
//   seed_account check CONFIG DATA_DIR ID
//       exits 0 when the stored account deciphers and names ID
//
// The pass phrase comes from CONFIG only; no value of it, nor the password,
// is ever printed.

#include <cstdio>
#include <string>
#include <vector>

#include "app/ClientConfig.h"
#include "engine/prefs/Prefs.h"
#include "game/shell/CrGame.h"

namespace {

int Fail(const std::string& line) {
  std::fprintf(stderr, "seed_account: %s\n", line.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  const bool write = a.size() == 6 && a[0] == "write";
  const bool check = a.size() == 4 && a[0] == "check";
  if (!write && !check) {
    std::fprintf(stderr,
                 "usage: seed_account write CONFIG DATA_DIR ID PASSWORD NAME\n"
                 "       seed_account check CONFIG DATA_DIR ID\n");
    return 2;
  }
  const app::ConfigResult config = app::LoadClientConfig(a[1]);
  if (!config.config) return Fail(config.error);
  const std::string& phrase = config.config->credentialPassphrase;
  if (phrase.empty()) return Fail(a[1] + " has no credential pass phrase");
  auto prefs = engine::Prefs::Open(a[2]);
  if (!prefs) return Fail("settings store: " + prefs.error());
  engine::Prefs& p = prefs.value();

  if (write) {
    auto id = game::CrGame::EncryptString(a[3], phrase);
    auto pw = game::CrGame::EncryptString(a[4], phrase);
    auto name = game::CrGame::EncryptString(a[5], phrase);
    if (!id || !pw || !name) return Fail("the credential cipher failed");
    const bool ok = p.SetString("quorin", "") && p.SetString("id", *id) &&
                    p.SetString("matkhau", *pw) && p.SetString("tenhienthi", *name) &&
                    p.SetString("log", "quorinid") && p.Save();
    return ok ? 0 : Fail("the settings store could not be written");
  }
  if (!p.HasKey("quorin")) return Fail("no stored account");
  auto id = game::CrGame::DecryptString(p.GetString("id"), phrase);
  auto pw = game::CrGame::DecryptString(p.GetString("matkhau"), phrase);
  if (!id || !pw) return Fail("the stored account does not decipher");
  if (*id != a[3]) return Fail("the stored account names another id");
  return 0;
}
