// Article windows of the demo company, driven with the keys, copying their
// changes to the group: company 003 has no database where its path leads,
// company 002 is the demo catalogue reached as the replication user.
#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/TFNuevoarti.h"
#include "masters/articulos/Tfarticulosprod.h"
#include "masters/articulos/Tfcodigosbarrart.h"
#include "masters/articulos/Tfcontabilart.h"
#include "masters/articulos/Tfpreciosart.h"
#include "masters/articulos/Tfunidadarticulo.h"
#include "masters/articulos/testing/ArticulosDePrueba.h"

#include "app/signin/Ubicacion.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Migrations.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/grid/DataGrid.h"
#include "tools/dbtool/RoleGrants.h"

#include <QDir>
#include <QLabel>
#include <QTableView>

namespace {

const QString servidor_ausente = QStringLiteral("No se pudo entablar la conexión con SUCURSAL SUR");
const QString actualizando = QStringLiteral("Actualizando información en la compañia SUCURSAL NORTE ...");

// The texts of the windows' replication panels as each is shown.
class PanelesVistos : public QObject {
public:
    QStringList textos;
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && objeto->objectName() == QStringLiteral("Replicando"))
            if (auto* panel = qobject_cast<QLabel*>(objeto))
                textos << panel->text();
        return false;
    }
};

class ReplicacionVentanas : public ArticulosDePrueba<core::Ventana> {
protected:
    void SetUp() override { qApp->installEventFilter(&paneles); }
    void TearDown() override { qApp->removeEventFilter(&paneles); }

    // Any panel left on the screen after the saves.
    bool panel_visible() const
    {
        for (const QLabel* panel : modulo.principal->findChildren<QLabel*>(QStringLiteral("Replicando")))
            if (panel->isVisible())
                return true;
        return false;
    }

    PanelesVistos paneles;

    // The group: 003 first, so that the company after the unreachable one
    // shows it is still visited.
    void prepare(bool replicar, const QStringList& aqui, const QStringList& alla)
    {
        const QString ruta = signin::rutaCompania(instalacion.ubicacion(), QStringLiteral("002"));
        QDir().mkpath(QFileInfo(ruta).path());
        db::testdb::copyOfTemplate(QStringLiteral("company"), ruta);
        {
            db::Database base = db::Database::attach(db::testdb::embeddedParams(ruta));
            db::Migrations(base, QStringLiteral("demo/")).applyPending(QStringLiteral(NORVALE_DB_SCRIPTS_DIR "/demo/company"));
            dbtool::refreshRoleRights(base);
            dbtool::grantRoleToUsers(base, {QStringLiteral("REPLICA")});
            db::Transaction t(base);
            for (const QString& s : alla)
                db::execute(t, s);
            t.commit();
        }
        for (const auto& [codigo, nombre] : {std::pair{"003", "SUCURSAL SUR"}, std::pair{"002", "SUCURSAL NORTE"}})
            instalacion.ejecute(QStringLiteral("compania"),
                                QStringLiteral("INSERT INTO REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) VALUES (:C, :N, :S)"),
                                {{QStringLiteral("C"), QString::fromLatin1(codigo)},
                                 {QStringLiteral("N"), QString::fromLatin1(nombre)},
                                 {QStringLiteral("S"), instalacion.ubicacion()}});
        ingrese(QStringList{configure("REPLICAR CAMBIOS EN ARTICULOS", replicar ? "SI" : "NO"),
                            configure("NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS", "REPLICA"),
                            configure("CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS", "clave-de-replica"),
                            configure("CODIFICAR CON NUMERACION CONSECUTIVA", "NO")}
                + aqui);
    }

    // The rows of `sql` (:C the article) in this company or in 002, one text each.
    std::string filas(bool remota, const QString& sql, const QString& articulo) const
    {
        const QString ruta = signin::rutaCompania(instalacion.ubicacion(), QString::fromLatin1(remota ? "002" : "001"));
        db::Database base = db::Database::attach(db::testdb::embeddedParams(ruta));
        db::Transaction t(base, db::Transaction::Mode::ReadOnly);
        QStringList r;
        for (const db::Row& f : db::queryAll(t, sql, {{QStringLiteral("C"), articulo}}))
            r << f[0].toText();
        return r.join(u' ').toStdString();
    }

    template <typename Sub>
    Sub* edite_y_abra(Qt::Key tecla_sub, const char* articulo = "ARR500")
    {
        modulo.dm.articulo_seleccionado.put(QString::fromLatin1(articulo));
        if (!abra(QStringLiteral("editar_articulo")))
            return nullptr;
        tecla(tecla_sub);
        return modulo.principal->findChild<Sub*>();
    }

    void elija(const char* campo, const char* texto)
    {
        auto* combo = ventana->findChild<editors::FieldLookupCombo*>(QString::fromLatin1(campo));
        ASSERT_NE(combo, nullptr) << campo;
        combo->setFocus();
        QCoreApplication::processEvents();
        const int i = combo->findText(QString::fromUtf8(texto));
        ASSERT_GE(i, 0) << texto;
        combo->setCurrentIndex(i);
        Q_EMIT combo->activated(i);
        QCoreApplication::processEvents();
    }

    // Types into a cell of the grid's current row ("" a new row at the end).
    static void celda(grid::DataGrid* g, const char* campo, const QString& texto, bool nueva = false)
    {
        ASSERT_NE(g, nullptr);
        g->view()->setFocus();
        if (nueva) {
            g->recordSet().last();
            tecla(Qt::Key_Down);
        }
        g->setCurrentColumn(g->columnOf(QString::fromLatin1(campo)));
        QCoreApplication::processEvents();
        for (const QChar c : texto)
            teclee(QString(c));
        tecla(Qt::Key_Return);
    }
    static grid::DataGrid* grilla(QWidget* w) { return w ? w->findChild<grid::DataGrid*>(QStringLiteral("Grilla")) : nullptr; }

public:
    // --- what the clerk does in each window ----------------------------------------------
    void nuevo_articulo()
    {
        ASSERT_TRUE(abra(QStringLiteral("nuevo_articulo")));
        escriba("ARTI_COD", QStringLiteral("REP1"));
        escriba("ARTI_DES", QStringLiteral("BROCHA"));
        escriba("ARTI_UNIDAD", QStringLiteral("UND"));
        elija("GRUP_COD", "ABARROTES");
        elija("SUBG_COD", "GRANOS");
        elija("MARC_COD", "DIANA");
        // F6 stores the article first; back from the units, a later save.
        tecla(Qt::Key_F6);
        auto* unidades = modulo.principal->findChild<Tfunidadarticulo*>();
        ASSERT_NE(unidades, nullptr) << modulo.textos().join('\n').toStdString();
        tecla(Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ventana->activateWindow();
        QCoreApplication::processEvents();
        escriba("ARTI_DES", QStringLiteral("BROCHA FINA"));
        tecla(Qt::Key_F2);
    }
    void edite_articulo()
    {
        modulo.dm.articulo_seleccionado.put(QStringLiteral("ARR500"));
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
        escriba("ARTI_DES", QStringLiteral("ARROZ DIANA 1000 G"));
        escriba("ARTI_MAX", QStringLiteral("800"));
        tecla(Qt::Key_F2);
    }
    // The quick search stores the pending change before it moves.
    void busqueda_rapida()
    {
        modulo.dm.articulo_seleccionado.put(QStringLiteral("ARR500"));
        ASSERT_TRUE(abra(QStringLiteral("editar_articulo")));
        escriba("ARTI_DES", QStringLiteral("ARROZ DIANA 1000 G"));
        escriba("ARTI_MAX", QStringLiteral("800"));
        tecla(Qt::Key_F, Qt::ControlModifier);
        teclee(QStringLiteral("GAS"));
        tecla(Qt::Key_Return);
        auto* edicion = qobject_cast<TFEditararti*>(ventana.data());
        ASSERT_NE(edicion, nullptr);
        EXPECT_EQ(edicion->CArticulo->field(u"ARTI_COD").asText(), QStringLiteral("GAS1500"));
    }
    void unidades()
    {
        grid::DataGrid* g = grilla(edite_y_abra<Tfunidadarticulo>(Qt::Key_F6));
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->recordSet().locate(QStringLiteral("UNAR_UNIDAD"), QStringLiteral("PACA")));
        celda(g, "UNAR_FACCAN", QStringLiteral("30"));
        celda(g, "UNAR_UNIDAD", QStringLiteral("DOCENA"), true);
        celda(g, "UNAR_FACCAN", QStringLiteral("12"));
        tecla(Qt::Key_F2);
    }
    void barras()
    {
        grid::DataGrid* g = grilla(edite_y_abra<Tfcodigosbarrart>(Qt::Key_F7));
        celda(g, "COBA_COD", QStringLiteral("7709999999999"), true);
        tecla(Qt::Key_F2);
    }
    void precios()
    {
        grid::DataGrid* g = grilla(edite_y_abra<Tfpreciosart>(Qt::Key_F9));
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(g->recordSet().locate(QStringLiteral("LIPR_COD"), 1));
        celda(g, "PRAR_FIJO", QStringLiteral("2500"));
        tecla(Qt::Key_F2);
    }
    // An article without prices here: the window starts its first row.
    void primer_precio()
    {
        grid::DataGrid* g = grilla(edite_y_abra<Tfpreciosart>(Qt::Key_F9, "JAR120"));
        celda(g, "LIPR_COD", QStringLiteral("P"));
        celda(g, "PRAR_FIJO", QStringLiteral("19000"));
        tecla(Qt::Key_F2);
    }
    void cuentas()
    {
        ASSERT_NE(edite_y_abra<Tfcontabilart>(Qt::Key_F11), nullptr);
        modulo.mensajes.answerYesNo(true);
        tecla(Qt::Key_F5);
        tecla(Qt::Key_F2);
    }
    void composicion()
    {
        grid::DataGrid* g = grilla(edite_y_abra<Tfarticulosprod>(Qt::Key_F12));
        celda(g, "ARPR_CODBAR", QStringLiteral("GAS1500"));
        celda(g, "ARPR_CANT", QStringLiteral("2"));
        tecla(Qt::Key_F2);
    }
};

struct Caso {
    const char* nombre;
    void (ReplicacionVentanas::*clerk)();
    const char* tipo; // the kind owed to 003 once per save; nullptr: replication off
    int grabaciones;
    const char* articulo;
    QStringList aqui; // statements on this company before signing in
    QStringList alla; // and on 002
    const char* consulta; // the article's rows, one text each
    const char* esperado_aqui;
    const char* esperado_alla;
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class CopiaALasCompanias : public ReplicacionVentanas, public ::testing::WithParamInterface<Caso> {};

const char* const ficha = "SELECT ARTI_DES || '/' || GRUP_COD || '/' || COALESCE(SUBG_COD, '-') || '/' || COALESCE(MARC_COD, '-')"
                          " || '/' || CAST(ARTI_MAX AS INTEGER) || '/' || COALESCE(ARTI_TIPO, '-') || ESAR_COD FROM ARTICULO WHERE ARTI_COD = :C";
const char* const unidades = "SELECT UNAR_UNIDAD || '=' || CAST(UNAR_FACCAN AS INTEGER) || '/' || CAST(UNAR_FACPRE AS INTEGER)"
                             " FROM UNIDAD_ARTICULO WHERE ARTI_COD = :C ORDER BY UNAR_UNIDAD";
const char* const precios = "SELECT LIPR_COD || '=' || CAST(PRAR_FIJO AS INTEGER) || '/' || PRAR_AUTO"
                            " FROM PRECIOS_ARTICULO WHERE ARTI_COD = :C ORDER BY LIPR_COD";

} // namespace

TEST_P(CopiaALasCompanias, LlegaALaAlcanzableYQuedaPendienteParaLaOtra)
{
    const Caso& c = GetParam();
    prepare(c.tipo != nullptr, c.aqui, c.alla);
    (this->*c.clerk)();
    if (HasFatalFailure())
        return;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString articulo = QString::fromLatin1(c.articulo);
    const QString consulta = QString::fromLatin1(c.consulta);
    EXPECT_EQ(filas(false, consulta, articulo), c.esperado_aqui) << "stored here";
    EXPECT_EQ(filas(true, consulta, articulo), c.esperado_alla) << "in the reachable company";

    const int veces = c.tipo ? c.grabaciones : 0;
    QStringList avisos; // the accounts window's question is its own
    for (const widgets::ShownMessage& m : modulo.mensajes.shown())
        if (m.kind != widgets::MessageKind::YesNo)
            avisos << m.text;
    EXPECT_EQ(avisos, QStringList(static_cast<qsizetype>(veces), servidor_ausente)) << avisos.join('\n').toStdString();
    EXPECT_EQ(paneles.textos, QStringList(static_cast<qsizetype>(veces), actualizando));
    EXPECT_FALSE(panel_visible());
    const std::string pendiente = c.tipo ? c.articulo + std::string("/003/") + c.tipo + "/" + instalacion.ubicacion().toStdString()
                                         : std::string();
    std::vector<std::string> esperadas(static_cast<size_t>(veces), pendiente);
    std::vector<std::string> pendientes;
    for (const db::Row& f : lea(QStringLiteral("SELECT ARTI_COD || '/' || RPAE_CIA || '/' || RPAE_TIPO || '/' || RPAE_SERVIDOR"
                                               " FROM REPLICA_ARTICULO_ESTADO ORDER BY RPAE_ID")))
        pendientes.push_back(f[0].toText().toStdString());
    EXPECT_EQ(pendientes, esperadas);
}

INSTANTIATE_TEST_SUITE_P(Ventanas, CopiaALasCompanias, ::testing::Values(
    // Its first save inserts it there with subgroup and brand, the later one updates it.
    Caso{"NuevoArticulo", &ReplicacionVentanas::nuevo_articulo, "A", 2, "REP1", {}, {}, ficha,
         "BROCHA FINA/01/001/DIA/0/AA", "BROCHA FINA/01/001/DIA/0/AA"},
    Caso{"EditarArticulo", &ReplicacionVentanas::edite_articulo, "A", 1, "ARR500", {}, {}, ficha,
         "ARROZ DIANA 1000 G/01/001/DIA/800/AA", "ARROZ DIANA 1000 G/01/001/DIA/800/AA"},
    Caso{"BusquedaRapida", &ReplicacionVentanas::busqueda_rapida, "A", 1, "ARR500", {}, {}, ficha,
         "ARROZ DIANA 1000 G/01/001/DIA/800/AA", "ARROZ DIANA 1000 G/01/001/DIA/800/AA"},
    // BULTO, gone here, goes there too; PACA's factors are overwritten; DOCENA is added.
    Caso{"Unidades", &ReplicacionVentanas::unidades, "U", 1, "ARR500",
         {"DELETE FROM UNIDAD_ARTICULO WHERE ARTI_COD = 'ARR500' AND UNAR_UNIDAD = 'BULTO'"},
         {"UPDATE UNIDAD_ARTICULO SET UNAR_FACCAN = 20, UNAR_FACPRE = 20 WHERE ARTI_COD = 'ARR500' AND UNAR_UNIDAD = 'PACA'"},
         unidades, "DOCENA=12/12 PACA=30/30 UND=1/1", "DOCENA=12/12 PACA=30/30 UND=1/1"},
    // A barcode only there is replaced by this company's.
    Caso{"Barras", &ReplicacionVentanas::barras, "B", 1, "ARR500", {},
         {"INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD, COBA_ACTIVO) VALUES ('VIEJO1', 'ARR500', 'X', 'UND', 'S')"},
         "SELECT COBA_COD || '/' || COBA_UNIDAD FROM BARRAS_ARTICULO WHERE ARTI_COD = :C ORDER BY COBA_COD",
         "17702511000011/PACA 7702511000014/UND 7709999999999/UND",
         "17702511000011/PACA 7702511000014/UND 7709999999999/UND"},
    // Existing prices only update the lists that company has.
    Caso{"PreciosExistentes", &ReplicacionVentanas::precios, "P", 1, "ARR500", {},
         {"DELETE FROM PRECIOS_ARTICULO WHERE ARTI_COD = 'ARR500' AND LIPR_COD = 2"}, precios,
         "1=2500/N 2=0/S", "1=2500/N"},
    // The first row added here replaces that company's prices of the article.
    Caso{"PrimerPrecio", &ReplicacionVentanas::primer_precio, "P", 1, "JAR120",
         {"DELETE FROM PRECIOS_ARTICULO WHERE ARTI_COD = 'JAR120'"},
         {"INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) VALUES (2, 'JAR120', 17000, 'S')"}, precios,
         "1=19000/N", "1=19000/N"},
    Caso{"Contabilizacion", &ReplicacionVentanas::cuentas, "C", 1, "ARR500",
         {"UPDATE GRUPO SET GRUP_CTAINVENT = '14350102', GRUP_CTAIVAVNT = '240810', GRUP_CTARTFTEC = '236540',"
          " GRUP_RTFTEB = 500, GRUP_RTFTEP = 2.5 WHERE GRUP_COD = '01'",
          "UPDATE CONFIGURACION SET CONF_VALOR = 'GRUPOS'"
          " WHERE CONF_PROPIEDAD = 'OPCION PARA CAMBIAR AUTOMATICAMENTE LAS CTAS CONTABLES DEL ARTICULO'"},
         {},
         "SELECT COALESCE(COAR_CTAINV, '') || ' ' || COALESCE(COAR_CTAIVAV, '') || ' ' || COALESCE(COAR_CTARTFTE, '')"
         " || ' ' || CAST(COAR_RTBASE AS INTEGER) || ' ' || CAST(COAR_RTFTE * 10 AS INTEGER) FROM CONTABIL_ARTICULO WHERE ARTI_COD = :C",
         "14350102 240810 236540 500 25", "14350102 240810 236540 500 25"},
    // A component only there is replaced.
    Caso{"Composicion", &ReplicacionVentanas::composicion, "R", 1, "ARR500", {},
         {"INSERT INTO ARTICULOS_PRODUCTO (ARTI_COD, ARPR_ITEM, ARPR_CANT, ARPR_UNIDAD, ARPR_CODBAR, ARPR_COMP)"
          " VALUES ('ARR500', 1, 5, 'FRASCO', 'JAR120', 'JAR120')"},
         "SELECT ARPR_ITEM || ':' || ARPR_COMP || '/' || CAST(ARPR_CANT AS INTEGER) || ' ' || ARPR_UNIDAD"
         " FROM ARTICULOS_PRODUCTO WHERE ARTI_COD = :C ORDER BY ARPR_ITEM",
         "1:GAS1500/2 UND", "1:GAS1500/2 UND"},
    // Replication off: stored here only, no company visited, nothing owed.
    Caso{"Apagada", &ReplicacionVentanas::edite_articulo, nullptr, 0, "ARR500", {}, {}, ficha,
         "ARROZ DIANA 1000 G/01/001/DIA/800/AA", "ARROZ DIANA 500 G/01/001/DIA/500/AA"}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });
