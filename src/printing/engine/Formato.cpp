#include "printing/engine/Formato.h"

#include "printing/engine/Valores.h"
#include "platform/db/Statement.h"

namespace impresion {

namespace {

bool si(const db::Value& v) { return texto(v).trimmed() == u"S"; }

} // namespace

std::optional<Formato> lea_formato(db::Transaction& tr, int tipo, const QString& prefijo)
{
    const db::Bindings clave{{QStringLiteral("TIPO"), tipo}, {QStringLiteral("PREF"), prefijo}};
    const auto fila = db::queryOne(tr,
        QStringLiteral("SELECT FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA, FORM_FONT, FORM_FSIZE, "
                       "FORM_PAPELAN, FORM_PAPELAL FROM FORMATOS WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREF"),
        clave);
    if (!fila)
        return std::nullopt;
    Formato f;
    f.tipo = tipo;
    f.prefijo = prefijo;
    f.impresora = texto((*fila)[0]).trimmed();
    f.nroitems = entero((*fila)[1]);
    f.paginas = si((*fila)[2]);
    f.entrelinea = entero((*fila)[3]).value_or(0);
    f.font = texto((*fila)[4]).trimmed();
    f.fsize = entero((*fila)[5]);
    f.papel_ancho = monto((*fila)[6]);
    f.papel_alto = monto((*fila)[7]);

    for (const db::Row& r : db::queryAll(tr,
             QStringLiteral("SELECT DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_INI, DAFO_LONG, DAFO_FORMATO, "
                            "DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR FROM FORMATO_DATOS "
                            "WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREF ORDER BY DAFO_ITEM, DAFO_DATO"),
             clave)) {
        DatoFormato d;
        d.dato = texto(r[0]).trimmed();
        d.imprime = si(r[1]);
        d.posx = entero(r[2]).value_or(0);
        d.posy = entero(r[3]).value_or(0);
        d.ini = entero(r[4]).value_or(1);
        d.largo = entero(r[5]);
        d.formato = texto(r[6]).trimmed();
        d.repite = si(r[7]);
        d.font = texto(r[8]).trimmed();
        d.fsize = entero(r[9]);
        d.liquida = si(r[10]);
        d.posyvar = si(r[11]);
        f.datos.push_back(std::move(d));
    }

    for (const db::Row& r : db::queryAll(tr,
             QStringLiteral("SELECT FOLI_TIPO, FOLI_POSX, FOLI_POSY, FOLI_X, FOLI_Y, FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, "
                            "FOLI_LIQUIDA, FOLI_IMAGEN FROM FORMATO_LINEAS "
                            "WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREF ORDER BY FOLI_ITEM"),
             clave)) {
        LineaFormato l;
        const QString t = texto(r[0]).trimmed();
        l.tipo = t.isEmpty() ? QChar(u'T') : t.at(0);
        l.posx = entero(r[1]).value_or(0);
        l.posy = entero(r[2]).value_or(0);
        l.x = entero(r[3]).value_or(0);
        l.y = entero(r[4]).value_or(0);
        l.cadena = texto(r[5]);
        l.font = texto(r[6]).trimmed();
        l.fsize = entero(r[7]);
        l.liquida = si(r[8]);
        if (r[9].kind() == db::Value::Kind::Bytes)
            l.imagen = r[9].toBytes();
        f.lineas.push_back(std::move(l));
    }
    return f;
}

} // namespace impresion
