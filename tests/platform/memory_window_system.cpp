// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// Dialogs held in memory.
#include "tests/platform/memory_window_system.h"

#include <stdexcept>

#include "platform/resources.h"
#include "platform/window_styles.h"

namespace tavilo::platform {

namespace {

// A control counts only if it is a Button whose style, masked to its type bits with BS_TYPEMASK,
// equals BS_AUTORADIOBUTTON exactly.
bool IsAutoRadio(const ControlTemplate& control) {
    return control.controlClass == ControlClass::Button &&
           (control.style & styles::BS_TYPEMASK) == styles::BS_AUTORADIOBUTTON;
}

}  // namespace

MemoryDialogHost::MemoryDialogHost(MemoryWindowSystem& system, Dialog& dialog,
                                   const DialogTemplate& dialogTemplate, Dialog* owner)
    : system_(system), dialog_(dialog), template_(dialogTemplate), owner_(owner) {
    // The window starts with each template control's text, so ControlText reads the template's
    // texts before the dialog writes any; controls with id -1 get no entry. Each auto radio gets
    // an unchecked entry here, and later calls only change existing entries.
    for (const ControlTemplate& control : template_.controls) {
        if (control.id != -1) window_.SetControlText(control.id, control.text);
        if (IsAutoRadio(control)) radioChecked[control.id] = false;
    }
    // The platform's own items come first, so anything the dialog appends follows Move and Close.
    systemMenu = {{MF_STRING, SC_MOVE, "&Move"}, {MF_STRING, SC_CLOSE, "&Close"}};
    // Recorded when the host is made, so runTemplates lists a dialog even if its modal loop never
    // runs or throws.
    system_.runTemplates.push_back(template_.id);
}

MemoryDialogHost::~MemoryDialogHost() = default;

int MemoryDialogHost::ShowMessageBox(std::string_view text, std::string_view caption,
                                     unsigned style) {
    ShownMessage message{std::string(text), std::string(caption), style, 0};
    // With no responder, an unexpected box throws before anything is recorded, so a test fails
    // instead of getting an invented answer.
    if (!system_.responder_) throw std::logic_error("unexpected message box: " + message.text);
    message.answer = system_.responder_(message);
    messages.push_back(message);
    return message.answer;
}

void MemoryDialogHost::CheckRadioButton(ControlId first, ControlId last, ControlId checked) {
    // Only auto radios change: those with ids in [first, last] are checked exactly when their id
    // equals checked. Example: radios 10, 11, 12 and CheckRadioButton(10, 11, 11) give 10 off, 11
    // on, 12 unchanged.
    for (auto& [id, isChecked] : radioChecked) {
        if (id >= first && id <= last) isChecked = id == checked;
    }
}

void MemoryDialogHost::AppendSystemMenuItem(unsigned flags, unsigned commandId,
                                            std::string_view text) {
    systemMenu.push_back({flags, commandId, std::string(text)});
}

void MemoryDialogHost::SetIcon(unsigned size, IconHandle icon) {
    icons[size] = icon;
}

void MemoryDialogHost::DrawIcon(int x, int y, IconHandle icon) {
    drawnIcons.push_back({x, y, icon});
}

int MemoryDialogHost::RunModalLoop(bool /*focusFirstTabStop*/) {
    if (system_.scripts_.empty()) {
        throw std::logic_error("no script for the modal run of dialog " +
                               std::to_string(template_.id));
    }
    // The script leaves the queue before it runs, so a nested modal dialog opened by it takes the
    // next script, not this one.
    auto script = std::move(system_.scripts_.front());
    system_.scripts_.erase(system_.scripts_.begin());
    script(*this);
    if (!ended_) {
        throw std::logic_error("the script left dialog " + std::to_string(template_.id) +
                               " running");
    }
    return result_;
}

void MemoryDialogHost::EndModalLoop(int result) {
    ended_ = true;
    result_ = result;
}

std::intptr_t MemoryDialogHost::DefaultProcessing(const Message& message) {
    switch (message.id) {
        case WM_SYSCOMMAND:
            // The low four bits of wParam are masked off, so SC_CLOSE matches with any of them
            // set; the close becomes WM_CLOSE, which in turn reaches the dialog as an IDCANCEL
            // command.
            if ((message.wParam & 0xFFF0) == SC_CLOSE) return dialog_.HandleMessage({WM_CLOSE});
            return 0;
        case WM_CLOSE:
            return dialog_.HandleMessage(CommandMessage(IDCANCEL));
        case WM_PAINT:
            ++defaultPaints;
            return 0;
        case WM_ICONERASEBKGND:
            ++iconBackgroundErasures;
            return 1;
        default:
            return 0;
    }
}

void MemoryDialogHost::Click(ControlId id) {
    for (const ControlTemplate& control : template_.controls) {
        if (control.id == id && IsAutoRadio(control)) {
            // The clicked radio is checked and every other auto radio of the template is cleared,
            // whatever its group, before the dialog's handler sees the command.
            for (auto& [radio, checked] : radioChecked) checked = radio == id;
        }
    }
    dialog_.HandleMessage(CommandMessage(id));
}

void MemoryDialogHost::SystemCommand(unsigned commandId) {
    dialog_.HandleMessage({WM_SYSCOMMAND, commandId, 0});
}

MemoryWindowSystem::MemoryWindowSystem() = default;
MemoryWindowSystem::~MemoryWindowSystem() = default;

std::unique_ptr<DialogHost> MemoryWindowSystem::CreateDialogHost(
    Dialog& dialog, const DialogTemplate& dialogTemplate, Dialog* owner) {
    return std::make_unique<MemoryDialogHost>(*this, dialog, dialogTemplate, owner);
}

IconHandle MemoryWindowSystem::LoadIcon(int iconId) {
    // An id with no icon group yields 0; a known id yields 0x1000 plus the id, kept on first load
    // so later loads return the same handle, e.g. id 5 gives 0x1005.
    if (FindIconGroup(iconId).empty()) return 0;
    auto [entry, added] =
        loadedIcons_.try_emplace(iconId, 0x1000 + static_cast<IconHandle>(iconId));
    return entry->second;
}

int MemoryWindowSystem::SystemMetric(int index) const {
    // Only icon width and height are answered, both from iconSize; any other index gives 0.
    return (index == SM_CXICON || index == SM_CYICON) ? iconSize : 0;
}

}  // namespace tavilo::platform
