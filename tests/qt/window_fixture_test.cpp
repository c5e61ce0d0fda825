// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The window fixture's hang guard: a test stuck in a window that nobody plays
// fails with the windows named, its windows close, and none of its scripts
// waits on to play a window of a later test.
#include "window_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "res/resource_ids.h"

namespace tavilo::testing {
namespace {

using ::testing::HasSubstr;

TEST_F(QtWindows, AnExpiredHangGuardFailsTheTestClosesItsWindowsAndDropsItsWaitingScripts) {
    ::testing::TestPartResultArray failures;
    int end = 0;
    int waitingBefore = -1;
    int waitingAfter = -1;
    {
        const ::testing::ScopedFakeTestPartResultReporter intercept(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        end = RunMainWindow([&](TemplateWindow* window) {
            // The notice box stays unanswered, as in a test that hangs, while
            // a script waits for a window over it that never opens.
            OnNextModal([&](QWidget*) {
                OnNextModal([](QWidget*) { ADD_FAILURE() << "a dropped script ran"; });
                waitingBefore = WaitingModalScripts();
                ExpireHangGuard();
                waitingAfter = WaitingModalScripts();
            });
            Click(window, res::IDC_NOTICE);
        });
    }
    EXPECT_EQ(waitingBefore, 1);
    EXPECT_EQ(waitingAfter, 0);
    EXPECT_EQ(end, -2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).nonfatally_failed());
    EXPECT_THAT(failures.GetTestPartResult(0).message(),
                AllOf(HasSubstr("hang guard"), HasSubstr("\"Copyright Notice\""),
                      HasSubstr("\"PI Network V1.0\"")));
}

}  // namespace
}  // namespace tavilo::testing
