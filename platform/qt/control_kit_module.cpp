// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The control kit as a module carries it: the table and picture controls,
// the clipboard and the save-file dialog, and the function that exports them.
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>

#include "platform/qt/control_kit.h"
#include "platform/qt/svg_picture.h"
#include "platform/qt/table_control.h"
#include "platform/qt/text.h"

namespace tavilo::platform::qt {

namespace {

class ModuleControlKit final : public ControlKit {
  public:
    QWidget* CreateTable(QWidget* parent) const override { return CreateTableControl(parent); }

    void FillTable(QWidget* table, const TableContent& content) const override {
        if (auto* tableWidget = qobject_cast<QTableWidget*>(table)) {
            FillTableControl(*tableWidget, content);
        }
    }

    QWidget* CreatePicture(QWidget* parent) const override { return new SvgPicture(parent); }

    void SetPicture(QWidget* picture, std::string_view svg) const override {
        if (auto* svgPicture = dynamic_cast<SvgPicture*>(picture)) {
            svgPicture->SetDocument(QByteArray(svg.data(), static_cast<qsizetype>(svg.size())));
        }
    }

    void SetClipboardText(std::string_view text) const override {
        QGuiApplication::clipboard()->setText(ToQString(text));
    }

    std::optional<std::string> AskSaveFileName(QWidget* owner, std::string_view caption,
                                               std::string_view filter,
                                               std::string_view suggestedName) const override {
        // Qt's file dialog reads its history from the user's Qt settings file
        // and writes it back when it goes. The program keeps nothing on disk:
        // while the dialog lives, user settings point into a folder that
        // cannot exist, so it reads none and its write fails quietly.
        struct NoUserSettings {
            NoUserSettings() {
                QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                                   QStringLiteral("/dev/null/tavilo-keeps-no-settings"));
            }
            ~NoUserSettings() {
                QSettings::setPath(
                    QSettings::NativeFormat, QSettings::UserScope,
                    QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
            }
        } noUserSettings;
        std::optional<std::string> chosen;
        {
            QFileDialog dialog(owner, ToQString(caption), QString(), ToQString(filter));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.selectFile(ToQString(suggestedName));
            if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
                chosen = ToStdString(dialog.selectedFiles().constFirst());
            }
        }
        return chosen;
    }
};

}  // namespace

}  // namespace tavilo::platform::qt

extern "C" __attribute__((visibility("default"))) const tavilo::platform::qt::ControlKit*
tavilo_qt_control_kit() {
    static const tavilo::platform::qt::ModuleControlKit kit;
    return &kit;
}
