// Compiled by the test "operations_undeclared_name": running a name that its
// table does not declare, or with another signature, must not compile.

#include "game/net/Operations.h"

namespace {

struct FixtureOpList {
  static constexpr game::OpDecl kOps[] = {{"Known", game::OpKind::Plain}};
};

void Use(game::OperationTable<FixtureOpList>& ops) {
  ops.Run("Known");     // declared: compiles
  ops.Run("Unknown");   // not declared
  ops.Run("Known", 3);  // declared with another signature
}

}  // namespace
