// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The window system on Qt Widgets.
#include "platform/qt/qt_window_system.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

#include "platform/qt/control_kit.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/text.h"
#include "platform/resources.h"

namespace tavilo::platform::qt {

QtWindowSystem::QtWindowSystem() = default;
QtWindowSystem::~QtWindowSystem() = default;

std::unique_ptr<DialogHost> QtWindowSystem::CreateDialogHost(Dialog& dialog,
                                                             const DialogTemplate& dialogTemplate,
                                                             Dialog* owner) {
    // The host is built from this window system, the dialog it shows and the template it is laid
    // out from; the owner pointer is passed on as given.
    return std::make_unique<QtDialogHost>(*this, dialog, dialogTemplate, owner);
}

QIcon QtWindowSystem::IconFor(int iconId) {
    // An empty span (no resource module, or no group with this id) gives back a null icon, which
    // LoadIcon reads as "no icon".
    const std::span<const std::byte> bytes = FindIconGroup(iconId);
    QIcon icon;
    if (bytes.empty()) return icon;
    // The bytes are copied into a QByteArray so that QBuffer has a device to read the .ico from.
    QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    // The first image is read before asking for the next, so a file with one image still gives it;
    // an image that fails to decode is skipped, not the end of the loop.
    do {
        const QImage image = reader.read();
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    return icon;
}

IconHandle QtWindowSystem::LoadIcon(int iconId) {
    // Each id is read from the resources once; later calls give back the same handle.
    if (const auto found = loaded_.find(iconId); found != loaded_.end()) return found->second;
    QIcon icon = IconFor(iconId);
    // A failed load is not kept in loaded_, so a later call for the same id reads the resource
    // again.
    if (icon.isNull()) return 0;
    icons_.push_back(std::move(icon));
    // Handles count from 1 so that 0 stays free for "no icon": after two icons the third push
    // makes the size 3, its handle 3, and Icon(3) reads icons_[2].
    const IconHandle handle = icons_.size();
    loaded_[iconId] = handle;
    return handle;
}

QIcon QtWindowSystem::Icon(IconHandle handle) const {
    if (handle == 0 || handle > icons_.size()) return {};
    return icons_[handle - 1];
}

int QtWindowSystem::SystemMetric(int index) const {
    // Only the icon's width and height have a value, both kIconSize (32); any other index reads 0.
    return (index == SM_CXICON || index == SM_CYICON) ? kIconSize : 0;
}

void* QtWindowSystem::FindModuleFunction(std::span<const std::string_view> paths,
                                         std::string_view function, std::string* error) {
    // error is written without a null check, so callers must pass a string.
    error->clear();
    const QDir programFolder(QCoreApplication::applicationDirPath());
    // Paths are tried in order, against the program's folder; the first that yields the function
    // wins.
    for (const std::string_view path : paths) {
        if (path.empty()) continue;
        const QString file = programFolder.absoluteFilePath(ToQString(path));
        if (!QFile::exists(file)) {
            // Only the first missing file is reported this way; a later failure to load or resolve
            // overwrites it.
            if (error->empty()) *error = "no module at " + ToStdString(file);
            continue;
        }
        // The library lives on the heap so that, on success, it can be kept in modules_ past this
        // loop.
        auto module = std::make_unique<QLibrary>(file);
        const QByteArray name(function.data(), static_cast<qsizetype>(function.size()));
        if (QFunctionPointer found = module->resolve(name.constData())) {
            // A module that carries the control kit lends it to every window.
            const QByteArray kitName(kControlKitEntryName.data(),
                                     static_cast<qsizetype>(kControlKitEntryName.size()));
            // Only a module that also has the control kit's entry hands a kit over; its absence
            // does not stop the function being returned.
            if (QFunctionPointer kitEntry = module->resolve(kitName.constData())) {
                ControlKit::Adopt(reinterpret_cast<ControlKitEntry>(kitEntry)());
            }
            modules_.push_back(std::move(module));
            return reinterpret_cast<void*>(found);
        }
        *error = ToStdString(module->errorString());
    }
    // No path gave the function; error holds the last reason found.
    return nullptr;
}

void QtWindowSystem::PrepareDesktopIntegration(std::string_view desktopId, int iconId) {
    // Desktops match windows to the installed desktop entry through this id,
    // which gives the taskbar the program's name and icon.
    QGuiApplication::setDesktopFileName(ToQString(desktopId));
    // The application icon is read straight through IconFor, so it takes no handle in icons_.
    QApplication::setWindowIcon(IconFor(iconId));
}

}  // namespace tavilo::platform::qt
