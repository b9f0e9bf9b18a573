#pragma once
// The pages of a print job as a display list: every item keeps the position
// it was given, in inches from the paper's top-left corner, so one recorded
// job paints identical pages on a printer, a PDF file, the preview or a
// saved snapshot.
//
// Conventions shared by every item and every output:
// - The y of a text is the TOP of its line: the baseline lies one font ascent
//   below it. A rich-text block and a bitmap also start with their top at y.
// - A bitmap's natural size (scale 1) is its pixel size at 96 dots per inch,
//   whatever resolution its file declares.
// - Pen widths are in points (1/72 inch); font sizes in points.

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <variant>
#include <vector>

namespace report {

inline constexpr double bitmapDotsPerInch = 96.0;

struct Font {
    QString family;
    double points = 10.0;
    bool operator==(const Font&) const = default;
};

enum class Edge : quint8 { Left = 0, Right = 1 };

struct TextItem {
    QPointF at;      // left (or right) edge and top of the line
    Edge edge = Edge::Left;
    Font font;
    QString text;
};

struct LineItem {
    QPointF from;
    QPointF to;
    double penPoints = 1.0;
};

struct BoxItem {
    QPointF corner;
    QPointF opposite;
    double penPoints = 1.0;
};

struct BitmapItem {
    QPointF at;      // top-left corner
    QImage image;
    double scaleX = 1.0;
    double scaleY = 1.0;

    QSizeF sizeInches() const
    {
        return {image.width() / bitmapDotsPerInch * scaleX, image.height() / bitmapDotsPerInch * scaleY};
    }
};

// Rich text (HTML, or plain text taken as is) wrapped between at.x() and
// right, its first line's top at at.y(); printed whole, however long.
struct RichTextItem {
    QPointF at;
    double right = 0.0;
    Font font;
    QString text;
};

using Item = std::variant<TextItem, LineItem, BoxItem, BitmapItem, RichTextItem>;

struct Page {
    std::vector<Item> items;
};

struct Document {
    QString title;
    QSizeF paperInches{8.5, 11.0};
    std::vector<Page> pages;
};

} // namespace report
