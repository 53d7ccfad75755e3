/*
 * Drives the two-step exit through a fake window: the first close request is held back and
 * announced to the page, and the next one goes through. A single flag, exit_requested, carries the
 * state between close requests, confirm_exit and cancel_exit. Each fixture test starts with the
 * handler freshly installed on the window and its record in the application state.
 */
#include "app/close_handler.h"

#include <gtest/gtest.h>

#include "../shell/fake_shell.h"

namespace folvaren {
namespace {

using testing::FakeApp;

class CloseHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { install_close_handler(app_.window, app_); }
  CloseHandler& record() { return *app_.state().get<CloseHandler>(); }
  std::size_t announcements() const { return app_.events.size(); }

  FakeApp app_;
};

TEST_F(CloseHandlerTest, InstallRegistersAnIdleRecord) {
  ASSERT_NE(app_.state().get<CloseHandler>(), nullptr);
  EXPECT_FALSE(record().exit_requested);
}

TEST_F(CloseHandlerTest, FirstCloseIsHeldBackAndAnnouncedSecondGoesThrough) {
  EXPECT_TRUE(app_.window.request_close());
  ASSERT_EQ(announcements(), 1u);
  EXPECT_EQ(app_.events[0].first, "app-exit-requested");
  EXPECT_TRUE(app_.events[0].second.is_null());
  EXPECT_TRUE(record().exit_requested);

  EXPECT_FALSE(app_.window.request_close());
  EXPECT_EQ(announcements(), 1u);
}

TEST_F(CloseHandlerTest, CancelStartsANewHandshake) {
  EXPECT_TRUE(app_.window.request_close());
  // Cancelling makes the next close count as a first one, hence the second announcement.
  cancel_exit(record());
  EXPECT_TRUE(app_.window.request_close());
  EXPECT_EQ(announcements(), 2u);
}

TEST_F(CloseHandlerTest, ConfirmAfterAnnouncementClosesTheWindow) {
  app_.window.request_close();
  confirm_exit(app_);
  EXPECT_EQ(app_.window.closed, 1);
}

TEST_F(CloseHandlerTest, ConfirmWhenIdleAnnouncesInstead) {
  // With no exit announced yet, confirming acts like a first close, so the page is still told
  // before the window goes.
  confirm_exit(app_);
  EXPECT_EQ(app_.window.closed, 0);
  EXPECT_EQ(announcements(), 1u);
  EXPECT_TRUE(record().exit_requested);
}

TEST_F(CloseHandlerTest, OtherEventsAreIgnored) {
  WindowEvent resized(WindowEvent::Kind::Other);
  for (auto& handler : app_.window.handlers) handler(resized);
  EXPECT_FALSE(resized.close_prevented());
  EXPECT_EQ(announcements(), 0u);
}

TEST(CloseHandler, AFailedAnnouncementLeavesTheExitAnnounced) {
  struct ThrowingEmitter : EventEmitter {
    void emit(const std::string&, const nlohmann::json&) override { throw std::runtime_error("no page"); }
  } emitter;
  CloseHandler handler;
  WindowEvent close(WindowEvent::Kind::CloseRequested);
  // The emitter's exception must not escape, and the flag must stay set: a page that cannot be
  // reached must not hold back the next close too.
  on_main_window_event(handler, emitter, close);
  EXPECT_TRUE(close.close_prevented());
  EXPECT_TRUE(handler.exit_requested);
}

}  // namespace
}  // namespace folvaren
