#include "printing/formats/RegistrosFormato.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

const QString sql_formato = QStringLiteral("SELECT * FROM FORMATOS WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFIJO");
const QString sql_datos = QStringLiteral(R"sql(
    SELECT * FROM FORMATO_DATOS
     WHERE TIDO_COD = :TIDO_COD AND PREF_PRE = :PREF_PRE
     ORDER BY DAFO_ITEM)sql");
const QString sql_lineas = QStringLiteral(R"sql(
    SELECT * FROM FORMATO_LINEAS
     WHERE TIDO_COD = :TIDO_COD AND PREF_PRE = :PREF_PRE
     ORDER BY FOLI_ITEM)sql");
const QString sql_tipos = QStringLiteral(R"sql(
    SELECT TIDO_COD, TIDO_NOMLARGO
      FROM TIPO_DOCUMENTO
     WHERE TIDO_MODULO = 'COMPRAS'
     ORDER BY TIDO_COD)sql");
const QString sql_maximo_linea = QStringLiteral(
    "SELECT MAX(FOLI_ITEM) FROM FORMATO_LINEAS WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFIJO");
const QString sql_maximo_dato = QStringLiteral(
    "SELECT MAX(DAFO_ITEM) FROM FORMATO_DATOS WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFIJO");

const QString no = QStringLiteral("N");

// The format's font as it is now: an item keeps it when the format's
// changes later.
void copie_fuente(const dataset::RecordSet& formato, dataset::RecordSet& item, QStringView fuente, QStringView tamano)
{
    item.field(fuente).setValue(formato.field(u"FORM_FONT").value());
    item.field(tamano).setValue(formato.field(u"FORM_FSIZE").value());
}

} // namespace

RegistrosFormato::RegistrosFormato(Contexto& contexto, QObject* parent)
    : QObject(parent)
    , CFormato(contexto.dm.compania(), sql_formato)
    , CDatos(contexto.dm.compania(), sql_datos)
    , CLineas(contexto.dm.compania(), sql_lineas)
    , CTipos(contexto.dm.compania(), sql_tipos)
    , c_(contexto)
{
    const std::pair<dataset::RecordSet*, const char*> nombres[] = {
        {&CFormato, "CFormato"}, {&CDatos, "CDatos"}, {&CLineas, "CLineas"}, {&CTipos, "CTipos"}};
    for (const auto& [registros, nombre] : nombres)
        registros->setObjectName(QString::fromLatin1(nombre));
    CFormato.setSourceName(QStringLiteral("QFormatos"));
    CDatos.setSourceName(QStringLiteral("QFormato_datos"));
    CLineas.setSourceName(QStringLiteral("QFormato_lineas"));
    CFormato.setUpdateTable(QStringLiteral("FORMATOS"));
    CDatos.setUpdateTable(QStringLiteral("FORMATO_DATOS"));
    CLineas.setUpdateTable(QStringLiteral("FORMATO_LINEAS"));
    CFormato.setKeyFields({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")});
    CDatos.setKeyFields({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE"), QStringLiteral("DAFO_DATO")});
    CLineas.setKeyFields({QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE"), QStringLiteral("FOLI_ITEM")});
    const QStringList llave = {QStringLiteral("TIDO_COD"), QStringLiteral("PREF_PRE")};
    CFormato.addDetail(&CDatos, llave, llave);
    CFormato.addDetail(&CLineas, llave, llave);
    CFormato.setCascadeDeletes(true);

    CDatos.onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"DAFO_ITEM").setInt(++ultimoDato_);
        s.field(u"DAFO_INI").setInt(1);
        copie_fuente(CFormato, s, u"DAFO_FONT", u"DAFO_FSIZE");
        s.field(u"DAFO_REPITE").setText(no);
        s.field(u"DAFO_IMPRIME").setText(QStringLiteral("S"));
        s.field(u"DAFO_LIQUIDA").setText(no);
    });
    CLineas.onNewRecord.add([this](dataset::RecordSet& s) {
        s.field(u"FOLI_TIPO").setText(QStringLiteral("T"));
        s.field(u"FOLI_ITEM").setInt(++ultimaLinea_);
        copie_fuente(CFormato, s, u"FOLI_FONT", u"FOLI_FSIZE");
        s.field(u"FOLI_LIQUIDA").setText(no);
    });
}

QList<dataset::RecordSet*> RegistrosFormato::conjuntos() { return {&CFormato, &CDatos, &CLineas, &CTipos}; }

void RegistrosFormato::abra_nuevo()
{
    CTipos.open();
    CFormato.setParam(QStringLiteral("TIPO"), -1);
    CFormato.setParam(QStringLiteral("PREFIJO"), QString());
    CFormato.open();
    ultimoDato_ = 0;
    ultimaLinea_ = 0;
    CFormato.append();
    CFormato.field(u"FORM_PAGINAS").setText(no);
}

bool RegistrosFormato::abra(int tipo, const QString& prefijo)
{
    CTipos.open();
    CFormato.setParam(QStringLiteral("TIPO"), tipo);
    CFormato.setParam(QStringLiteral("PREFIJO"), prefijo);
    CFormato.open();
    if (CFormato.isEmpty())
        return false;
    ultimaLinea_ = maximo(sql_maximo_linea, tipo, prefijo);
    ultimoDato_ = maximo(sql_maximo_dato, tipo, prefijo);
    CFormato.edit();
    return true;
}

int RegistrosFormato::maximo(const QString& sql, int tipo, const QString& prefijo) const
{
    db::Transaction tr(*c_.dm.compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, sql, {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("PREFIJO"), prefijo}});
    return fila && !(*fila)[0].isNull() ? static_cast<int>((*fila)[0].toInt()) : 0;
}

bool RegistrosFormato::grabe()
{
    CDatos.checkBrowseOrPost();
    CLineas.checkBrowseOrPost();
    CFormato.checkBrowseOrPost();
    return CFormato.applyUpdates() == 0;
}

void RegistrosFormato::descarte()
{
    for (dataset::RecordSet* s : {&CDatos, &CLineas, &CFormato})
        if (s->isActive())
            s->cancel();
    if (CFormato.isActive())
        CFormato.cancelUpdates();
}
