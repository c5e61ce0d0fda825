// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// A dialog's window on Qt Widgets: controls from the template, messages
// routed to the dialog's table, its own system menu and modal loop.
#include "platform/qt/qt_dialog_host.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "platform/qt/control_kit.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_window_system.h"
#include "platform/qt/text.h"
#include "platform/window_styles.h"

namespace tavilo::platform::qt {

using namespace styles;

namespace {

bool IsPushButton(const ControlTemplate& control) {
    const std::uint32_t type = control.style & BS_TYPEMASK;
    return control.controlClass == ControlClass::Button &&
           (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

bool IsLabel(const ControlTemplate& control) {
    return control.controlClass == ControlClass::Static && (control.style & SS_TYPEMASK) != SS_ICON;
}

// A label names the edit it stands right above, or on the same row to its
// left, as a reader of the window pairs them.
const ControlTemplate* LabelFor(const DialogTemplate& dialogTemplate, const ControlTemplate& edit) {
    const ControlTemplate* best = nullptr;
    int bestDistance = INT_MAX;
    for (const ControlTemplate& label : dialogTemplate.controls) {
        if (!IsLabel(label)) continue;
        const bool overlapsColumn = label.x < edit.x + edit.width && edit.x < label.x + label.width;
        const bool above = overlapsColumn && label.y + label.height <= edit.y &&
                           edit.y - (label.y + label.height) <= 6;
        const bool leftOnRow = label.x + label.width <= edit.x &&
                               edit.x - (label.x + label.width) <= 10 &&
                               label.y < edit.y + edit.height && edit.y < label.y + label.height;
        if (!above && !leftOnRow) continue;
        const int distance = above ? edit.y - label.y : edit.x - label.x;
        if (distance < bestDistance) {
            best = &label;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

// Builds the whole window at once. The fixed or sizable frame is chosen from the template's style.
// The font is set before anything is measured, the system menu is filled, and the controls are
// created last because their places depend on the measured units.
TemplateWindow::TemplateWindow(Dialog& dialog, const DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner), dialog_(dialog), template_(dialogTemplate) {
    // A caption with the system menu and a close box; no minimise box. The
    // frame is fixed unless the template asks for a thick (sizing) frame,
    // which also gives a maximise box.
    const bool sizable = (template_.style & WS_THICKFRAME) != 0;
    // CustomizeWindowHint makes only the listed hints apply, which is why the frame gets no
    // minimise box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   (sizable ? Qt::WindowMaximizeButtonHint : Qt::WindowType(0)));
    setWindowTitle(ToQString(template_.caption));
    setFont(DialogFont(template_.fontName, template_.fontPoints));
    // The base units come from the font just set, so the font must be set first; every size and
    // place below is derived from these units.
    units_ = MeasureBaseUnits(font());
    const QRect client = ToPixels(units_, 0, 0, template_.width, template_.height);
    // The template's own size in pixels. FollowWindowSize measures the window's growth against it.
    templateSize_ = client.size();
    if (sizable) {
        // The template's size is the smallest that shows every control.
        setMinimumSize(client.size());
        resize(client.size());
        setSizeGripEnabled(true);
    } else {
        setFixedSize(client.size());
        setSizeGripEnabled(false);
    }

    // The menu is a child of the window, so it is deleted with the window.
    systemMenu_ = new QMenu(this);
    // These items route WM_SYSCOMMAND with SC_MOVE or SC_CLOSE, which DefaultProcessing turns into
    // a system move or a Close.
    AppendSystemMenuItem(MF_STRING, SC_MOVE, "&Move");
    AppendSystemMenuItem(MF_STRING, SC_CLOSE, "&Close");
    // Alt+Space belongs to the window, whatever control has the focus: as a
    // plain key press it would reach that control first, and a button would
    // take the Space as a click, an edit as a typed blank.
    auto* systemMenuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    // The menu opens at the window's top-left corner, as no mouse position goes with the key.
    connect(systemMenuKey, &QShortcut::activated, this, [this] { ShowSystemMenu(QPoint(0, 0)); });

    // Needs units_ to be measured already, as it is above.
    CreateControls();
}

TemplateWindow::~TemplateWindow() = default;

void TemplateWindow::CreateControls() {
    // Counts every control, including those with ids, so an unnamed control's name is its place in
    // the template.
    int index = 0;
    for (const ControlTemplate& control : template_.controls) {
        QWidget* widget = CreateControl(control, index++);
        QRect geometry = ToPixels(units_, control.x, control.y, control.width, control.height);
        // The stand-in font runs a little wider than the template's: a label
        // grows to the right rather than cut its last letters off.
        if (IsLabel(control) && (control.style & SS_TYPEMASK) == SS_LEFT) {
            // Only ever widens the label; a label whose text fits keeps its template width.
            geometry.setWidth(std::max(geometry.width(), widget->sizeHint().width()));
        }
        widget->setGeometry(geometry);
        // A control without WS_VISIBLE is hidden; any other control shows together with the
        // window.
        if ((control.style & WS_VISIBLE) == 0) widget->hide();
        // controls_, placed_ and template_.controls stay parallel: index i names the same control
        // in all three. FollowWindowSize, NameEditsAfterTheirLabels, ChainTabOrder and
        // keyPressEvent rely on this.
        controls_.push_back(widget);
        placed_.push_back(geometry);
        // An id of -1 marks a control that cannot be looked up; with a duplicate id, the later
        // control wins.
        if (control.id != -1) byId_[control.id] = widget;
    }
    // Runs only after every control exists, as a label may come after its edit in template order.
    NameEditsAfterTheirLabels();
    ChainTabOrder();
}

QWidget* TemplateWindow::CreateControl(const ControlTemplate& control, int index) {
    const QString text = ToQString(control.text);
    // For example, id 1001 gives "control_1001", and an unnamed fourth control gives "static_3".
    const QString name = control.id != -1 ? QStringLiteral("control_%1").arg(control.id)
                                          : QStringLiteral("static_%1").arg(index);
    const bool tabStop = (control.style & WS_TABSTOP) != 0;
    QWidget* widget = nullptr;

    switch (control.controlClass) {
        case ControlClass::Edit: {
            auto* edit = new QLineEdit(text, this);
            // Texts of any length: the line edit would cut them at 32767.
            edit->setMaxLength(INT_MAX);
            edit->setFrame((control.style & WS_BORDER) != 0);
            edit->setReadOnly((control.style & ES_READONLY) != 0);
            edit->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            // What the user types or pastes, not what a command sets; only
            // to a dialog that handles it, as each connection costs memory
            // at the start.
            if (const ControlId id = control.id; dialog_.Handles(CommandMessage(id, EN_CHANGE))) {
                connect(edit, &QLineEdit::textEdited, this,
                        [this, id] { Route(CommandMessage(id, EN_CHANGE)); });
            }
            widget = edit;
            break;
        }
        case ControlClass::Table: {
            // Tables and pictures come from the kit of the module whose
            // window has them; without one, an empty place holds theirs.
            const ControlKit* kit = ControlKit::Adopted();
            // Without an adopted kit the placeholder is a plain QWidget. SetControlTable does
            // nothing then anyway, since it also needs the kit.
            QWidget* table = kit != nullptr ? kit->CreateTable(this) : new QWidget(this);
            table->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            table->setAccessibleName(text);
            widget = table;
            break;
        }
        case ControlClass::Picture: {
            const ControlKit* kit = ControlKit::Adopted();
            QWidget* picture = kit != nullptr ? kit->CreatePicture(this) : new QWidget(this);
            picture->setAccessibleName(text);
            // Unlike tables, a picture that is not a tab stop takes no focus at all, not even from
            // a click.
            picture->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
            widget = picture;
            break;
        }
        case ControlClass::Button: {
            const std::uint32_t type = control.style & BS_TYPEMASK;
            if (type == BS_GROUPBOX) {
                auto* group = new QGroupBox(text, this);
                // The frame runs through the middle of the title's line, and
                // the title interrupts it, as the template's layout expects.
                const int halfLine = units_.y / 2;
                group->setStyleSheet(
                    QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: %1px; }"
                                   "QGroupBox::title { subcontrol-origin: margin;"
                                   " subcontrol-position: top left; left: %2px; padding: 0 2px; }")
                        .arg(halfLine)
                        .arg(units_.x));
                // A group box only frames; clicks go to what lies under it.
                group->setAttribute(Qt::WA_TransparentForMouseEvents);
                group->setFocusPolicy(Qt::NoFocus);
                widget = group;
                break;
            }
            QAbstractButton* button = nullptr;
            // Every other button type that is not a group box becomes a push button.
            if (type == BS_AUTORADIOBUTTON) {
                button = new QRadioButton(text, this);
            } else {
                auto* push = new QPushButton(text, this);
                // Enter presses the focused button, or the template's default
                // button; no other button becomes a default.
                push->setAutoDefault(false);
                // Only BS_DEFPUSHBUTTON is a default; keyPressEvent also searches for it by this
                // style.
                push->setDefault(type == BS_DEFPUSHBUTTON);
                button = push;
            }
            button->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
            const ControlId id = control.id;
            // Qt emits clicked on a user click and on click(), but not on setChecked. So
            // CheckRadioButton routes no BN_CLICKED.
            connect(button, &QAbstractButton::clicked, this,
                    [this, id] { Route(CommandMessage(id, BN_CLICKED)); });
            widget = button;
            break;
        }
        case ControlClass::Static: {
            auto* label = new QLabel(this);
            label->setTextFormat(Qt::PlainText);
            if ((control.style & SS_TYPEMASK) == SS_ICON) {
                const QIcon icon = QtWindowSystem::IconFor(control.iconId);
                label->setPixmap(icon.pixmap(32, 32));
                // An icon label gets a fixed accessible name, since it has no text to be read.
                label->setAccessibleName(QStringLiteral("Tavilo icon"));
            } else {
                label->setText(text);
                label->setWordWrap(false);
                label->setAlignment((control.style & SS_TYPEMASK) == SS_CENTER
                                        ? Qt::AlignHCenter | Qt::AlignTop
                                        : Qt::AlignLeft | Qt::AlignTop);
            }
            // Labels and icons let clicks through to whatever lies beneath them.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = label;
            break;
        }
    }
    widget->setObjectName(name);
    return widget;
}

void TemplateWindow::resizeEvent(QResizeEvent* event) {
    // The base class handles the event first; the anchored controls are then placed for the new
    // size.
    QDialog::resizeEvent(event);
    FollowWindowSize();
}

void TemplateWindow::FollowWindowSize() {
    // Growth is clamped at zero, so a window no larger than its template leaves every control at
    // its template place. For example, a template of 300x200 shown at 350x260 gives 50 and 60, and
    // a GrowRight control 100 wide becomes 150.
    const int grownX = std::max(0, width() - templateSize_.width());
    const int grownY = std::max(0, height() - templateSize_.height());
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const unsigned anchor = template_.controls[i].anchor;
        if (anchor == 0) continue;
        // Each resize starts from the template place, not the current geometry, so repeated
        // resizes never add up.
        QRect place = placed_[i];
        if ((anchor & kAnchorMoveRight) != 0) place.translate(grownX, 0);
        if ((anchor & kAnchorMoveDown) != 0) place.translate(0, grownY);
        if ((anchor & kAnchorGrowRight) != 0) place.setWidth(place.width() + grownX);
        if ((anchor & kAnchorGrowDown) != 0) place.setHeight(place.height() + grownY);
        controls_[i]->setGeometry(place);
    }
}

void TemplateWindow::NameEditsAfterTheirLabels() {
    for (std::size_t i = 0; i < template_.controls.size(); ++i) {
        // Only edits get names from labels; the other controls keep their own texts.
        const ControlTemplate& control = template_.controls[i];
        if (control.controlClass != ControlClass::Edit) continue;
        if (const ControlTemplate* label = LabelFor(template_, control)) {
            QString name = ToQString(label->text);
            // For example, a label "&Name:" gives the accessible name "Name".
            name.remove(QLatin1Char('&'));
            if (name.endsWith(QLatin1Char(':'))) name.chop(1);
            controls_[i]->setAccessibleName(name);
            // The label's own widget points screen readers to its edit too.
            const auto position = label - template_.controls.data();
            if (auto* labelWidget =
                    qobject_cast<QLabel*>(controls_[static_cast<std::size_t>(position)])) {
                // A buddy also lets the label's mnemonic move the focus to the edit.
                labelWidget->setBuddy(controls_[i]);
            }
        }
    }
}

void TemplateWindow::ChainTabOrder() {
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if ((template_.controls[i].style & WS_TABSTOP) == 0) continue;
        // Only tab stops are linked, in template order, each one after the previous tab stop.
        if (previous != nullptr) setTabOrder(previous, controls_[i]);
        previous = controls_[i];
    }
}

QWidget* TemplateWindow::FirstTabStop() const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // Chosen by style alone: a hidden or disabled tab stop can still be returned.
        if ((template_.controls[i].style & WS_TABSTOP) != 0) return controls_[i];
    }
    return nullptr;
}

QWidget* TemplateWindow::Control(ControlId id) const {
    const auto found = byId_.find(id);
    // An id that is unknown, or -1, gives null. Every caller below then does nothing, or returns
    // an empty result.
    return found == byId_.end() ? nullptr : found->second;
}

std::intptr_t TemplateWindow::Route(const Message& message) {
    return dialog_.HandleMessage(message);
}

std::intptr_t TemplateWindow::DefaultProcessing(const Message& message) {
    switch (message.id) {
        case WM_SYSCOMMAND:
            // The low four bits are masked off, so a command id with any of them set still
            // matches.
            switch (message.wParam & 0xFFF0) {
                case SC_CLOSE:
                    // The Close goes back through the dialog as WM_CLOSE. If the dialog leaves
                    // that to the default, the case below turns it into Cancel. The chain is close
                    // box, then SC_CLOSE, then WM_CLOSE, then IDCANCEL.
                    return Route({WM_CLOSE});
                case SC_MOVE:
                    // The window system moves the window itself; where it cannot, nothing happens.
                    if (QWindow* handle = windowHandle()) handle->startSystemMove();
                    return 0;
                default:
                    return 0;
            }
        case WM_CLOSE:
            // A dialog closes as if Cancel had been pressed.
            return Route(CommandMessage(IDCANCEL));
        case WM_PAINT:
            // Draws only while paintEvent is running, since paintEvent_ is set nowhere else.
            if (paintEvent_ != nullptr) QDialog::paintEvent(paintEvent_);
            return 0;
        case WM_ICONERASEBKGND:
            if (painter_ != nullptr) painter_->fillRect(rect(), palette().window());
            // Answers 1, meaning the background was erased, even when there was no painter.
            return 1;
        case WM_QUERYDRAGICON:
            return 0;
        default:
            return 0;
    }
}

void TemplateWindow::AppendSystemMenuItem(unsigned flags, unsigned commandId,
                                          std::string_view text) {
    if ((flags & MF_SEPARATOR) != 0) {
        systemMenu_->addSeparator();
        return;
    }
    // Text after a tab is the item's shortcut key, which also works while
    // the menu is closed.
    const std::size_t tab = text.find('\t');
    QAction* action = systemMenu_->addAction(ToQString(text.substr(0, tab)));
    if (tab != std::string_view::npos) {
        action->setShortcut(
            QKeySequence::fromString(ToQString(text.substr(tab + 1)), QKeySequence::PortableText));
        action->setShortcutVisibleInContextMenu(true);
        // Adding the action to the window keeps its shortcut live while the menu is closed.
        addAction(action);
    }
    action->setData(commandId);
    // The command id travels in wParam, where DefaultProcessing masks and matches it.
    connect(action, &QAction::triggered, this, [this, commandId] {
        Route({WM_SYSCOMMAND, commandId, 0});
    });
}

void TemplateWindow::ShowSystemMenu(const QPoint& at) {
    systemMenu_->popup(mapToGlobal(at));
}

void TemplateWindow::SetIcon(unsigned size, const QIcon& icon) {
    (size == ICON_BIG ? bigIcon_ : smallIcon_) = icon;
    QIcon combined;
    for (const QIcon* source : {&bigIcon_, &smallIcon_}) {
        for (const QSize& available : source->availableSizes()) {
            combined.addPixmap(source->pixmap(available));
        }
    }
    setWindowIcon(combined);
}

void TemplateWindow::DrawIcon(int x, int y, const QIcon& icon) {
    // Draws nothing outside a paint, when there is no painter.
    if (painter_ == nullptr) return;
    const int size = QtWindowSystem::kIconSize;
    painter_->drawPixmap(x, y, icon.pixmap(size, size));
}

void TemplateWindow::EndModal(int result) {
    // ending_ is set only while done() runs, so closeEvent accepts any close caused by ending the
    // loop. It does not reroute that close as a system-menu Close.
    ending_ = true;
    done(result);
    ending_ = false;
}

void TemplateWindow::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is ignored, so the keypad's Enter still counts as a plain key.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (event->key() == Qt::Key_Escape && plain) {
        Route(CommandMessage(IDCANCEL));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        // Enter presses the focused push button; elsewhere it is the default
        // button's command, or OK when the template has no default button.
        if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) {
            focused->click();
            return;
        }
        // The first default push button in template order is used.
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const ControlTemplate& control = template_.controls[i];
            if (IsPushButton(control) && (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                // IsPushButton makes sure CreateControl built a QPushButton for this control.
                static_cast<QPushButton*>(controls_[i])->click();
                return;
            }
        }
        // The dialog receives OK even when it has no OK button.
        Route(CommandMessage(IDOK));
        return;
    }
    QWidget::keyPressEvent(event);
}

void TemplateWindow::closeEvent(QCloseEvent* event) {
    if (ending_) {
        event->accept();
        return;
    }
    // The close box and Alt+F4 are the system menu's Close.
    event->ignore();
    // The close is refused here. The dialog decides through its Close command, and EndModal then
    // lets the real close through.
    Route({WM_SYSCOMMAND, SC_CLOSE, 0});
}

void TemplateWindow::contextMenuEvent(QContextMenuEvent* event) {
    // A right click on the dialog's background opens its system menu.
    ShowSystemMenu(event->pos());
    event->accept();
}

void TemplateWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The event and painter are set only while the message is routed. DrawIcon and the default
    // WM_PAINT can draw only inside this call, and both are cleared before the painter goes out of
    // scope.
    paintEvent_ = event;
    painter_ = &painter;
    Route({WM_PAINT});
    painter_ = nullptr;
    paintEvent_ = nullptr;
}

// The owner dialog's window becomes the Qt parent; with no owner, the window is top-level.
QtDialogHost::QtDialogHost(QtWindowSystem& system, Dialog& dialog,
                           const DialogTemplate& dialogTemplate, Dialog* owner)
    : system_(system),
      window_(new TemplateWindow(dialog, dialogTemplate,
                                 owner != nullptr ? WindowOf(*owner) : nullptr)) {}

QtDialogHost::~QtDialogHost() {
    // window_ is a QPointer: if Qt has already deleted the window, for example with its parent,
    // data() is null and nothing is deleted twice.
    delete window_.data();
}

std::string QtDialogHost::ControlText(ControlId id) const {
    QWidget* control = window_->Control(id);
    // Edits are tried first. Any control that is not an edit, button or label, or an unknown id,
    // gives an empty string.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return ToStdString(edit->text());
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return ToStdString(button->text());
    if (auto* label = qobject_cast<QLabel*>(control)) return ToStdString(label->text());
    return {};
}

void QtDialogHost::SetControlText(ControlId id, std::string_view text) {
    QWidget* control = window_->Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(ToQString(text));
        // Show the start of a long text, as a freshly set edit does.
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setText(ToQString(text));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(ToQString(text));
    }
}

int QtDialogHost::ShowMessageBox(std::string_view text, std::string_view caption, unsigned style) {
    return RunMessageBox(window_, text, caption, style);
}

void QtDialogHost::CheckRadioButton(ControlId first, ControlId last, ControlId checked) {
    // The range is inclusive. For example, with first 10, last 12 and checked 11, only 11 is
    // checked; ids in the range that are not radio buttons are skipped.
    for (ControlId id = first; id <= last; ++id) {
        if (auto* radio = qobject_cast<QRadioButton*>(window_->Control(id))) {
            radio->setChecked(id == checked);
        }
    }
}

void QtDialogHost::AppendSystemMenuItem(unsigned flags, unsigned commandId, std::string_view text) {
    window_->AppendSystemMenuItem(flags, commandId, text);
}

void QtDialogHost::SetIcon(unsigned size, IconHandle icon) {
    window_->SetIcon(size, system_.Icon(icon));
}

bool QtDialogHost::IsIconic() const {
    return window_->isMinimized();
}

// Always starts at 0,0 and covers the inside of the window, without its frame.
Rect QtDialogHost::ClientRect() const {
    const QRect client = window_->rect();
    return {0, 0, client.width(), client.height()};
}

void QtDialogHost::DrawIcon(int x, int y, IconHandle icon) {
    window_->DrawIcon(x, y, system_.Icon(icon));
}

int QtDialogHost::RunModalLoop(bool focusFirstTabStop) {
    window_->setWindowModality(Qt::ApplicationModal);
    if (focusFirstTabStop) {
        // The first tab stop in template order takes the focus when the window shows.
        if (QWidget* first = window_->FirstTabStop()) first->setFocus(Qt::OtherFocusReason);
    }
    // exec shows the window and blocks; it returns the result passed through EndModalLoop.
    return window_->exec();
}

void QtDialogHost::EndModalLoop(int result) {
    window_->EndModal(result);
}

std::intptr_t QtDialogHost::DefaultProcessing(const Message& message) {
    return window_->DefaultProcessing(message);
}

void QtDialogHost::ShowModeless(bool focusFirstTabStop) {
    window_->setWindowModality(Qt::NonModal);
    if (focusFirstTabStop) {
        if (QWidget* first = window_->FirstTabStop()) first->setFocus(Qt::OtherFocusReason);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

bool QtDialogHost::IsShown() const {
    // The null check covers a window that Qt has already deleted.
    return window_ != nullptr && window_->isVisible();
}

void QtDialogHost::ShowControl(ControlId id, bool shown) {
    if (QWidget* control = window_->Control(id)) control->setVisible(shown);
}

void QtDialogHost::SetControlTable(ControlId id, const TableContent& content) {
    // Without a kit nothing is filled. With a kit, a control that is not a kit table, or an
    // unknown id, is ignored, as the kit states.
    if (const ControlKit* kit = ControlKit::Adopted())
        kit->FillTable(window_->Control(id), content);
}

void QtDialogHost::SetControlPicture(ControlId id, std::string_view svg) {
    if (const ControlKit* kit = ControlKit::Adopted()) kit->SetPicture(window_->Control(id), svg);
}

void QtDialogHost::SetClipboardText(std::string_view text) {
    if (const ControlKit* kit = ControlKit::Adopted()) kit->SetClipboardText(text);
}

std::optional<std::string> QtDialogHost::AskSaveFileName(std::string_view caption,
                                                         std::string_view filter,
                                                         std::string_view suggestedName) {
    const ControlKit* kit = ControlKit::Adopted();
    // Without a kit, no dialog is shown and the answer is the same as a cancel.
    if (kit == nullptr) return std::nullopt;
    return kit->AskSaveFileName(window_, caption, filter, suggestedName);
}

TemplateWindow* WindowOf(const Dialog& dialog) {
    // Dialogs hosted by another DialogHost, or not hosted at all, give null.
    auto* host = dynamic_cast<QtDialogHost*>(dialog.host());
    return host != nullptr ? host->window() : nullptr;
}

}  // namespace tavilo::platform::qt
