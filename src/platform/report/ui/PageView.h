#pragma once
// One recorded page on screen as on the desk: white paper with a shadow on
// a grey margin, drawn at the zoom's size by the same painter as the
// printer's.

#include "platform/report/Document.h"

#include <QWidget>

namespace report {

class PageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int shadow = 2;          // pixels
    static constexpr double marginShare = 0.05; // of the page's width

    explicit PageView(QWidget* parent = nullptr);

    // page may be null (an empty document); it must outlive the view's use.
    void show(const Page* page, QSizeF paperInches, int zoomPercent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double dotsPerInch() const;
    QSize paperPixels() const;
    int margin() const;

    const Page* page_ = nullptr;
    QSizeF paper_{8.5, 11.0};
    int zoom_ = 100;
};

} // namespace report
