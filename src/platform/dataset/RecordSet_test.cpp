#include "platform/amount/AmountFormat.h"
#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

using namespace dataset;

namespace {

// An in-memory set shaped like a line: code, number, quantity, price, date.
std::unique_ptr<RecordSet> lines()
{
    auto s = std::make_unique<RecordSet>();
    s->setObjectName(QStringLiteral("CLineas"));
    s->defineField({QStringLiteral("CODIGO"), FieldType::Text, FieldKind::Data, 6, true});
    s->defineField({QStringLiteral("NUMERO"), FieldType::Text, FieldKind::Data, 6});
    s->defineField({QStringLiteral("CANT"), FieldType::Amount});
    s->defineField({QStringLiteral("PRECIO"), FieldType::Amount});
    s->defineField({QStringLiteral("FECHA"), FieldType::Date});
    FieldDef total{QStringLiteral("TOTAL"), FieldType::Amount, FieldKind::Calculated};
    s->defineField(total);
    s->onCalcFields.add([](RecordSet& r) { r[u"TOTAL"].setAmount(r[u"CANT"].asAmount() * r[u"PRECIO"].asAmount()); });
    s->createDataSet();
    return s;
}

void add(RecordSet& s, const char* code, int cant, int precio)
{
    s.append();
    s[u"CODIGO"].setText(QString::fromUtf8(code));
    s[u"CANT"].setInt(cant);
    s[u"PRECIO"].setInt(precio);
    s.post();
}

} // namespace

TEST(CambiosDeCampo, CorrenEnOrdenDeAsignacionYElRellenoSeDetiene)
{
    auto s = lines();
    QStringList log;
    Field& numero = (*s)[u"NUMERO"];
    numero.onChange.add([&](Field& f) {
        log << QStringLiteral("NUMERO=") + f.asText();
        if (f.asText().size() < 6)
            f.setText(f.asText().rightJustified(6, u'0')); // fires the change again
    });
    (*s)[u"CANT"].onChange.add([&](Field& f) {
        log << QStringLiteral("CANT=") + f.asText();
        f.recordSet()[u"PRECIO"].setInt(10);
        f.recordSet()[u"NUMERO"].setText(QStringLiteral("45"));
    });
    (*s)[u"PRECIO"].onChange.add([&](Field& f) { log << QStringLiteral("PRECIO=") + f.asText(); });

    s->append();
    (*s)[u"CANT"].setInt(3);
    (*s)[u"CANT"].setInt(3); // the same value fires again
    EXPECT_EQ(log, (QStringList{"CANT=3", "PRECIO=10", "NUMERO=45", "NUMERO=000045",
                                "CANT=3", "PRECIO=10", "NUMERO=45", "NUMERO=000045"}));
    EXPECT_EQ((*s)[u"NUMERO"].asText(), QStringLiteral("000045"));
    EXPECT_EQ((*s)[u"TOTAL"].asAmount(), Amount::fromUnits(30)); // calculated as values change
}

TEST(EntradaMala, ErrorClasificadoYElRegistroQuedaIgual)
{
    auto s = lines();
    add(*s, "A1", 2, 5);
    s->edit();
    // The message names the field as the clerk sees it; fields() keeps the
    // name the program looks it up by.
    (*s)[u"CANT"].setDisplayLabel(QStringLiteral("Cantidad"));
    (*s)[u"FECHA"].setDisplayLabel(QStringLiteral("Fecha"));
    (*s)[u"TOTAL"].setDisplayLabel(QStringLiteral("Total"));
    struct Case { const char* field; db::Value value; DataError::Kind kind; const char* message; };
    const Case cases[] = {
        {"CANT", QStringLiteral("dos"), DataError::Kind::ConversionFailed, "'dos' no es un número válido para el campo Cantidad"},
        {"CODIGO", QStringLiteral("SIETE77"), DataError::Kind::ValueTooLong, "El valor de CODIGO tiene 7 caracteres y el campo admite 6"},
        {"FECHA", QStringLiteral("2026/13/45"), DataError::Kind::ConversionFailed, "'2026/13/45' no es una fecha válido para el campo Fecha"},
        {"FECHA", QDate(10000, 1, 1), DataError::Kind::DateOutOfRange, "La fecha de Fecha está fuera del rango admitido"},
        {"TOTAL", 5, DataError::Kind::ReadOnlyField, "El campo Total se calcula y no se puede modificar"},
    };
    for (const Case& c : cases) {
        Field& f = s->field(QString::fromUtf8(c.field));
        const db::Value before = f.value();
        try {
            f.setValue(c.value);
            ADD_FAILURE() << c.field << " accepted a bad value";
        } catch (const DataError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.field;
            EXPECT_EQ(e.fields(), QStringList{QString::fromUtf8(c.field)});
            EXPECT_EQ(e.message().toStdString(), c.message);
        }
        EXPECT_EQ(f.value(), before) << c.field;
    }
    try {
        (*s)[u"CANT"].setDisplayText(QStringLiteral("abc"), NumberSeparators{u'.', u','});
        ADD_FAILURE() << "typed text accepted";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message().toStdString(), "'abc' no es un número válido para el campo Cantidad");
    }
    (*s)[u"CANT"].setText(QStringLiteral("0")); // "0" is a number
    (*s)[u"CANT"].setText(QString());           // empty clears
    EXPECT_TRUE((*s)[u"CANT"].isNull());
    s->cancel();
    EXPECT_EQ((*s)[u"CANT"].asAmount(), Amount::fromUnits(2));
}

TEST(EntradaMala, CamposObligatoriosVaciosPasanPorElManejador)
{
    auto s = lines();
    s->append();
    EXPECT_THROW(s->post(), DataError);
    EXPECT_EQ(s->state(), State::Insert);

    QStringList reported;
    QString message;
    s->onPostError.add([&](RecordSet&, const DataError& e) {
        reported = e.fields();
        message = e.message();
        return ErrorAction::Abort;
    });
    (*s)[u"CODIGO"].setDisplayLabel(QStringLiteral("Código"));
    EXPECT_THROW(s->post(), Abort);
    EXPECT_EQ(reported, QStringList{QStringLiteral("CODIGO")});
    EXPECT_EQ(message.toStdString(), "CLineas: campos obligatorios vacíos: Código");
    s->cancel();
    EXPECT_TRUE(s->isEmpty());
    EXPECT_THROW((*s)[u"CODIGO"].setText(QStringLiteral("X")), DataError); // not editing
}

TEST(EntradaMala, LaPrimeraRespuestaDecideSiElErrorLlegaAlQueLlama)
{
    struct Caso {
        const char* nombre;
        std::vector<std::optional<ErrorAction>> respuestas; // one listener each
        bool llegaComoDataError;                            // otherwise as Abort
        int preguntados;
    };
    const Caso casos[] = {
        {"nadie responde", {std::nullopt}, true, 1},
        {"abortar", {ErrorAction::Abort}, false, 1},
        {"fallar", {ErrorAction::Fail}, true, 1},
        {"el primero que responde decide", {std::nullopt, ErrorAction::Fail, ErrorAction::Abort}, true, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto s = lines();
        int preguntados = 0;
        for (const std::optional<ErrorAction>& respuesta : c.respuestas)
            s->onPostError.add([&](RecordSet&, const DataError&) {
                ++preguntados;
                return respuesta;
            });
        s->append();
        bool comoDataError = false;
        try {
            s->post();
            ADD_FAILURE() << "posted without the required code";
        } catch (const DataError&) {
            comoDataError = true;
        } catch (const Abort&) {
        }
        EXPECT_EQ(comoDataError, c.llegaComoDataError);
        EXPECT_EQ(s->state(), State::Insert);
        EXPECT_EQ(preguntados, c.preguntados);
    }
}

TEST(Vista, FiltroOrdenLocalizarYMarcadores)
{
    auto s = lines();
    add(*s, "C3", 1, 30);
    add(*s, "A1", 2, 10);
    add(*s, "B2", 3, 20);

    s->setSort({{QStringLiteral("CODIGO")}});
    s->first();
    EXPECT_EQ((*s)[u"CODIGO"].asText(), QStringLiteral("A1"));
    s->setSort({{QStringLiteral("PRECIO"), true}});
    s->first();
    EXPECT_EQ((*s)[u"CODIGO"].asText(), QStringLiteral("C3"));

    s->setFilterText(QStringLiteral("PRECIO >= 20 AND CODIGO <> 'C3'"));
    s->setFiltered(true);
    ASSERT_EQ(s->recordCount(), 1);
    EXPECT_EQ((*s)[u"CODIGO"].asText(), QStringLiteral("B2"));
    // A grid's filter row narrows the window's filter instead of replacing it.
    s->setFilterText(QStringLiteral("PRECIO >= 20"));
    s->setViewFilter([](const RowRef& r) { return r.value(u"CODIGO").toText().startsWith(u'C'); });
    ASSERT_EQ(s->recordCount(), 1);
    EXPECT_EQ((*s)[u"CODIGO"].asText(), QStringLiteral("C3"));
    s->setViewFilter({});
    EXPECT_EQ(s->recordCount(), 2);
    EXPECT_THROW(s->setFilterText(QStringLiteral("PRECIO ~ 3")), DataError);
    s->setFiltered(false);
    EXPECT_EQ(s->recordCount(), 3);

    EXPECT_TRUE(s->locate(QStringLiteral("CODIGO"), QStringLiteral("A1")));
    EXPECT_FALSE(s->locate(QStringLiteral("CODIGO"), QStringLiteral("a1")));
    EXPECT_TRUE(s->locate(QStringLiteral("CODIGO"), QStringLiteral("b"), {true, true}));
    EXPECT_EQ((*s)[u"CODIGO"].asText(), QStringLiteral("B2"));
    const Bookmark b = s->bookmark();
    s->first();
    EXPECT_TRUE(s->gotoBookmark(b));
    EXPECT_EQ((*s)[u"CODIGO"].asText(), QStringLiteral("B2"));
    EXPECT_EQ(s->lookup({QStringLiteral("CODIGO")}, {QStringLiteral("C3")}, QStringLiteral("PRECIO"))->toAmount(),
              Amount::fromUnits(30));
}

TEST(RegistroDeCambios, CancelarDevuelveLoQueHabia)
{
    auto s = lines();
    add(*s, "A1", 1, 1);
    add(*s, "B2", 1, 1);
    s->mergeChangeLog();
    EXPECT_EQ(s->changeCount(), 0);
    s->first();
    s->edit();
    (*s)[u"CANT"].setInt(7);
    s->post();
    s->last();
    s->remove();
    add(*s, "C3", 1, 1);
    EXPECT_EQ(s->changeCount(), 3);
    s->cancelUpdates();
    EXPECT_EQ(s->changeCount(), 0);
    ASSERT_EQ(s->recordCount(), 2);
    EXPECT_TRUE(s->locate(QStringLiteral("CODIGO"), QStringLiteral("A1")));
    EXPECT_EQ((*s)[u"CANT"].asAmount(), Amount::fromUnits(1));
    EXPECT_TRUE(s->locate(QStringLiteral("CODIGO"), QStringLiteral("B2")));
}

TEST(Busqueda, CampoDeBusquedaMuestraElNombreDeOtroConjunto)
{
    RecordSet bodegas;
    bodegas.defineField({QStringLiteral("BODE_COD"), FieldType::Text, FieldKind::Data, 2});
    bodegas.defineField({QStringLiteral("BODE_NOM"), FieldType::Text, FieldKind::Data, 30});
    bodegas.createDataSet();
    for (auto [cod, nom] : {std::pair{"01", "PRINCIPAL"}, std::pair{"02", "NORTE"}}) {
        bodegas.append();
        bodegas[u"BODE_COD"].setText(QString::fromUtf8(cod));
        bodegas[u"BODE_NOM"].setText(QString::fromUtf8(nom));
        bodegas.post();
    }
    RecordSet lineas;
    lineas.defineField({QStringLiteral("BODE_COD"), FieldType::Text, FieldKind::Data, 2});
    FieldDef nombre{QStringLiteral("NOMBODEGA"), FieldType::Text, FieldKind::Lookup, 30};
    nombre.lookup = {QStringLiteral("BODE_COD"), &bodegas, QStringLiteral("BODE_COD"), QStringLiteral("BODE_NOM")};
    lineas.defineField(nombre);
    FieldDef rtfte{QStringLiteral("RTFTE"), FieldType::Amount, FieldKind::CacheOnly};
    lineas.defineField(rtfte);
    lineas.createDataSet();
    lineas.append();
    lineas[u"BODE_COD"].setText(QStringLiteral("02"));
    lineas[u"RTFTE"].setInt(15);
    lineas.post();
    EXPECT_EQ(lineas[u"NOMBODEGA"].asText(), QStringLiteral("NORTE"));
    EXPECT_EQ(lineas[u"RTFTE"].asInt(), 15);
}

TEST(Lectura, PaquetesDeMilYTraerTodo)
{
    db::testdb::ScratchDatabase scratch;
    {
        db::Transaction tr(scratch.db());
        scratch.db().executeImmediate(tr, QStringLiteral("CREATE TABLE T (N INTEGER NOT NULL PRIMARY KEY, C CHAR(3))"));
        tr.commit();
        db::Transaction fill(scratch.db());
        scratch.db().executeImmediate(fill, QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 2500) DO BEGIN "
            "INSERT INTO T VALUES (:I, 'S'); I = I + 1; END END"));
        fill.commit();
    }
    RecordSet s(&scratch.db(), QStringLiteral("SELECT * FROM T ORDER BY N"));
    int fetches = 0;
    s.afterFetch.add([&](RecordSet&) { ++fetches; });
    s.open();
    EXPECT_EQ(s.recordCount(), 1000);
    EXPECT_EQ(s[u"C"].asText(), QStringLiteral("S")); // CHAR without padding
    EXPECT_TRUE(s[u"N"].isRequired());
    s.moveTo(1500);
    EXPECT_EQ(s.recordCount(), 2000);
    s.last();
    EXPECT_EQ(s.recordCount(), 2500);
    EXPECT_EQ(s[u"N"].asInt(), 2500);
    EXPECT_EQ(fetches, 3);
    s.next();
    EXPECT_TRUE(s.eof());
}
