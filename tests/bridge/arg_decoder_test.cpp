/*
 * Checks how ArgDecoder takes typed values out of a command's arguments, and the exact error texts
 * it gives. Each error names the key and the command, so both are fixed when the decoder is built
 * and the key is asked for.
 */
#include "bridge/arg_decoder.h"

#include <gtest/gtest.h>

#include "base/json_reader.h"

namespace folvaren {
namespace {

using nlohmann::json;

TEST(ArgDecoder, HugeValuesDecodeWhole) {
  std::string big(16 * 1024 * 1024, 'x');
  CommandArgs args = json{{"data", big}, {"filePaths", json(std::vector<std::string>(100000, "p"))}};
  ArgDecoder decoder("save_def", args);
  auto data = decoder.text("data");
  ASSERT_TRUE(data);
  EXPECT_EQ(data.value().size(), big.size());
  auto paths = decoder.texts("filePaths");
  ASSERT_TRUE(paths);
  EXPECT_EQ(paths.value().size(), 100000u);
}

// The fallback is for absent keys only. A key that is present with a negative, fractional or text
// value is an error, and "3" is not converted.
TEST(ArgDecoder, CountsAreWholeNumbersOrTheirFallback) {
  const CommandArgs args = json{{"offset", 6291456}, {"none", -1}, {"half", 1.5}, {"text", "3"}};
  ArgDecoder decoder("open_file_b64", args);
  EXPECT_EQ(decoder.count("offset", 0).value(), 6291456u);
  EXPECT_EQ(decoder.count("length", 42).value(), 42u) << "absent";
  for (const char* key : {"none", "half", "text"}) {
    EXPECT_TRUE(decoder.count(key, 0).error().starts_with(std::string("invalid args `") + key +
                                                          "` for command `open_file_b64`: type must be a whole number"))
        << key;
  }
}

// The error still names the requested key, but complains about the type of the arguments as a
// whole.
TEST(ArgDecoder, NonObjectArgumentsFailForEveryKey) {
  for (const json& args : {json(nullptr), json(5), json("text"), json::array(), json(true)}) {
    ArgDecoder decoder("open_file", args);
    auto result = decoder.text("filePath");
    ASSERT_FALSE(result) << args.dump();
    EXPECT_EQ(result.error(), "invalid args `filePath` for command `open_file`: type must be object, but is " +
                                  std::string(args.type_name()))
        << args.dump();
  }
}

TEST(ArgDecoder, ReaderMessagesLoseTheLibraryPrefix) {
  try {
    // An unclosed object makes the parser throw.
    json parsed = json::parse("{");
    (void)parsed;
    FAIL() << "no parse error";
  } catch (const json::exception& error) {
    // The library's own messages begin with a bracketed exception id, so no "[" may remain.
    std::string message = json_reader_message(error);
    EXPECT_EQ(message.find('['), std::string::npos);
    EXPECT_TRUE(message.starts_with("parse error")) << message;
  }
}

}  // namespace
}  // namespace folvaren
