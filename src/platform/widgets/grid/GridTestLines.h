#pragma once
// The invoice lines the grid tests show: an in-memory record set with codes,
// a description, amounts, an S/N mark and a one-letter kind.

#include "platform/amount/Amount.h"
#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/GridColumn.h"

namespace grid::testing {

using dataset::FieldType;

// Colombian workstation: decimal comma, thousands dot.
inline const NumberSeparators colombia{u',', u'.'};

inline Amount amount(const char* text) { return Amount::fromString(QString::fromLatin1(text)).value(); }

inline dataset::FieldDef fieldDef(const char* name, FieldType type, int size = 0, const char* format = "")
{
    dataset::FieldDef def;
    def.name = QString::fromLatin1(name);
    def.type = type;
    def.size = size;
    def.displayFormat = QString::fromLatin1(format);
    return def;
}

inline GridColumn column(const char* field, const QString& title = {}, bool readOnly = false)
{
    GridColumn c(QString::fromLatin1(field), title);
    c.readOnly = readOnly;
    return c;
}

class Lines {
public:
    Lines()
    {
        set.setObjectName(QStringLiteral("Lineas"));
        set.defineField(fieldDef("CODIGO", FieldType::Text, 6));
        set.defineField(fieldDef("DESCRIPCION", FieldType::Text, 30));
        set.defineField(fieldDef("CANTIDAD", FieldType::Amount, 0, "#,##0.00"));
        set.defineField(fieldDef("TOTAL", FieldType::Amount, 0, "#,##0.00"));
        set.defineField(fieldDef("ANULADO", FieldType::FixedText, 1));
        set.defineField(fieldDef("TIPO", FieldType::FixedText, 1));
        set.addAggregate(QStringLiteral("SUMA_TOTAL"), QStringLiteral("SUM(TOTAL)"), QStringLiteral("#,##0.00"));
        set.createDataSet();
    }

    void add(const QString& code, const QString& description, const char* quantity, const char* total)
    {
        set.append();
        set[u"CODIGO"].setText(code);
        set[u"DESCRIPCION"].setText(description);
        set[u"CANTIDAD"].setAmount(amount(quantity));
        set[u"TOTAL"].setAmount(amount(total));
        set[u"ANULADO"].setText(QStringLiteral("N"));
        set.post();
    }

    dataset::RecordSet set;
};

} // namespace grid::testing
