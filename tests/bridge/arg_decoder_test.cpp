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
    json parsed = json::parse("{");
    (void)parsed;
    FAIL() << "no parse error";
  } catch (const json::exception& error) {
    std::string message = json_reader_message(error);
    EXPECT_EQ(message.find('['), std::string::npos);
    EXPECT_TRUE(message.starts_with("parse error")) << message;
  }
}

}  // namespace
}  // namespace folvaren
