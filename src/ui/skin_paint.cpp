/*
 * Drawing helpers for the skinned windows. They convert skin types to Qt types, copy parts of
 * window-sized state images into the same window position, and draw captions. Every helper that
 * takes an entry index skips indices outside the layout, so callers may pass fixed entry constants
 * without checking the layout's size.
 */
#include "ui/skin_paint.h"

#include <QFontMetrics>

namespace novu {

// The low byte is red, the next green and the next blue, and the top byte is ignored. For example,
// 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
QColor ColourOf(std::uint32_t colorRef) {
    return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                  static_cast<int>((colorRef >> 16) & 0xFF));
}

QRect QRectOf(const SkinControl& control) {
    return QRect(control.x, control.y, control.width, control.height);
}

// Passing the length keeps embedded zero bytes and avoids scanning for a terminator.
QString ToQString(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::vector<QString> ToQStrings(const std::vector<std::string>& texts) {
    std::vector<QString> out;
    out.reserve(texts.size());
    for (const std::string& text : texts) {
        out.push_back(ToQString(text));
    }
    return out;
}

ScreenRect ToScreenRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// The source rectangle is scaled by the pixmap's device pixel ratio. At ratio 2, the rect
// (10,20,30,40) reads (20,40,60,80) from the image and draws it into the 30 by 40 window area. A
// null image or an empty rect draws nothing.
void CopyRect(QPainter& painter, const QPixmap& image, const QRect& rect) {
    if (image.isNull() || rect.isEmpty()) {
        return;
    }
    const qreal ratio = image.devicePixelRatio();
    const QRectF source(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio,
                        rect.height() * ratio);
    painter.drawPixmap(QRectF(rect), image, source);
}

void CopyControl(QPainter& painter, const QPixmap& image, const SkinControl& control) {
    CopyRect(painter, image, QRectOf(control));
}

void CopyEntry(QPainter& painter, const QPixmap& image, const SkinLayout& layout, int entry) {
    if (entry >= 0 && entry < static_cast<int>(layout.controls.size())) {
        CopyControl(painter, image, layout.controls[static_cast<std::size_t>(entry)]);
    }
}

void FillEntry(QPainter& painter, const SkinLayout& layout, int entry, std::uint32_t colorRef) {
    if (entry >= 0 && entry < static_cast<int>(layout.controls.size())) {
        painter.fillRect(QRectOf(layout.controls[static_cast<std::size_t>(entry)]),
                         ColourOf(colorRef));
    }
}

// CaptionOrigin gives the top-left corner of the text. The ascent is added because drawText takes
// the baseline as its y.
void DrawCentred(QPainter& painter, const QRect& rect, const QString& text,
                 std::uint32_t colorRef) {
    if (text.isEmpty()) {
        return;
    }
    const QFontMetrics metrics(painter.font());
    const SkinControl control{rect.x(), rect.y(), rect.width(), rect.height(), {}};
    const SkinPoint origin =
        CaptionOrigin(control, metrics.horizontalAdvance(text), metrics.height());
    painter.setPen(ColourOf(colorRef));
    painter.drawText(origin.x, origin.y + metrics.ascent(), text);
}

void DrawRightAligned(QPainter& painter, const QRect& rect, const QString& text,
                      std::uint32_t colorRef) {
    if (text.isEmpty()) {
        return;
    }
    const QFontMetrics metrics(painter.font());
    // right() is the last pixel inside the rect, hence the +1. For x 0 and width 100, right() is
    // 99, so a text 30 pixels wide starts at x 70.
    const int x = rect.right() + 1 - metrics.horizontalAdvance(text);
    // Integer division centres the line box; a text taller than the rect gives a negative offset
    // and sticks out above.
    const int y = rect.y() + (rect.height() - metrics.height()) / 2;
    painter.setPen(ColourOf(colorRef));
    painter.drawText(x, y + metrics.ascent(), text);
}

void PaintSkinned(QPainter& painter, const QSize& size, const SkinStateImages& images,
                  const SkinLayout& layout, int hovered, bool pressed) {
    // The dark fill keeps the window covered when the normal image is missing, which opaque
    // painting requires.
    if (images.normal.isNull()) {
        painter.fillRect(QRect(QPoint(0, 0), size), QColor(0x10, 0x14, 0x1A));
    } else {
        painter.drawPixmap(0, 0, images.normal);
    }
    if (hovered != kNoControl) {
        CopyEntry(painter, pressed ? images.down : images.over, layout, hovered);
    }
}

void DrawCaptions(QPainter& painter, const SkinLayout& layout, int first, int last,
                  std::uint32_t colorRef) {
    // The range is clamped on both ends: a negative first starts at 0, and a last past the layout
    // stops at the last control.
    const int end = std::min(last, static_cast<int>(layout.controls.size()) - 1);
    for (int i = std::max(first, 0); i <= end; ++i) {
        const SkinControl& control = layout.controls[static_cast<std::size_t>(i)];
        DrawCentred(painter, QRectOf(control), ToQString(control.caption), colorRef);
    }
}

}  // namespace novu
