/*
 * Draws the skin generator's pictures with QPainter: the brand mark, a top view of the mouse,
 * recoil spray charts, the application icon as raster and as SVG, list icons, a slider knob, a
 * host-macro badge and the language menu bands. The file-local MouseOutline turns a bounding
 * rectangle into one closed Bézier outline, and the brand mark, the top view and both app icon
 * forms all draw it. Functions that take a scale draw into a Canvas built from size, scale and
 * background, and return its Finish() result. The app and list icons paint straight into a
 * transparent premultiplied ARGB32 QImage. AppIconSvg repeats the raster icon's geometry at 256 px
 * so the two stay matched.
 */
#include "pictures.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "skin/skin_catalog.h"

namespace novu::skingen {

namespace {

// Five cubics run clockwise from the top centre, and the shape is mirror-symmetric. For b = (0, 0,
// 100, 200) the widest points are (100, 76) and (0, 76), the bottom corners are (84, 192) and (16,
// 192), and the bottom curve's control points reach y = 200.
QPainterPath MouseOutline(const QRectF& b) {
    const qreal cx = b.center().x();
    QPainterPath path;
    path.moveTo(cx, b.top());
    path.cubicTo(b.right() - b.width() * 0.05, b.top(), b.right(), b.top() + b.height() * 0.18,
                 b.right(), b.top() + b.height() * 0.38);
    path.cubicTo(b.right(), b.top() + b.height() * 0.62, b.right() - b.width() * 0.02,
                 b.bottom() - b.height() * 0.12, b.right() - b.width() * 0.16,
                 b.bottom() - b.height() * 0.04);
    path.cubicTo(b.right() - b.width() * 0.3, b.bottom(), b.left() + b.width() * 0.3, b.bottom(),
                 b.left() + b.width() * 0.16, b.bottom() - b.height() * 0.04);
    path.cubicTo(b.left() + b.width() * 0.02, b.bottom() - b.height() * 0.12, b.left(),
                 b.top() + b.height() * 0.62, b.left(), b.top() + b.height() * 0.38);
    path.cubicTo(b.left(), b.top() + b.height() * 0.18, b.left() + b.width() * 0.05, b.top(), cx,
                 b.top());
    // The last curve already ends at the start point; closing the subpath makes a stroke join
    // there instead of leaving two caps.
    path.closeSubpath();
    return path;
}

}  // namespace

// Fills box with a diagonal accent tile whose corner radius is 26 % of its width, then strokes a
// white mouse outline and wheel split inside it. The body is inset 30 % of the width on each side
// and 18 % of the height top and bottom.
void DrawBrandMark(QPainter& p, const QRectF& box) {
    p.save();
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, palette::kAccent);
    g.setColorAt(1, palette::kAccentDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(box, box.width() * 0.26, box.width() * 0.26);
    const QRectF body = box.adjusted(box.width() * 0.3, box.height() * 0.18, -box.width() * 0.3,
                                     -box.height() * 0.18);
    // The stroke width follows the box at width/16 but is kept at least 1.2. A 28 px box gives
    // 1.75; a 16 px box would give 1.0 and is clamped to 1.2.
    p.setPen(QPen(Qt::white, std::max<qreal>(1.2, box.width() / 16)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(MouseOutline(body));
    p.drawLine(QPointF(body.center().x(), body.top() + body.height() * 0.12),
               QPointF(body.center().x(), body.top() + body.height() * 0.32));
    p.restore();
}

// The outline, halo, seam and light bar follow the size of box. The wheel, buttons and logo sit at
// fixed pixel offsets from box.top() and the centre line, such as the profile button 290 px down,
// so they do not scale with it.
void DrawMouseTopView(QPainter& p, const QRectF& box) {
    p.save();
    const qreal cx = box.center().x();
    const QPainterPath outline = MouseOutline(box);

    // Underglow: an elliptical halo that fades out completely above the footer.
    p.save();
    // The halo is centred 24 px above the bottom. Squashing the y axis to 0.35 turns the circle
    // and its radial gradient into an ellipse; a 200 px wide box gives radius 190 and a 380 × 133
    // px halo. The inner save/restore keeps this transform off the rest of the drawing.
    p.translate(cx, box.bottom() - 24);
    p.scale(1.0, 0.35);
    const qreal haloRadius = box.width() * 0.95;
    QRadialGradient under(QPointF(0, 0), haloRadius);
    under.setColorAt(0, QColor(7, 188, 255, 60));
    under.setColorAt(1, QColor(7, 188, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(under);
    p.drawEllipse(QPointF(0, 0), haloRadius, haloRadius);
    p.restore();

    // The gradient runs left to right, dark at both flanks and lighter in the middle, which shades
    // the shell as if it were rounded.
    QLinearGradient shell(box.topLeft(), box.topRight());
    shell.setColorAt(0, QColor(0x1C, 0x22, 0x2C));
    shell.setColorAt(0.5, QColor(0x2A, 0x32, 0x3F));
    shell.setColorAt(1, QColor(0x1A, 0x20, 0x29));
    p.setBrush(shell);
    p.setPen(QPen(QColor(0x3A, 0x46, 0x58), 1.5));
    p.drawPath(outline);

    // Button split and the seam between buttons and palm rest.
    const qreal seamY = box.top() + box.height() * 0.4;
    p.setPen(QPen(QColor(0x0C, 0x10, 0x16), 2));
    p.drawLine(QPointF(cx, box.top() + 2), QPointF(cx, seamY));
    QPainterPath seam;
    seam.moveTo(box.left() + 3, seamY + 18);
    // The quadratic's apex at cx lies at seamY + 2, since 0.25·18 + 0.5·(−14) + 0.25·18 = 2. The
    // arch therefore dips just below the end of the button split drawn above.
    seam.quadTo(QPointF(cx, seamY - 14), QPointF(box.right() - 3, seamY + 18));
    p.drawPath(seam);

    // Wheel.
    const QRectF wheel(cx - 9, box.top() + 18, 18, 44);
    QLinearGradient wg(wheel.topLeft(), wheel.bottomLeft());
    wg.setColorAt(0, QColor(0x44, 0x4F, 0x60));
    wg.setColorAt(0.5, QColor(0x6A, 0x77, 0x8A));
    wg.setColorAt(1, QColor(0x44, 0x4F, 0x60));
    p.setPen(QPen(QColor(0x0C, 0x10, 0x16), 1.5));
    p.setBrush(wg);
    p.drawRoundedRect(wheel, 7, 7);
    p.setPen(QPen(QColor(0x2A, 0x32, 0x3F), 1));
    // Draws seven ribs at the inner eighths of the wheel, 5.5 px apart for its 44 px height, so no
    // rib lands on the rounded ends.
    for (int i = 1; i < 8; ++i) {
        const qreal y = wheel.top() + i * wheel.height() / 8;
        p.drawLine(QPointF(wheel.left() + 3, y), QPointF(wheel.right() - 3, y));
    }

    // DPI buttons behind the wheel, side buttons on the left flank, the profile button on the
    // palm rest.
    p.setPen(QPen(QColor(0x0C, 0x10, 0x16), 1.2));
    p.setBrush(QColor(0x36, 0x40, 0x4F));
    p.drawRoundedRect(QRectF(cx - 7, box.top() + 96, 14, 20), 5, 5);
    p.drawRoundedRect(QRectF(cx - 7, box.top() + 130, 14, 20), 5, 5);
    // Starting at box.left() − 2 lets each side button stick out 2 px past the flank of the
    // outline.
    p.drawRoundedRect(QRectF(box.left() - 2, box.top() + 160, 10, 36), 4, 4);
    p.drawRoundedRect(QRectF(box.left() - 2, box.top() + 204, 10, 36), 4, 4);
    p.drawEllipse(QPointF(cx, box.top() + 290), 8, 8);

    // The light bar along the rear and the logo on the palm.
    QPainterPath lightBar;
    lightBar.moveTo(box.left() + box.width() * 0.2, box.bottom() - box.height() * 0.07);
    // The control point sits 6 px below the bottom, so the bar bows toward the rear. For a 320 px
    // tall box the apex is at bottom − 0.035·320 + 3 = bottom − 8.2.
    lightBar.quadTo(QPointF(cx, box.bottom() + 6),
                    QPointF(box.right() - box.width() * 0.2, box.bottom() - box.height() * 0.07));
    // Widest strokes come first: widths 15, 12 and 9 at alpha 0.12, then the 3 px core at 0.95.
    // The glow layers stack under the bright core, and the centre of the bar gets all three faint
    // layers.
    for (int i = 4; i >= 1; --i) {
        QColor c = palette::kAccent;
        c.setAlphaF(i == 1 ? 0.95 : 0.12);
        p.setPen(QPen(c, i == 1 ? 3 : 3 + i * 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(lightBar);
    }
    DrawBrandMark(p, QRectF(cx - 14, box.top() + 240, 28, 28));

    // A soft highlight along the shell.
    QLinearGradient shine(box.topLeft(), box.bottomLeft());
    // Past the 0.5 stop the gradient pads with its last, fully transparent colour. Drawn without a
    // pen over the same outline, it lightens only the upper half of the shell.
    shine.setColorAt(0, QColor(255, 255, 255, 28));
    shine.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPath(outline);
    p.restore();
}

// The range grid lines are 20 px apart. The +0.5 puts each 1 px line in the middle of a pixel row
// or column in logical units.
QImage RenderRecoilPicture(int index, QSize size, qreal scale) {
    Canvas canvas(size, scale, QColor(0x10, 0x14, 0x1A));
    QPainter& p = canvas.Painter();
    const QRectF all(QPointF(0, 0), QSizeF(size));
    // Range grid.
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    for (int x = 0; x <= size.width(); x += 20) {
        p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, size.height()));
    }
    for (int y = 0; y <= size.height(); y += 20) {
        p.drawLine(QPointF(0, y + 0.5), QPointF(size.width(), y + 0.5));
    }
    // The spray pattern: every preset climbs and drifts its own way. The pattern is a
    // deterministic function of the index so rebuilt pictures are identical.
    const int shots = 24 + (index % 4) * 3;
    const qreal climb = (size.height() - 70.0) / shots;
    const qreal drift = ((index % 5) - 2) * 1.6;
    const qreal sway = 6 + (index % 3) * 4;
    const qreal phase = index * 0.7;
    QPointF at(size.width() / 2.0, size.height() - 34.0);
    QPolygonF trail;
    // Each point is appended before the next one is computed, so the trail starts at the aim
    // point, holds exactly `shots` points, and the final computed point is never used. The factor
    // 1 − 0.012·t flattens the rise: at t = 32 it is 0.616, so index 7 at height 300 tops out
    // about 137 px above the start.
    for (int shot = 0; shot < shots; ++shot) {
        trail << at;
        const qreal t = shot + 1;
        at = QPointF(size.width() / 2.0 + drift * t + sway * std::sin(t * 0.45 + phase),
                     size.height() - 34.0 - climb * t * (1.0 - 0.012 * t));
    }
    p.setPen(QPen(QColor(7, 188, 255, 70), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(trail);
    for (int shot = 0; shot < trail.size(); ++shot) {
        // f runs from 0 at the first shot to 1 at the last, and the max guards the divisor for
        // trails of one point. The colour moves from cyan (0.03, 0.74, 1.0) to red (0.93, 0.24,
        // 0.3). Each shot is a 6 px halo at alpha 0.25 under a 2.6 px solid core.
        const qreal f = static_cast<qreal>(shot) / std::max<qsizetype>(1, trail.size() - 1);
        QColor c = QColor::fromRgbF(0.03 + 0.9 * f, 0.74 - 0.5 * f, 1.0 - 0.7 * f);
        p.setPen(Qt::NoPen);
        c.setAlphaF(0.25);
        p.setBrush(c);
        p.drawEllipse(trail[shot], 6, 6);
        c.setAlphaF(1.0);
        p.setBrush(c);
        p.drawEllipse(trail[shot], 2.6, 2.6);
    }
    // The aim point where the spray starts.
    DrawIcon(p, Icon::Crosshair, QRectF(size.width() / 2.0 - 22, size.height() - 56, 44, 44),
             QColor(0xFF, 0xFF, 0xFF, 200));
    // Vignette.
    QRadialGradient vignette(all.center(), std::max(size.width(), size.height()) * 0.75);
    vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
    vignette.setColorAt(1, QColor(0, 0, 0, 120));
    p.fillRect(all, vignette);
    return canvas.Finish();
}

// The tile is inset 4 % with a 22 % corner radius. The body is 40 % × 68 % of the icon and
// horizontally centred, since 0.3 + 0.2 = 0.5.
QImage RenderAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF tile(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    QLinearGradient g(tile.topLeft(), tile.bottomRight());
    g.setColorAt(0, QColor(0x14, 0x1B, 0x26));
    g.setColorAt(1, QColor(0x07, 0x0A, 0x0F));
    // Stroke widths are s/40 and s/28, both clamped to at least 1 px. A 16 px icon gets 0.4 and
    // 0.57, which become 1; a 256 px icon gets 6.4 and about 9.14.
    p.setPen(QPen(palette::kAccent, std::max<qreal>(1.0, s / 40)));
    p.setBrush(g);
    p.drawRoundedRect(tile, s * 0.22, s * 0.22);
    const QRectF body(s * 0.3, s * 0.16, s * 0.4, s * 0.68);
    QLinearGradient shell(body.topLeft(), body.bottomRight());
    shell.setColorAt(0, palette::kAccent);
    shell.setColorAt(1, palette::kAccentDeep);
    p.setPen(Qt::NoPen);
    p.setBrush(shell);
    p.drawPath(MouseOutline(body));
    p.setPen(
        QPen(QColor(0x07, 0x0A, 0x0F), std::max<qreal>(1.0, s / 28), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(s / 2, body.top() + s * 0.02),
               QPointF(s / 2, body.top() + body.height() * 0.36));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The white wheel pill is drawn after the split line and covers its upper part. Its radius is
    // half its width, which rounds both ends fully.
    p.drawRoundedRect(
        QRectF(s / 2 - s * 0.035, body.top() + body.height() * 0.1, s * 0.07, s * 0.13), s * 0.035,
        s * 0.035);
    // Painting is ended before the image is returned by value.
    p.end();
    return image;
}

namespace {

// Uses fixed notation with three decimals, so 9.142857 becomes "9.143" and no exponent form can
// appear.
QString SvgNumber(qreal value) {
    return QString::number(value, 'f', 3);
}

// The #rrggbb form drops alpha, so only opaque colours come out unchanged.
QString SvgColour(const QColor& colour) {
    return colour.name(QColor::HexRgb);
}

// QPainterPath stores each cubic as a CurveTo element holding the first control point, then two
// CurveToData elements. "C" is written only before the first, so the bare pairs after it complete
// SVG's three-point C command. Z is always appended, and an empty path yields just "Z".
QString SvgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = SvgNumber(e.x) + ' ' + SvgNumber(e.y);
        if (e.isMoveTo()) {
            d += "M " + point + ' ';
        } else if (e.isLineTo()) {
            d += "L " + point + ' ';
        } else if (e.isCurveTo()) {
            d += "C " + point + ' ';
        } else {
            d += point + ' ';  // the curve's second control point and its end
        }
    }
    return d + 'Z';
}

}  // namespace

QByteArray AppIconSvg() {
    // The shapes of RenderAppIcon at its largest size, with the pixel-snapped line widths of
    // the small sizes left out.
    const qreal s = 256;
    const QRectF tile(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    const QRectF body(s * 0.3, s * 0.16, s * 0.4, s * 0.68);
    // The SVG draws the strokes at exactly s/40 = 6.4 and s/28 ≈ 9.143. Both gradients use
    // userSpaceOnUse, so they run between the same rectangle corners in pixel coordinates as the
    // QLinearGradients.
    const QRectF wheel(s / 2 - s * 0.035, body.top() + body.height() * 0.1, s * 0.07, s * 0.13);
    QString svg;
    svg +=
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n";
    svg += "<defs>\n";
    svg += QString(
               "<linearGradient id=\"tile\" gradientUnits=\"userSpaceOnUse\" x1=\"%1\" "
               "y1=\"%2\" x2=\"%3\" y2=\"%4\"><stop offset=\"0\" stop-color=\"#141b26\"/>"
               "<stop offset=\"1\" stop-color=\"#070a0f\"/></linearGradient>\n")
               .arg(SvgNumber(tile.left()), SvgNumber(tile.top()), SvgNumber(tile.right()),
                    SvgNumber(tile.bottom()));
    svg += QString(
               "<linearGradient id=\"shell\" gradientUnits=\"userSpaceOnUse\" x1=\"%1\" "
               "y1=\"%2\" x2=\"%3\" y2=\"%4\"><stop offset=\"0\" stop-color=\"%5\"/>"
               "<stop offset=\"1\" stop-color=\"%6\"/></linearGradient>\n")
               .arg(SvgNumber(body.left()), SvgNumber(body.top()), SvgNumber(body.right()),
                    SvgNumber(body.bottom()), SvgColour(palette::kAccent),
                    SvgColour(palette::kAccentDeep));
    svg += "</defs>\n";
    svg += QString(
               "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
               "fill=\"url(#tile)\" stroke=\"%6\" stroke-width=\"%7\"/>\n")
               .arg(SvgNumber(tile.x()), SvgNumber(tile.y()), SvgNumber(tile.width()),
                    SvgNumber(tile.height()), SvgNumber(s * 0.22), SvgColour(palette::kAccent),
                    SvgNumber(s / 40));
    svg += QString("<path d=\"%1\" fill=\"url(#shell)\"/>\n").arg(SvgPath(MouseOutline(body)));
    // %1 fills both x1 and x2, which makes the split line vertical at x = 128.
    svg += QString(
               "<line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#070a0f\" "
               "stroke-width=\"%4\" stroke-linecap=\"round\"/>\n")
               .arg(SvgNumber(s / 2), SvgNumber(body.top() + s * 0.02),
                    SvgNumber(body.top() + body.height() * 0.36), SvgNumber(s / 28));
    svg += QString(
               "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" "
               "fill=\"#ffffff\"/>\n")
               .arg(SvgNumber(wheel.x()), SvgNumber(wheel.y()), SvgNumber(wheel.width()),
                    SvgNumber(wheel.height()), SvgNumber(s * 0.035));
    svg += "</svg>\n";
    return svg.toUtf8();
}

QImage RenderListIcon(Icon icon, const QColor& colour, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // DrawIcon uses about 62 % of its box; widen the box so the symbol fills the icon.
    const qreal box = size / 0.62 * 0.92;
    // For size 24 the box is 24 / 0.62 · 0.92 ≈ 35.6 px at offset −5.8. It hangs past the image
    // edges, and the roughly 62 % the symbol uses then spans about 22 of the 24 pixels.
    DrawIcon(p, icon, QRectF((size - box) / 2, (size - box) / 2, box, box), colour);
    p.end();
    return image;
}

QImage RenderSliderKnob(qreal scale) {
    const QSize size(kSliderKnobSize.width, kSliderKnobSize.height);
    Canvas canvas(size, scale, Qt::transparent);
    QPainter& p = canvas.Painter();
    // The 0.75 px inset is half of the 1.5 px pen, which keeps the whole stroke inside the canvas.
    const QRectF knob(0.75, 0.75, size.width() - 1.5, size.height() - 1.5);
    QLinearGradient g(knob.topLeft(), knob.bottomLeft());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xC8, 0xD4, 0xE2));
    p.setPen(QPen(palette::kAccent, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(knob, 4, 4);
    p.setPen(QPen(QColor(0x7A, 0x8A, 0x9E), 1));
    // A 1 px grip line runs down the centre, 5 px short of the top and bottom edges.
    p.drawLine(QPointF(size.width() / 2.0, 5), QPointF(size.width() / 2.0, size.height() - 5));
    return canvas.Finish();
}

QImage RenderHostMacroBadge(qreal scale) {
    const QSize size(kHostMacroBadgeSize.width, kHostMacroBadgeSize.height);
    Canvas canvas(size, scale, Qt::transparent);
    QPainter& p = canvas.Painter();
    const QRectF pill(1, 1, size.width() - 2, size.height() - 2);
    p.setPen(QPen(palette::kAccent, 1.2));
    p.setBrush(QColor(0x0B, 0x2A, 0x3E, 235));
    // A radius of half the height gives fully round ends.
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const qreal h = pill.height();
    const qreal cx = pill.center().x();
    // The three symbols are placed by offsets from the centre. The arrow's 44 px box spans cx − 22
    // to cx + 22. The macro box's right edge is at cx − 70 + h + 8, and the monitor box starts 30
    // px right of cx.
    DrawIcon(p, Icon::Macro, QRectF(cx - 70, pill.top(), h + 8, h), palette::kAccent);
    DrawIcon(p, Icon::ArrowRight, QRectF(cx - 22, pill.top(), 44, h), Qt::white);
    DrawIcon(p, Icon::Monitor, QRectF(cx + 30, pill.top(), h + 8, h), palette::kAccent);
    return canvas.Finish();
}

QImage RenderLanguageItem(const QString& name, const QString& family, bool hovered, QSize size,
                          qreal scale) {
    // A hovered band uses the hover colour with a 3 px accent bar at its left. Every band ends in
    // a faint 1 px divider inset 10 px from each side.
    Canvas canvas(size, scale, hovered ? palette::kHover : QColor(0x15, 0x1B, 0x24));
    QPainter& p = canvas.Painter();
    const QRectF band(QPointF(0, 0), QSizeF(size));
    if (hovered) {
        p.fillRect(QRectF(1, 3, 3, size.height() - 6), palette::kAccent);
    }
    p.fillRect(QRectF(10, size.height() - 1, size.width() - 20, 1), QColor(255, 255, 255, 12));
    // The label uses the given family at a fixed 13 px, white when hovered and pale grey
    // otherwise, centred in the band.
    QFont font(family);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(hovered ? QColor(Qt::white) : QColor(0xD0, 0xD8, 0xE2));
    p.drawText(band, Qt::AlignCenter, name);
    return canvas.Finish();
}

}  // namespace novu::skingen
