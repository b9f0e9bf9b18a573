// facturador_concurrente <company database> <prefix> <invoices>: stores that
// many purchase invoices of one line under the prefix as fast as it can,
// numbering each as the invoice window does, and prints what happened:
//   GRABADAS n AVANCES a PASOS p RECHAZOS r RECHAZOS_LLAVE k OTROS o
// (a: proposals that had to move past numbers stored meanwhile, p: numbers
// skipped in all, r: saves the database refused, k: of them, reported as a
// duplicate key; o: any other message). The server's user and password come
// from NORVALE_TEST_SERVER_USER and NORVALE_TEST_SERVER_PASSWORD.

#include "core/Tfdm.h"
#include "core/numbering/NumeracionDocumento.h"

#include "platform/dataset/RecordSet.h"
#include "platform/db/Procedures.h"
#include "platform/db/Transaction.h"
#include "platform/settings/InstallSettings.h"
#include "platform/widgets/messages/MessageService.h"

#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Counts what the invoice window would show; the numbering never asks here,
// since every proposal is the prefix's current number.
class Mensajes final : public widgets::MessageService {
public:
    QStringList textos;
    void information(const QString&, const QString& t) override { textos << t; }
    void warning(const QString&, const QString& t) override { textos << t; }
    void error(const QString&, const QString& t) override { textos << t; }
    bool askYesNo(const QString&, const QString& t, widgets::YesNoDefault) override
    {
        textos << t;
        return false;
    }
    widgets::AbortRetryAnswer askAbortRetry(const QString&, const QString& t, const widgets::AbortRetryButtons&) override
    {
        textos << t;
        return widgets::AbortRetryAnswer::Abort;
    }
    std::optional<int> choose(const QString&, const QString& t, const QStringList&, int) override
    {
        textos << t;
        return std::nullopt;
    }
};

const QString facturaNueva = QStringLiteral("SELECT * FROM FACTURAS_COMPRA WHERE FACO_ID = :ID");
const QString lineasDeFactura = QStringLiteral("SELECT * FROM FACTURAS_COMPRAS_DETALLE WHERE FACO_ID = :FACO_ID");
const QString duplicado = QStringLiteral("Ya existe el registro en la tabla ");

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "uso: facturador_concurrente <base> <prefijo> <facturas>\n");
        return 2;
    }
    // The error log goes to an installation of our own.
    QTemporaryDir instalacion;
    qputenv("XDG_CONFIG_DIRS", instalacion.filePath(QStringLiteral("etc")).toLocal8Bit());
    settings::writeInstallFolder(instalacion.path());

    const QString prefijo = args[2];
    const int cantidad = args[3].toInt();
    Mensajes mensajes;
    Tfdm dm(mensajes);
    try {
        dm.conecte_compania({args[1], qEnvironmentVariable("NORVALE_TEST_SERVER_USER"),
                               qEnvironmentVariable("NORVALE_TEST_SERVER_PASSWORD"), Tfdm::rolModulo()});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "no se pudo conectar: %s\n", e.what());
        return 3;
    }

    QObject ventana;
    auto* CFactura = new dataset::RecordSet(dm.compania(), facturaNueva, &ventana);
    CFactura->setObjectName(QStringLiteral("CFactura"));
    CFactura->setSourceName(QStringLiteral("QFACTURAS_COMPRA"));
    auto* CDetalle = new dataset::RecordSet(dm.compania(), lineasDeFactura, &ventana);
    CDetalle->setObjectName(QStringLiteral("CDetalle"));
    CFactura->addDetail(CDetalle, {QStringLiteral("FACO_ID")}, {QStringLiteral("FACO_ID")});
    CFactura->setParam(QStringLiteral("ID"), -1);
    core::numeracion::NumeracionDocumento numeracion(
        dm.numeracion(), mensajes, [&dm] { return dm.compania(); }, 0, 21, *CFactura,
        {QStringLiteral("PREF_PRE"), QStringLiteral("FACO_NUMERO"), QStringLiteral("FACO_IMPTOS")},
        QStringLiteral("Factura de compra"), &ventana);
    dm.ConfigurarProviders({CFactura, CDetalle, &numeracion.prefijos()});

    int grabadas = 0, avances = 0, pasos = 0, rechazos = 0, rechazosLlave = 0, otros = 0;
    // The proposal is the prefix's current number; a different number in the
    // field means the check moved past numbers stored meanwhile.
    auto cuente_avance = [&] {
        const QString propuesto = numeracion.prefijos().field(u"PREF_ACTUAL").asText();
        const QString numero = CFactura->field(u"FACO_NUMERO").asText();
        if (numero != propuesto) {
            ++avances;
            pasos += static_cast<int>(numero.toLongLong() - propuesto.toLongLong());
        }
    };
    try {
        CFactura->open();
        numeracion.abra_prefijos();
        if (!numeracion.prefijos().locate(QStringLiteral("PREF_PRE"), prefijo)) {
            std::fprintf(stderr, "no hay un prefijo %s\n", qPrintable(prefijo));
            return 4;
        }
        for (int i = 0; i < cantidad; ++i) {
            CFactura->append();
            CFactura->field(u"FACO_ID").setInt(0);
            CFactura->field(u"TIDO_COD").setInt(21);
            CFactura->field(u"BODE_COD").setText(QStringLiteral("01"));
            CFactura->field(u"TERC_NIT").setText(QStringLiteral("900"));
            CFactura->field(u"FACO_FECHA").setDate(QDate::currentDate());
            CFactura->field(u"FACO_VENCE").setDate(QDate::currentDate());
            numeracion.nuevo_documento();
            cuente_avance();
            for (;;) {
                if (!numeracion.puede_grabar())
                    return 5;
                if (CFactura->field(u"FACO_ID").asInt() == 0) {
                    db::Transaction tr(*dm.compania());
                    const db::Row id = db::executeProcedure(tr, QStringLiteral("CAMBIE_ID_COMPRAS"));
                    tr.commit();
                    CFactura->field(u"FACO_ID").setInt(id.value(u"ID").toInt());
                    CDetalle->append();
                    CDetalle->field(u"FCDE_ITEM").setInt(1);
                    CDetalle->field(u"ARTI_COD").setText(QStringLiteral("A1"));
                    CDetalle->field(u"BODE_COD").setText(QStringLiteral("01"));
                    CDetalle->field(u"FCDE_CANT").setInt(1);
                    CDetalle->post();
                }
                CFactura->post();
                const qsizetype mostrados = mensajes.textos.size();
                if (CFactura->applyUpdates() == 0)
                    break;
                ++rechazos;
                for (qsizetype k = mostrados; k < mensajes.textos.size(); ++k) {
                    if (mensajes.textos[k].startsWith(duplicado))
                        ++rechazosLlave;
                    else
                        ++otros;
                }
                // As the clerk would: the prefix again, which proposes anew.
                CFactura->edit();
                numeracion.abra_prefijos();
                CFactura->field(u"PREF_PRE").setText(prefijo);
                cuente_avance();
            }
            ++grabadas;
            numeracion.despues_de_grabar();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "falla: %s\n", e.what());
        return 6;
    }
    for (const QString& t : mensajes.textos)
        if (!t.startsWith(duplicado))
            std::fprintf(stderr, "mensaje: %s\n", qPrintable(t));
    std::printf("GRABADAS %d AVANCES %d PASOS %d RECHAZOS %d RECHAZOS_LLAVE %d OTROS %d\n", grabadas, avances, pasos,
                rechazos, rechazosLlave, otros);
    return 0;
}
