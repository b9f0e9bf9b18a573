#include "platform/report/ui/FileChooser.h"

#include <QFileDialog>

namespace report {

QString DialogFileChooser::openFile(QWidget* parent, const QString& caption, const QStringList& filters)
{
    return QFileDialog::getOpenFileName(parent, caption, {}, filters.join(QStringLiteral(";;")));
}

QString DialogFileChooser::saveFile(QWidget* parent, const QString& caption, const QStringList& filters,
                                    QString& selectedFilter)
{
    return QFileDialog::getSaveFileName(parent, caption, {}, filters.join(QStringLiteral(";;")), &selectedFilter);
}

FileChooser& dialogFileChooser()
{
    static DialogFileChooser chooser;
    return chooser;
}

} // namespace report
