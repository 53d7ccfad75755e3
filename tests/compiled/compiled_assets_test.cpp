// The asset table compiled into the application from the built web interface.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/assets/asset_table.h"

namespace folvaren {
namespace {

TEST(CompiledAssets, HoldTheEntryPageAndDecompressWhole) {
  AssetTable table(embedded_assets());
  ASSERT_FALSE(table.entries().empty());
  EXPECT_TRUE(std::is_sorted(table.entries().begin(), table.entries().end(),
                             [](const auto& a, const auto& b) { return a.path < b.path; }));
  const EmbeddedAsset* index = table.find("/index.html");
  ASSERT_NE(index, nullptr);
  auto html = decompress_asset(*index);
  ASSERT_TRUE(html);
  EXPECT_NE(html->find("<div id=\"root\">"), std::string::npos);
  for (const auto& asset : table.entries()) {
    auto content = decompress_asset(asset);
    ASSERT_TRUE(content) << asset.path;
    EXPECT_EQ(content->size(), asset.served_size) << asset.path;
  }
}

}  // namespace
}  // namespace folvaren
