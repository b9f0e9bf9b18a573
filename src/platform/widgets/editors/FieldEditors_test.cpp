#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldCheckBox.h"
#include "platform/widgets/editors/FieldDateEdit.h"
#include "platform/widgets/editors/FieldImage.h"
#include "platform/widgets/editors/FieldLabel.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/FieldMemo.h"
#include "platform/widgets/editors/FieldRadioGroup.h"

#include <QApplication>
#include <QBuffer>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace dataset;
using namespace editors;

namespace {

// Decimal comma, grouping point: what the editors show must come from the
// separators they are given, not from the machine's locale.
const NumberSeparators comma{u',', u'.'};

FieldDef campo(const char* name, FieldType type, int size = 0, const char* format = "")
{
    FieldDef def;
    def.name = QString::fromUtf8(name);
    def.type = type;
    def.size = size;
    def.displayFormat = QString::fromUtf8(format);
    return def;
}

struct Fila {
    const char* numero;
    const char* total;
    const char* imptos;
    const char* bodega;
    QDate fecha;
    const char* estado;
};

// A header-shaped in-memory set, a warehouse list, and a window holding one
// editor of each kind in focus order.
class Editores : public ::testing::Test {
protected:
    void SetUp() override
    {
        bodegas.setObjectName(QStringLiteral("CBodega"));
        bodegas.defineField(campo("BODE_COD", FieldType::Text, 2));
        bodegas.defineField(campo("BODE_NOM", FieldType::Text, 30));
        bodegas.createDataSet();
        for (auto [cod, nom] : {std::pair{"01", "PRINCIPAL"}, std::pair{"02", "NORTE"}, std::pair{"03", "SUR"}}) {
            bodegas.append();
            bodegas[u"BODE_COD"].setText(QString::fromUtf8(cod));
            bodegas[u"BODE_NOM"].setText(QString::fromUtf8(nom));
            bodegas.post();
        }
        bodegas.first();

        factura.setObjectName(QStringLiteral("CFactura"));
        factura.defineField(campo("FACO_NUMERO", FieldType::Text, 6));
        factura.defineField(campo("FACO_TOTAL", FieldType::Amount, 0, "#,##0.00"));
        factura.defineField(campo("FACO_IMPTOS", FieldType::FixedText, 1));
        factura.defineField(campo("BODE_COD", FieldType::Text, 2));
        factura.defineField(campo("FACO_FECHA", FieldType::Date));
        factura.defineField(campo("TERC_ESTADO", FieldType::FixedText, 1));
        factura.defineField(campo("FACO_OBS", FieldType::Memo));
        factura.defineField(campo("FOTO", FieldType::Blob));
        factura.createDataSet();
        add({"000001", "1234.5", "S", "02", QDate(2024, 3, 1), "S"});
        add({"000002", "10", "N", "03", QDate(), "N"});
        factura.first();

        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{&numero, &total, &imptos, &bodega, &fecha, &estado, &obs, &foto, &etiqueta, &siguiente})
            layout->addWidget(w);
        numero.setField(&factura, QStringLiteral("FACO_NUMERO"));
        total.setField(&factura, QStringLiteral("FACO_TOTAL"));
        imptos.setField(&factura, QStringLiteral("FACO_IMPTOS"));
        bodega.setListSource(&bodegas, QStringLiteral("BODE_COD"), QStringLiteral("BODE_NOM"));
        bodega.setField(&factura, QStringLiteral("BODE_COD"));
        fecha.setField(&factura, QStringLiteral("FACO_FECHA"));
        estado.setItems({QStringLiteral("&Activo"), QStringLiteral("I&nactivo")}, {QStringLiteral("S"), QStringLiteral("N")});
        estado.setField(&factura, QStringLiteral("TERC_ESTADO"));
        obs.setField(&factura, QStringLiteral("FACO_OBS"));
        foto.setField(&factura, QStringLiteral("FOTO"));
        etiqueta.setField(&factura, QStringLiteral("FACO_TOTAL"));
        setSeparators(&window, comma);
        setEnterMovesFocus(&window, true);
        setErrorReporter(&window, [this](const DataError& e) { reported.push_back(e.kind()); });
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void add(const Fila& f)
    {
        factura.append();
        factura[u"FACO_NUMERO"].setText(QString::fromUtf8(f.numero));
        factura[u"FACO_TOTAL"].setText(QString::fromUtf8(f.total));
        factura[u"FACO_IMPTOS"].setText(QString::fromUtf8(f.imptos));
        factura[u"BODE_COD"].setText(QString::fromUtf8(f.bodega));
        factura[u"FACO_FECHA"].setDate(f.fecha);
        factura[u"TERC_ESTADO"].setText(QString::fromUtf8(f.estado));
        factura.post();
    }

    QString valor(const char16_t* campo) { return factura[campo].asText(); }

    RecordSet bodegas;
    RecordSet factura;
    QWidget window;
    FieldLineEdit numero;
    FieldLineEdit total;
    FieldCheckBox imptos{QStringLiteral("Imptos incluídos")};
    FieldLookupCombo bodega;
    FieldDateEdit fecha;
    FieldRadioGroup estado;
    FieldMemo obs;
    FieldImage foto;
    FieldLabel etiqueta;
    QLineEdit siguiente;
    std::vector<DataError::Kind> reported;
};

TEST_F(Editores, EnterEscribeElCampoYPasaAlSiguiente)
{
    QStringList vistos;
    factura[u"FACO_NUMERO"].onChange.add([&](Field& f) {
        vistos << f.asText();
        if (f.asText().size() < 6)
            f.setText(f.asText().rightJustified(6, u'0'));
    });
    numero.setFocus();
    numero.selectAll();

    QTest::keyClicks(&numero, QStringLiteral("45"));
    EXPECT_EQ(factura.state(), State::Edit); // the first keystroke asks for edit
    QTest::keyClick(&numero, Qt::Key_Return);

    EXPECT_EQ(vistos, (QStringList{QStringLiteral("45"), QStringLiteral("000045")}));
    EXPECT_EQ(valor(u"FACO_NUMERO"), QStringLiteral("000045"));
    EXPECT_EQ(numero.text(), QStringLiteral("000045"));
    EXPECT_TRUE(total.hasFocus());
}

TEST_F(Editores, SalirDelCampoTambienLoEscribe)
{
    numero.setFocus();
    numero.selectAll();
    QTest::keyClicks(&numero, QStringLiteral("777"));
    siguiente.setFocus();
    EXPECT_EQ(valor(u"FACO_NUMERO"), QStringLiteral("777"));
}

TEST_F(Editores, GrabarDesdeElCodigoEscribeLoQueQuedoDigitado)
{
    // F2 in a window posts while the focus is still in the field.
    numero.setFocus();
    numero.selectAll();
    QTest::keyClicks(&numero, QStringLiteral("912"));
    factura.post();
    EXPECT_EQ(factura.state(), State::Browse);
    EXPECT_EQ(valor(u"FACO_NUMERO"), QStringLiteral("912"));
}

TEST_F(Editores, NumeroQueNoConvierteSeRechazaYSeReporta)
{
    for (const char* typed : {"12x", "1,2,3", "--4"}) {
        SCOPED_TRACE(typed);
        reported.clear();
        total.setFocus();
        total.selectAll();
        QTest::keyClicks(&total, QString::fromUtf8(typed));
        QTest::keyClick(&total, Qt::Key_Return);

        EXPECT_EQ(reported, std::vector{DataError::Kind::ConversionFailed});
        EXPECT_EQ(factura[u"FACO_TOTAL"].asAmount(), Amount::fromScaled(12345000));
        EXPECT_EQ(total.text(), QStringLiteral("1234,5"));
        EXPECT_TRUE(total.hasFocus());
    }
}

TEST_F(Editores, FormatoDeVisualizacionSinFocoYFormaSimpleConFoco)
{
    EXPECT_EQ(total.text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(etiqueta.text(), QStringLiteral("1.234,50"));
    EXPECT_TRUE(total.alignment() & Qt::AlignRight);
    EXPECT_TRUE(numero.alignment() & Qt::AlignLeft);
    EXPECT_EQ(numero.maxLength(), 6);

    total.setFocus();
    EXPECT_EQ(total.text(), QStringLiteral("1234,5"));
    QTest::keyClicks(&total, QStringLiteral("6"));
    siguiente.setFocus();
    EXPECT_EQ(factura[u"FACO_TOTAL"].asAmount(), Amount::fromScaled(12345600));
    EXPECT_EQ(total.text(), QStringLiteral("1.234,56"));
}

TEST_F(Editores, SoloLecturaSeVeDeSoloLectura)
{
    numero.setReadOnlyMode(true);
    EXPECT_TRUE(numero.isReadOnly());
    EXPECT_EQ(numero.palette().color(QPalette::Base), window.palette().color(QPalette::Window));
    numero.setReadOnlyMode(false);
    EXPECT_FALSE(numero.isReadOnly());
    EXPECT_EQ(numero.palette().color(QPalette::Base), window.palette().color(QPalette::Base));
}

TEST_F(Editores, MascaraDeNitSoloDejaDigitos)
{
    numero.setEditMask(QStringLiteral("999999999999999;0; "));
    factura[u"FACO_NUMERO"].setSize(15);
    numero.setFocus();
    numero.selectAll();
    QTest::keyClicks(&numero, QStringLiteral("80-0a12"));
    QTest::keyClick(&numero, Qt::Key_Return);
    EXPECT_EQ(valor(u"FACO_NUMERO"), QStringLiteral("80012"));
}

TEST_F(Editores, CasillaEscribeSyN)
{
    EXPECT_TRUE(imptos.isChecked());
    QTest::mouseClick(&imptos, Qt::LeftButton, {}, QPoint(4, imptos.height() / 2));
    EXPECT_EQ(valor(u"FACO_IMPTOS"), QStringLiteral("N"));
    imptos.setFocus();
    QTest::keyClick(&imptos, Qt::Key_Space);
    EXPECT_EQ(valor(u"FACO_IMPTOS"), QStringLiteral("S"));
}

TEST_F(Editores, BusquedaGuardaLaClaveYMuestraElNombre)
{
    EXPECT_EQ(bodega.currentText(), QStringLiteral("NORTE"));
    EXPECT_EQ(bodegas[u"BODE_COD"].asText(), QStringLiteral("02")); // the list follows the key

    bodega.setFocus();
    QTest::keyClick(&bodega, Qt::Key_Down);
    EXPECT_EQ(valor(u"BODE_COD"), QStringLiteral("03"));
    EXPECT_EQ(bodega.currentText(), QStringLiteral("SUR"));
    EXPECT_EQ(bodegas.recNo(), 2);
}

TEST_F(Editores, GrupoDeOpcionesEscribeElValorDeLaLista)
{
    EXPECT_EQ(estado.itemIndex(), 0);
    QTest::mouseClick(estado.button(1), Qt::LeftButton, {}, QPoint(4, estado.button(1)->height() / 2));
    EXPECT_EQ(valor(u"TERC_ESTADO"), QStringLiteral("N"));
}

TEST_F(Editores, MoverElCursorActualizaLosEditores)
{
    factura.next();
    EXPECT_EQ(numero.text(), QStringLiteral("000002"));
    EXPECT_EQ(total.text(), QStringLiteral("10,00"));
    EXPECT_FALSE(imptos.isChecked());
    EXPECT_EQ(bodega.currentText(), QStringLiteral("SUR"));
    EXPECT_EQ(fecha.dateValue(), std::nullopt);
    EXPECT_EQ(estado.itemIndex(), 1);
    EXPECT_EQ(etiqueta.text(), QStringLiteral("10,00"));

    factura.prior();
    EXPECT_EQ(numero.text(), QStringLiteral("000001"));
    EXPECT_EQ(fecha.dateValue(), QDate(2024, 3, 1));
    EXPECT_EQ(fecha.text(), QStringLiteral("2024/03/01"));
}

TEST_F(Editores, FechaEscritaSeGuarda)
{
    factura.next();
    fecha.setFocus();
    fecha.setDate(QDate(2024, 2, 29)); // as the clerk's keys or the calendar leave it
    QTest::keyClick(&fecha, Qt::Key_Return);
    EXPECT_EQ(factura[u"FACO_FECHA"].asDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(estado.isAncestorOf(QApplication::focusWidget()));

    fecha.setFocus();
    fecha.selectAll();
    QTest::keyClick(&fecha, Qt::Key_Delete);
    siguiente.setFocus();
    EXPECT_TRUE(factura[u"FACO_FECHA"].isNull());
}

TEST_F(Editores, MemoConLimiteNoAdmiteSaltosDeLinea)
{
    obs.setPlainLineLimit(10);
    obs.setFocus();
    QTest::keyClicks(&obs, QStringLiteral("uno"));
    QTest::keyClick(&obs, Qt::Key_Return);
    EXPECT_EQ(valor(u"FACO_OBS"), QStringLiteral("uno"));
    EXPECT_TRUE(foto.hasFocus());

    obs.setFocus();
    obs.moveCursor(QTextCursor::End);
    obs.insertPlainText(QStringLiteral("\ndos tres cuatro"));
    siguiente.setFocus();
    EXPECT_EQ(valor(u"FACO_OBS"), QStringLiteral("uno dos tr"));
}

TEST_F(Editores, ImagenSeCargaDesdeElArchivoElegido)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("foto.png"));
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(png));
    const QString noImage = dir.filePath(QStringLiteral("dibujo.wmf"));
    {
        QFile f(noImage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xd7\xcd\xc6\x9a not decodable here");
    }
    QString chosen;
    foto.setFileChooser([&](QWidget*, const QString&) { return chosen; });

    chosen = noImage;
    QTest::mouseClick(&foto, Qt::LeftButton);
    EXPECT_EQ(reported, std::vector{DataError::Kind::ConversionFailed});
    EXPECT_TRUE(factura[u"FOTO"].isNull());

    chosen = png;
    QTest::mouseClick(&foto, Qt::LeftButton);
    QFile f(png);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(factura[u"FOTO"].value().toBytes(), f.readAll());
    EXPECT_EQ(foto.image().size(), QSize(8, 6));
}

TEST_F(Editores, EtiquetaMuestraSumasYValoresCalculados)
{
    factura.addAggregate(QStringLiteral("SumTotal"), QStringLiteral("SUM(FACO_TOTAL)"), QStringLiteral("#,##0.00"));
    factura.recomputeAggregates();
    FieldLabel suma, neto;
    setSeparators(&suma, comma);
    setSeparators(&neto, comma);
    suma.setAggregate(&factura, QStringLiteral("SumTotal"));
    neto.setComputed(&factura, [&] { return factura.aggregate(u"SumTotal")->value(); }, QStringLiteral("#,##0.00"));
    EXPECT_EQ(suma.text(), QStringLiteral("1.244,50"));

    factura.edit();
    factura[u"FACO_TOTAL"].setText(QStringLiteral("2000"));
    factura.post();
    EXPECT_EQ(suma.text(), QStringLiteral("2.010,00"));
    EXPECT_EQ(neto.text(), QStringLiteral("2.010,00"));
}

// How a window names an amount editor: a label tied to it, before or after
// the window is shown, or a caption given to the editor itself.
enum class Rotulo { LabelBuddy, LabelBuddyAfterShow, Caption };

class RotuloDelCampo : public ::testing::TestWithParam<Rotulo> {};

TEST_P(RotuloDelCampo, ElMensajeNombraElCampoPorSuRotulo)
{
    RecordSet tasas;
    tasas.setObjectName(QStringLiteral("CTasas"));
    tasas.defineField(campo("TACA_VALOR", FieldType::Amount, 0, "#,##0.00"));
    tasas.createDataSet();

    QWidget window;
    auto* form = new QFormLayout(&window);
    auto* label = new QLabel(QStringLiteral("&Tasa de cambio:"));
    auto* valor = new FieldLineEdit;
    form->addRow(label, valor);
    if (GetParam() == Rotulo::LabelBuddy)
        label->setBuddy(valor);
    if (GetParam() == Rotulo::Caption)
        valor->fieldLink().setCaption(QStringLiteral("Tasa de cambio:"));
    valor->setField(&tasas, QStringLiteral("TACA_VALOR"));
    QStringList messages;
    setErrorReporter(&window, [&](const DataError& e) { messages << e.message(); });
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    if (GetParam() == Rotulo::LabelBuddyAfterShow)
        label->setBuddy(valor);

    valor->setFocus();
    QTest::keyClicks(valor, QStringLiteral("abc"));
    QTest::keyClick(valor, Qt::Key_Return);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(), "'abc' no es un número válido para el campo Tasa de cambio");
    EXPECT_EQ(tasas[u"TACA_VALOR"].displayLabel(), QStringLiteral("Tasa de cambio"));
}

INSTANTIATE_TEST_SUITE_P(Editor, RotuloDelCampo,
                         ::testing::Values(Rotulo::LabelBuddy, Rotulo::LabelBuddyAfterShow, Rotulo::Caption));

TEST(RotuloDelCampo, ElTextoDeLaEtiquetaPierdeMnemonicoYDosPuntos)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&Tasa de cambio:", "Tasa de cambio"},
        {"Nro &actual :", "Nro actual"},
        {"I&&D:", "I&D"},
        {"Fecha", "Fecha"},
    };
    for (auto [label, caption] : cases)
        EXPECT_EQ(captionFromLabel(QString::fromUtf8(label)).toStdString(), caption) << label;
}

} // namespace
