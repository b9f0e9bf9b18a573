// Exports of grid rows: each file is read back by an independent reader.
#include "platform/widgets/grid/DataGrid.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace grid;
using dataset::FieldType;

namespace {

// RFC 4180: fields separated by commas, records by CRLF; a quoted field may
// hold commas, line breaks and doubled quotes.
std::vector<QStringList> readCsv(QString text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    std::vector<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            record << field;
            field.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else {
            field += c;
        }
    }
    EXPECT_FALSE(quoted) << "unterminated quoted field";
    EXPECT_TRUE(field.isEmpty() && record.isEmpty()) << "last record without CRLF";
    return records;
}

QByteArray unzip(const QString& archive, const QString& member)
{
    QProcess process;
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, member});
    EXPECT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 0) << member.toStdString();
    return process.readAllStandardOutput();
}

QString readAll(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

const QStringList awkwardTexts{
    QStringLiteral("coma, dentro"),
    QStringLiteral("dice \"hola\""),
    QStringLiteral("dos\r\nlíneas"),
    QStringLiteral("Ñandú del año"),
    QStringLiteral("<b>&\"x\"</b>"),
};

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        auto define = [&](const char* name, FieldType type, const char* format) {
            dataset::FieldDef def;
            def.name = QString::fromLatin1(name);
            def.type = type;
            def.displayFormat = QString::fromLatin1(format);
            set.defineField(def);
        };
        define("CODIGO", FieldType::Text, "");
        define("NOMBRE", FieldType::Text, "");
        define("VALOR", FieldType::Amount, "#,##0.00");
        set.createDataSet();
        for (qsizetype i = 0; i < awkwardTexts.size(); ++i) {
            set.append();
            set[u"CODIGO"].setText(QString::number(i + 1));
            set[u"NOMBRE"].setText(awkwardTexts[i]);
            set[u"VALOR"].setAmount(Amount::fromScaled(15005000 * (i + 1)));
            set.post();
        }
        grid = std::make_unique<DataGrid>(set, NumberSeparators{u',', u'.'});
        grid->addColumn(GridColumn(QStringLiteral("CODIGO"), QStringLiteral("Código")));
        grid->addColumn(GridColumn(QStringLiteral("NOMBRE"), QStringLiteral("Nombre, completo")));
        grid->addColumn(GridColumn(QStringLiteral("VALOR"), QStringLiteral("Valor")));
    }

    QString path(const QString& name) const { return folder.filePath(name); }

    QTemporaryDir folder;
    dataset::RecordSet set;
    std::unique_ptr<DataGrid> grid;
};

TEST_F(ExportTest, Csv_OfTheSelectionReadsBackExactly)
{
    for (int row : {4, 0, 2, 3, 1})
        grid->setRowSelected(row, true);

    const ExportResult result = grid->exportTo(path(QStringLiteral("lineas.csv")), ExportFormat::Csv);

    ASSERT_TRUE(result.ok) << result.error.toStdString();
    const auto records = readCsv(readAll(path(QStringLiteral("lineas.csv"))));
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0], (QStringList{"Código", "Nombre, completo", "Valor"}));
    const int order[] = {4, 0, 2, 3, 1};
    for (int i = 0; i < 5; ++i) {
        const int row = order[i];
        EXPECT_EQ(records[static_cast<size_t>(i + 1)],
                  (QStringList{QString::number(row + 1), awkwardTexts[row], grid->model().cellText(row, 2)}));
    }
    EXPECT_EQ(records[2][2], QStringLiteral("1.500,50"));
}

TEST_F(ExportTest, WithoutSelection_EveryRowIsExported)
{
    const ExportResult result = grid->exportTo(path(QStringLiteral("todo.csv")), ExportFormat::Csv);

    ASSERT_TRUE(result.ok);
    EXPECT_EQ(readCsv(readAll(path(QStringLiteral("todo.csv")))).size(), 6u);
}

TEST_F(ExportTest, Html_EscapesTheText)
{
    grid->setRowSelected(4, true);

    ASSERT_TRUE(grid->exportTo(path(QStringLiteral("l.htm")), ExportFormat::Html).ok);

    const QString html = readAll(path(QStringLiteral("l.htm")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;</td>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<b>&")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td align=\"right\">7.502,50</td>")));
}

TEST_F(ExportTest, Spreadsheet_IsAWorkbookHoldingTheValues)
{
    grid->setRowSelected(1, true);
    grid->setRowSelected(3, true);
    const QString file = path(QStringLiteral("l.xlsx"));

    const ExportResult result = grid->exportTo(file, ExportFormat::Spreadsheet);

    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(unzip(file, QStringLiteral("xl/workbook.xml")).contains("<sheet "));
    const QByteArray sheet = unzip(file, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(sheet.contains("<v>3001</v>")) << "numbers stay numbers";
    EXPECT_TRUE(sheet.contains("<v>6002</v>"));
    const QString strings = QString::fromUtf8(unzip(file, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(strings.contains(QStringLiteral("Ñandú del año")));
    EXPECT_TRUE(strings.contains(QStringLiteral("dice &quot;hola&quot;")) || strings.contains(QStringLiteral("dice \"hola\"")));
    EXPECT_FALSE(strings.contains(QStringLiteral("<b>")));
}

TEST_F(ExportTest, Rtf_EscapesSpecialAndNonAsciiCharacters)
{
    ExportTable table;
    ExportColumn year;
    year.title = QStringLiteral("Año");
    table.columns = {year};
    ExportCell cell;
    cell.text = QStringLiteral("{a}\\b\nñ");
    table.rows = {{cell}};

    const QByteArray rtf = toRtf(table);

    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("A\\u241?o"));
    EXPECT_TRUE(rtf.contains("\\{a\\}\\\\b\\line \\u241?\\cell"));
    EXPECT_EQ(rtf.count('{') - rtf.count("\\{"), rtf.count('}') - rtf.count("\\}")) << "braces balance";
}

TEST_F(ExportTest, Text_IsTabSeparated)
{
    grid->setRowSelected(0, true);

    ASSERT_TRUE(grid->exportTo(path(QStringLiteral("l.txt")), ExportFormat::Text).ok);

    QString text = readAll(path(QStringLiteral("l.txt")));
    text.remove(QChar(0xFEFF));
    EXPECT_EQ(text, QStringLiteral("Código\tNombre, completo\tValor\r\n1\tcoma, dentro\t1.500,50\r\n"));
}

TEST_F(ExportTest, FailedWrite_LeavesNothingBehind)
{
    // The target is a folder: no format can replace it.
    const QString target = path(QStringLiteral("ocupado"));
    ASSERT_TRUE(QDir().mkdir(target));

    for (ExportFormat format : {ExportFormat::Csv, ExportFormat::Spreadsheet}) {
        const ExportResult result = grid->exportTo(target, format);
        EXPECT_FALSE(result.ok) << static_cast<int>(format);
        EXPECT_FALSE(result.error.isEmpty());
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"ocupado"});
}

TEST(ExportFileName, AppendsTheExtensionUnlessTheNameEndsInIt)
{
    const std::tuple<const char*, ExportFormat, const char*> cases[] = {
        {"compraFC123", ExportFormat::Csv, "compraFC123.csv"},
        {"compra.CSV", ExportFormat::Csv, "compra.CSV"},
        {"ordcompras", ExportFormat::Text, "ordcompras.txt"},
        {"informe.htm", ExportFormat::Html, "informe.htm"},
        {"informe.html", ExportFormat::Html, "informe.html.htm"},
        {"notas.rtf", ExportFormat::Rtf, "notas.rtf"},
        {"libro", ExportFormat::Spreadsheet, "libro.xlsx"},
        {"libro.xls", ExportFormat::Spreadsheet, "libro.xlsx"},
        {"libro.XLSX", ExportFormat::Spreadsheet, "libro.XLSX"},
    };
    for (const auto& [chosen, format, expected] : cases)
        EXPECT_EQ(exportFileName(QString::fromUtf8(chosen), format), QString::fromUtf8(expected)) << chosen;
}

TEST(ExportFilters, OfferTheFormatsInOrderWithTheirCaptions)
{
    QStringList english;
    for (const auto& f : exportFilters(ExportCaptions::English))
        english << f.caption;
    EXPECT_EQ(english, (QStringList{"Text files (*.txt)", "Comma separated values (*.csv)", "HTML file (*.htm)",
                                    "Rich Text Format (*.rtf)", "Microsoft Excel Workbook (*.xlsx)"}));
    EXPECT_EQ(exportFilters(ExportCaptions::Spanish).front().caption, QStringLiteral("Archivo texto (*.txt)"));
}

} // namespace
