#include "purchasing/Tfdmcmp.h"

using dataset::FieldDef;
using dataset::FieldKind;
using dataset::FieldType;

Tfdmcmp::Tfdmcmp(QObject* parent) : QObject(parent)
{
    Csugerido = new dataset::RecordSet(this);
    Csugerido->setObjectName(QStringLiteral("Csugerido"));
    Csugerido->defineField({QStringLiteral("Articulo"), FieldType::Text, FieldKind::Data, 15});
    Csugerido->defineField({QStringLiteral("Bodega"), FieldType::Text, FieldKind::Data, 2});
    Csugerido->defineField({QStringLiteral("Sugerido"), FieldType::Amount});
    Csugerido->defineField({QStringLiteral("Unidad"), FieldType::Text, FieldKind::Data, 8});
}

void Tfdmcmp::cree_sugerido()
{
    Csugerido->createDataSet();
    sugerido_pendiente = false;
}
