#include "platform/report/TextOutput.h"

#include "platform/report/PagePainter.h"
#include "platform/report/SaveWhole.h"

#include <QTextDocument>

#include <cmath>
#include <utility>

namespace report {
namespace {

int column(double x) { return int(std::lround(x * textColumnsPerInch)); }
int row(double y) { return int(std::lround(y * textLinesPerInch)); }

class Grid {
public:
    Grid(int columns, int rows) : columns_(columns), lines_(rows, QString(columns, QLatin1Char(' '))) {}

    void write(int line, int first, const QString& text)
    {
        if (line < 0 || line >= int(lines_.size()))
            return;
        for (int index = 0; index < text.size(); ++index) {
            const int at = first + index;
            if (at >= 0 && at < columns_)
                lines_[line][at] = text[index];
        }
    }
    void dashes(int line, int first, int last)
    {
        if (line < 0 || line >= int(lines_.size()))
            return;
        for (int at = qMax(first, 0); at < qMin(last, columns_); ++at)
            if (lines_[line][at] == QLatin1Char(' '))
                lines_[line][at] = QLatin1Char('-');
    }
    QString text() const
    {
        QStringList trimmed;
        for (const QString& line : lines_) {
            qsizetype end = line.size();
            while (end > 0 && line[end - 1] == QLatin1Char(' '))
                --end;
            trimmed.append(line.left(end));
        }
        while (!trimmed.isEmpty() && trimmed.last().isEmpty())
            trimmed.removeLast();
        return trimmed.join(QStringLiteral("\r\n"));
    }

private:
    int columns_;
    std::vector<QString> lines_;
};

// Greedy word wrap; a word longer than the width is cut.
QStringList wrap(const QString& paragraph, int width)
{
    QStringList lines;
    QString current;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        QString rest = word;
        while (rest.size() > width) {
            if (!current.isEmpty())
                lines.append(std::exchange(current, QString()));
            lines.append(rest.left(width));
            rest = rest.mid(width);
        }
        if (rest.isEmpty())
            continue;
        if (!current.isEmpty() && current.size() + 1 + rest.size() > width)
            lines.append(std::exchange(current, QString()));
        current += (current.isEmpty() ? QString() : QStringLiteral(" ")) + rest;
    }
    if (!current.isEmpty() || lines.isEmpty())
        lines.append(current);
    return lines;
}

struct ItemWriter {
    Grid& grid;

    void operator()(const TextItem& item) const
    {
        const int edge = column(item.at.x());
        const int first = item.edge == Edge::Left ? edge : edge - int(item.text.size());
        grid.write(row(item.at.y()), first, item.text);
    }
    void operator()(const LineItem& item) const
    {
        if (row(item.from.y()) != row(item.to.y()))
            return;
        const double left = qMin(item.from.x(), item.to.x());
        const double right = qMax(item.from.x(), item.to.x());
        grid.dashes(row(item.from.y()), column(left), column(right));
    }
    void operator()(const BoxItem&) const {}
    void operator()(const BitmapItem&) const {}
    void operator()(const RichTextItem& item) const
    {
        const int first = column(item.at.x());
        const int width = qMax(1, column(item.right) - first);
        int line = row(item.at.y());
        const QString plain = layoutRichText(item)->toPlainText();
        for (const QString& paragraph : plain.split(QLatin1Char('\n')))
            for (const QString& text : wrap(paragraph, width))
                grid.write(line++, first, text);
    }
};

} // namespace

QString plainText(const Document& document)
{
    const int columns = int(std::floor(document.paperInches.width() * textColumnsPerInch + 1e-6));
    const int rows = int(std::floor(document.paperInches.height() * textLinesPerInch + 1e-6));
    QString text;
    for (const Page& page : document.pages) {
        Grid grid(columns, rows);
        for (const Item& item : page.items)
            std::visit(ItemWriter{grid}, item);
        text += grid.text() + QStringLiteral("\r\n\f");
    }
    return text;
}

void writePlainText(const Document& document, const QString& path)
{
    saveWhole(path, plainText(document).toUtf8());
}

} // namespace report
