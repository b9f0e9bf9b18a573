#pragma once
// Display of amounts with the workstation's separators, which every caller
// passes in: nothing here holds formatting state.

#include "platform/amount/Amount.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringView>

struct NumberSeparators {
    QChar decimal = u'.';
    // A null group character means digits are never grouped.
    QChar group = u',';

    static NumberSeparators fromLocale(const QLocale& locale);

    friend bool operator==(const NumberSeparators&, const NumberSeparators&) = default;
};

// Display patterns as the clerks know them: '0' a forced digit, '#' an
// optional one, ',' anywhere turns on thousands grouping, the first '.' marks
// the decimals, text in quotes and any other character are printed as they
// stand ('%' too: the value is never multiplied by 100). Up to three sections
// separated by ';' serve positive, negative (printed without a minus) and
// zero values; without a negative section a minus leads the text. An empty
// pattern means "0.####".
// The value is rounded half away from zero to the pattern's decimals, as
// displays always did; a value that shows as zero shows no minus.
QString formatAmount(Amount value, QStringView pattern, const NumberSeparators& separators);
