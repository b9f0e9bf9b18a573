#pragma once
// The file dialogs of the print windows, behind an interface so that a test
// can answer them as the clerk would.

#include <QString>
#include <QStringList>

class QWidget;

namespace report {

class FileChooser {
public:
    virtual ~FileChooser() = default;
    // The chosen file, or empty when cancelled. filters: "name (*.ext)".
    virtual QString openFile(QWidget* parent, const QString& caption, const QStringList& filters) = 0;
    // selectedFilter comes in as the filter to preselect and goes out as the
    // one the user left chosen.
    virtual QString saveFile(QWidget* parent, const QString& caption, const QStringList& filters,
                             QString& selectedFilter) = 0;
};

// Qt's own file dialogs.
class DialogFileChooser final : public FileChooser {
public:
    QString openFile(QWidget* parent, const QString& caption, const QStringList& filters) override;
    QString saveFile(QWidget* parent, const QString& caption, const QStringList& filters,
                     QString& selectedFilter) override;
};

// The one the windows use unless told otherwise.
FileChooser& dialogFileChooser();

} // namespace report
