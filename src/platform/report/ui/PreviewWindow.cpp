#include "platform/report/ui/PreviewWindow.h"

#include "platform/report/PagedOutput.h"
#include "platform/report/ReportError.h"
#include "platform/report/Snapshot.h"
#include "platform/report/ui/PageView.h"
#include "platform/report/ui/PrintOptions.h"
#include "platform/report/ui/ToolIcons.h"
#include "platform/widgets/messages/MessageService.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>

namespace report {

namespace {

const FileFormat& snapshotFormat()
{
    return fileFormats().front();
}

// Keys typed into the zoom and page boxes; every other character would only
// be noise there.
bool reachesControl(const QString& text)
{
    static const QString kept = QStringLiteral("wWfF+-.0123456789\r\n\b");
    return text.size() == 1 && kept.contains(text[0]);
}

} // namespace

PreviewWindow::PreviewWindow(widgets::MessageService& messages, QWidget* parent, FileChooser& files)
    : QMainWindow(parent), messages_(messages), files_(files)
{
    setAttribute(Qt::WA_DeleteOnClose);

    view_ = new PageView;
    scroll_ = new QScrollArea;
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->verticalScrollBar()->setSingleStep(40);
    scroll_->horizontalScrollBar()->setSingleStep(40);
    // The keys scroll the page; the area itself takes no focus from the boxes.
    scroll_->setFocusPolicy(Qt::NoFocus);
    setCentralWidget(scroll_);

    auto* tools = new QToolBar;
    tools->setMovable(false);
    tools->setFloatable(false);
    addToolBar(tools);
    const auto action = [&](QStyle::StandardPixmap icon, const QString& hint, auto slot) {
        QAction* a = tools->addAction(style()->standardIcon(icon), hint);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    action(QStyle::SP_MediaSkipBackward, QStringLiteral("Primera página"), &PreviewWindow::firstPage);
    action(QStyle::SP_MediaSeekBackward, QStringLiteral("Página anterior"), &PreviewWindow::priorPage);
    action(QStyle::SP_MediaSeekForward, QStringLiteral("Página siguiente"), &PreviewWindow::nextPage);
    action(QStyle::SP_MediaSkipForward, QStringLiteral("Ultima página"), &PreviewWindow::lastPage);
    tools->addSeparator();
    const QColor ink = palette().color(QPalette::WindowText);
    action(QStyle::SP_ArrowUp, QStringLiteral("Aumentar zoom"), &PreviewWindow::zoomIn)
        ->setIcon(toolIcon(ToolIcon::ZoomIn, ink));
    action(QStyle::SP_ArrowDown, QStringLiteral("Disminuir zoom"), &PreviewWindow::zoomOut)
        ->setIcon(toolIcon(ToolIcon::ZoomOut, ink));
    tools->addWidget(new QLabel(QStringLiteral(" Zoom: ")));
    zoomBox_ = new QSpinBox;
    zoomBox_->setObjectName(QStringLiteral("zoom"));
    zoomBox_->setRange(minZoom, maxZoom);
    zoomBox_->setSingleStep(zoomStep);
    zoomBox_->setSuffix(QStringLiteral("%"));
    zoomBox_->setValue(zoom_);
    zoomBox_->setKeyboardTracking(false);
    zoomBox_->setAlignment(Qt::AlignRight);
    tools->addWidget(zoomBox_);
    connect(zoomBox_, &QSpinBox::valueChanged, this, &PreviewWindow::setZoom);
    tools->addSeparator();
    tools->addWidget(new QLabel(QStringLiteral(" Pág. ")));
    pageBox_ = new QLineEdit;
    pageBox_->setObjectName(QStringLiteral("pagina"));
    pageBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), pageBox_));
    pageBox_->setMaxLength(5);
    pageBox_->setFixedWidth(pageBox_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    pageBox_->setAlignment(Qt::AlignRight);
    tools->addWidget(pageBox_);
    connect(pageBox_, &QLineEdit::editingFinished, this, &PreviewWindow::pageTyped);
    pageCount_ = new QLabel;
    pageCount_->setObjectName(QStringLiteral("paginas"));
    tools->addWidget(pageCount_);
    tools->addSeparator();
    action(QStyle::SP_DialogYesButton, QStringLiteral("Imprimir reporte"), &PreviewWindow::print)
        ->setIcon(toolIcon(ToolIcon::Printer, ink));
    action(QStyle::SP_DialogOpenButton, QStringLiteral("Imprimir reporte"), &PreviewWindow::open)
        ->setObjectName(QStringLiteral("abrir"));
    action(QStyle::SP_DialogSaveButton, QStringLiteral("Guardar vista previa"), &PreviewWindow::save);
    tools->addSeparator();
    action(QStyle::SP_DialogCloseButton, QStringLiteral("Cerrar"), &QWidget::close);

    status_ = new QLabel;
    statusBar()->addWidget(status_, 1);

    qApp->installEventFilter(this);
    refresh();
}

PreviewWindow::~PreviewWindow()
{
    // Destroying the children takes the focus from the page and zoom boxes,
    // whose editingFinished would otherwise reach this half-destroyed window.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

void PreviewWindow::showDocument(Document document)
{
    document_ = std::move(document);
    page_ = document_.pages.empty() ? 0 : 1;
    refresh();
    scroll_->verticalScrollBar()->setValue(0);
    pageBox_->setFocus();
}

bool PreviewWindow::openFile(const QString& path)
{
    Document opened;
    try {
        opened = openSnapshot(path);
    } catch (const Error& refusal) {
        messages_.error(windowTitle(), refusal.message());
        return false;
    }
    showDocument(std::move(opened));
    setWindowTitle(QApplication::applicationDisplayName() + QStringLiteral(" - [ ") + QFileInfo(path).fileName()
                   + QStringLiteral(" ]"));
    return true;
}

void PreviewWindow::zoomOut()
{
    if (zoom_ > minZoom)
        setZoom(zoom_ - zoomStep);
}

void PreviewWindow::setZoom(int percent)
{
    const int rounded = (percent + zoomStep / 2) / zoomStep * zoomStep;
    zoom_ = std::clamp(rounded, minZoom, maxZoom);
    refresh();
}

void PreviewWindow::goToPage(int page)
{
    if (document_.pages.empty())
        return;
    page_ = std::clamp(page, 1, pageCount());
    refresh();
}

void PreviewWindow::refresh()
{
    const Page* page = page_ > 0 ? &document_.pages[std::size_t(page_ - 1)] : nullptr;
    view_->show(page, document_.paperInches, zoom_);
    {
        const QSignalBlocker quiet(zoomBox_);
        zoomBox_->setValue(zoom_);
    }
    pageBox_->setText(QString::number(page_));
    pageCount_->setText(QStringLiteral("de ") + QString::number(pageCount()) + u' ');
    status_->setText(document_.title);
}

void PreviewWindow::pageTyped()
{
    bool number = false;
    const int typed = pageBox_->text().toInt(&number);
    if (number && typed >= 1 && typed <= pageCount() && typed != page_)
        goToPage(typed);
    else
        pageBox_->setText(QString::number(page_));
}

void PreviewWindow::print()
{
    if (document_.pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    choosePrinter(printer, -1);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    dialog.setFromTo(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        report::print(document_, printer);
    } catch (const Error& refusal) {
        messages_.error(windowTitle(), refusal.message());
    }
}

void PreviewWindow::open()
{
    const QString path = files_.openFile(this, QStringLiteral("Abrir vista previa"), {snapshotFormat().filter()});
    if (!path.isEmpty())
        openFile(path);
}

void PreviewWindow::save()
{
    QString filter = snapshotFormat().filter();
    const QString path = files_.saveFile(this, QStringLiteral("Guardar vista previa"), {filter}, filter);
    if (path.trimmed().isEmpty())
        return;
    try {
        saveSnapshot(document_, fileNameFor(path, snapshotFormat()));
    } catch (const Error& refusal) {
        messages_.error(windowTitle(), refusal.message());
    }
}

bool PreviewWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this)
        return handleKey(static_cast<QKeyEvent&>(*event));
    return QMainWindow::eventFilter(watched, event);
}

void PreviewWindow::scrollVertically(int step, bool turnPages)
{
    QScrollBar& bar = *scroll_->verticalScrollBar();
    if (step < 0 && bar.value() == bar.minimum()) {
        if (turnPages && page_ > 1) {
            priorPage();
            bar.setValue(bar.maximum());
        }
        return;
    }
    if (step > 0 && bar.value() == bar.maximum()) {
        if (turnPages && page_ < pageCount()) {
            nextPage();
            bar.setValue(bar.minimum());
        }
        return;
    }
    bar.setValue(bar.value() + step);
}

// Taken before the focused control sees the key, so the page moves from
// wherever the focus is.
bool PreviewWindow::handleKey(QKeyEvent& key)
{
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    const bool plainOrCtrl = mods == Qt::NoModifier || mods == Qt::ControlModifier;
    QScrollBar& vertical = *scroll_->verticalScrollBar();
    QScrollBar& horizontal = *scroll_->horizontalScrollBar();
    switch (key.key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        if (!plainOrCtrl)
            return false;
        const bool window = key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown;
        const int size = window ? scroll_->viewport()->height() : vertical.singleStep();
        const bool up = key.key() == Qt::Key_PageUp || key.key() == Qt::Key_Up;
        scrollVertically(up ? -size : size, true);
        return true;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
        if (!plainOrCtrl)
            return false;
        vertical.setValue(key.key() == Qt::Key_Home ? vertical.minimum() : vertical.maximum());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        int size = 0;
        if (mods == Qt::ControlModifier)
            size = horizontal.singleStep();
        else if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
            size = scroll_->viewport()->width();
        else
            return false;
        horizontal.setValue(horizontal.value() + (key.key() == Qt::Key_Left ? -size : size));
        return true;
    }
    case Qt::Key_Escape:
        close();
        return true;
    default:
        break;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key.text();
    if (text.size() != 1 || !text[0].isPrint())
        return false; // Tab, Enter, the function keys: the controls' own
    switch (text[0].unicode()) {
    case u'x': close(); return true;
    case u'e': case u'E': lastPage(); return true;
    case u'n': case u'N': nextPage(); return true;
    case u'p': case u'P': priorPage(); return true;
    default: return !reachesControl(text);
    }
}

} // namespace report
