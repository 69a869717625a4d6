// The program's own registration (game::Register): every operation that a
// table declares is registered, with its declared signature, by the
// library that brings it.

#include "game/Register.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/data/reflection/Reflect.h"
#include "game/battle/VienChinh.h"
#include "game/net/NetworkManager.h"
#include "game/shell/CrGame.h"

namespace game {
namespace {

struct Expected {
  const Operations& table;
  std::string_view name;
  OpKind kind;
};

TEST(ProgramRegistration, EveryDeclaredOperationIsRegisteredWithItsSignature) {
  // Empties the tables first, so operations left by an earlier test in the same process can't hide
  // a missing registration.
  CrGame::Ops().Clear();
  NetworkManager::Ops().Clear();
  VienChinh::Ops().Clear();
  engine::Registry registry;
  game::Register(registry);

  // What the game runs through the tables and what it hands each.
  const Expected named[] = {
      {NetworkManager::Ops(), "LoadImgCongTrinh", OpKind::Event},
      {NetworkManager::Ops(), "MauNgoc", OpKind::Text},
      {NetworkManager::Ops(), "HuyItemCongTrinh", OpKind::Text},
      {NetworkManager::Ops(), "EmitEvent", OpKind::Event},
      {NetworkManager::Ops(), "Info", OpKind::Event},
      {NetworkManager::Ops(), "Event", OpKind::Event},
      {CrGame::Ops(), "AddThuyen", OpKind::Text},
      {CrGame::Ops(), "TatImageThucAn", OpKind::Plain},
      {CrGame::Ops(), "DoiTenRong", OpKind::Event},
      {CrGame::Ops(), "QuaDao", OpKind::Int},
      {VienChinh::Ops(), "Friend.DonDepDao", OpKind::Plain},
      {VienChinh::Ops(), "LoiDai.Clear", OpKind::Plain},
  };
  // Checks the declarations themselves. The loop further down walks what is declared, so it would
  // not notice an entry that had been dropped from a table.
  for (const Expected& e : named) {
    EXPECT_TRUE(Declares(e.table.declared(), e.name, e.kind)) << e.table.owner() << "." << e.name << " is not declared";
  }
  int checked = 0;
  for (const Operations* table : {static_cast<const Operations*>(&CrGame::Ops()),
                                  static_cast<const Operations*>(&NetworkManager::Ops()),
                                  static_cast<const Operations*>(&VienChinh::Ops())}) {
    for (const OpDecl& d : table->declared()) {
      // An empty result means nothing is registered under the name. The kind is compared just when
      // there is one, and the loop goes on, so one run reports every gap.
      const std::optional<OpKind> kind = table->KindOf(d.name);
      EXPECT_TRUE(kind.has_value()) << table->owner() << "." << d.name << " is not registered";
      if (kind) EXPECT_EQ(*kind, d.kind) << table->owner() << "." << d.name << " has another signature";
      ++checked;
    }
  }
  // Without a lower bound the loop would also pass on empty tables.
  EXPECT_GT(checked, 60);
  EXPECT_TRUE(UnregisteredOperations().empty());
}

TEST(ProgramRegistration, TheCheckNamesWhatIsMissing) {
  engine::Registry registry;
  game::Register(registry);
  {
    // Replaces the operation with an empty one, which the check must report as not registered. The
    // returned object has to be kept in a variable: the program's operation comes back when it is
    // destroyed at the end of the block, and an unnamed result would restore it at once.
    auto gone = CrGame::Ops().Replace("AddThuyen", Operations::WithText());
    EXPECT_EQ(UnregisteredOperations(), std::vector<std::string>{"CrGame.AddThuyen: not registered"});
  }
  EXPECT_TRUE(UnregisteredOperations().empty()) << "the replacement put the program's one back";
}

}  // namespace
}  // namespace game
