// Replication on real embedded companies made by the test: this company,
// and the group's companies under a server folder of their own.
#include "masters/replication/Replicacion.h"

#include "purchasing/invoice/testing/FacturaDePrueba.h"
#include "core/config/Configuracion.h"
#include "platform/amount/Amount.h"
#include "platform/db/Error.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using replicacion::ServicioReplicacion;
using replicacion::Tipo;

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

// Rows every company of the group shares before the change.
const QStringList catalogo = {
    "INSERT INTO LISTA_PRECIOS (LIPR_COD, LIPR_NOM) VALUES (1, 'PUBLICO')",
    "INSERT INTO LISTA_PRECIOS (LIPR_COD, LIPR_NOM) VALUES (2, 'MAYORISTA')",
    "INSERT INTO GRUPO (GRUP_COD, GRUP_NOM) VALUES ('01', 'FERRETERIA')",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD) VALUES ('TOR', 'TORNILLO', 'UND', 19, 'A')",
    "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD) VALUES ('CLA', 'CLAVO', 'UND', 19, 'A')",
    "INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) VALUES (1, 'TOR', 100, 'N')",
    "INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) VALUES (1, 'CLA', 50, 'N')",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('TOR', 'UND', 1, 1)",
    "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('TOR', 'PAR', 2, 2)",
};

class Replicacion : public ::testing::Test {
protected:
    void SetUp() override
    {
        factura_prueba::conecte(m, carpeta);
        grupo = carpeta.path(QStringLiteral("grupo"));
        factura_prueba::ejecute(m.dm, catalogo);
        configure(QStringLiteral("REPLICAR CAMBIOS EN ARTICULOS"), QStringLiteral("SI"));
        configure(QStringLiteral("NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS"), QStringLiteral("SYSDBA"));
        configure(QStringLiteral("CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS"), QStringLiteral("secreta-77"));
    }

    void configure(const QString& propiedad, const QString& valor)
    {
        factura_prueba::ejecute(m.dm,
                                {"UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
                                 " VALUES ('INVENTARIO', 'ARTICULOS', :P, :V) MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"},
                                {{"P", propiedad}, {"V", valor}});
        m.dm.cargue_configuracion();
    }

    // A company of the group with the shared catalogue, reached under
    // `servidor`; without `crear` nothing is there to reach.
    void agregue(const QString& codigo, const QString& nombre, const QString& servidor, bool crear = true)
    {
        factura_prueba::ejecute(m.dm, {"INSERT INTO REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) VALUES (:C, :N, :S)"},
                                {{"C", codigo}, {"N", nombre}, {"S", servidor}});
        if (!crear)
            return;
        const QString ruta = replicacion::ruta_compania(servidor, codigo);
        QDir().mkpath(QFileInfo(ruta).path());
        db::testdb::copyOfTemplate(QStringLiteral("company"), ruta);
        remota(codigo, catalogo);
    }

    void remota(const QString& codigo, const QStringList& sentencias)
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(replicacion::ruta_compania(grupo, codigo)));
        db::Transaction t(base);
        for (const QString& s : sentencias)
            db::execute(t, s);
        t.commit();
    }

    std::vector<db::Row> lea(const QString& codigo, const QString& sql)
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(replicacion::ruta_compania(grupo, codigo)));
        db::Transaction t(base, db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, sql);
    }

    std::vector<db::Row> pendientes()
    {
        db::Transaction t(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, "select arti_cod, rpae_cia, rpae_tipo, rpae_servidor, rpae_fecha"
                               " from replica_articulo_estado order by rpae_id");
    }

    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    db::testdb::ScratchFolder carpeta;
    QString grupo;
    QStringList paneles;
};

TEST_F(Replicacion, UnaCompaniaInalcanzableQuedaPendientePorCadaArticuloYLaOtraRecibeLosPrecios)
{
    const QString ausente = carpeta.path(QStringLiteral("sin_servidor"));
    agregue(QStringLiteral("002"), QStringLiteral("SUCURSAL NORTE"), ausente, false);
    agregue(QStringLiteral("003"), QStringLiteral("SUCURSAL SUR"), grupo);
    factura_prueba::ejecute(m.dm, {"UPDATE PRECIOS_ARTICULO SET PRAR_FIJO = 123.45, PRAR_MARGEN = 12.5 WHERE ARTI_COD = 'TOR'",
                                   "UPDATE PRECIOS_ARTICULO SET PRAR_FIJO = 61.2 WHERE ARTI_COD = 'CLA'"});

    ServicioReplicacion servicio(m.dm, mensajes, QStringLiteral("Factura de compra"));
    servicio.panel_con_codigo = true;
    servicio.panel = [this](const QString& texto) { paneles << texto; };
    servicio.replique(Tipo::Precios, {QStringLiteral("TOR"), QStringLiteral("CLA")},
                      replicacion::precios_documento({QStringLiteral("TOR"), QStringLiteral("CLA")}));

    EXPECT_EQ(mensajes.texts(), QStringList{QStringLiteral("No se pudo entablar la conexión con SUCURSAL NORTE")});
    EXPECT_FALSE(mensajes.texts().join(' ').contains(QStringLiteral("secreta-77")));
    const auto filas = pendientes();
    ASSERT_EQ(filas.size(), 2u);
    for (size_t i = 0; i < filas.size(); ++i) {
        EXPECT_EQ(filas[i][0].toText(), i == 0 ? QStringLiteral("TOR") : QStringLiteral("CLA"));
        EXPECT_EQ(filas[i][1].toText(), QStringLiteral("002"));
        EXPECT_EQ(filas[i][2].toText(), QStringLiteral("P"));
        EXPECT_EQ(filas[i][3].toText(), ausente);
        EXPECT_FALSE(filas[i][4].isNull()) << "the database dates the row";
    }
    const auto precios = lea(QStringLiteral("003"), "select arti_cod, prar_fijo, prar_margen from precios_articulo order by arti_cod");
    ASSERT_EQ(precios.size(), 2u);
    EXPECT_EQ(precios[0][1].toAmount(), a("61.2"));
    EXPECT_EQ(precios[1][1].toAmount(), a("123.45"));
    EXPECT_EQ(precios[1][2].toAmount(), a("12.5"));
    EXPECT_EQ(paneles, (QStringList{QStringLiteral("Actualizando información en la compañia 003 ..."), QString()}));
}

TEST_F(Replicacion, ApagadaOSinCompaniasNoTocaOtraBase)
{
    struct Caso {
        const char* replicar;
        bool con_companias;
    };
    for (const Caso c : {Caso{"NO", true}, Caso{"", true}, Caso{"SI", false}}) {
        SCOPED_TRACE(std::string(c.replicar) + (c.con_companias ? " with companies" : " without companies"));
        factura_prueba::ejecute(m.dm, {"DELETE FROM REPLICA_COMPANIA"});
        if (c.con_companias)
            agregue(QStringLiteral("004"), QStringLiteral("INALCANZABLE"), carpeta.path(QStringLiteral("nada")), false);
        configure(QStringLiteral("REPLICAR CAMBIOS EN ARTICULOS"), QString::fromLatin1(c.replicar));
        int ejecuciones = 0;
        ServicioReplicacion servicio(m.dm, mensajes, QStringLiteral("Artículos"));
        servicio.replique(Tipo::Precios, {QStringLiteral("TOR")},
                          [&](db::Transaction&, db::Transaction&) { ++ejecuciones; });
        EXPECT_EQ(ejecuciones, 0);
        EXPECT_TRUE(pendientes().empty());
        EXPECT_TRUE(mensajes.texts().isEmpty()) << mensajes.texts().join('|').toStdString();
    }
}

TEST_F(Replicacion, CadaTipoRepiteSuCambioPorSusReglas)
{
    agregue(QStringLiteral("002"), QStringLiteral("NORTE"), grupo);
    // There: a unit this company deleted and different factors for one it keeps.
    remota(QStringLiteral("002"), {"INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('TOR', 'DOC', 12, 12)",
                                   "UPDATE UNIDAD_ARTICULO SET UNAR_FACCAN = 3, UNAR_FACPRE = 3 WHERE UNAR_UNIDAD = 'PAR'",
                                   "INSERT INTO BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) VALUES ('TOR', 'VIEJO', 'X', 'UND')",
                                   "INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) VALUES (2, 'TOR', 1, 'N')"});
    factura_prueba::ejecute(m.dm, {
        "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES ('TOR', 'CAJA', 24, 24)",
        "INSERT INTO BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) VALUES ('TOR', '7701', 'TORNILLO UND', 'UND')",
        "INSERT INTO BARRAS_ARTICULO (ARTI_COD, COBA_COD, COBA_DES, COBA_UNIDAD) VALUES ('TOR', '7702', 'TORNILLO O''BRIEN', 'PAR')",
        "UPDATE PRECIOS_ARTICULO SET PRAR_FIJO = 150, PRAR_CANTMIN = 2.5 WHERE ARTI_COD = 'TOR'",
        "INSERT INTO MARCAS (MARC_COD, MARC_NOM) VALUES ('ACM', 'ACME')",
        "INSERT INTO SUBGRUPO (GRUP_COD, SUBG_COD, SUBG_NOM) VALUES ('01', '001', 'TORNILLERIA')",
        "INSERT INTO GRUPO (GRUP_COD, GRUP_NOM, GRUP_DSCTO) VALUES ('02', 'PINTURAS', 3.5)",
        "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD, GRUP_COD, SUBG_COD, MARC_COD, ARTI_PRECIO, ARTI_DIAS)"
        " VALUES ('NUE', 'NUEVO', 'UND', 5, 'A', '01', '001', 'ACM', 990.5, 7)",
        "UPDATE ARTICULO SET ARTI_DES = 'TORNILLO 1/2', GRUP_COD = '01', ARTI_MAX = 40 WHERE ARTI_COD = 'TOR'",
    });

    ServicioReplicacion servicio(m.dm, mensajes, QStringLiteral("Artículos"));
    const QString tor = QStringLiteral("TOR");
    servicio.replique(Tipo::Unidades, {tor}, replicacion::unidades(tor));
    servicio.replique(Tipo::Barras, {tor}, replicacion::barras(tor));
    servicio.replique(Tipo::Precios, {tor}, replicacion::precios_actualizados(tor));
    servicio.replique(Tipo::Marcas, {QStringLiteral("ACM")}, replicacion::marcas());
    servicio.replique(Tipo::Grupos, {QStringLiteral("01")}, replicacion::grupos());
    servicio.replique(Tipo::Articulo, {QStringLiteral("NUE")}, replicacion::articulo_nuevo(QStringLiteral("NUE")));
    servicio.replique(Tipo::Articulo, {tor}, replicacion::articulo_modificado(tor));
    ASSERT_TRUE(mensajes.texts().isEmpty()) << mensajes.texts().join('|').toStdString();

    const QString c = QStringLiteral("002");
    const auto unidades = lea(c, "select unar_unidad, unar_faccan from unidad_articulo where arti_cod = 'TOR' order by unar_unidad");
    ASSERT_EQ(unidades.size(), 3u) << "DOC deleted there, CAJA added";
    EXPECT_EQ(unidades[0][0].toText(), QStringLiteral("CAJA"));
    EXPECT_EQ(unidades[0][1].toAmount(), a("24"));
    EXPECT_EQ(unidades[1][0].toText(), QStringLiteral("PAR"));
    EXPECT_EQ(unidades[1][1].toAmount(), a("2")) << "factors overwritten";
    const auto barras = lea(c, "select coba_cod, coba_des from barras_articulo order by coba_cod");
    ASSERT_EQ(barras.size(), 2u) << "the old barcode replaced";
    EXPECT_EQ(barras[1][1].toText(), QStringLiteral("TORNILLO O'BRIEN"));
    const auto precios = lea(c, "select lipr_cod, prar_fijo, prar_cantmin from precios_articulo where arti_cod = 'TOR' order by lipr_cod");
    ASSERT_EQ(precios.size(), 2u);
    EXPECT_EQ(precios[0][1].toAmount(), a("150"));
    EXPECT_EQ(precios[0][2].toAmount(), a("2.5"));
    EXPECT_EQ(precios[1][1].toAmount(), a("1")) << "a list only there is left alone";
    const auto grupos = lea(c, "select grup_cod, grup_dscto from grupo order by grup_cod");
    ASSERT_EQ(grupos.size(), 2u);
    EXPECT_TRUE(grupos[0][1].isNull()) << "a group without numbers gets no update of them";
    EXPECT_EQ(grupos[1][1].toAmount(), a("3.5"));
    EXPECT_EQ(lea(c, "select subg_nom from subgrupo where grup_cod = '01'").size(), 1u);
    const auto nuevo = lea(c, "select arti_des, subg_cod, marc_cod, arti_precio, arti_dias, taiv_cod from articulo where arti_cod = 'NUE'");
    ASSERT_EQ(nuevo.size(), 1u);
    EXPECT_EQ(nuevo[0][1].toText(), QStringLiteral("001"));
    EXPECT_EQ(nuevo[0][2].toText(), QStringLiteral("ACM"));
    EXPECT_EQ(nuevo[0][3].toAmount(), a("990.5"));
    EXPECT_EQ(nuevo[0][4].toInt(), 7);
    EXPECT_EQ(nuevo[0][5].toInt(), 5);
    const auto tornillo = lea(c, "select arti_des, grup_cod, arti_max from articulo where arti_cod = 'TOR'");
    EXPECT_EQ(tornillo[0][0].toText(), QStringLiteral("TORNILLO 1/2"));
    EXPECT_EQ(tornillo[0][2].toAmount(), a("40"));
}

TEST_F(Replicacion, UnaSentenciaRechazadaDeshaceEsaCompaniaLaDejaPendienteYDetieneElRecorrido)
{
    agregue(QStringLiteral("002"), QStringLiteral("NORTE"), grupo);
    agregue(QStringLiteral("003"), QStringLiteral("SUR"), grupo);
    // TOR exists there: its insert is refused after the earlier statement ran.
    ServicioReplicacion servicio(m.dm, mensajes, QStringLiteral("Artículos"));
    EXPECT_THROW(servicio.replique(Tipo::Articulo, {QStringLiteral("TOR")},
                                   [](db::Transaction& local, db::Transaction& remota) {
                                       db::execute(remota, "DELETE FROM PRECIOS_ARTICULO");
                                       replicacion::articulo_nuevo(QStringLiteral("TOR"))(local, remota);
                                   }),
                 db::Error);
    EXPECT_EQ(lea(QStringLiteral("002"), "select * from precios_articulo").size(), 2u) << "rolled back";
    EXPECT_EQ(lea(QStringLiteral("003"), "select * from precios_articulo").size(), 2u) << "not visited";
    const auto filas = pendientes();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][1].toText(), QStringLiteral("002"));
    EXPECT_EQ(filas[0][2].toText(), QStringLiteral("A"));
}

} // namespace
