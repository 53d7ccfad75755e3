#include "csp/held_scripts_policy.h"

#include <gtest/gtest.h>

namespace folvaren {
namespace {

constexpr const char* kHeld = "script-src 'self'; frame-src 'none'; object-src 'none'";

TEST(HeldScriptsPolicy, OnlyTheDirectivesThatDecideWhatRunsAreReplaced) {
  struct Case {
    std::string policy;
    std::string held;
  };
  const Case cases[] = {
      {"default-src 'self' data: blob:; script-src 'self' 'unsafe-inline' http://mapsrv:*; "
       "frame-src 'self' http://mapsrv:*; img-src 'self' data:; form-action 'none'; "
       "frame-ancestors folvaren://localhost",
       "default-src 'self' data: blob:; img-src 'self' data:; form-action 'none'; "
       "frame-ancestors folvaren://localhost; " +
           std::string(kHeld)},
      // Every name that admits scripts or documents goes, in any letter case,
      // as the first directive of a name is the one that counts.
      {"SCRIPT-SRC *; script-src-elem *; Script-Src-Attr 'unsafe-inline'; child-src *; object-src data:; "
       "style-src 'unsafe-inline'",
       "style-src 'unsafe-inline'; " + std::string(kHeld)},
      {"", kHeld},
      {" ;  ; ", kHeld},
  };
  for (const Case& c : cases) EXPECT_EQ(held_scripts_policy(c.policy), c.held) << c.policy;
}

}  // namespace
}  // namespace folvaren
