#include "masters/terceros/ReglasTercero.h"

#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <algorithm>

namespace terceros {

namespace {

const QString contabilidad = QStringLiteral("CONTABILIDAD");
const QString categoria = QStringLiteral("TERCEROS");

const QString marqueProveedor = QStringLiteral(R"sql(
    update terceros
       set terc_prov = 'S'
     where terc_nit = :NIT)sql");

const QString inserteProveedor = QStringLiteral(R"sql(
    insert into proveedores (terc_nit, grpr_cod, prov_simplificado)
    values (:NIT, :GRUPO, 'N'))sql");

constexpr int digitosNit = 15;

QString texto(const dataset::RecordSet& s, QStringView campo) { return s.field(campo).asText(); }

} // namespace

ReglasNit ReglasNit::lea(Tfdm& dm)
{
    // Only an exact "NO" restricts: an absent or other value allows.
    const auto es_no = [&](const char* propiedad) {
        return dm.configuracion(contabilidad, categoria, QString::fromLatin1(propiedad)) == QLatin1String("NO");
    };
    ReglasNit r;
    r.solo_digitos = es_no("PERMITIR LETRAS Y CARACTERES ADICIONALES EN NIT");
    r.dv_modificable = !es_no("PERMITIR MODIFICAR DIGITO DE VERIFICACION DEL NIT");
    return r;
}

QString ReglasNit::mascara() const
{
    return solo_digitos ? QStringLiteral("999999999999999;0; ") : QString();
}

bool ReglasNit::rechaza(const QString& nit) const
{
    if (!solo_digitos)
        return false;
    if (nit.size() > digitosNit)
        return true;
    return std::any_of(nit.begin(), nit.end(), [](QChar c) { return c < u'0' || c > u'9'; });
}

QString nit_no_valido() { return QStringLiteral("El NIT solo puede tener dígitos, sin puntos ni guiones."); }
QString falta_nit() { return QStringLiteral("Falta ingresar el NIT o identificación del tercero."); }
QString falta_tipo() { return QStringLiteral("Falta ingresar el tipo de documento."); }
QString falta_nombre() { return QStringLiteral("Falta ingresar el nombre del tercero."); }

QString nombre_compuesto(const QString& apellido1, const QString& apellido2, const QString& nombre1,
                         const QString& nombre2)
{
    return apellido1 + u' ' + apellido2 + u' ' + nombre1 + u' ' + nombre2;
}

QString nombre_de_partes(const QString& apellido1, const QString& apellido2, const QString& nombre1,
                         const QString& nombre2)
{
    QString nombre;
    for (const QString* parte : {&apellido1, &apellido2, &nombre1})
        if (!parte->isEmpty())
            nombre += *parte + u' ';
    if (!nombre2.isEmpty())
        nombre += nombre2;
    return nombre;
}

void componga_nombre(dataset::RecordSet& tercero)
{
    if (texto(tercero, u"TERC_TIPOID") == personaJuridica)
        return;
    tercero.field(u"TERC_NOM").setText(nombre_compuesto(texto(tercero, u"TERC_APELLIDO1"), texto(tercero, u"TERC_APELLIDO2"),
                                                        texto(tercero, u"TERC_NOMBRE1"), texto(tercero, u"TERC_NOMBRE2")));
}

std::optional<QString> falta_dato(const dataset::RecordSet& tercero, bool con_nit)
{
    if (con_nit && texto(tercero, u"TERC_NIT").trimmed().isEmpty())
        return falta_nit();
    if (texto(tercero, u"TERC_TIPOID").trimmed().isEmpty())
        return falta_tipo();
    // A name of blanks only (a natural person with no part typed) is no name.
    if (texto(tercero, u"TERC_NOM").trimmed().isEmpty())
        return falta_nombre();
    return std::nullopt;
}

void valores_iniciales(dataset::RecordSet& tercero, bool proveedor, const QString& ciudad)
{
    for (const char* campo : {"TERC_CLIE", "TERC_EMPL", "TERC_EXENTO"})
        tercero.field(QString::fromLatin1(campo)).setText(QStringLiteral("N"));
    tercero.field(u"TERC_PROV").setText(proveedor ? QStringLiteral("S") : QStringLiteral("N"));
    tercero.field(u"TERC_TIPOID").setText(personaJuridica);
    tercero.field(u"TERC_ESTADO").setText(QStringLiteral("S"));
    if (!ciudad.isEmpty())
        tercero.field(u"CIUD_COD").setText(ciudad);
}

void valores_proveedor(dataset::RecordSet& proveedor, const QString& nit, const QString& grupo)
{
    proveedor.field(u"GRPR_COD").setText(grupo);
    // The code is narrower than a NIT with letters may be.
    dataset::Field& codigo = proveedor.field(u"PROV_COD");
    codigo.setText(codigo.size() > 0 ? nit.left(codigo.size()) : nit);
    for (const char* campo : {"PROV_RETEFTE", "PROV_RTEIVA", "PROV_RTEICA"})
        proveedor.field(QString::fromLatin1(campo)).setInt(0);
    proveedor.field(u"PROV_SIMPLIFICADO").setText(QStringLiteral("N"));
}

void marque_como_proveedor(Tfdm& dm, const QString& nit, const QString& grupo)
{
    db::Transaction tr(*dm.compania());
    db::execute(tr, marqueProveedor, {{QStringLiteral("NIT"), nit}});
    db::execute(tr, inserteProveedor, {{QStringLiteral("NIT"), nit}, {QStringLiteral("GRUPO"), grupo}});
    tr.commit();
}

} // namespace terceros
