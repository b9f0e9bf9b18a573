#pragma once
// The preview of a print job: its pages one at a time as they print, with
// zoom, page moves, printing on a chosen printer, and opening and saving
// page snapshots. Most of it is worked from the keyboard (see handleKey).

#include "platform/report/Document.h"
#include "platform/report/ui/FileChooser.h"

#include <QMainWindow>

class QLabel;
class QLineEdit;
class QScrollArea;
class QSpinBox;

namespace widgets {
class MessageService;
}

namespace report {

class PageView;

class PreviewWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int minZoom = 10;
    static constexpr int maxZoom = 100;
    static constexpr int zoomStep = 10;

    explicit PreviewWindow(widgets::MessageService& messages, QWidget* parent = nullptr,
                           FileChooser& files = dialogFileChooser());
    ~PreviewWindow() override;

    // Shows the job's pages from the first.
    void showDocument(Document document);
    // A saved snapshot; a damaged one is refused with its message and the
    // pages shown stay. True when opened.
    bool openFile(const QString& path);

    const Document& document() const { return document_; }
    int page() const { return page_; } // from 1; 0 without pages
    int pageCount() const { return int(document_.pages.size()); }
    int zoom() const { return zoom_; }

    void firstPage() { goToPage(1); }
    void priorPage() { goToPage(page_ - 1); }
    void nextPage() { goToPage(page_ + 1); }
    void lastPage() { goToPage(pageCount()); }
    void zoomIn() { setZoom(zoom_ + zoomStep); }
    void zoomOut();
    void setZoom(int percent);
    void print();
    void open();
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void goToPage(int page);
    void refresh();
    void pageTyped();
    bool handleKey(QKeyEvent& key);
    // Moves the view by step pixels, turning the page at either end.
    void scrollVertically(int step, bool turnPages);

    widgets::MessageService& messages_;
    FileChooser& files_;
    Document document_;
    int page_ = 0;
    int zoom_ = maxZoom;

    QScrollArea* scroll_;
    PageView* view_;
    QSpinBox* zoomBox_;
    QLineEdit* pageBox_;
    QLabel* pageCount_;
    QLabel* status_;
};

} // namespace report
