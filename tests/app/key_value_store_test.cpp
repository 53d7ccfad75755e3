/*
 * Exercises the key-value store through its one entry point, run, which takes a command name and
 * JSON arguments. Changes gather in memory and reach the disk on save; reload throws unsaved ones
 * away. Opening a second StoreService on the same folder shows what was really written, and two at
 * once show how saves merge. Files that are damaged, unreadable or outside the folder make up the
 * failure cases.
 */
#include "app/services/key_value_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace folvaren {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep parallel runs apart. The folder is removed but not created, so
    // the first test also shows that save makes the missing folders.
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
  // The extra parentheses are for the preprocessor, which would split the macro's arguments at a
  // comma inside braces.
  EXPECT_EQ(service.run("get", {{"path", "settings.bin"}, {"key", "theme"}}).value(), (json{{"mode", "dark"}}));
  EXPECT_EQ(service.run("get", {{"path", "settings.bin"}, {"key", "missing"}}).value(), json(nullptr));
  EXPECT_EQ(service.run("has", {{"path", "settings.bin"}, {"key", "theme"}}).value(), json(true));
  EXPECT_EQ(service.run("length", path).value(), json(1));
  ASSERT_TRUE(service.run("save", path));

  StoreService reopened(dir_ / "com.tornwel.folvaren");
  EXPECT_EQ(reopened.run("entries", path).value().dump(), R"([["theme",{"mode":"dark"}]])");
  EXPECT_EQ(reopened.run("delete", {{"path", "settings.bin"}, {"key", "theme"}}).value(), json(true));
  EXPECT_EQ(reopened.run("keys", path).value(), json::array());
  // The deletion was never saved, so rereading the file brings theme back.
  ASSERT_TRUE(reopened.run("reload", path));
  EXPECT_EQ(reopened.run("keys", path).value(), json::array({"theme"}));
}

TEST_F(StoreTest, RefusesPathsThatLeaveTheFolder) {
  StoreService service(dir_);
  // A plain file name is required; even a/b.bin, which stays below the folder, is refused.
  for (const char* name : {"../settings.bin", "a/b.bin", "", "..", "/etc/passwd"}) {
    auto result = service.run("load", {{"path", name}});
    EXPECT_FALSE(result) << name;
  }
  EXPECT_FALSE(service.run("load", json::object()));
  EXPECT_FALSE(service.run("get", {{"path", "s.bin"}}));
  EXPECT_FALSE(service.run("explode", {{"path", "s.bin"}}));
}

std::string read_text(const fs::path& file) {
  std::ifstream in(file);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(StoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  fs::create_directories(dir_);
  const json path = {{"path", "settings.bin"}};
  // One is not JSON at all, the other is valid JSON but not an object; both count as damaged. The
  // first round leaves settings.bin.damaged behind, so the second has to take the name with -2
  // instead of overwriting it.
  const std::pair<const char*, const char*> damaged[] = {
      {"{not json", "settings.bin.damaged"},
      {"[1, 2]", "settings.bin.damaged-2"},
  };
  for (const auto& [content, kept_as] : damaged) {
    std::ofstream(dir_ / "settings.bin") << content;
    StoreService service(dir_);
    auto loaded = service.run("load", path);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded.value(), (json{{"damaged", true}, {"keptAs", kept_as}}));
    EXPECT_EQ(read_text(dir_ / kept_as), content);
    EXPECT_FALSE(fs::exists(dir_ / "settings.bin"));
    EXPECT_EQ(service.run("keys", path).value(), json::array());
    EXPECT_EQ(service.run("load", path).value(), json(nullptr)) << "reported once, by the opening call";

    ASSERT_TRUE(service.run("set", {{"path", "settings.bin"}, {"key", "window:split"}, {"value", 500}}));
    ASSERT_TRUE(service.run("save", path));
    EXPECT_EQ(json::parse(read_text(dir_ / "settings.bin")), (json{{"window:split", 500}}));
    fs::remove(dir_ / "settings.bin");
  }
}

TEST_F(StoreTest, UnreadableFileFailsTheLoadAndStaysInPlace) {
  fs::create_directories(dir_);
  // A named pipe would hold up a plain read for ever.
  ASSERT_EQ(::mkfifo((dir_ / "settings.bin").c_str(), 0600), 0);
  StoreService service(dir_);
  // Being unreadable is kept apart from being damaged: the load fails, and the file is neither
  // renamed nor taken for an empty store.
  auto loaded = service.run("load", {{"path", "settings.bin"}});
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error(), "Not a regular file: the path names a named pipe");
  EXPECT_TRUE(fs::is_fifo(dir_ / "settings.bin"));
}

TEST_F(StoreTest, SavesMergeWithWhatOtherInstancesSaved) {
  const json path = {{"path", "settings.bin"}};
  auto set = [&](StoreService& service, const char* key, json value) {
    ASSERT_TRUE(service.run("set", {{"path", "settings.bin"}, {"key", key}, {"value", value}}));
  };
  StoreService first(dir_);
  set(first, "shared", 1);
  set(first, "gone", true);
  ASSERT_TRUE(first.run("save", path));

  // Two instances open the same file, then each changes its own keys.
  StoreService one(dir_);
  StoreService two(dir_);
  ASSERT_TRUE(one.run("load", path));
  ASSERT_TRUE(two.run("load", path));
  set(one, "window:split", 600);
  ASSERT_TRUE(one.run("save", path));
  set(two, "editor:visible", true);
  set(two, "shared", 2);
  ASSERT_TRUE(two.run("delete", {{"path", "settings.bin"}, {"key", "gone"}}));
  // Only this instance's own changes are laid over the current file: editor:visible added, shared
  // set to 2, gone removed. window:split, written after it had loaded, survives; writing out its
  // whole memory would have dropped that key.
  ASSERT_TRUE(two.run("save", path));

  const json expected = {{"editor:visible", true}, {"shared", 2}, {"window:split", 600}};
  EXPECT_EQ(json::parse(read_text(dir_ / "settings.bin")), expected);
  EXPECT_EQ(two.run("get", {{"path", "settings.bin"}, {"key", "window:split"}}).value(), json(600))
      << "a save also takes in what the other instance saved";

  // clear() means the whole file.
  ASSERT_TRUE(one.run("clear", path));
  set(one, "only", "this");
  ASSERT_TRUE(one.run("save", path));
  // The first instance never loaded editor:visible, yet its clear removes that too: after a clear,
  // save replaces the file's content instead of merging with it.
  EXPECT_EQ(json::parse(read_text(dir_ / "settings.bin")), (json{{"only", "this"}}));
}

}  // namespace
}  // namespace folvaren
