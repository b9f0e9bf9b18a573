#pragma once
// One print job as the print windows drive it: they choose the paper, the
// printer and the title in the preparation, then draw in the output, in
// inches from the paper's top-left corner (see Document.h for where a
// text's y and a bitmap's size fall). run() records the pages; the same
// record then goes to the printer, a file or the preview unchanged.

#include "platform/report/Document.h"

#include <QByteArray>
#include <QPageSize>

#include <functional>

namespace report {

class PrintJob {
public:
    using Step = std::function<void(PrintJob&)>;

    PrintJob();

    // Called before the first page, then to draw the pages.
    void setPreparation(Step step) { preparation_ = std::move(step); }
    void setOutput(Step step) { output_ = std::move(step); }
    // Runs the preparation and the output on a fresh first page.
    Document run();
    // The pages recorded so far.
    Document document() const;

    void setTitle(const QString& title) { title_ = title; }
    const QString& title() const { return title_; }
    void setPaper(QPageSize::PageSizeId paper);
    void setCustomPaper(double widthInches, double heightInches);
    double pageWidth() const { return paper_.width(); }
    double pageHeight() const { return paper_.height(); }
    // Position in the installed-printer list; -1 for the default printer.
    void setPrinterIndex(int index) { printerIndex_ = index; }
    int printerIndex() const { return printerIndex_; }

    // Back to the default font and pen.
    void resetPageState();
    void setFont(const QString& family, double points);
    const Font& font() const { return font_; }
    // Lines and boxes are always solid.
    void setPen(double widthPoints) { penPoints_ = widthPoints; }

    void textLeft(double x, double y, const QString& text);
    void textRight(double x, double y, const QString& text);
    void line(double x1, double y1, double x2, double y2);
    void box(double x1, double y1, double x2, double y2);
    // Pictures are refused (report::Error) when null or beyond the limits of
    // Bitmap.h; bytes also when they are not a picture file.
    void bitmap(double x, double y, const QImage& image, double scaleX, double scaleY);
    void bitmap(double x, double y, const QByteArray& picture, double scaleX, double scaleY);
    // Wraps between x and right; returns the y just below the block.
    double richText(double x, double y, double right, const QString& text);
    void newPage();
    int pageNumber() const { return int(pages_.size()); }

private:
    template <typename Kind> void add(Kind&& item)
    {
        pages_.back().items.emplace_back(std::in_place_type<std::decay_t<Kind>>, std::forward<Kind>(item));
    }

    Step preparation_;
    Step output_;
    QString title_;
    QSizeF paper_;
    int printerIndex_ = -1;
    Font font_;
    double penPoints_ = 1.0;
    std::vector<Page> pages_;
};

} // namespace report
