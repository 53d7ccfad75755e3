/*
 * Checks that the first window opens as main on /index.html, each side being the larger of the
 * configured minimum and 800 by 600: a minWidth of 700 would still give 800.
 */
#include "app/app_context.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_config.h"

namespace {

TEST(FirstWindowSettings, NotSmallerThanTheEditorsSmallestLayout) {
  const auto window = folvaren::load_config().value()["view"]["window"];
  const auto settings = folvaren::first_window_settings();
  EXPECT_EQ(settings.label, "main");
  EXPECT_EQ(settings.page, "/index.html");
  EXPECT_EQ(settings.width, std::max(800, window["minWidth"].get<int>()));
  EXPECT_EQ(settings.height, std::max(600, window["minHeight"].get<int>()));
}

}  // namespace
