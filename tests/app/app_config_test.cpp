/*
 * Pins the configuration text built into the program and the ways it is read: as raw text, as
 * parsed JSON, as file limits, and with malformed input. Layout checks read app_config_text
 * directly, while value checks go through load_config. The limits are read twice, through
 * file_limits and from the parsed document, so that the two cannot drift apart.
 */
#include "app/app_config.h"

#include <gtest/gtest.h>

#include <cmath>

namespace folvaren {
namespace {

TEST(AppConfig, StoredTextIsCrLfJsonWithoutByteOrderMark) {
  std::string_view text = app_config_text();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line feed at " << i;
    }
  }
  // Also fixes the two-space indentation and banner as the first member of blocks.
  EXPECT_NE(text.find("\r\n  \"blocks\": {\r\n    \"banner\""), std::string_view::npos);
}

TEST(AppConfig, MembersInTheirOrderWithTheirValues) {
  // Plain nlohmann::json sorts its keys; ordered_json keeps the order of the text, in which
  // sideText comes before crs.
  auto ordered = nlohmann::ordered_json::parse(app_config_text());
  std::vector<std::string> keys;
  for (const auto& [key, value] : ordered.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"application", "blocks", "sideText", "crs", "definition", "featureFlags",
                                            "limits", "model", "view"}));

  auto config = load_config();
  ASSERT_TRUE(config);
  const auto& doc = config.value();
  EXPECT_EQ(doc["application"]["name"], "Folvaren");
  EXPECT_EQ(doc["blocks"]["textColumns"], "two-column");
  EXPECT_EQ(doc["sideText"]["featureType"]["map"], "webmap91");
  EXPECT_EQ(doc["definition"]["version"], "1.0");
  EXPECT_EQ(doc["featureFlags"]["codeEditor"]["prod"], false);
  EXPECT_EQ(doc["model"]["src"]["prod"], "bundle.model.js");
  EXPECT_EQ(doc["view"]["editor"]["previewUpdateDebounce"], 800);
  EXPECT_EQ(doc["view"]["preview"]["origin"]["dev"], "http://localhost:3055");
  EXPECT_EQ(doc["view"]["preview"]["editorOrigin"]["prod"], "folvaren://localhost");
  EXPECT_EQ(doc["view"]["preview"]["src"]["prod"], "/src/preview/iframe/index.html");
  EXPECT_EQ(doc["view"]["window"]["title"], "Tornwel Folvaren");

  const auto& mercator = doc["crs"][0]["resolutions"];
  ASSERT_EQ(mercator.size(), 21u);
  // Dividing by a power of two only lowers a double's exponent, so exact comparison works: entry 1
  // must be 39135.75848201025, and the text needs enough digits to parse to the very same double.
  for (std::size_t k = 0; k < mercator.size(); ++k) {
    EXPECT_EQ(mercator[k].get<double>(), 78271.5169640205 / std::ldexp(1.0, static_cast<int>(k))) << k;
  }
  EXPECT_EQ(doc["crs"][1]["code"], 27700);
  EXPECT_TRUE(doc["crs"][1]["resolutions"][0].is_number_integer());
}

TEST(AppConfig, FileLimitsLieWellAboveRealStories) {
  // A page text of 10 MB and a video of 100 MB are real stories.
  const FileLimits& limits = file_limits();
  EXPECT_GE(limits.page_file_bytes, 20u << 20);
  EXPECT_GE(limits.media_file_bytes, 120u << 20);
  const auto config = load_config().value();
  EXPECT_EQ(limits.page_file_bytes, config["limits"]["pageFileBytes"].get<std::uint64_t>());
  EXPECT_EQ(limits.media_file_bytes, config["limits"]["mediaFileBytes"].get<std::uint64_t>());
  // mediaFileBytes is absent here, and a missing limit must throw instead of turning into some
  // default.
  EXPECT_THROW(file_limits_of(nlohmann::json{{"limits", {{"pageFileBytes", 1}}}}), nlohmann::json::exception);
}

TEST(AppConfig, MalformedTextGivesTheJsonErrorText) {
  auto parsed = parse_app_config("{\"a\": ");
  ASSERT_FALSE(parsed);
  EXPECT_TRUE(parsed.error().starts_with("JSON error: ")) << parsed.error();
  EXPECT_EQ(parsed.error().find("[json.exception"), std::string::npos);
}

}  // namespace
}  // namespace folvaren
