// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The picture control.
#include "platform/qt/svg_picture.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <cmath>

namespace tavilo::platform::qt {

SvgPicture::SvgPicture(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

namespace {

// Qt's SVG reader (Qt 6.4) knows no clipPath: it draws the shapes inside one
// as part of the picture, a black plot area where a clip was meant. Inside
// defs they stay undrawn, as the format says they are; the clip itself is
// not applied.
QByteArray WithClipPathsInDefs(const QByteArray& svg) {
    static const QRegularExpression clipPath(QStringLiteral("<clipPath\\b.*?</clipPath>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    QString text = QString::fromUtf8(svg);
    text.replace(clipPath, QStringLiteral("<defs>\\0</defs>"));
    return text.toUtf8();
}

}  // namespace

void SvgPicture::SetDocument(const QByteArray& svg) {
    svg_ = WithClipPathsInDefs(svg);
    image_ = QImage();
    renderedFor_ = QSize();
    update();
}

void SvgPicture::Render(const QSize& devicePixels) {
    renderedFor_ = devicePixels;
    image_ = QImage();
    if (svg_.isEmpty() || devicePixels.isEmpty()) return;
    QBuffer buffer(&svg_);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "svg");
    const QSize natural = reader.size();
    if (!natural.isValid() || natural.isEmpty()) return;
    reader.setScaledSize(natural.scaled(devicePixels, Qt::KeepAspectRatio));
    // A document is drawn on paper: what it leaves unpainted is white.
    reader.setBackgroundColor(Qt::white);
    image_ = reader.read();
}

void SvgPicture::paintEvent(QPaintEvent* /*event*/) {
    const qreal ratio = devicePixelRatioF();
    const QSize devicePixels(static_cast<int>(std::floor(width() * ratio)),
                             static_cast<int>(std::floor(height() * ratio)));
    if (devicePixels != renderedFor_) Render(devicePixels);
    if (image_.isNull()) return;
    QImage shown = image_;
    shown.setDevicePixelRatio(ratio);
    const QSizeF logical = QSizeF(shown.size()) / ratio;
    const QPointF origin((width() - logical.width()) / 2.0, (height() - logical.height()) / 2.0);
    QPainter painter(this);
    painter.drawImage(origin, shown);
}

}  // namespace tavilo::platform::qt
