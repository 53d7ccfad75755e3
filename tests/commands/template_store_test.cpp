#include "commands/template_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/template_texts.h"

namespace folvaren {
namespace {

std::string assembled_file(const std::string& name) {
  std::ifstream in(std::filesystem::path(FOLVAREN_BINARY_DIR) / "templates" / name, std::ios::binary);
  EXPECT_TRUE(in) << "missing assembled template " << name;
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TemplateStoreTest, HoldsExactlyTheThirteenTexts) {
  const TemplateSet templates = load_templates();
  EXPECT_EQ(templates.size(), 13u);
  for (const char* name : {"blank", "head", "page", "banner", "bg-image", "bg-video", "centred", "footer", "header",
                           "sidetext", "spacer", "two-column", "webmap91"}) {
    EXPECT_TRUE(templates.contains(name)) << name;
  }
}

TEST(TemplateStoreTest, EveryTextServedEqualsTheAssembledFileByteForByte) {
  const TemplateSet templates = load_templates();
  for (const TemplateText& entry : kTemplateTexts) {
    const std::string name(entry.name);
    auto served = open_template(templates, name);
    ASSERT_TRUE(served.ok()) << name;
    EXPECT_EQ(served.value(), assembled_file(name)) << name;
  }
}

TEST(TemplateStoreTest, TextsAreAsciiWithCrLfAndOnlyBlankEndsWithABreak) {
  for (const TemplateText& entry : kTemplateTexts) {
    const std::string_view text = entry.text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      EXPECT_LT(c, 0x80) << entry.name << " at " << i;
      if (c == '\n') {
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << entry.name << ": lone LF at " << i;
      }
    }
    EXPECT_EQ(text.ends_with("\r\n"), entry.name == "blank") << entry.name;
  }
}

TEST(TemplateStoreTest, NewDefIsTheBlankPageOf58Bytes) {
  const TemplateSet templates = load_templates();
  const std::string expected = "page:\r\n  title: New Page\r\n  theme: default\r\n  blocks: []\r\n";
  for (int call = 0; call < 2; ++call) {
    auto text = new_def(templates);
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(), expected);
    EXPECT_EQ(text.value().size(), 58u);
  }
}

TEST(TemplateStoreTest, NewDefFailsWithoutABlankEntry) {
  TemplateSet templates = load_templates();
  templates.erase("blank");
  auto text = new_def(templates);
  ASSERT_FALSE(text.ok());
  EXPECT_EQ(text.error(), "Failed to load blank template");
}

struct LookupCase {
  std::string name;
  std::string expected;  // template name, or "" when the lookup must fail
};

class TemplateLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(TemplateLookupTest, DerivesTheKeyFromTheName) {
  const TemplateSet templates = load_templates();
  const LookupCase& c = GetParam();
  auto text = open_template(templates, c.name);
  if (c.expected.empty()) {
    ASSERT_FALSE(text.ok()) << c.name;
    EXPECT_EQ(text.error(), "Template '" + c.name + "' not found");
  } else {
    ASSERT_TRUE(text.ok()) << c.name;
    EXPECT_EQ(text.value(), std::string(templates.at(c.expected))) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, TemplateLookupTest,
    ::testing::Values(LookupCase{"banner", "banner"}, LookupCase{"block/banner.hbs", "banner"},
                      LookupCase{"block/a/b/banner.x.y", "banner"}, LookupCase{"banner.hbs", "banner"},
                      LookupCase{"page.hbs", "page"}, LookupCase{"blank", "blank"}, LookupCase{"head", "head"},
                      LookupCase{"two-column.hbs", "two-column"}, LookupCase{"block/webmap91", "webmap91"},
                      LookupCase{"", ""}, LookupCase{"block/", ""}, LookupCase{".hbs", ""}, LookupCase{"block", ""},
                      LookupCase{"blocks/banner", ""}, LookupCase{"Block/banner.hbs", ""}, LookupCase{"Banner", ""},
                      LookupCase{" banner", ""}, LookupCase{"block/banner/", ""}, LookupCase{"sidetext-right", ""}));

}  // namespace
}  // namespace folvaren
