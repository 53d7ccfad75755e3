/*
 * Checks how messages from the page are taken apart and how replies and injected scripts are
 * built. A message is JSON text that must carry the session token; parsing yields a command with
 * either JSON arguments or decoded bytes, and each refusal gives the same error text. The script
 * tests fill two templates from one configuration: the relay receives the token, the page script
 * does not, and the two meet through a shared pair of event names.
 */
#include "bridge/ipc_envelope.h"

#include <gtest/gtest.h>

#include "bridge/page_script.h"

namespace folvaren {
namespace {

using nlohmann::json;

constexpr const char* kToken = "0123456789abcdef0123456789abcdef";

TEST(IpcEnvelope, RefusesMessagesWithoutTheToken) {
  // Besides broken JSON, the list holds near misses: a token differing in the case of its last
  // letter, its first 16 characters alone, and a number. The last three carry the right token but
  // lack a command, have a numeric one or hold bytes that are not base64.
  const std::vector<std::string> refused = {
      "",
      "not json",
      "[]",
      R"({"cmd":"load_config","args":{}})",
      R"({"token":"","cmd":"load_config"})",
      R"({"token":"0123456789abcdef0123456789abcdeF","cmd":"load_config"})",
      R"({"token":"0123456789abcdef","cmd":"load_config"})",
      R"({"token":42,"cmd":"load_config"})",
      R"({"token":"0123456789abcdef0123456789abcdef"})",
      R"({"token":"0123456789abcdef0123456789abcdef","cmd":5})",
      R"({"token":"0123456789abcdef0123456789abcdef","cmd":"open_file","bytes":"%%%"})",
  };
  for (const auto& text : refused) {
    auto parsed = parse_ipc_message(text, kToken);
    ASSERT_FALSE(parsed) << text;
    EXPECT_EQ(parsed.error(), kRefusedMessageText) << text;
  }
  // An empty expected token matches nothing, not even an equally empty one, so a session without a
  // token accepts no message.
  EXPECT_FALSE(parse_ipc_message(R"({"token":"","cmd":"x"})", ""));
}

TEST(IpcEnvelope, ReadsCommandArgumentsAndBytes) {
  auto named =
      parse_ipc_message(R"({"token":"0123456789abcdef0123456789abcdef","cmd":"save_def","args":{"data":"x"}})", kToken);
  ASSERT_TRUE(named);
  EXPECT_EQ(named.value().command, "save_def");
  EXPECT_EQ(std::get<json>(named.value().args), (json{{"data", "x"}}));

  // Without "args" the arguments are an empty object and not null, so a handler can look up
  // members directly.
  auto bare = parse_ipc_message(R"({"token":"0123456789abcdef0123456789abcdef","cmd":"load_config"})", kToken);
  ASSERT_TRUE(bare);
  EXPECT_EQ(std::get<json>(bare.value().args), json::object());

  // "AQID" stands for the values 0, 16, 8, 3, whose 24 bits are the bytes 1, 2, 3. A "bytes"
  // member selects the other alternative of the variant, so reading it as JSON here would throw.
  auto bytes =
      parse_ipc_message(R"({"token":"0123456789abcdef0123456789abcdef","cmd":"open_file","bytes":"AQID"})", kToken);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::get<BytesPayload>(bytes.value().args).bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(IpcEnvelope, DecodesBase64) {
  struct Case {
    const char* text;
    std::optional<std::string> bytes;
  };
  // Padding is optional: "Zg==" and "Zm8" both decode. A lone "Z" holds six bits, too few for a
  // byte, and a space inside the text is refused rather than skipped.
  for (const auto& c : std::vector<Case>{{"", ""},
                                         {"Zg==", "f"},
                                         {"Zm8", "fo"},
                                         {"Zm9v", "foo"},
                                         {"Zm9vYg", "foob"},
                                         {"Z", std::nullopt},
                                         {"Zm9v!", std::nullopt},
                                         {"Zm 9v", std::nullopt}}) {
    auto decoded = decode_base64(c.text);
    ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.text;
    if (decoded) {
      EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.bytes) << c.text;
    }
  }
}

TEST(IpcEnvelope, RepliesInEnvelopesEvenForInvalidUtf8) {
  EXPECT_EQ(json::parse(ipc_reply_text(true, json{{"a", 1}})), json::parse(R"({"ok":true,"value":{"a":1}})"));
  EXPECT_EQ(json::parse(ipc_reply_text(false, "Command x not found")),
            json::parse(R"({"ok":false,"error":"Command x not found"})"));
  // The byte 0xFF cannot occur in UTF-8, and the JSON library's default dump throws on it. The
  // reply must still be parseable JSON, or the caller would get no answer.
  auto text = ipc_reply_text(true, std::string("bad \xff byte"));
  EXPECT_TRUE(json::parse(text)["ok"].get<bool>());
}

TEST(IpcEnvelope, TokensAreRandomHex) {
  auto a = make_session_token();
  auto b = make_session_token();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(a, b);
}

TEST(PageScript, CarriesItsConfigurationInPlaceOfThePlaceholder) {
  // Without this check the search for a leftover placeholder below would pass even if the template
  // had lost it.
  ASSERT_NE(page_script_template().find("__FOLVAREN_BRIDGE_CONFIG__"), std::string_view::npos);
  auto script = page_script({kToken, "folvaren://localhost", true, false});
  EXPECT_EQ(script.find("__FOLVAREN_BRIDGE_CONFIG__"), std::string::npos);
  // The text is matched literally, so the alphabetical order of the members matters. The third
  // field of the configuration arrives as replaceDialogs and the fourth as openLinks.
  EXPECT_NE(script.find(R"({"callEvent":"folvaren-bridge-call","openLinks":false,"origin":"folvaren://localhost",)"
                        R"("replaceDialogs":true,"replyEvent":"folvaren-bridge-reply"})"),
            std::string::npos);
  // The page's world never sees the token: only the relay holds it.
  EXPECT_EQ(script.find(kToken), std::string::npos);
}

TEST(PageScript, TheRelayHoldsTheTokenAndMeetsThePageScriptByItsEvents) {
  ASSERT_NE(relay_script_template().find("__FOLVAREN_RELAY_CONFIG__"), std::string_view::npos);
  auto relay = relay_script({kToken, "folvaren://localhost", true, false});
  EXPECT_EQ(relay.find("__FOLVAREN_RELAY_CONFIG__"), std::string::npos);
  // Both event names must equal those in the page script's configuration, or calls and replies
  // would miss each other. The two page settings are left out here.
  EXPECT_NE(relay.find(R"({"callEvent":"folvaren-bridge-call","origin":"folvaren://localhost",)"
                       R"("replyEvent":"folvaren-bridge-reply","token":")" +
                       std::string(kToken) + "\"}"),
            std::string::npos);
}

// The name is escaped as a string literal, while the payload is inserted as it stands and so must
// already be valid script text.
TEST(PageScript, QuotesEventNames) {
  EXPECT_EQ(event_dispatch_script("a\"b", "null"),
            R"(window.__FOLVAREN_DISPATCH__&&window.__FOLVAREN_DISPATCH__("a\"b",null);)");
}

}  // namespace
}  // namespace folvaren
