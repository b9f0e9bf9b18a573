// The shared handlers on real windows' record sets, a real company database
// and the main window's status bar.
#include "core/errors/ServicioErrores.h"

#include "core/errors/BitacoraErrores.h"
#include "core/errors/TextosError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <firebird/Interface.h>
#include <gtest/gtest.h>
#include <iberror.h>

using namespace core;
using widgets::StatusState;

namespace {

QStringList lineasDe(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Records what the log held at the moment each error box was shown.
class MensajesConBitacora final : public widgets::MessageService {
public:
    explicit MensajesConBitacora(std::function<QString()> bitacora) : bitacora_(std::move(bitacora)) {}

    widgets::ScriptedMessageService guion;
    QList<QStringList> bitacoraAlMostrar;

    void information(const QString& t, const QString& x) override { guion.information(t, x); }
    void warning(const QString& t, const QString& x) override { guion.warning(t, x); }
    void error(const QString& t, const QString& x) override
    {
        bitacoraAlMostrar << lineasDe(bitacora_());
        guion.error(t, x);
    }
    bool askYesNo(const QString& t, const QString& x, widgets::YesNoDefault d) override { return guion.askYesNo(t, x, d); }
    widgets::AbortRetryAnswer askAbortRetry(const QString& t, const QString& x, const widgets::AbortRetryButtons& b) override
    {
        return guion.askAbortRetry(t, x, b);
    }
    std::optional<int> choose(const QString& t, const QString& p, const QStringList& i, int c) override
    {
        return guion.choose(t, p, i, c);
    }

private:
    std::function<QString()> bitacora_;
};

class ServicioErroresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = db::testdb::copyOfTemplate(QStringLiteral("company"), datos.path(QStringLiteral("norvale.fdb")));
        compania.emplace(db::Database::attach(db::testdb::embeddedParams(path)));
        ponga("GENERAL", "GENERAL", "DURACION DE LAS ADVERTENCIAS", "1");
        servicio.setCompania(&*compania);
        servicio.setBarraEstado(&barra);
        barra.setBeep([this] { ++pitidos; });
        QObject::connect(&barra, &widgets::MainStatusBar::stateChanged, [this](StatusState s) { estados << s; });
    }

    void ponga(const QString& modulo, const QString& categoria, const QString& propiedad, const QString& valor)
    {
        ejecute(R"sql(UPDATE CONFIGURACION SET CONF_VALOR = :V
                      WHERE CONF_MODULO = :M AND CONF_CATEGORIA = :C AND CONF_PROPIEDAD = :P)sql",
                {{"V", valor}, {"M", modulo}, {"C", categoria}, {"P", propiedad}});
        config.cargue_configuracion(*compania);
    }

    void ejecute(const char* sql, const db::Bindings& valores = {})
    {
        db::Transaction tr(*compania);
        db::execute(tr, QString::fromUtf8(sql), valores);
        tr.commit();
    }

    std::int64_t cuente(const char* sql)
    {
        db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
        return (*db::queryOne(tr, QString::fromUtf8(sql)))[0].toInt();
    }

    QString bitacora() const { return instalacion.path(QString::fromLatin1(archivoErrores)); }
    QStringList errores() const
    {
        QStringList out;
        for (const widgets::ShownMessage& m : mensajes.guion.shown()) {
            if (m.kind == widgets::MessageKind::Error)
                out << m.text;
        }
        return out;
    }

    db::testdb::ScratchFolder datos;
    db::testdb::ScratchFolder instalacion;
    QString carpeta = instalacion.root();
    std::optional<db::Database> compania;
    MensajesConBitacora mensajes{[this] { return bitacora(); }};
    Configuracion config{mensajes};
    ServicioErrores servicio{mensajes, config, [this] { return carpeta; }, [] { return QStringLiteral("ADMIN"); }};
    widgets::MainStatusBar barra;
    int pitidos = 0;
    QList<StatusState> estados;
    QObject ventana;
};

} // namespace

TEST_F(ServicioErroresTest, UnaGrabacionRechazadaNoGuardaNadaYNombraLaTabla)
{
    struct Caso {
        const char* consulta;
        const char* origen;
        std::function<void(dataset::RecordSet&)> filas;
        const char* guardadas; // rows of this save found on the server afterwards
        QString texto;
    };
    const Caso casos[] = {
        {"SELECT * FROM TIPOS_MONEDA", "QMonedas",
         [](dataset::RecordSet& s) {
             s.append(); s[u"TIMO_COD"].setInt(5); s[u"TIMO_NOMBRE"].setText("EURO"); s.post();
             s.append(); s[u"TIMO_COD"].setInt(0); s[u"TIMO_NOMBRE"].setText("REPETIDA"); s.post();
         },
         "SELECT COUNT(*) FROM TIPOS_MONEDA WHERE TIMO_COD = 5 OR TIMO_NOMBRE = 'REPETIDA'",
         "Ya existe el registro en la tabla Monedas"},
        {"SELECT * FROM TASA_CAMBIO_MONEDA", "QTasas",
         [](dataset::RecordSet& s) {
             s.append(); s[u"TACA_ID"].setInt(1); s[u"TACA_FECHA"].setDate(QDate(2024, 1, 2)); s[u"TIMO_COD"].setInt(1); s.post();
             s.append(); s[u"TACA_ID"].setInt(2); s[u"TACA_FECHA"].setDate(QDate(2024, 1, 2)); s[u"TIMO_COD"].setInt(99); s.post();
         },
         "SELECT COUNT(*) FROM TASA_CAMBIO_MONEDA",
         "Está borrando o insertando un registro en la tabla Tasas que tiene una relación con otra tabla."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origen);
        auto* conjunto = new dataset::RecordSet(&*compania, QString::fromUtf8(c.consulta), &ventana);
        conjunto->setSourceName(QString::fromUtf8(c.origen));
        servicio.ConfigurarProviders({conjunto});
        conjunto->open();
        c.filas(*conjunto);

        EXPECT_GE(conjunto->applyUpdates(), 1);

        ASSERT_FALSE(errores().isEmpty());
        EXPECT_EQ(errores().back(), c.texto);
        EXPECT_EQ(cuente(c.guardadas), 0);
        EXPECT_EQ(conjunto->changeCount(), 2); // still pending, to be corrected and saved again
        // The raw server message went to the log before the box; the bar
        // reads what the box says.
        const QStringList alMostrar = mensajes.bitacoraAlMostrar.back();
        ASSERT_FALSE(alMostrar.isEmpty());
        EXPECT_TRUE(alMostrar.back().contains(",ADMIN,violation of ")) << alMostrar.back().toStdString();
        EXPECT_EQ(barra.messageText(), c.texto);
        delete conjunto;
    }
    EXPECT_EQ(lineasDe(bitacora()).size(), 2);
}

TEST_F(ServicioErroresTest, CamposObligatoriosVaciosSeNombranConSuDescripcion)
{
    ejecute("UPDATE NOMBRES_CAMPOS SET DESCRIPCION = 'Artículo' WHERE NOMBRE = 'ARTI_COD'");
    ejecute("INSERT INTO NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) VALUES ('FCDE_CANT', 'Cantidad')");
    auto* detalle = new dataset::RecordSet(&ventana);
    detalle->setObjectName(QStringLiteral("CDetalle"));
    detalle->defineField({QStringLiteral("FCDE_ITEM"), dataset::FieldType::Integer});
    detalle->defineField({QStringLiteral("ARTI_COD"), dataset::FieldType::Text, dataset::FieldKind::Data, 15, true});
    detalle->defineField({QStringLiteral("FCDE_CANT"), dataset::FieldType::Amount, dataset::FieldKind::Data, 0, true});
    detalle->createDataSet();
    servicio.ConfigurarProviders({detalle});

    detalle->append();
    (*detalle)[u"FCDE_ITEM"].setInt(1);
    EXPECT_THROW(detalle->post(), dataset::Abort);

    EXPECT_EQ(errores(), QStringList{"Los campos Artículo, Cantidad son obligatorios."});
    EXPECT_EQ(barra.state(), StatusState::Warning);
    EXPECT_EQ(barra.messageText(), "Advertencia: CDetalle: campos obligatorios vacíos: ARTI_COD,FCDE_CANT");
    EXPECT_EQ(detalle->state(), dataset::State::Insert); // the clerk goes on typing
}

TEST_F(ServicioErroresTest, ConfigurarProvidersInstalaPaqueteYAvisoDeEspera)
{
    auto* conjunto = new dataset::RecordSet(&*compania, QStringLiteral("SELECT * FROM CONFIGURACION"), &ventana);
    conjunto->setPacketRecords(10);
    servicio.ConfigurarProviders({conjunto});
    EXPECT_EQ(conjunto->packetRecords(), 1000);

    conjunto->open();
    EXPECT_EQ((QList<StatusState>{StatusState::Fetching, StatusState::Idle}), estados);

    estados.clear();
    servicio.setModoSilencioso(true);
    conjunto->open();
    EXPECT_TRUE(estados.isEmpty());

    servicio.setModoSilencioso(false);
    servicio.mostrar_advertencia("uno");
    conjunto->open(); // a warning showing is left alone
    EXPECT_EQ(barra.state(), StatusState::Warning);
    EXPECT_EQ(barra.messageText(), "Advertencia: uno");
}

TEST_F(ServicioErroresTest, UnRecordatorioDuranteUnaAdvertenciaSoloSuena)
{
    servicio.mostrar_advertencia("Cupo excedido");
    servicio.mostrar_alerta("Tasa de cambio");
    EXPECT_EQ(pitidos, 2);
    EXPECT_EQ(barra.state(), StatusState::Warning);
    EXPECT_EQ(barra.messageText(), "Advertencia: Cupo excedido");

    // "DURACION DE LAS ADVERTENCIAS" = 1: a tenth of a second.
    EXPECT_TRUE(QTest::qWaitFor([&] { return barra.state() == StatusState::Idle; }, 2000));
    EXPECT_EQ(barra.messageText(), QString());

    servicio.mostrar_alerta("Tasa de cambio");
    EXPECT_EQ(barra.state(), StatusState::Reminder);
    EXPECT_EQ(barra.messageText(), "RECORDAR: Tasa de cambio");
    servicio.mostrar_advertencia("Cupo excedido");
    EXPECT_EQ(barra.state(), StatusState::Warning);
}

TEST_F(ServicioErroresTest, UnaDuracionQueNoEsNumeroHaceFallarLaAdvertencia)
{
    ponga("GENERAL", "GENERAL", "DURACION DE LAS ADVERTENCIAS", "");
    try {
        servicio.mostrar_advertencia("Cupo excedido");
        FAIL() << "shown";
    } catch (const ErrorConversion&) {
        servicio.ENoManejada(std::current_exception());
    }
    EXPECT_EQ(barra.state(), StatusState::Idle);
    EXPECT_EQ(errores(), QStringList{"Se presento el siguiente error: '' no es un valor entero válido"});
}

TEST_F(ServicioErroresTest, LaBitacoraTieneFechaHoraUsuarioYMensaje)
{
    servicio.ENoManejada(std::runtime_error("no conecta con SRV-1\nsegunda línea"));
    servicio.ENoManejada(db::Error::client("otra falla"));

    const QStringList lineas = lineasDe(bitacora());
    ASSERT_EQ(lineas.size(), 2);
    const QRegularExpression formato(QStringLiteral(R"(^(\d{4}/\d{2}/\d{2}),(\d{1,2}:\d{2}:\d{2}[^,]*),ADMIN,(.*)$)"));
    const auto primera = formato.match(lineas[0]);
    ASSERT_TRUE(primera.hasMatch()) << lineas[0].toStdString();
    EXPECT_EQ(primera.captured(1), QDate::currentDate().toString("yyyy/MM/dd"));
    EXPECT_EQ(primera.captured(3), "no conecta con SRV-1 segunda línea");
    EXPECT_EQ(formato.match(lineas[1]).captured(3), "otra falla");

    // Written before each box.
    ASSERT_EQ(mensajes.bitacoraAlMostrar.size(), 2);
    EXPECT_EQ(mensajes.bitacoraAlMostrar[0].size(), 1);
    EXPECT_EQ(mensajes.bitacoraAlMostrar[1].size(), 2);
    EXPECT_EQ(errores()[0], "Se presento el siguiente error: no conecta con SRV-1\nsegunda línea");
    EXPECT_EQ(barra.messageText(), "Se presento el siguiente error: otra falla");
    EXPECT_EQ(mensajes.guion.shown()[1].title, "Error"); // no window to name yet

    servicio.setTituloVentana([] { return QStringLiteral("Tasa de cambio diaria"); });
    servicio.ENoManejada(db::Error::client("tercera"));
    EXPECT_EQ(mensajes.guion.shown().back().title, "Tasa de cambio diaria");
}

TEST_F(ServicioErroresTest, SinCarpetaDeInstalacionLaBitacoraVaALosDatosDelUsuario)
{
    QStandardPaths::setTestModeEnabled(true);
    carpeta.clear();
    const QString esperado = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/ERRORES.TXT";
    QFile::remove(esperado);

    servicio.ENoManejada(std::runtime_error("sin carpeta"));

    EXPECT_EQ(servicio.archivo_bitacora(), esperado);
    const QStringList lineas = lineasDe(esperado);
    ASSERT_EQ(lineas.size(), 1);
    EXPECT_TRUE(lineas[0].endsWith(",ADMIN,sin carpeta"));
    QFile::remove(esperado);
    QStandardPaths::setTestModeEnabled(false);
}

TEST_F(ServicioErroresTest, LaCancelacionSilenciosaNoEsUnError)
{
    servicio.ENoManejada(std::make_exception_ptr(dataset::Abort{}));
    EXPECT_TRUE(mensajes.guion.shown().isEmpty());
    EXPECT_FALSE(QFile::exists(bitacora()));
}

TEST_F(ServicioErroresTest, FechaDelDocumentoContraBloqueoYDiasFuturos)
{
    const QDate hoy = QDate::currentDate();
    const QString bloqueada = QStringLiteral("La compañía esta bloqueada a: ");
    const QString lejana = QStringLiteral("La fecha del documento es demasiado lejana. Revise la fecha del mismo y la fecha del sistema.");
    struct Caso { QString bloqueo; QString dias; QDate fecha; QDate queda; QStringList mensajes; };
    const Caso casos[] = {
        {"20090630", "30", QDate(2009, 6, 30), QDate(2009, 6, 30), {}},
        {"20090630", "30", QDate(2009, 6, 29), hoy, {bloqueada + "2009/06/30"}},
        {hoy.addDays(5).toString("yyyyMMdd"), "30", hoy.addDays(-1), hoy.addDays(5), {bloqueada + hoy.addDays(5).toString("yyyy/MM/dd")}},
        {"", "0", QDate(2001, 1, 1), QDate(2001, 1, 1), {}},
        {"20090630", "0", hoy.addDays(1), hoy, {lejana}},
        {"20090630", "0", hoy, hoy, {}},
        {"20090630", "3", hoy.addDays(3), hoy.addDays(3), {}},
        {"20090630", "3", hoy.addDays(4), hoy, {lejana}},
        // Too far, and today is locked: the lock date.
        {hoy.addDays(2).toString("yyyyMMdd"), "3", hoy.addDays(9), hoy.addDays(2), {lejana, bloqueada + hoy.addDays(2).toString("yyyy/MM/dd")}},
        // A lock date beyond the future days allowed: no date passes both
        // checks, so one message, today, and no further check.
        {hoy.addDays(40).toString("yyyyMMdd"), "30", hoy.addDays(-1), hoy, {bloqueada + hoy.addDays(40).toString("yyyy/MM/dd")}},
        {hoy.addDays(40).toString("yyyyMMdd"), "30", hoy, hoy, {bloqueada + hoy.addDays(40).toString("yyyy/MM/dd")}},
        {hoy.addDays(40).toString("yyyyMMdd"), "30", hoy.addDays(50), hoy, {lejana}},
        {"20090630", "-1", hoy, hoy, {lejana}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.bloqueo + " " + c.dias + " " + c.fecha.toString("yyyy/MM/dd")).toStdString());
        ponga("CONTABILIDAD", "GENERAL", "FECHA DE BLOQUEO", c.bloqueo);
        ponga("GENERAL", "GENERAL", "MAXIMO NUMERO DE DIAS PARA DOCUMENTOS FUTUROS", c.dias);
        dataset::RecordSet factura;
        factura.defineField({QStringLiteral("FACO_FECHA"), dataset::FieldType::Date});
        factura.createDataSet();
        factura.append();
        // As the document windows do: every change of the date is checked.
        factura[u"FACO_FECHA"].onChange.add([&](dataset::Field& f) { servicio.valide_fecha(f); });
        const int antes = static_cast<int>(mensajes.guion.shown().size());

        factura[u"FACO_FECHA"].setDate(c.fecha);

        EXPECT_EQ(factura[u"FACO_FECHA"].asDate(), c.queda);
        EXPECT_EQ(mensajes.guion.texts().mid(antes), c.mensajes);
        if (!c.mensajes.isEmpty()) {
            EXPECT_EQ(mensajes.guion.shown().back().kind, widgets::MessageKind::Information);
        }
        factura[u"FACO_FECHA"].clear(); // an empty date is accepted
        EXPECT_EQ(static_cast<int>(mensajes.guion.shown().size()), antes + c.mensajes.size());
    }
}

TEST_F(ServicioErroresTest, RazonDeAnulacion)
{
    ejecute("INSERT INTO AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_RAZON, AUDI_USUARIO) VALUES (21, 100, 'A', 'Precio errado', 'ANA')");
    ejecute("INSERT INTO AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_RAZON, AUDI_USUARIO) VALUES (21, 101, 'A', NULL, 'LUIS')");
    ejecute("INSERT INTO AUDITORIA (TIDO_COD, AUDI_IDDOC, AUDI_OPER, AUDI_RAZON, AUDI_USUARIO) VALUES (21, 102, 'I', 'nuevo', 'ANA')");
    struct Caso { int tipo; int id; QString razon; };
    const Caso casos[] = {
        {21, 100, "Precio errado. Anulado por:ANA"},
        {21, 101, "Sin explicación del usuario. Anulado por:LUIS"},
        {21, 102, "Sin explicación del usuario. Anulado por:"},
        {22, 100, "Sin explicación del usuario. Anulado por:"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(servicio.razon_anulacion(c.tipo, c.id), c.razon) << c.tipo << "/" << c.id;
}

TEST_F(ServicioErroresTest, NombreDeImpresoraDelMapa)
{
    const QString archivo = instalacion.path("impresoras.cfg");
    servicio.nombre_impresora("01");
    EXPECT_EQ(mensajes.guion.texts(), QStringList{"Error abriendo el archivo" + QDir::toNativeSeparators(archivo)});

    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("01,Caja principal\r\n02,Bodega, segundo piso\r\n10,Facturaci\xf3n"); // last line without line end, ANSI
    f.close();
    struct Caso { const char* codigo; QString nombre; };
    const Caso casos[] = {
        {"01", "Caja principal"},
        {"1", "Caja principal"}, // "1," occurs in the first line
        {"02", "Bodega, segundo piso"},
        {"10", "Facturación"},
        {"03", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(servicio.nombre_impresora(c.codigo), c.nombre) << c.codigo;
    EXPECT_EQ(mensajes.guion.shown().size(), 1);
}

TEST_F(ServicioErroresTest, NombreDeCampo)
{
    EXPECT_EQ(servicio.nombre_campo("ARTI_COD"), "Código del artículo");
    EXPECT_EQ(servicio.nombre_campo("arti_cod"), "arti_cod");
    EXPECT_EQ(servicio.nombre_campo("NO_DESCRITO"), "NO_DESCRITO");
    ejecute("INSERT INTO NOMBRES_CAMPOS (NOMBRE, DESCRIPCION) VALUES ('NO_DESCRITO', 'Ahora sí')");
    EXPECT_EQ(servicio.nombre_campo("NO_DESCRITO"), "Ahora sí"); // read anew at each call
}

namespace {

// What the client returns on a connection whose server went away.
db::Error conexionRota()
{
    const std::intptr_t vector[] = {isc_arg_gds, isc_net_write_err, isc_arg_end};
    Firebird::IStatus* estado = Firebird::fb_get_master_interface()->getStatus();
    estado->setErrors(vector);
    db::Error e = db::Error::fromStatus(estado);
    estado->dispose();
    return e;
}

} // namespace

TEST_F(ServicioErroresTest, UnaConexionPerdidaSeDiceUnaVezPorRafagaYSeAnotaCadaVez)
{
    const db::Error rota = conexionRota();
    const QString perdida = texto_conexion_perdida();
    // The steps of one action that fail after the first.
    servicio.ENoManejada(rota);
    servicio.ENoManejada(rota);
    servicio.ENoManejada(db::Error::client("otra falla"));
    servicio.ENoManejada(rota);
    EXPECT_EQ(errores(), (QStringList{perdida, "Se presento el siguiente error: otra falla"}));
    EXPECT_EQ(lineasDe(bitacora()).size(), 4);
    EXPECT_EQ(barra.messageText(), perdida);

    // A connection handed over again may be lost again at once.
    servicio.setCompania(&*compania);
    servicio.ENoManejada(rota);
    EXPECT_EQ(errores().size(), 3);
    // And a later action that finds it lost is told again.
    QTest::qWait(2100);
    servicio.ENoManejada(rota);
    EXPECT_EQ(errores().size(), 4);
    EXPECT_EQ(errores().back(), perdida);
}
