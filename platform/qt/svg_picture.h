// SPDX-License-Identifier: PolyForm-Noncommercial-1.0.0
// The picture control: an SVG document drawn at the control's size, in
// device pixels, so that it stays sharp on a high-density screen.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace tavilo::platform::qt {

class SvgPicture final : public QWidget {
  public:
    explicit SvgPicture(QWidget* parent);

    void SetDocument(const QByteArray& svg);
    // The picture as last drawn, in device pixels (null before the first).
    const QImage& image() const { return image_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Renders the document to fit the control, keeping its proportions. The
    // SVG reader is Qt's image-format plugin, which Qt loads on the first
    // picture: nothing of Qt SVG is loaded before one is shown.
    void Render(const QSize& devicePixels);

    QByteArray svg_;
    QImage image_;
    QSize renderedFor_;
};

}  // namespace tavilo::platform::qt
