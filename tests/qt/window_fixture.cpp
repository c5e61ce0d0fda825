// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The headless window test fixture.
#include "window_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "platform/qt/text.h"
#include "res/resource_ids.h"

namespace tavilo::testing {

namespace {

// A hang guard, not a deadline: a healthy test takes seconds, and many times
// that on a busy machine under the sanitizers (the megabyte pastes took over
// two minutes there).
constexpr std::chrono::minutes kHangGuard{10};
// Once the guard has run out, how often it looks for windows to close.
constexpr std::chrono::milliseconds kCloseInterval{10};

// The captions of the modal windows open.
std::string OpenModalCaptions() {
    std::string captions;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible() || !widget->isModal()) continue;
        if (!captions.empty()) captions += ", ";
        captions += '"' + platform::qt::ToStdString(widget->windowTitle()) + '"';
    }
    return captions.empty() ? std::string("none") : captions;
}

// Deletes the polls of OnNextModal that still wait. A poll that has found its
// window has stopped, and may be running its script: it stays.
void DeleteWaitingPolls(const QObject& parent) {
    for (QTimer* poll : parent.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (poll->isActive()) delete poll;
    }
}

// Closes every modal window, innermost first, so that a stuck test unwinds. A
// window that will not close is tried again on the guard's next round.
void CloseAllModals() {
    for (int round = 0; round < 20; ++round) {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) return;
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (auto* window = dynamic_cast<TemplateWindow*>(dialog)) {
                window->EndModal(-2);
            } else {
                dialog->done(QDialog::Rejected);
            }
        } else {
            modal->close();
        }
        QApplication::processEvents();
    }
}

}  // namespace

QtWindows::QtWindows() {
    platform::WindowSystem::Install(&windowSystem);
    hangGuard_.setSingleShot(true);
    QObject::connect(&hangGuard_, &QTimer::timeout, [this] { OnHangGuard(); });
    hangGuard_.start(kHangGuard);
}

QtWindows::~QtWindows() {
    hangGuard_.stop();
    platform::WindowSystem::Install(nullptr);
}

void QtWindows::TearDown() {
    // A script still waiting would play a window of a later test, with the
    // variables of this one long gone.
    if (!expired_ && WaitingModalScripts() > 0) {
        ADD_FAILURE() << WaitingModalScripts()
                      << " OnNextModal script(s) waited for a window that never opened";
    }
}

void QtWindows::ExpireHangGuard() {
    hangGuard_.stop();
    OnHangGuard();
}

void QtWindows::OnHangGuard() {
    if (!expired_) {
        expired_ = true;
        ADD_FAILURE() << "hang guard: the test did not end within " << kHangGuard.count()
                      << " minutes; the modal windows still open, which no script played: "
                      << OpenModalCaptions();
        // The scripts still waiting belong to the test that failed: none may
        // run on the windows that close now, or on any that opens later.
        DeleteWaitingPolls(modalWaits_);
        hangGuard_.setSingleShot(false);
        hangGuard_.start(kCloseInterval);
    }
    CloseAllModals();
}

void QtWindows::OnNextModal(std::function<void(QWidget*)> script) {
    // After the guard has run out, every window that opens is closed.
    if (expired_) return;
    QWidget* current = QApplication::activeModalWidget();
    auto* poll = new QTimer(&modalWaits_);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, current, script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        // Wait until the window has the keyboard, as a user would.
        if (modal == nullptr || modal == current || !modal->isActiveWindow()) return;
        // It stays, stopped, until the test ends: the script runs in its call.
        poll->stop();
        script(modal);
    });
    poll->start();
}

int QtWindows::WaitingModalScripts() const {
    int waiting = 0;
    for (const QTimer* poll : modalWaits_.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (poll->isActive()) ++waiting;
    }
    return waiting;
}

void QtWindows::AnswerNextMessageBox(QMessageBox::StandardButton button, SeenMessageBox* seen) {
    OnNextModal([button, seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr) << "expected a message box";
        seen->seen = true;
        seen->text = platform::qt::ToStdString(box->text());
        seen->caption = platform::qt::ToStdString(box->windowTitle());
        seen->icon = box->icon();
        seen->defaultButton = box->standardButton(box->defaultButton());
        QAbstractButton* pressed = box->button(button);
        ASSERT_NE(pressed, nullptr);
        pressed->click();
    });
}

int QtWindows::RunMainWindow(const std::function<void(TemplateWindow*)>& script) {
    ui::PiNetworkDialog dialog;
    application.SetMainWindow(&dialog);
    OnNextModal([&](QWidget* modal) {
        auto* window = dynamic_cast<TemplateWindow*>(modal);
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window, platform::qt::WindowOf(dialog));
        script(window);
        // A script that leaves the window open fails here instead of hanging.
        if (window->isVisible()) {
            ADD_FAILURE() << "the script left the main window open";
            window->EndModal(-2);
        }
    });
    return dialog.RunModal();
}

QLineEdit* QtWindows::Edit(TemplateWindow* window, int id) {
    return qobject_cast<QLineEdit*>(window->Control(id));
}

QWidget* QtWindows::Control(TemplateWindow* window, int id) {
    return window->Control(id);
}

std::string QtWindows::Text(TemplateWindow* window, int id) {
    return platform::qt::ToStdString(Edit(window, id)->text());
}

void QtWindows::Type(TemplateWindow* window, int id, const QString& text) {
    QLineEdit* edit = Edit(window, id);
    edit->setFocus();
    edit->selectAll();
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void QtWindows::Paste(TemplateWindow* window, int id, const QString& text) {
    QApplication::clipboard()->setText(text);
    QLineEdit* edit = Edit(window, id);
    edit->setFocus();
    edit->selectAll();
    QTest::keySequence(window->windowHandle(), QKeySequence::Paste);
}

void QtWindows::TypeDesign(TemplateWindow* window, const QString& plate, const QString& antenna,
                           const QString& q0, const QString& freq) {
    Type(window, res::IDC_PLATE_Z, plate);
    Type(window, res::IDC_ANTENNA_Z, antenna);
    Type(window, res::IDC_Q0, q0);
    Type(window, res::IDC_FREQ, freq);
}

void QtWindows::Click(TemplateWindow* window, int id) {
    QTest::mouseClick(window->Control(id), Qt::LeftButton);
}

}  // namespace tavilo::testing
