#include "app/services/key_value_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace folvaren {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("folvaren-store-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(StoreTest, KeepsChangesInMemoryUntilSaved) {
  StoreService service(dir_ / "com.tornwel.folvaren");
  json path = {{"path", "settings.bin"}};
  ASSERT_TRUE(service.run("load", path));
  ASSERT_TRUE(service.run("set", {{"path", "settings.bin"}, {"key", "theme"}, {"value", {{"mode", "dark"}}}}));
  EXPECT_FALSE(fs::exists(dir_ / "com.tornwel.folvaren" / "settings.bin"));
  EXPECT_EQ(service.run("get", {{"path", "settings.bin"}, {"key", "theme"}}).value(), (json{{"mode", "dark"}}));
  EXPECT_EQ(service.run("get", {{"path", "settings.bin"}, {"key", "missing"}}).value(), json(nullptr));
  EXPECT_EQ(service.run("has", {{"path", "settings.bin"}, {"key", "theme"}}).value(), json(true));
  EXPECT_EQ(service.run("length", path).value(), json(1));
  ASSERT_TRUE(service.run("save", path));

  StoreService reopened(dir_ / "com.tornwel.folvaren");
  EXPECT_EQ(reopened.run("entries", path).value().dump(), R"([["theme",{"mode":"dark"}]])");
  EXPECT_EQ(reopened.run("delete", {{"path", "settings.bin"}, {"key", "theme"}}).value(), json(true));
  EXPECT_EQ(reopened.run("keys", path).value(), json::array());
  ASSERT_TRUE(reopened.run("reload", path));
  EXPECT_EQ(reopened.run("keys", path).value(), json::array({"theme"}));
}

TEST_F(StoreTest, RefusesPathsThatLeaveTheFolder) {
  StoreService service(dir_);
  for (const char* name : {"../settings.bin", "a/b.bin", "", "..", "/etc/passwd"}) {
    auto result = service.run("load", {{"path", name}});
    EXPECT_FALSE(result) << name;
  }
  EXPECT_FALSE(service.run("load", json::object()));
  EXPECT_FALSE(service.run("get", {{"path", "s.bin"}}));
  EXPECT_FALSE(service.run("explode", {{"path", "s.bin"}}));
}

TEST_F(StoreTest, DamagedFileIsReportedAndNotOverwrittenByLoading) {
  fs::create_directories(dir_);
  std::ofstream(dir_ / "settings.bin") << "{not json";
  StoreService service(dir_);
  auto result = service.run("load", {{"path", "settings.bin"}});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), "the store file settings.bin is not a JSON object");
  std::ifstream in(dir_ / "settings.bin");
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "{not json");
}

}  // namespace
}  // namespace folvaren
