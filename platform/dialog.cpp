// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The dialog base class.
#include "platform/dialog.h"

#include <stdexcept>

#include "platform/application.h"
#include "platform/resources.h"

namespace tavilo::platform {

// The OK and Cancel commands end the run unless a derived table takes them.
// The handlers are virtual, so a dialog may also override them.
const MessageEntry Dialog::kMessageRows[] = {
    OnClicked<&Dialog::OnOK>(IDOK),
    OnClicked<&Dialog::OnCancel>(IDCANCEL),
};
// Dialog's rows for OK and Cancel come before CommandTarget's table in the chain.
const MessageTable Dialog::kMessageTable{&CommandTarget::kMessageTable, kMessageRows};

Dialog::Dialog(int templateId, Dialog* parent) : templateId_(templateId), parent_(parent) {}

// The application's main-window pointer is cleared here, so it is not left naming a destroyed
// dialog.
Dialog::~Dialog() {
    // Nothing may follow the application's reference to a window that is gone.
    if (Application* application = Application::Current();
        application != nullptr && application->MainWindow() == this) {
        application->SetMainWindow(nullptr);
    }
}

bool Dialog::CreateHost() {
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId_);
    if (dialogTemplate == nullptr) return false;

    Application* application = Application::Current();
    // The owner is the parent if one was given. Otherwise it is the main window, unless this
    // dialog is the main window, which would then own itself. Without a current application there
    // is no owner.
    owner_ = parent_ != nullptr ? parent_
             : (application != nullptr && application->MainWindow() != this)
                 ? application->MainWindow()
                 : nullptr;

    host_ = WindowSystem::Current().CreateDialogHost(*this, *dialogTemplate, owner_);
    // A failed creation leaves no owner behind.
    if (host_ == nullptr) {
        owner_ = nullptr;
        return false;
    }
    return true;
}

int Dialog::RunModal() {
    // Returns -1 when a window already exists, whether modal or modeless, or when it cannot be
    // created.
    if (host_ != nullptr || !CreateHost()) return -1;
    // This guard destroys the window and clears the owner on every way out, including an exception
    // from PrepareDialog or the loop, so RunModal can be called again.
    struct EndRun {
        Dialog& dialog;
        ~EndRun() {
            dialog.host_.reset();
            dialog.owner_ = nullptr;
        }
    } endRun{*this};

    // PrepareDialog runs once the host exists, since its overrides may use the window's controls.
    const bool focusFirstTabStop = PrepareDialog();
    return host_->RunModalLoop(focusFirstTabStop);
}

// Only the first show creates and prepares the window. Later shows pass false and leave the focus
// where it was.
bool Dialog::ShowModeless() {
    if (host_ == nullptr) {
        if (!CreateHost()) return false;
        host_->ShowModeless(PrepareDialog());
        return true;
    }
    host_->ShowModeless(false);
    return true;
}

bool Dialog::IsShownModeless() const {
    return host_ != nullptr && host_->IsShown();
}

// Throws logic_error when no window exists, as every call through RequireHost does.
void Dialog::EndDialog(int result) {
    RequireHost().EndModalLoop(result);
}

bool Dialog::PrepareDialog() {
    return true;
}

void Dialog::OnOK() {
    EndDialog(IDOK);
}
void Dialog::OnCancel() {
    EndDialog(IDCANCEL);
}

std::intptr_t Dialog::HandleMessage(const Message& message) {
    // The outer message is saved and restored on every exit. A nested dispatch, such as
    // SendMessage from a handler, therefore leaves current_ on the outer message for its
    // DefaultProcessing.
    const Message* outer = current_;
    current_ = &message;
    struct Restore {
        const Message*& current;
        const Message* outer;
        ~Restore() { current = outer; }
    } restore{current_, outer};

    std::intptr_t result = 0;
    // A message no table takes goes to the window system's default handling.
    if (Dispatch(message, &result)) return result;
    return DefaultProcessing();
}

std::intptr_t Dialog::DefaultProcessing() {
    // Returns 0 when no message is being dispatched or the window is gone.
    if (current_ == nullptr || host_ == nullptr) return 0;
    return host_->DefaultProcessing(*current_);
}

std::string Dialog::ControlText(ControlId id) const {
    return RequireHost().ControlText(id);
}

void Dialog::SetControlText(ControlId id, std::string_view text) {
    RequireHost().SetControlText(id, text);
}

int Dialog::ShowMessageBox(std::string_view text, std::string_view caption, unsigned style) {
    return RequireHost().ShowMessageBox(text, caption, style);
}

void Dialog::AppendSystemMenuItem(unsigned flags, unsigned commandId, std::string_view text) {
    RequireHost().AppendSystemMenuItem(flags, commandId, text);
}

void Dialog::SetIcon(unsigned size, IconHandle icon) {
    RequireHost().SetIcon(size, icon);
}

void Dialog::CheckRadioButton(ControlId first, ControlId last, ControlId checked) {
    RequireHost().CheckRadioButton(first, last, checked);
}

bool Dialog::IsIconic() const {
    return RequireHost().IsIconic();
}

Rect Dialog::GetClientRect() const {
    return RequireHost().ClientRect();
}

void Dialog::DrawIcon(int x, int y, IconHandle icon) {
    RequireHost().DrawIcon(x, y, icon);
}

void Dialog::ShowControl(ControlId id, bool shown) {
    RequireHost().ShowControl(id, shown);
}

void Dialog::SetControlTable(ControlId id, const TableContent& content) {
    RequireHost().SetControlTable(id, content);
}

void Dialog::SetControlPicture(ControlId id, std::string_view svg) {
    RequireHost().SetControlPicture(id, svg);
}

void Dialog::SetClipboardText(std::string_view text) {
    RequireHost().SetClipboardText(text);
}

std::optional<std::string> Dialog::AskSaveFileName(std::string_view caption,
                                                   std::string_view filter,
                                                   std::string_view suggestedName) {
    return RequireHost().AskSaveFileName(caption, filter, suggestedName);
}

// Every window operation goes through this check, so calling one before the window exists, or
// after it is gone, throws rather than using a null host.
DialogHost& Dialog::RequireHost() const {
    if (host_ == nullptr) throw std::logic_error("the dialog's window does not exist");
    return *host_;
}

}  // namespace tavilo::platform
