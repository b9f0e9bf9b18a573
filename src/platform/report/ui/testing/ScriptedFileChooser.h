#pragma once
// The file dialogs of window tests: each answers with the file (and filter)
// queued for it and keeps what it was asked.

#include "platform/report/ui/FileChooser.h"

#include <QString>
#include <QStringList>

namespace report::testing {

class ScriptedFileChooser final : public FileChooser {
public:
    QString answer;          // the file chosen; empty cancels
    QString answerFilter;    // the filter left chosen; empty keeps the offered one
    QStringList askedFilters;
    QString offeredFilter;

    QString openFile(QWidget*, const QString&, const QStringList& filters) override
    {
        askedFilters = filters;
        return answer;
    }
    QString saveFile(QWidget*, const QString&, const QStringList& filters, QString& selectedFilter) override
    {
        askedFilters = filters;
        offeredFilter = selectedFilter;
        if (!answerFilter.isEmpty())
            selectedFilter = answerFilter;
        return answer;
    }
};

} // namespace report::testing
