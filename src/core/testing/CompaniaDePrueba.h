#pragma once
// A company database copied from the template with the few master rows that
// documents need (a warehouse, a supplier, a prefix for every numbered type,
// an accounting voucher prefix), and a way to store a bare document header
// of every audited or numbered type.

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <optional>

namespace core::prueba {

struct Documento {
    int tipo;
    const char* tabla;
    const char* id;     // identifier column
    const char* numero; // number column
    const char* insercion; // binds :ID, :PREF, :NUM, :USUARIO
};

inline constexpr int numerados[] = {21, 22, 23, 24, 25, 53, 62};

inline const Documento documentos[] = {
    {21, "FACTURAS_COMPRA", "FACO_ID", "FACO_NUMERO",
     "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, "
     "FACO_VENCE, FACO_USUARIO) VALUES (:ID, '01', '900', :PREF, :NUM, CURRENT_DATE, CURRENT_DATE, :USUARIO)"},
    {22, "REMISION_PROVEEDOR", "REPR_ID", "REPR_NUMERO",
     "INSERT INTO REMISION_PROVEEDOR (REPR_ID, BODE_COD, TERC_NIT, PREF_PRE, REPR_NUMERO, REPR_FECHA, "
     "REPR_USUARIO) VALUES (:ID, '01', '900', :PREF, :NUM, CURRENT_DATE, :USUARIO)"},
    {23, "ORDENES_COMPRA", "ORDC_ID", "ORDC_NUMERO",
     "INSERT INTO ORDENES_COMPRA (ORDC_ID, BODE_COD, TERC_NIT, PREF_PRE, ORDC_NUMERO, ORDC_FECHA, "
     "ORDC_VALIDEZ, ORDC_USUARIO) VALUES (:ID, '01', '900', :PREF, :NUM, CURRENT_DATE, 30, :USUARIO)"},
    {24, "DEVOLUCIONES_COMPRAS", "DVCO_ID", "DVCO_NUMERO",
     "INSERT INTO DEVOLUCIONES_COMPRAS (DVCO_ID, BODE_COD, TERC_NIT, PREF_PRE, DVCO_NUMERO, DVCO_FECHA, "
     "DVCO_USUARIO) VALUES (:ID, '01', '900', :PREF, :NUM, CURRENT_DATE, :USUARIO)"},
    {25, "COTIZACION_PROVEEDOR", "COPR_ID", "COPR_NUMERO",
     "INSERT INTO COTIZACION_PROVEEDOR (COPR_ID, BODE_COD, TERC_NIT, PREF_PRE, COPR_NUMERO, COPR_FECHA, "
     "COPR_USUARIO) VALUES (:ID, '01', '900', :PREF, :NUM, CURRENT_DATE, :USUARIO)"},
    {53, "APLICACION_PROVEDOR", "APPR_ID", "APPR_NUMERO",
     "INSERT INTO APLICACION_PROVEDOR (APPR_ID, TERC_NIT, PREF_PRE, APPR_NUMERO, APPR_FECHA, APPR_USUARIO) "
     "VALUES (:ID, '900', :PREF, :NUM, CURRENT_DATE, :USUARIO)"},
    {62, "EGRESOS", "EGRE_ID", "EGRE_NUMERO",
     "INSERT INTO EGRESOS (EGRE_ID, TERC_NIT, PREF_PRE, EGRE_NUMERO, EGRE_FECHA, EGRE_USUARIO) "
     "VALUES (:ID, '900', :PREF, :NUM, CURRENT_DATE, :USUARIO)"},
    {1, "COMPROBANTE_ENCABEZADO", "ENCO_CONSEC", "ENCO_NUMERO",
     "INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, "
     "ENCO_USUARIO) VALUES (:ID, 'CC', :PREF, :NUM, '20260101', :USUARIO)"},
};

inline const Documento& documento(int tipo)
{
    for (const Documento& d : documentos)
        if (d.tipo == tipo)
            return d;
    throw std::logic_error("tipo sin documento de prueba");
}

class CompaniaDePrueba : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::testdb::prepareEmbeddedClient();
        path = db::testdb::copyOfTemplate(QStringLiteral("company"), folder.path(QStringLiteral("compania.fdb")));
        compania.emplace(db::Database::attach(db::testdb::embeddedParams(path)));
        ejecute("INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('01', 'PRINCIPAL')");
        ejecute("INSERT INTO TERCEROS (TERC_NIT, TERC_NOM) VALUES ('900', 'PROVEEDOR')");
        ejecute("INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('CC', 'COMPRAS')");
        ejecute("INSERT INTO PREFIJOS_CONTA (TICO_COD, PRCO_PREF) VALUES ('CC', '0000')");
        for (int tipo : numerados)
            cree_prefijo(tipo, QStringLiteral("0000"), QStringLiteral("000001"));
    }

    db::Database& db() { return *compania; }

    void ejecute(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction tr(*compania);
        db::execute(tr, sql, valores);
        tr.commit();
    }

    std::optional<db::Row> consulte(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
        return db::queryOne(tr, sql, valores);
    }

    void cree_prefijo(int tipo, const QString& prefijo, const QString& actual)
    {
        ejecute(QStringLiteral("INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC) "
                               "VALUES (:TIPO, :PREF, :ACTUAL, 'S', 'N')"),
                {{"TIPO", tipo}, {"PREF", prefijo}, {"ACTUAL", actual}});
    }

    QString actual(int tipo, const QString& prefijo)
    {
        auto fila = consulte(QStringLiteral("SELECT PREF_ACTUAL FROM PREFIJOS WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREF"),
                             {{"TIPO", tipo}, {"PREF", prefijo}});
        return fila ? (*fila)[0].toText() : QString();
    }

    void guarde(db::Transaction& tr, int tipo, int id, const QString& prefijo, const QString& numero,
                const QString& usuario = QStringLiteral("COMPRAS1"))
    {
        db::execute(tr, QString::fromLatin1(documento(tipo).insercion),
                    {{"ID", id}, {"PREF", prefijo}, {"NUM", numero},
                     {"USUARIO", usuario.isEmpty() ? db::Value() : db::Value(usuario)}});
    }

    void guarde(int tipo, int id, const QString& prefijo, const QString& numero,
                const QString& usuario = QStringLiteral("COMPRAS1"))
    {
        db::Transaction tr(*compania);
        guarde(tr, tipo, id, prefijo, numero, usuario);
        tr.commit();
    }

    db::testdb::ScratchFolder folder;
    QString path;
    std::optional<db::Database> compania;
};

} // namespace core::prueba
