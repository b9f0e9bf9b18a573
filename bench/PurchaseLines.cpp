#include "PurchaseLines.h"

#include <QStringList>

#include <cmath>
#include <random>

namespace bench {

const std::array<const char*, columnCount> columnNames = {
    "FACO_ID",      "FCDE_ITEM",     "ARTI_COD",    "BODE_COD",    "FCDE_CANT",
    "FCDE_UNIDAD",  "FCDE_LOTE",     "LOTE_VENCE",  "FCDE_PRUNIT", "FCDE_DTOPORC",
    "FCDE_DTOMONTO", "FCDE_FACTOR",  "FCDE_DESC",   "FCDE_IVAPORC", "FCDE_IVAMONTO",
    "FCDE_CONSUMO", "FCDE_CODBAR",   "FCDE_ANULADO", "FCDE_TOTAL",
};

namespace {

// Firebird counts dates from 1858-11-17.
constexpr std::int64_t julianDayOfFirebirdEpoch = 2400001;

QString columnList(const QString& prefix)
{
    QStringList parts;
    for (const char* name : columnNames)
        parts << prefix + QString::fromLatin1(name);
    return parts.join(QStringLiteral(", "));
}

class RowHash {
public:
    void add(std::uint64_t v) { h_ = (h_ ^ v) * 1099511628211ull; }
    void addNull() { add(~0ull); }
    void addDay(std::optional<std::int64_t> day) { day ? add(static_cast<std::uint64_t>(*day)) : addNull(); }
    void addText(const std::string& utf8)
    {
        // Decoded to code points so that it matches the QString side.
        for (size_t i = 0; i < utf8.size();) {
            const unsigned char c = static_cast<unsigned char>(utf8[i]);
            std::uint32_t cp = c;
            int extra = 0;
            if (c >= 0xF0) { cp = c & 0x07; extra = 3; }
            else if (c >= 0xE0) { cp = c & 0x0F; extra = 2; }
            else if (c >= 0xC0) { cp = c & 0x1F; extra = 1; }
            ++i;
            for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
            add(cp);
        }
        add(0x110000);
    }
    void addText(const QString& text)
    {
        for (const char32_t cp : text.toUcs4())
            add(cp);
        add(0x110000);
    }
    std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 1469598103934665603ull;
};

std::uint64_t scaled4(std::int64_t raw, int scale)
{
    std::int64_t v = raw;
    for (int s = scale; s < 4; ++s)
        v *= 10;
    return static_cast<std::uint64_t>(v);
}

std::uint64_t scaled4(const QVariant& v)
{
    return static_cast<std::uint64_t>(std::llround(v.toDouble() * 10000.0));
}

std::string trimmedRight(std::string s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

struct Article {
    std::string code;
    std::string desc;
    std::string unit;
    std::int64_t price; // two decimals
    std::int64_t ivaPorc;
    std::int64_t factor;
};

std::vector<Article> articles(std::mt19937& rng)
{
    const std::vector<std::string> products = {
        "Aceite de girasol",          "Arroz blanco de grano largo", "Azúcar refinada",
        "Café molido tostado oscuro", "Chocolate de mesa con canela", "Detergente en polvo",
        "Jabón líquido para manos",   "Papel higiénico doble hoja", "Leche entera en polvo",
        "Atún en aceite de oliva",    "Galletas de avena y miel",   "Pañales desechables etapa 3",
        "Limpiador multiusos",        "Fríjol rojo cargamanto",     "Lenteja seleccionada",
        "Harina de trigo fortificada", "Panela pulverizada orgánica", "Salsa de tomate",
        "Mayonesa con limón",         "Crema dental con flúor",     "Champú de manzanilla",
        "Bocadillo veleño en hoja",   "Chocolatina con maní",       "Té verde con jengibre",
    };
    const std::vector<std::string> kinds = {
        "presentación familiar", "bolsa", "botella plástica", "caja", "paquete", "frasco de vidrio",
        "empaque económico",     "sin azúcar añadida", "marca propia", "edición de temporada",
    };
    const std::vector<std::string> sizes = {"250 g", "500 g", "1 kg", "2,5 kg", "500 ml", "1 L",
                                            "x 12 unidades", "x 24 unidades"};
    const std::vector<std::string> units = {"UND", "UND", "UND", "KG", "CAJA", "PAQ", "LT", "DOC"};
    const std::vector<std::int64_t> iva = {0, 500, 1900, 1900, 1900};

    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    std::vector<Article> out;
    for (int i = 0; i < 600; ++i) {
        Article a;
        a.code = std::string("ART-").append(std::to_string(10000 + i * 7));
        a.desc = products[pick(products.size())] + " " + kinds[pick(kinds.size())] + " " + sizes[pick(sizes.size())];
        while (a.desc.size() < 30)
            a.desc += " importado";
        if (a.desc.size() > 60) {
            // Never cut inside a UTF-8 sequence.
            size_t n = 60;
            while (n > 0 && (static_cast<unsigned char>(a.desc[n]) & 0xC0) == 0x80)
                --n;
            a.desc = trimmedRight(a.desc.substr(0, n));
        }
        a.unit = units[pick(units.size())];
        a.price = std::uniform_int_distribution<std::int64_t>(80000, 45000000)(rng);
        a.ivaPorc = iva[pick(iva.size())];
        a.factor = a.unit == "CAJA" ? 120000 : (a.unit == "DOC" ? 120000 : 10000);
        out.push_back(std::move(a));
    }
    return out;
}

std::int64_t percentOf(std::int64_t base2, std::int64_t porc2)
{
    // Both at two decimals; the result rounded half away from zero to two.
    const std::int64_t p = base2 * porc2;
    return (p + (p >= 0 ? 5000 : -5000)) / 10000;
}

} // namespace

QString createTableSql(const QString& table)
{
    return QStringLiteral(
               "RECREATE TABLE %1 ("
               "FACO_ID INTEGER NOT NULL, FCDE_ITEM INTEGER NOT NULL, ARTI_COD VARCHAR(15), "
               "BODE_COD VARCHAR(2), FCDE_CANT NUMERIC(15,4), FCDE_UNIDAD VARCHAR(8), FCDE_LOTE VARCHAR(15), "
               "LOTE_VENCE DATE, FCDE_PRUNIT NUMERIC(15,2), FCDE_DTOPORC NUMERIC(15,2), "
               "FCDE_DTOMONTO NUMERIC(15,2), FCDE_FACTOR NUMERIC(15,4), FCDE_DESC VARCHAR(255), "
               "FCDE_IVAPORC NUMERIC(15,2), FCDE_IVAMONTO NUMERIC(15,2), FCDE_CONSUMO NUMERIC(15,2), "
               "FCDE_CODBAR VARCHAR(15), FCDE_ANULADO CHAR(1), FCDE_TOTAL NUMERIC(15,2), "
               "PRIMARY KEY (FACO_ID, FCDE_ITEM))")
        .arg(table);
}

QString selectSql(const QString& table)
{
    return QStringLiteral("SELECT %1 FROM %2").arg(columnList(QString()), table);
}

QString insertNamedSql(const QString& table)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columnList(QString()), columnList(QStringLiteral(":")));
}

QString insertPositionalSql(const QString& table)
{
    QStringList marks;
    for (int i = 0; i < columnCount; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columnList(QString()), marks.join(QStringLiteral(", ")));
}

std::vector<PlainLine> makeLines(int count, std::int64_t firstInvoice, unsigned seed)
{
    std::mt19937 rng(seed);
    const std::vector<Article> catalogue = articles(rng);
    auto between = [&](std::int64_t lo, std::int64_t hi) {
        return std::uniform_int_distribution<std::int64_t>(lo, hi)(rng);
    };
    const std::int32_t firstExpiry = static_cast<std::int32_t>(QDate(2025, 1, 1).toJulianDay() - julianDayOfFirebirdEpoch);

    std::vector<PlainLine> rows;
    rows.reserve(static_cast<size_t>(count));
    std::int64_t invoice = firstInvoice;
    std::int64_t item = 0;
    std::int64_t linesInInvoice = between(1, 20);
    for (int n = 0; n < count; ++n) {
        if (item == linesInInvoice) {
            ++invoice;
            item = 0;
            linesInInvoice = between(1, 20);
        }
        const Article& a = catalogue[static_cast<size_t>(between(0, static_cast<std::int64_t>(catalogue.size()) - 1))];
        PlainLine l;
        l.facoId = invoice;
        l.item = ++item;
        l.artiCod = a.code;
        l.bodeCod = std::to_string(between(1, 4)).insert(0, 1, '0');
        l.unidad = a.unit;
        l.cant = a.unit == "KG" || a.unit == "LT" ? between(2500, 500000) : between(1, 240) * 10000;
        if (between(0, 9) < 6) {
            l.lote = std::string("L").append(std::to_string(between(2401, 2512))).append("-").append(std::to_string(between(100, 999)));
            l.vence = firstExpiry + static_cast<std::int32_t>(between(0, 900));
        }
        l.prunit = a.price;
        static const std::int64_t discounts[] = {0, 0, 0, 0, 250, 500, 1000};
        l.dtoporc = discounts[between(0, 6)];
        l.factor = a.factor;
        const std::int64_t gross = (l.cant * l.prunit + 5000) / 10000;
        l.dtomonto = percentOf(gross, l.dtoporc);
        l.desc = a.desc;
        l.ivaporc = a.ivaPorc;
        const std::int64_t base = gross - l.dtomonto;
        l.ivamonto = percentOf(base, l.ivaporc);
        l.consumo = between(0, 99) < 8 ? percentOf(base, 800) : 0;
        if (between(0, 9) < 8)
            l.codbar = std::string("770").append(std::to_string(between(1000000000, 9999999999)));
        l.anulado.assign(1, between(0, 49) == 0 ? 'S' : 'N');
        l.total = base + l.ivamonto + l.consumo;
        rows.push_back(std::move(l));
    }
    return rows;
}

AppLine toApp(const PlainLine& l)
{
    auto text = [](const std::optional<std::string>& s) { return s ? QString::fromStdString(*s) : QString(); };
    AppLine a;
    a.facoId = l.facoId;
    a.item = l.item;
    a.artiCod = QString::fromStdString(l.artiCod);
    a.bodeCod = QString::fromStdString(l.bodeCod);
    a.cant = Amount::fromScaledDecimal(l.cant, 4);
    a.unidad = QString::fromStdString(l.unidad);
    a.lote = text(l.lote);
    if (l.vence)
        a.vence = QDate::fromJulianDay(julianDayOfFirebirdEpoch + *l.vence);
    a.prunit = Amount::fromScaledDecimal(l.prunit, 2);
    a.dtoporc = Amount::fromScaledDecimal(l.dtoporc, 2);
    a.dtomonto = Amount::fromScaledDecimal(l.dtomonto, 2);
    a.factor = Amount::fromScaledDecimal(l.factor, 4);
    a.desc = QString::fromStdString(l.desc);
    a.ivaporc = Amount::fromScaledDecimal(l.ivaporc, 2);
    a.ivamonto = Amount::fromScaledDecimal(l.ivamonto, 2);
    a.consumo = Amount::fromScaledDecimal(l.consumo, 2);
    a.codbar = text(l.codbar);
    a.anulado = QString::fromStdString(l.anulado);
    a.total = Amount::fromScaledDecimal(l.total, 2);
    return a;
}

std::uint64_t digest(const std::vector<PlainLine>& rows)
{
    std::uint64_t sum = 0;
    for (const PlainLine& l : rows) {
        RowHash h;
        h.add(static_cast<std::uint64_t>(l.facoId));
        h.add(static_cast<std::uint64_t>(l.item));
        h.addText(l.artiCod);
        h.addText(l.bodeCod);
        h.add(scaled4(l.cant, 4));
        h.addText(l.unidad);
        h.addText(l.lote.value_or(std::string()));
        h.addDay(l.vence);
        h.add(scaled4(l.prunit, 2));
        h.add(scaled4(l.dtoporc, 2));
        h.add(scaled4(l.dtomonto, 2));
        h.add(scaled4(l.factor, 4));
        h.addText(l.desc);
        h.add(scaled4(l.ivaporc, 2));
        h.add(scaled4(l.ivamonto, 2));
        h.add(scaled4(l.consumo, 2));
        h.addText(l.codbar.value_or(std::string()));
        h.addText(l.anulado);
        h.add(scaled4(l.total, 2));
        sum += h.value();
    }
    return sum;
}

std::uint64_t digest(const std::vector<AppLine>& rows)
{
    auto day = [](const QDate& d) {
        return d.isValid() ? std::optional<std::int64_t>(d.toJulianDay() - julianDayOfFirebirdEpoch) : std::nullopt;
    };
    std::uint64_t sum = 0;
    for (const AppLine& l : rows) {
        RowHash h;
        h.add(static_cast<std::uint64_t>(l.facoId));
        h.add(static_cast<std::uint64_t>(l.item));
        h.addText(l.artiCod);
        h.addText(l.bodeCod);
        h.add(static_cast<std::uint64_t>(l.cant.scaled()));
        h.addText(l.unidad);
        h.addText(l.lote);
        h.addDay(day(l.vence));
        h.add(static_cast<std::uint64_t>(l.prunit.scaled()));
        h.add(static_cast<std::uint64_t>(l.dtoporc.scaled()));
        h.add(static_cast<std::uint64_t>(l.dtomonto.scaled()));
        h.add(static_cast<std::uint64_t>(l.factor.scaled()));
        h.addText(l.desc);
        h.add(static_cast<std::uint64_t>(l.ivaporc.scaled()));
        h.add(static_cast<std::uint64_t>(l.ivamonto.scaled()));
        h.add(static_cast<std::uint64_t>(l.consumo.scaled()));
        h.addText(l.codbar);
        h.addText(l.anulado);
        h.add(static_cast<std::uint64_t>(l.total.scaled()));
        sum += h.value();
    }
    return sum;
}

std::uint64_t digest(const std::vector<QtLine>& rows)
{
    std::uint64_t sum = 0;
    for (const QtLine& r : rows) {
        RowHash h;
        for (int i = 0; i < columnCount; ++i) {
            const QVariant& v = r[static_cast<size_t>(i)];
            switch (i) {
            case 0:
            case 1: h.add(static_cast<std::uint64_t>(v.toLongLong())); break;
            case 7: {
                const QDate d = v.toDate();
                h.addDay(d.isValid() ? std::optional<std::int64_t>(d.toJulianDay() - julianDayOfFirebirdEpoch)
                                     : std::nullopt);
                break;
            }
            case 2: case 3: case 5: case 6: case 12: case 16: case 17: {
                // CHAR columns may come padded; the padding is not data.
                QString s = v.toString();
                while (s.endsWith(u' '))
                    s.chop(1);
                h.addText(s);
                break;
            }
            default: h.add(scaled4(v)); break;
            }
        }
        sum += h.value();
    }
    return sum;
}

} // namespace bench
