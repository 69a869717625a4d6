#pragma once
// Readable test names for the cases of parameterised tests.
//
//   struct Case { const char* name; int in; int out; };
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::Values(Case{"Zero", 0, 0}, ...),
//                            ::testsupport::CaseName{});
//
// CaseName reads the case's `name` member, or the parameter itself when it is
// text. The result is made of [A-Za-z0-9_] only, as GoogleTest requires.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace testsupport {

// Every run of characters outside [A-Za-z0-9] becomes one '_' (none at the
// ends); text with nothing else left reads "Empty".
inline std::string TestName(std::string_view text) {
  std::string out;
  bool gap = false;
  for (const char c : text) {
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (!keep) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += '_';
    gap = false;
    out += c;
  }
  return out.empty() ? "Empty" : out;
}

struct CaseName {
  template <class T>
  std::string operator()(const ::testing::TestParamInfo<T>& info) const {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return TestName(info.param);
    } else {
      return TestName(info.param.name);
    }
  }
};

}  // namespace testsupport
